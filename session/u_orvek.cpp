/*
 * Holds the module's shared database helpers and text routines. Each database helper makes a local
 * db::Query, fills its SQL and bind parameters, and opens or executes it. Results come back as
 * plain values or as a null QVariant when there is no row. The text routines edit SQL: they
 * substitute fragments and switch marked optional blocks on and off. They also decode hexadecimal
 * UTF-16 and build the workstation name.
 */
#include "session/u_orvek.h"

#include "db/engine/engine.h"
#include "db/query.h"
#include "env/environment.h"
#include "env/errors.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace session {

namespace {

// The "U_ORVEK" context is the one PORT.INI's write error also uses, so these messages share one
// translation context.
QString trOrvek(const char *text)
{
    return QCoreApplication::translate("U_ORVEK", text);
}

// Returns -1 for any character that is not a hexadecimal digit, which makes HexParaTexto stop.
int digitoHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QString MaiusculasAZ(const QString &texto)
{
    QString r = texto;
    // Only ASCII a to z change: "ação" becomes "AçãO", and accented letters stay as they are.
    for (QChar &c : r) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return r;
}

QString DataCurta(db::DateTime dias)
{
    return db::dateToString(dias);
}

QString VariantParaTexto(const QVariant &valor)
{
    // Both an invalid variant and a null one of any type give an empty string.
    if (!valor.isValid() || valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return DataCurta(db::fromQDate(valor.toDate()));
    case QMetaType::QDateTime:
        return DataCurta(db::fromQDateTime(valor.toDateTime()));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::fromStdString(engine::formatNumber(valor.toDouble()));
    case QMetaType::Bool:
        // Booleans become the words "True"/"False", not "1"/"0".
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        // Each byte becomes one Latin-1 character, so there is no UTF-8 decoding.
        return QString::fromLatin1(valor.toByteArray());
    default:
        return valor.toString();
    }
}

db::DateTime DataHoraServidor()
{
    db::Query q;
    // The quoted alias keeps the column name in the exact case "Data" that FieldByName asks for.
    q.SQL.Add(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    q.Open();
    return q.FieldByName(QStringLiteral("Data")).AsDateTime();
}

QString UsuarioBanco()
{
    db::Query q;
    q.SQL.Add(QStringLiteral("select user \"USER\" from dual"));
    q.Open();
    return q.FieldByName(QStringLiteral("USER")).AsString();
}

QVariant EmpresaAtual()
{
    db::Query q;
    q.SQL.Add(QStringLiteral("select ORVEK.PKG_ORVEK.Get_Empresa EMPRESA from dual"));
    q.Open();
    db::Field &f = q.FieldByName(QStringLiteral("EMPRESA"));
    // The null check comes before AsInteger, so a session without a company gives a null variant
    // and not 0.
    if (f.IsNull())
        return QVariant();
    return QVariant(int(f.AsInteger()));
}

QString NomeEmpresa(double codigo_empresa)
{
    // Zero and negative codes name no company, and they return before any query is run.
    if (codigo_empresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query q;
    q.SQL.Add(QStringLiteral("select RAZAO_SOCIAL NOME from ORVEK_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.ParamByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q.Open();
    return MaiusculasAZ(q.FieldByName(QStringLiteral("NOME")).AsString());
}

QVariant BuscaValor(const QString &tabela, const QString &campo, const QString &chave, const QVariant &valor,
                    const QString &condicao)
{
    db::Query q;
    // Example: ("T", "NOME", "ID", 5, "ATIVO='S'") gives "SELECT NOME FROM T WHERE ID = :1" with
    // "AND (ATIVO='S')" on the next line and :1 bound to "5".
    q.SQL.Add(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") +
              chave + QStringLiteral(" = :1"));
    if (!condicao.isEmpty())
        q.SQL.Add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    q.ParamByName(QStringLiteral("1")).setAsString(VariantParaTexto(valor));
    q.Open();
    // No row, or a statement with no column, gives an invalid QVariant. When there are several
    // rows, only the first is read.
    if (q.IsEmpty() || q.FieldCount() == 0)
        return QVariant();
    return db::toVariant(q.Fields(0).value());
}

QVariant LeConfiguracao(const QString &coluna)
{
    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ORVEK.CONFIG_ORVEK"));
    q.Open();
    // Only the first row of CONFIG_ORVEK is read.
    if (q.IsEmpty() || q.FieldCount() == 0)
        return QVariant();
    return db::toVariant(q.Fields(0).value());
}

double ProximoSequencial(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    // The name goes into the statement's text: only a sequence name may.
    static const QRegularExpression identificador(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*(\\.[A-Za-z][A-Za-z0-9_$#]*)?$"));
    try {
        // The pattern accepts a letter followed by letters, digits, "_", "$" or "#", with at most
        // one "schema." prefix. "ORVEK.SEQ_LOTE" matches, while anything with spaces, quotes or
        // semicolons does not.
        if (!identificador.match(nome).hasMatch())
            throw env::ModuleError(QStringLiteral("invalid sequence name"));
        db::Query q;
        q.SQL.Add(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.Open();
        return q.FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (...) {
        throw env::ModuleError(trOrvek("Sequence %1 não existe!").arg(nome));
    }
}

void LimpaClausulaIn(int chave)
{
    db::Query q;
    // Removes every row stored under the key, so a list can be rebuilt from empty.
    q.SQL.Add(QStringLiteral("DELETE ORVEK.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.ParamByName(QStringLiteral("Chave")).setAsInteger(chave);
    q.ExecSQL();
}

void InsereClausulaIn(int chave, const QVariant &valor)
{
    QString coluna;
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
    case QMetaType::LongLong:
        // Each column text closes the column list, so the three lines read "INSERT INTO
        // ORVEK.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )".
        coluna = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        coluna = QStringLiteral("CARACTER ) ");
        break;
    default:
        // The throw comes before any query is built, so an unsupported type leaves the table as it
        // was.
        throw env::ModuleError(trOrvek("Tipo de dado inválido!"));
    }
    db::Query q;
    q.SQL.Add(QStringLiteral("INSERT INTO ORVEK.CLAUSULA_IN ( CHAVE , "));
    q.SQL.Add(coluna);
    q.SQL.Add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    q.ParamByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    // The value travels with its own type: the column gets what the server's
    // conversion of its text would give, without depending on the session's
    // date and number formats.
    db::Param &dados = q.ParamByName(QStringLiteral("DADOS"));
    switch (valor.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
        dados.setAsFloat(valor.toDouble());
        break;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
        dados.setAsInteger(valor.toInt());
        break;
    case QMetaType::LongLong:
        dados.setAsInteger(valor.toLongLong());
        break;

    case QMetaType::QDate:
        dados.setAsDateTime(db::fromQDate(valor.toDate()));
        break;
    case QMetaType::QDateTime:
        dados.setAsDateTime(db::fromQDateTime(valor.toDateTime()));
        break;
    // QString and QByteArray reach this branch and go in as text through VariantParaTexto.
    default:
        dados.setAsString(VariantParaTexto(valor));
        break;
    }
    q.ExecSQL();
}

QString HexParaTexto(const QString &hex)
{
    const QByteArray digitos = hex.toLatin1();
    // Digits are read in pairs, so an odd last digit is ignored.
    const qsizetype n = digitos.size() / 2;
    QByteArray bytes(n, '\0');
    for (qsizetype i = 0; i < n; ++i) {
        const int alto = digitoHex(digitos[2 * i]);
        const int baixo = digitoHex(digitos[2 * i + 1]);
        if (alto < 0 || baixo < 0)
            break; // the remaining bytes stay zero
        bytes[i] = char(alto * 16 + baixo);
    }
    // Every two bytes make one character, low byte first: "41004200" gives bytes 41 00 42 00,
    // which are U+0041 and U+0042, "AB". An odd last byte is dropped.
    const qsizetype caracteres = n / 2;
    // The length is fixed by the input, so after an early stop the trailing characters are U+0000.
    QString r(caracteres, QChar());
    for (qsizetype k = 0; k < caracteres; ++k)
        r[k] = QChar(char16_t(uchar(bytes[2 * k]) | (uchar(bytes[2 * k + 1]) << 8)));
    return r;
}

QString SubstituiTexto(const QString &texto, const QString &procura, const QString &substituto)
{
    // An empty search text would match at every position without moving forward, so the text comes
    // back unchanged.
    if (procura.isEmpty())
        return texto;
    QString r;
    qsizetype de = 0;
    for (;;) {
        const qsizetype p = texto.indexOf(procura, de, Qt::CaseSensitive);
        if (p < 0)
            break;
        r += QStringView(texto).mid(de, p - de);
        r += substituto;
        // The search resumes after the match in the original text, so inserted text is never
        // searched again: replacing "aa" with "a" in "aaaa" gives "aa".
        de = p + procura.size();
    }
    r += QStringView(texto).mid(de);
    return r;
}

void SubstituiSQL(db::Query &query, const QString &procura, const QString &substituto)
{
    QStringList linhas = query.SQL.lines();
    // Lines are processed one at a time, so a search text split across two lines is not found.
    for (QString &linha : linhas)
        linha = SubstituiTexto(linha, procura, substituto);
    query.SQL.Clear();
    for (const QString &linha : linhas)
        query.SQL.Add(linha);
}

QString AtivaBlocosTexto(const QString &sql, const QStringList &blocos, bool ativa)
{
    QString texto = sql;
    for (const QString &n : blocos) {
        const QString inativoIni = QStringLiteral("/*") + n + QStringLiteral("(R)");
        const QString inativoFim = n + QStringLiteral("(R)*/");
        const QString ativoIni = QStringLiteral("/*") + n + QStringLiteral("(I)*/");
        const QString ativoFim = QStringLiteral("/*") + n + QStringLiteral("(F)*/");
        const QString &ini = ativa ? inativoIni : ativoIni;
        const QString &fim = ativa ? inativoFim : ativoFim;
        const QString &novoIni = ativa ? ativoIni : inativoIni;
        const QString &novoFim = ativa ? ativoFim : inativoFim;

        qsizetype de = 0;
        for (;;) {
            const qsizetype p1 = texto.indexOf(ini, de, Qt::CaseSensitive);
            if (p1 < 0)
                break;
            // The end marker belongs to this block only when it follows its start.
            const qsizetype p2 = texto.indexOf(fim, p1 + ini.size(), Qt::CaseSensitive);
            if (p2 < 0)
                break;
            const qsizetype depois = p2 + fim.size();
            QString trecho = texto.mid(p1, depois - p1);
            trecho = SubstituiTexto(trecho, ini, novoIni);
            trecho = SubstituiTexto(trecho, fim, novoFim);
            // Inside the block, every "::" becomes ":" when it is switched on, and every ":"
            // becomes "::" when it is switched off.
            trecho = ativa ? SubstituiTexto(trecho, QStringLiteral("::"), QStringLiteral(":"))
                           : SubstituiTexto(trecho, QStringLiteral(":"), QStringLiteral("::"));
            texto = texto.left(p1) + trecho + texto.mid(depois);
            // The search goes on after the rewritten block, so the block just changed is never
            // matched again.
            de = p1 + trecho.size();
        }
    }
    return texto;
}

void AtivaBlocosSQL(db::Query &query, const QStringList &blocos, bool ativa)
{
    const QString antes = query.SQL.Text();
    const QString depois = AtivaBlocosTexto(antes, blocos, ativa);
    // The query's text is replaced only when some block actually changed.
    if (depois != antes)
        query.SQL.setText(depois);
}

QString NomeEstacao()
{
    const QString bruto = env::clientName();
    const QString limpo = bruto.trimmed();
    // The checks use the trimmed name, but the "?" and U+00FF tests and the name kept both use the
    // raw text, blanks included.
    const bool usaComputador = limpo.isEmpty() || limpo == QLatin1String("Console") ||
                               limpo == QLatin1String("MS Sans Serif") || limpo.size() < 4 ||
                               bruto.contains(QLatin1Char('?')) || bruto.contains(QChar(0x00FF));
    const QString nome = usaComputador ? env::computerName() : bruto;
    return MaiusculasAZ(nome);
}

void RegistraUsoLayout(const QString &connectionName, double idLayout)
{
    db::Query q;
    // Runs on the caller's connection and not on the default "Data_Base".
    q.DatabaseName = connectionName;
    q.SQL.Add(QStringLiteral(" begin "));
    q.SQL.Add(QStringLiteral("   orvek_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); "));
    q.SQL.Add(QStringLiteral(" end; "));
    q.ParamByName(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(idLayout);
    q.ExecSQL();
}

QString ValorAposIgual(const QString &texto)
{
    const qsizetype p = texto.indexOf(QLatin1Char('='));
    // Examples: "PORTA=COM1" gives "COM1", and "COM1" gives "COM1". The result never exceeds 22
    // characters.
    if (p < 0)
        return texto.left(22);
    return texto.mid(p + 1).left(22);
}

} // namespace session

/*
 * Turns a field-list layout into a print file and sends it. ImprimeLayoutCampos opens the label's
 * data statement with its bound values, reads the layout's field rows in record and field order,
 * and has MontaCampoLayout turn each row into one select expression over that statement. The
 * combined select is opened with the data statement's bind values copied over. Its rows are
 * written as file lines grouped by each column's record key, or joined into one text when a field
 * is of type U. After rendering, successful or not, the layout's use is recorded when asked, and
 * the print file is deleted after the send step.
 */
#include "labels/campos_layout.h"

#include "db/query.h"
#include "env/environment.h"
#include "session/u_orvek.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace labels {

namespace {

const QString kEspaco = QStringLiteral(" ");

// ErroImpressao carries the operator's text in texto(); other exceptions only offer what(), read
// as UTF-8.
QString textoExcecao(const std::exception &e)
{
    if (const auto *impressao = dynamic_cast<const ErroImpressao *>(&e))
        return impressao->texto();
    return QString::fromUtf8(e.what());
}

// Leading and trailing blanks and control characters go, as the old Trim did.
QString aparado(const QString &texto)
{
    // Every code unit up to U+0020 counts as blank, so tabs, CR and LF go too: "\t AB \r" gives
    // "AB", and an all-blank text gives an empty string.
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 0x20)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 0x20)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Only integer, float, date and text columns get an expression; any other type maps to Outro,
// which MontaCampoLayout drops for a column field.
TipoColuna tipoDaColuna(db::Type t)
{
    switch (t) {
    case db::Type::Integer:
    case db::Type::Float:
        return TipoColuna::Numero;
    case db::Type::Date:
        return TipoColuna::Data;
    case db::Type::Text:
        return TipoColuna::Texto;
    default:
        return TipoColuna::Outro;
    }
}

// V and U fields name a column of the data statement; every other type is a constant text.
bool campoDeColuna(const CampoLayout &campo)
{
    return campo.tipo == QLatin1String("V") || campo.tipo == QLatin1String("U");
}

// The record key of a result column: its name up to the first underscore.
QString chaveRegistro(const QString &coluna)
{
    // For example X3_1 gives X3, while a name without an underscore is its own key.
    const qsizetype p = coluna.indexOf(QLatin1Char('_'));
    return p < 0 ? coluna : coluna.left(p);
}

// Box numbers name the print file; only letters, digits, '-' and '_' make it
// into the name, so no box number can point the file elsewhere.
QString nomeSeguro(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r) {
        const char16_t u = c.unicode();
        const bool aceito =
            (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
        // For example "12/34 A" becomes "12_34_A".
        if (!aceito)
            c = QLatin1Char('_');
    }
    return r;
}

// Prefers the plain name etiqueta_<box>; when that exists it appends the current time to the
// second, trying up to 11 times, and throws once every try finds a file.
QString escolheArquivo(const QString &pasta, const QString &numeroCaixa)
{
    const QString base = pasta + QStringLiteral("etiqueta_") + nomeSeguro(numeroCaixa);
    if (!QFileInfo::exists(base))
        return base;
    for (int tentativa = 0; tentativa < 11; ++tentativa) {
        const QString nome = base + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
        if (!QFileInfo::exists(nome))
            return nome;
    }
    throw ErroImpressao(trImpressao("Já existe o arquivo de impressão %1.").arg(base));
}

} // namespace

// Doubling the quotes keeps a layout text a literal: O'Neil becomes 'O''Neil'.
QString literalSql(const QString &texto)
{
    QString r = texto;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// A column name always becomes a double-quoted identifier, so it is matched exactly as written,
// e.g. PESO becomes "PESO".
QString identificadorSql(const QString &nome)
{
    QString r = nome;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

// Nothing here checks that the folder exists; ImprimeLayoutCampos creates it when missing.
QString PastaArquivosImpressao()
{
    return env::moduleFolder() + QLatin1Char('/');
}

QString MontaCampoLayout(const CampoLayout &campo, TipoColuna tipoColuna)
{
    // A field of record 3 gets X3, or X3UNICODE for type U, so all fields of one record share an
    // alias and the file writer joins them into one line.
    QString alias = QStringLiteral("X") + QString::number(campo.ordemRegistro);
    if (campo.tipo == QLatin1String("U"))
        alias += QStringLiteral("UNICODE");
    const bool coluna = campoDeColuna(campo);
    // A column of an unsupported type yields no expression, and the caller skips the field.
    if (coluna && tipoColuna == TipoColuna::Outro)
        return QString();

    const QString C = coluna ? identificadorSql(campo.conteudo) : literalSql(campo.conteudo);
    const QString F = literalSql(campo.formato);
    // Numbers are formatted with a comma as the decimal separator and a period as the group
    // separator, whatever the session's settings.
    const QString N = literalSql(QStringLiteral("NLS_NUMERIC_CHARACTERS=',.'"));
    const bool apara = campo.eliminaEspacoVazio;

    QString T;
    // A width is needed only for padding: a trimmed fixed field needs none, and a missing width
    // fails only when padding; TAMANHO 10 gives RPAD(..., 10).
    if (campo.fixo && !apara) {
        if (campo.tamanho.isNull())
            throw ErroImpressao(
                trImpressao("O campo %1 de uma linha de tamanho fixo não tem tamanho informado.").arg(campo.conteudo));
        T = QString::number(campo.tamanho.asInteger());
    }

    QString e;
    // Constants always take the Outro branch, so their content is never passed to TO_CHAR.
    const TipoColuna tipo = coluna ? tipoColuna : TipoColuna::Outro;
    // Fixed lines pad each field to its width with RPAD, which also cuts longer values, unless
    // trimming was asked.
    if (campo.fixo) {
        switch (tipo) {
        case TipoColuna::Outro: // constant
            e = apara ? QStringLiteral("TRIM(%1)").arg(C) : QStringLiteral("RPAD(%1, %2)").arg(C, T);
            break;
        case TipoColuna::Numero:
            e = apara ? QStringLiteral("TRIM(TO_CHAR(%1, %2, %3))").arg(C, F, N)
                      : QStringLiteral("RPAD(TRIM(TO_CHAR(%1, %2, %3)), %4)").arg(C, F, N, T);
            break;
        case TipoColuna::Data:
            e = apara ? QStringLiteral("TRIM(TO_CHAR(%1 , %2))").arg(C, F)
                      : QStringLiteral("RPAD(TO_CHAR(%1 , %2), %3)").arg(C, F, T);
            break;
        case TipoColuna::Texto:
            e = apara ? QStringLiteral("TRIM(%1)").arg(C) : QStringLiteral("RPAD(%1, %2)").arg(C, T);
            break;
        }
    } else {
        switch (tipo) {
        case TipoColuna::Outro:
            e = apara ? QStringLiteral("TRIM(%1)").arg(C) : C;
            break;
        case TipoColuna::Numero:
            e = apara ? QStringLiteral("TRIM( TO_CHAR(%1, %2, %3))").arg(C, F, N)
                      : QStringLiteral("TO_CHAR(%1, %2, %3)").arg(C, F, N);
            break;
        case TipoColuna::Data:
            e = apara ? QStringLiteral("TRIM( TO_CHAR(%1 , %2))").arg(C, F)
                      : QStringLiteral("TO_CHAR(%1 , %2)").arg(C, F);
            break;
        case TipoColuna::Texto:
            e = apara ? QStringLiteral("TRIM(%1)").arg(C) : C;
            break;
        }
    }
    // For example a fixed, untrimmed number field PESO of record 2 with format 990D00 and width 8
    // gives ' RPAD(TRIM(TO_CHAR("PESO", '990D00', 'NLS_NUMERIC_CHARACTERS='',.''')), 8) AS X2'.
    return kEspaco + e + QStringLiteral(" AS ") + alias;
}

QString MontaCampoLayout(const CampoLayout &campo, db::Query &dados)
{
    // Constants need no column, so the data statement is consulted only for V and U fields.
    if (!campoDeColuna(campo))
        return MontaCampoLayout(campo, TipoColuna::Outro);
    return MontaCampoLayout(campo, tipoDaColuna(dados.FieldByName(campo.conteudo).DataType()));
}

bool ImprimeLayoutCampos(const PedidoLayoutCampos &p)
{
    const QString id = textoId(p.idLayout);
    auto mostra = [&](const QString &texto, int fonte) {
        if (p.mensagem)
            p.mensagem(texto, fonte, true);
    };

    // criouArquivo lets the error path delete a partial file; escrito and enviado decide the
    // return value for file labels and U labels respectively.
    QString arquivo;
    bool criouArquivo = false;
    bool impressaoDll = false;
    bool escrito = false;
    bool enviado = false;
    QString motivo; // reason of the cancellation, when rendering failed
    try {
        // The folder always ends in '/' before the file name is appended; a missing folder is
        // created and limited to its owner's read, write and execute.
        QString pasta = p.pastaArquivos.isEmpty() ? PastaArquivosImpressao() : p.pastaArquivos;
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        if (!QFileInfo::exists(pasta)) {
            QDir().mkpath(pasta);
            QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        // The name is only chosen here; the file is created later with NewOnly, so a file
        // appearing in between makes that creation fail.
        arquivo = escolheArquivo(pasta, p.numeroCaixa);

        // An inactive layout shows its own message and then, through the catch below, the common
        // error message, and is cancelled with reason 03.
        if (!p.ativo) {
            const QString inativo =
                trImpressao("O Layout Informado(%1) encontra-se inativo! Por favor, verifique!").arg(id);
            mostra(inativo, 20);
            throw ErroImpressao(inativo);
        }

        // The label's data.
        const QString sqlDados = p.sqlFixa.trimmed().isEmpty() ? p.sqlLayout : p.sqlFixa.trimmed();
        db::Query dados;
        dados.DatabaseName = p.conexao;
        dados.SQL.setText(sqlDados);
        std::unique_ptr<TParametrosEtiquetaList> construidos;
        const TParametrosEtiquetaList *parametros = p.parametros;
        // The built list stays alive in construidos through the bind loop that reads it.
        if (p.montaParametros) {
            construidos = p.montaParametros(sqlDados);
            parametros = construidos.get();
        }
        // Binds without a matching entry, and all binds when there is no list, stay unset.
        for (db::Param &param : dados.Params()) {
            if (const PParametrosEtiqueta entrada = parametros ? parametros->GetParam(param.Name()) : nullptr)
                VinculaParametro(param, *entrada);
        }
        dados.Open();

        // The fields, one select expression each.
        db::Query campos;
        campos.DatabaseName = p.conexao;
        // Rows come ordered by record and then field, so the fields of one record are adjacent, as
        // the line grouping below needs.
        campos.SQL.Add(QStringLiteral(
            "SELECT r.ordem ordem_registro, l.ID_LAYOUT_EXP_CAMPO, l.ID_LAYOUT_EXP_REGISTRO, l.ORDEM, l.TIPO, "
            "l.FORMATO, l.TAMANHO, l.CONTEUDO, l.NOME, l.ELIMINA_ESPACO_VAZIO, r.FIXO "
            "FROM ORVEK_VEN.LAYOUT_EXP_CAMPO l, ORVEK_VEN.layout_exp_registro r "
            "WHERE l.id_layout_exp_registro = r.id_layout_exp_registro AND r.id_layout_exp = :id_layout_exp "
            "ORDER BY r.ordem, l.ordem"));
        campos.ParamByName(QStringLiteral("id_layout_exp")).setAsFloat(p.idLayout);
        campos.Open();
        QString lista;
        for (campos.First(); !campos.Eof(); campos.Next()) {
            CampoLayout c;
            c.ordemRegistro = int(campos.FieldByName(QStringLiteral("ORDEM_REGISTRO")).AsInteger());
            c.tipo = campos.FieldByName(QStringLiteral("TIPO")).AsString();
            c.formato = campos.FieldByName(QStringLiteral("FORMATO")).AsString();
            c.tamanho = campos.FieldByName(QStringLiteral("TAMANHO")).value();
            c.conteudo = campos.FieldByName(QStringLiteral("CONTEUDO")).AsString();
            c.eliminaEspacoVazio = campos.FieldByName(QStringLiteral("ELIMINA_ESPACO_VAZIO")).AsInteger() == 1;
            c.fixo = campos.FieldByName(QStringLiteral("FIXO")).AsInteger() == 1;
            // A single U field switches the whole label to the one-text path.
            if (c.tipo == QLatin1String("U"))
                impressaoDll = true;
            const QString expressao = MontaCampoLayout(c, dados);
            if (expressao.isEmpty())
                continue;
            // Expressions are joined by a comma and CR; two fields give "SELECT  a AS X1, \r b AS
            // X1".
            lista += lista.isEmpty() ? QStringLiteral("SELECT ") + expressao : QStringLiteral(", \r") + expressao;
        }
        // With no usable field the outer select yields one NULL LINHA column per data row, so the
        // row count alone still decides whether the label has data.
        const QString completo = lista.isEmpty()
                                     ? QStringLiteral("SELECT NULL LINHA FROM (") + sqlDados + QLatin1Char(')')
                                     : lista + QStringLiteral("   FROM (") + sqlDados + QLatin1Char(')');

        db::Query linhas;
        linhas.DatabaseName = p.conexao;
        linhas.SQL.setText(completo);
        // The binds of the combined statement are the data statement's, so their values are copied
        // by name instead of being bound again from the list.
        for (db::Param &param : linhas.Params()) {
            if (const db::Param *origem = dados.FindParam(param.Name()))
                param.setValue(origem->value());
        }
        linhas.Open();

        // No row: the message lists each bind with its value and the bind count, the label is
        // cancelled with reason 02, and since nothing is written the call returns false.
        if (linhas.IsEmpty()) {
            QString texto = trImpressao("Etiqueta não impressa, faça a pesagem novamente.Layout (%1)").arg(id) +
                            trImpressao(" ! Parametros: ");
            for (const db::Param &param : dados.Params())
                texto += param.Name() + QStringLiteral(" = ") + param.AsString() + QLatin1Char('\r');
            texto += trImpressao("Total parametros: ") + QString::number(dados.ParamCount());
            mostra(texto, 20);
            motivo = QStringLiteral("02-") + texto;
        } else if (!impressaoDll) {
            QFile f(arquivo);
            // NewOnly refuses an existing file, so a file created after the name was chosen is
            // never overwritten.
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw ErroImpressao(
                    trImpressao("Não foi possível criar o arquivo de impressão %1: %2").arg(arquivo, f.errorString()));
            criouArquivo = true;
            const QStringList colunas = linhas.FieldNames();
            QString linha;
            QString chaveAnterior;
            bool primeiro = true;
            // Each line loses its surrounding blanks and control characters and ends in CR LF; a
            // failed write goes to the error path, which deletes the file.
            auto escreve = [&](const QString &texto) {
                if (f.write(aparado(texto).toUtf8() + "\r\n") < 0)
                    throw ErroImpressao(trImpressao("Não foi possível gravar o arquivo de impressão %1: %2")
                                            .arg(arquivo, f.errorString()));
            };
            // Fields of one record share a key and build one line; the line
            // held at the end of a row carries into the next row.
            for (linhas.First(); !linhas.Eof(); linhas.Next()) {
                // For example columns X1, X1 and X2 holding A, B and C write AB when X2 starts,
                // then C at the end of the row.
                for (int i = 0; i < linhas.FieldCount(); ++i) {
                    const QString chave = chaveRegistro(colunas[i]);
                    const QString valor = linhas.Fields(i).AsString();
                    if (!primeiro && chave == chaveAnterior) {
                        linha += valor;
                    } else {
                        if (!primeiro)
                            escreve(linha);
                        linha = valor;
                    }
                    chaveAnterior = chave;
                    primeiro = false;
                }
                escreve(linha);
            }
            if (!f.flush())
                throw ErroImpressao(
                    trImpressao("Não foi possível gravar o arquivo de impressão %1: %2").arg(arquivo, f.errorString()));
            f.close();
            escrito = true;
        } else {
            // All columns of all rows are concatenated with no separators; UNICODE columns are
            // decoded from hexadecimal by HexParaTexto first.
            const QStringList colunas = linhas.FieldNames();
            QString texto;
            for (linhas.First(); !linhas.Eof(); linhas.Next()) {
                for (int i = 0; i < linhas.FieldCount(); ++i) {
                    const QString valor = linhas.Fields(i).AsString();
                    texto += colunas[i].contains(QLatin1String("UNICODE")) ? session::HexParaTexto(valor) : valor;
                }
            }
            // A failed send is absorbed: enviado stays false, and the call returns false without
            // any cancellation.
            try {
                if (p.visualiza) {
                    // A blank text gives no preview job but still counts as sent.
                    if (!texto.trimmed().isEmpty())
                        p.visualiza(texto.toUtf8() + "\r\n"); // what ImprimePorta sends
                } else {
                    ImprimePorta(texto, p.porta);
                }
                enviado = true;
            } catch (const std::exception &) {
                // the label only counts as not printed
            }
        }
    } catch (const std::exception &e) {
        // A label for a cancelled box must not come out: a half-written file goes.
        if (criouArquivo)
            QFile::remove(arquivo);
        // Any failure returns false, even one after the file was complete.
        escrito = false;
        // The shown text names the layout id and description and ends with the exception's own
        // text; the cancellation reason is that text prefixed with 03-.
        const QString texto = trImpressao("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !") +
                              QLatin1Char('\r') + id + QStringLiteral(" - ") + p.descricao + QLatin1Char('!') +
                              QStringLiteral("\r\r") + textoExcecao(e);
        mostra(texto, 9);
        motivo = QStringLiteral("03-") + texto;
    }
    // A failed file label can get a second call with 04 below, since no file was left to send.
    if (!motivo.isEmpty() && p.cancela)
        p.cancela(motivo);

    // The use is recorded even after a failure, but never for layout id 0 or when registraUso is
    // false; aposRegistroUso runs whether or not it was recorded.
    if (p.idLayout != 0 && p.registraUso)
        session::RegistraUsoLayout(p.conexao, p.idLayout);
    if (p.aposRegistroUso)
        p.aposRegistroUso();

    // U labels end here: no file exists, and neither the 04 cancellation nor the file removal
    // applies.
    if (impressaoDll)
        return enviado;

    bool ok = false;
    // A preview hands over the file bytes unchanged; printing succeeds when the spooler call
    // returns 0 or when ImprimeArquivoPorta returns false.
    if (p.visualiza) {
        QFile f(arquivo);
        ok = !arquivo.isEmpty() && f.open(QIODevice::ReadOnly);
        if (ok)
            p.visualiza(f.readAll()); // the file as the spooler gets it
    } else {
        ok = p.usaSpool ? ImprimeArquivoSpool(arquivo, QString(), p.mensagem) == 0
                        : !ImprimeArquivoPorta(arquivo, p.porta, p.mensagem);
    }
    if (!ok && p.cancela)
        p.cancela(QStringLiteral("04-Falha na impressão"));
    // The print file is deleted once the send step returns, whatever its result.
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo))
        QFile::remove(arquivo);
    // True only when the file was fully written and its send step succeeded.
    return escrito && ok;
}

} // namespace labels

// Field-list layouts: lines built from records and fields, formats, fixed
// widths, the Unicode route, the cancellation codes, and layout texts that
// stay data.

#include "labels/campos_layout.h"
#include "labels/transporte_impressora.h"
#include "session/u_orvek.h"
#include "tests/labels/impressora_teste.h"
#include "tests/support/module_session.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace labels;
using engine::Value;

namespace {

// Checks the select-list fragment MontaCampoLayout builds for one field, named after the record
// order (X2). Constants become quoted literals and column names become quoted identifiers. A fixed
// size adds RPAD, a format adds TO_CHAR, trimming adds TRIM, and a U field adds a UNICODE suffix.
TEST(MontaCampoLayout, TextosDoLayoutSaoDados)
{
    struct Caso {
        CampoLayout campo;
        TipoColuna tipo;
        const char *expressao;
    };
    // Builds a field of record 2; a size of 0 means no size and is stored as a null Value.
    auto campo = [](const char *tipo, const char *conteudo, bool fixo, bool apara, int tamanho = 0,
                    const char *formato = "") {
        CampoLayout c;
        c.ordemRegistro = 2;
        c.tipo = QString::fromUtf8(tipo);
        c.conteudo = QString::fromUtf8(conteudo);
        c.fixo = fixo;
        c.eliminaEspacoVazio = apara;
        c.tamanho = tamanho ? Value::integer(tamanho) : Value();
        c.formato = QString::fromUtf8(formato);
        return c;
    };
    const Caso casos[] = {
        {campo("C", "O'Brien", false, false), TipoColuna::Outro, " 'O''Brien' AS X2"},
        {campo("C", "ABC", true, false, 5), TipoColuna::Outro, " RPAD('ABC', 5) AS X2"},
        {campo("V", "PESO", true, false, 9, "FM9G990D00"), TipoColuna::Numero,
         " RPAD(TRIM(TO_CHAR(\"PESO\", 'FM9G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')), 9) AS X2"},
        {campo("V", "DATA", false, true, 0, "DD/MM/YYYY"), TipoColuna::Data,
         " TRIM( TO_CHAR(\"DATA\" , 'DD/MM/YYYY')) AS X2"},
        {campo("V", "A\"B", false, false), TipoColuna::Texto, " \"A\"\"B\" AS X2"},
        {campo("U", "NOME_HEX", false, true), TipoColuna::Texto, " TRIM(\"NOME_HEX\") AS X2UNICODE"},
        {campo("V", "BLOB", false, false), TipoColuna::Outro, ""}, // a column of another type is left out
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MontaCampoLayout(c.campo, c.tipo), QString::fromUtf8(c.expressao)) << c.expressao;
}

class LayoutCampos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Layout 40 is stored with the shared query. Each test then adds its own records with
        // registro and prints with the request built below.
        ms.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL) VALUES "
                "(40, 'CAIXA TESTE', 1, 0, :S)",
                {{"S", Value::text(kSql)}});
        lista.Add({QStringLiteral("NUMERO_CAIXA"), Value::text("000000101"), TipoDados::Texto});
        lista.Add({QStringLiteral("PESO"), Value::real(12.5), TipoDados::Float}); // not declared: skipped

        pedido.idLayout = 40;
        pedido.descricao = QStringLiteral("CAIXA TESTE");
        pedido.sqlLayout = QString::fromUtf8(kSql);
        pedido.parametros = &lista;
        pedido.numeroCaixa = QStringLiteral("000000101");
        pedido.porta = QStringLiteral("LPT1");
        // The recorder lists one printer, which the spooler route prints to.
        ambiente.printer().setPrinters({QStringLiteral("ZEBRA")});
        // Each message is recorded with its font size, and every one of them must ask for the
        // error sound.
        pedido.mensagem = [this](const QString &texto, int fonte, bool som) {
            mensagens.push_back(texto);
            fontes.push_back(fonte);
            EXPECT_TRUE(som);
        };
        pedido.cancela = [this](const QString &motivo) { cancelamentos.push_back(motivo); };
        pedido.aposRegistroUso = [this] { ++registros; };
    }

    // A record of layout 40 and its fields: {tipo, formato, tamanho, conteudo, elimina}.
    struct Campo {
        const char *tipo;
        const char *formato;
        int tamanho;
        const char *conteudo;
        int elimina;
    };
    // Record ids equal their order and field ids are ordem*100+n, so the second field of record 3
    // gets 302.
    void registro(int ordem, bool fixo, std::initializer_list<Campo> campos)
    {
        ms.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM, FIXO) "
                "VALUES (:ID, 40, :ORDEM, :FIXO)",
                {{"ID", Value::integer(ordem)}, {"ORDEM", Value::integer(ordem)}, {"FIXO", Value::integer(fixo)}});
        int n = 0;
        for (const Campo &c : campos) {
            ++n;
            ms.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, ORDEM, TIPO, "
                    "FORMATO, TAMANHO, CONTEUDO, NOME, ELIMINA_ESPACO_VAZIO) VALUES (:ID, :REG, :ORDEM, :TIPO, :F, :T, "
                    ":C, 'CAMPO', :E)",
                    {{"ID", Value::integer(ordem * 100 + n)},
                     {"REG", Value::integer(ordem)},
                     {"ORDEM", Value::integer(n)},
                     {"TIPO", Value::text(c.tipo)},
                     {"F", Value::text(c.formato)},
                     {"T", c.tamanho ? Value::integer(c.tamanho) : Value()},
                     {"C", Value::text(c.conteudo)},
                     {"E", Value::integer(c.elimina)}});
        }
    }
    // The print files left in the module's folder.
    QStringList arquivosNaPasta() const { return QDir(ambiente.moduleFolder()).entryList(QDir::Files); }
    std::vector<env::PrintJob> jobs() { return ambiente.printer().jobs(); }

    // NUMERO_CAIXA comes from the bound parameter; the other columns are constants from which the
    // expected outputs follow.
    static constexpr const char *kSql =
        "SELECT :NUMERO_CAIXA NUMERO_CAIXA, 1234.5 PESO, 'Costela suína' DESCRICAO, "
        "TO_DATE('15/03/2024', 'DD/MM/YYYY') DATA_PRODUCAO, '4F006C00E1002100' NOME_HEX FROM DUAL";

    testsupport::TestEnvironment ambiente;
    testsupport::ModuleSession ms;
    TParametrosEtiquetaList lista;
    PedidoLayoutCampos pedido;
    QStringList mensagens;
    std::vector<int> fontes;
    QStringList cancelamentos;
    int registros = 0;
};

TEST_F(LayoutCampos, DoisRegistrosDuasLinhasAparadas)
{
    // Without FIXO the whole line is trimmed, not each field: the leading blanks of "  ^XA" and
    // the trailing ones of " KG  " go, while the space before KG stays.
    registro(1, false, {{"C", "", 0, "  ^XA", 0}, {"V", "FM9G990D00", 0, "PESO", 0}, {"C", "", 0, " KG  ", 0}});
    registro(2, false, {{"V", "", 0, "DESCRICAO", 0}, {"C", "", 0, "^XZ", 1}});

    // The spooler gets the file as written: two lines, each trimmed.
    pedido.usaSpool = true;
    EXPECT_TRUE(ImprimeLayoutCampos(pedido));
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].route, env::PrintJob::Route::SpoolerRaw);
    EXPECT_EQ(jobs()[0].destination, QStringLiteral("ZEBRA"));
    // On the spooler route each line ends in CR LF.
    EXPECT_EQ(QString::fromUtf8(jobs()[0].data), QStringLiteral("^XA1.234,50 KG\r\nCostela suína^XZ\r\n"));

    // A port gets one line; the print file is gone afterwards; each label records a use.
    ambiente.setPrinterTransport(std::make_shared<TransporteImpressora>());
    QTemporaryDir pasta;
    pedido.usaSpool = false;
    pedido.porta = pasta.filePath(QStringLiteral("porta.prn"));
    EXPECT_TRUE(ImprimeLayoutCampos(pedido));
    QFile porta(pedido.porta);
    ASSERT_TRUE(porta.open(QIODevice::ReadOnly));
    // On the port route the two lines arrive joined, with one CR LF at the end.
    EXPECT_EQ(QString::fromUtf8(porta.readAll()), QStringLiteral("^XA1.234,50 KGCostela suína^XZ\r\n"));
    EXPECT_TRUE(arquivosNaPasta().isEmpty());
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(cancelamentos.isEmpty());
    // Both calls above printed, one per route, hence 2.
    EXPECT_EQ(registros, 2);
    const auto uso = ms.exec("SELECT DATA_ULTIMA_UTILIZACAO FROM ORVEK_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 40");
    EXPECT_FALSE(uso.rows.at(0).at(0).isNull());
}

TEST_F(LayoutCampos, LinhaFixaGuardaOsBrancosNoMeio)
{
    // FIXO pads each field to its size: ABC to 5 gives "ABC  ", and the 10-character date padded
    // to 12 leaves two blanks before X. Record 2 shows that blanks at the line's end are still
    // dropped.
    registro(1, true, {{"C", "", 5, "ABC", 0}, {"V", "DD/MM/YYYY", 12, "DATA_PRODUCAO", 0}, {"C", "", 1, "X", 0}});
    registro(2, true, {{"C", "", 5, "ABC", 0}});
    pedido.usaSpool = true;
    EXPECT_TRUE(ImprimeLayoutCampos(pedido));
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].data, QByteArray("ABC  15/03/2024  X\r\nABC\r\n"));
}

TEST_F(LayoutCampos, CampoUnicodeEnviaUmTextoSemArquivo)
{
    registro(1, false, {{"C", "", 0, "^XA^FD", 0}, {"U", "", 0, "NOME_HEX", 1}, {"C", "", 0, "^FS", 0}});
    registro(2, false, {{"C", "", 0, "^XZ", 0}});
    pedido.usaSpool = true; // ignored: the text goes to the port
    EXPECT_TRUE(ImprimeLayoutCampos(pedido));
    ASSERT_EQ(jobs().size(), 1u);
    // The device route goes to the request's port, not to the spooler's printer.
    EXPECT_EQ(jobs()[0].route, env::PrintJob::Route::Device);
    EXPECT_EQ(jobs()[0].destination, QStringLiteral("LPT1"));
    EXPECT_EQ(QString::fromUtf8(jobs()[0].data), QStringLiteral("^XA^FDOlá!^FS^XZ\r\n"));
    EXPECT_TRUE(arquivosNaPasta().isEmpty());

    // A printer that fails leaves the label not printed, nothing more.
    ambiente.printer().failOn(QStringLiteral("LPT1"), env::TransportError::Stage::Open);
    EXPECT_FALSE(ImprimeLayoutCampos(pedido));
    EXPECT_TRUE(cancelamentos.isEmpty());
}

TEST_F(LayoutCampos, LayoutInativoDuasMensagensECancela03)
{
    registro(1, false, {{"C", "", 0, "^XA^XZ", 0}});
    // An inactive layout shows its notice at font 20, then the print error at font 9. It cancels
    // with 03 plus that error, then 04.
    pedido.ativo = false;
    EXPECT_FALSE(ImprimeLayoutCampos(pedido));
    const QString inativo = QStringLiteral("O Layout Informado(40) encontra-se inativo! Por favor, verifique!");
    const QString erro =
        QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r40 - CAIXA TESTE!\r\r") + inativo;
    EXPECT_EQ(mensagens, (QStringList{inativo, erro}));
    EXPECT_EQ(fontes, (std::vector<int>{20, 9}));
    EXPECT_EQ(cancelamentos, (QStringList{QStringLiteral("03-") + erro, QStringLiteral("04-Falha na impressão")}));
    EXPECT_TRUE(jobs().empty());
    // The use is recorded once even though nothing printed.
    EXPECT_EQ(registros, 1);
}

TEST_F(LayoutCampos, SemLinhaCancela02ComOsParametros)
{
    registro(1, false, {{"V", "", 0, "NUMERO_CAIXA", 0}});
    // A fixed query that returns no row leaves no line to print; the message lists each parameter
    // and their total.
    pedido.sqlFixa = QString::fromUtf8(kSql) + QStringLiteral(" WHERE 1 = 0");
    EXPECT_FALSE(ImprimeLayoutCampos(pedido));
    const QString texto = QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (40) ! Parametros: "
                                         "NUMERO_CAIXA = 000000101\rTotal parametros: 1");
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_EQ(mensagens[0], texto);
    EXPECT_EQ(fontes[0], 20);
    EXPECT_EQ(cancelamentos, (QStringList{QStringLiteral("02-") + texto, QStringLiteral("04-Falha na impressão")}));
    EXPECT_TRUE(jobs().empty());
}

TEST_F(LayoutCampos, AspasNoLayoutFicamDados)
{
    // A constant that tries to end its literal is printed as written.
    registro(1, false, {{"C", "", 0, "x'); DELETE FROM ORVEK_VEN.LAYOUT_EXP; --", 0}, {"V", "", 0, "NUMERO_CAIXA", 0}});
    pedido.usaSpool = true;
    EXPECT_TRUE(ImprimeLayoutCampos(pedido)) << mensagens.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].data, QByteArray("x'); DELETE FROM ORVEK_VEN.LAYOUT_EXP; --000000101\r\n"));

    // A column name that tries to end its identifier names no column: the
    // label fails as a rendering error and nothing else runs.
    registro(2, false, {{"V", "", 0, "A\" FROM DUAL; DELETE FROM ORVEK_VEN.LAYOUT_EXP; --", 0}});
    EXPECT_FALSE(ImprimeLayoutCampos(pedido));
    ASSERT_FALSE(cancelamentos.isEmpty());
    EXPECT_TRUE(cancelamentos[0].startsWith(QStringLiteral("03-Erro ao Imprimir Etiqueta.")));
    // The table still holds its single layout, so only the failed column lookup ran.
    EXPECT_EQ(ms.exec("SELECT COUNT(*) FROM ORVEK_VEN.LAYOUT_EXP").rows.at(0).at(0).asInteger(), 1);
}

} // namespace

// ZPL layouts: tokens, one job per row, the station's resolution, and the
// messages of a layout that cannot print.

#include "labels/etiqueta_zpl.h"
#include "session/u_orvek.h"
#include "tests/labels/impressora_teste.h"
#include "tests/support/module_session.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <memory>

using namespace labels;
using engine::Value;

namespace {

TEST(SubstituiTokensZPL, RegrasDeCaixa)
{
    // "41 00 C7 00": "AÇ" in hexadecimal UTF-16LE.
    const QStringList colunas{QStringLiteral("PESO"), QStringLiteral("NOME")};
    // NOME's value is the hexadecimal text itself, printed raw under <<NOME>> and decoded only
    // under <<UNICODE NOME>>.
    const QStringList valores{QStringLiteral("12.5"), QStringLiteral("4100C700")};
    struct Caso {
        const char *modelo;
        const char *resultado;
    };
    // Each case pairs a template with its expected output; they show that names match in upper
    // case, that the UNICODE prefix is case-sensitive too, and that unknown or unclosed tokens are
    // left verbatim.
    const Caso casos[] = {
        {"^FD<<PESO>>^FS^FD<<PESO>>^FS", "^FD12.5^FS^FD12.5^FS"}, // every occurrence
        {"^FD<<peso>>^FS", "^FD<<peso>>^FS"},                     // lower case alone: not a token
        {"^FD<<peso>>^FS^FD<<PESO>>^FS", "^FD12.5^FS^FD12.5^FS"}, // beside the exact one: replaced too
        {"^FD<<UNICODE NOME>>^FS", "^FDAÇ^FS"},                   // hexadecimal UTF-16 text
        {"^FD<<NOME>>^FS", "^FD4100C700^FS"},
        {"^FD<<unicode NOME>>^FS", "^FD<<unicode NOME>>^FS"},
        {"^FD<<OUTRO>> <<PESO^FS", "^FD<<OUTRO>> <<PESO^FS"}, // not a column / not a token
    };
    for (const Caso &c : casos)
        EXPECT_EQ(SubstituiTokensZPL(QString::fromUtf8(c.modelo), colunas, valores), QString::fromUtf8(c.resultado))
            << c.modelo;
}

class LayoutZpl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The station name must equal the ESTACAO that resolucao() writes, so that the settings
        // row applies to these prints.
        ambiente.setClientName(QStringLiteral("ESTACAO01"));
        // These three parameters are what the layouts' SQL may bind; a statement naming any other
        // parameter fails, as layout 20 shows.
        lista.Add({QStringLiteral("NUMERO_CAIXA"), Value::text("000000101"), TipoDados::Texto});
        lista.Add({QStringLiteral("PESO"), Value::real(12.5), TipoDados::Float});
        lista.Add({QStringLiteral("DATA_PRODUCAO"), Value::date(engine::encodeDateTime(2024, 3, 15, 10, 30)),
                   TipoDados::DataHora});
    }
    // Inserts an active layout row; empty template strings become NULL through the lambda, and
    // novo = 0 writes NOVO_LAYOUT 0, which printing reports as a layout not found (layout 23).
    void layout(int id, const std::string &sql, const std::string &t203, const std::string &t300 = {},
                const std::string &t600 = {}, int novo = 1)
    {
        auto texto = [](const std::string &s) { return s.empty() ? Value() : Value::text(s); };
        ms.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA, "
                "LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI) VALUES (:ID, 'TESTE', 1, :NOVO, :S, :A, :B, :C)",
                {{"ID", Value::integer(id)},
                 {"NOVO", Value::integer(novo)},
                 {"S", texto(sql)},
                 {"A", texto(t203)},
                 {"B", texto(t300)},
                 {"C", texto(t600)}});
    }
    // Writes the single settings row for company 1 and station ESTACAO01; codes "1", "2" and "3"
    // pick the 203, 300 and 600 dpi templates, as the resolution test shows.
    void resolucao(const std::string &codigo)
    {
        ms.exec("INSERT INTO ORVEK_PCP.PARAMETRO_BALANCA (ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, ESTACAO, "
                "RESOLUCAO_IMPRESSORA_ZEBRA) VALUES (1, 1, 'ESTACAO01', :R)",
                {{"R", Value::text(codigo)}});
    }
    // Prints once to LPT1 and returns the ErroImpressao text, or "(printed)" when nothing is
    // thrown, so each case compares as one string.
    QString erro(double id, const QString &resolucaoArgumento = {})
    {
        try {
            ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"), QString(), resolucaoArgumento, id);
        } catch (const ErroImpressao &e) {
            return e.texto();
        }
        return QStringLiteral("(printed)");
    }

    // The jobs recorded by the test printer, in the order they were sent.
    std::vector<env::PrintJob> jobs() { return ambiente.printer().jobs(); }

    testsupport::TestEnvironment ambiente;
    testsupport::ModuleSession ms;
    TParametrosEtiquetaList lista;
};

TEST_F(LayoutZpl, TresLinhasTresTrabalhosEmOrdemCadaUmRegistrado)
{
    // The subquery yields N = 0, 1, 2 and ORDEM = 3 - N sorted ascending, so rows print as 1, 2,
    // 3; :peso in lower case still binds the PESO parameter, as the 12.5 in each job shows.
    layout(10,
           "SELECT 3 - N ORDEM, :NUMERO_CAIXA NUMERO_CAIXA, :peso PESO, "
           "TO_DATE('15/03/2024 10:30', 'DD/MM/YYYY HH24:MI') DATA_PRODUCAO, "
           "'4F006C00E1002100' SAUDACAO FROM (SELECT 0 N FROM DUAL UNION ALL SELECT 1 FROM DUAL UNION ALL "
           "SELECT 2 FROM DUAL) ORDER BY 1",
           "^XA^FD<<ORDEM>> <<NUMERO_CAIXA>> <<PESO>> <<DATA_PRODUCAO>> <<UNICODE SAUDACAO>>^FS^XZ");
    EXPECT_TRUE(ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"), QString(), QString(), 10));
    const auto j = jobs();
    ASSERT_EQ(j.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(j[size_t(i)].destination, QStringLiteral("LPT1"));
        // Every job ends with CR LF, and the date column prints as DD/MM/YYYY HH:MM:SS.
        EXPECT_EQ(QString::fromUtf8(j[size_t(i)].data),
                  QStringLiteral("^XA^FD%1 000000101 12.5 15/03/2024 10:30:00 Olá!^FS^XZ\r\n").arg(i + 1));
    }
    // Printing also stamps DATA_ULTIMA_UTILIZACAO with the environment's fixed clock.
    const auto uso = ms.exec("SELECT DATA_ULTIMA_UTILIZACAO FROM ORVEK_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 10");
    EXPECT_DOUBLE_EQ(uso.rows.at(0).at(0).asDate(), testsupport::fixedNow());
}

TEST_F(LayoutZpl, ResolucaoDaEstacaoEscolheOModelo)
{
    layout(11, "SELECT :PESO PESO FROM DUAL", "203:<<PESO>>", "300:<<PESO>>", "600:<<PESO>>");
    ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"), QString(), QString(), 11); // no settings row: 203 dpi
    // From here the station's row holds code "3", so the next print takes the 600 dpi template.
    resolucao("3");
    ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"), QString(), QString(), 11);
    ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"), QStringLiteral("SELECT 7 PESO FROM DUAL"), QStringLiteral("2"),
                       11); // a fixed statement and an explicit resolution win
    const auto j = jobs();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0].data, QByteArray("203:12.5\r\n"));
    EXPECT_EQ(j[1].data, QByteArray("600:12.5\r\n"));
    // The fixed statement ignores the parameter list, giving PESO 7, and the explicit "2"
    // overrides the station's "3" to pick 300 dpi.
    EXPECT_EQ(j[2].data, QByteArray("300:7\r\n"));
}

TEST_F(LayoutZpl, MensagensDeUmLayoutQueNaoImprime)
{
    // Binds :LOTE, which the list never supplies.
    layout(20, "SELECT :PESO PESO, :LOTE LOTE FROM DUAL", "^XA<<PESO>>^XZ");
    // The 300 dpi template holds only blanks and counts as empty; the 600 dpi one is NULL.
    layout(21, "SELECT :PESO PESO FROM DUAL", "^XA<<PESO>>^XZ", "  ");
    // A SQL of only blanks counts as empty.
    layout(22, "  ", "^XA^XZ");
    // NOVO_LAYOUT 0 is reported just like an id with no row (99).
    layout(23, "SELECT 1 X FROM DUAL", "^XA^XZ", {}, {}, 0);
    // No rows come back, which gives the ask-to-weigh-again message.
    layout(24, "SELECT :PESO PESO FROM DUAL WHERE 1 = 0", "^XA<<PESO>>^XZ");
    // All three templates are filled, so only the unknown resolution code "4" fails.
    layout(25, "SELECT :PESO PESO FROM DUAL", "^XA<<PESO>>^XZ", "^XA<<PESO>>^XZ", "^XA<<PESO>>^XZ");
    struct Caso {
        double id;
        QString resolucao;
        QString mensagem;
    };
    const Caso casos[] = {
        {20,
         {},
         QStringLiteral(
             "Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (20) não previsto na Rotina de Impressão")},
        {21, QStringLiteral("2"),
         QStringLiteral("O campo Código ZPL 300 dpi do Layout Etiqueta (21) está vazio. Por favor verifique.")},
        {21, QStringLiteral("3"),
         QStringLiteral("O campo Código ZPL 600 dpi do Layout Etiqueta (21) está vazio. Por favor verifique.")},
        {22, {}, QStringLiteral("O campo Comando SQL do Layout Etiqueta (22) está vazio. Por favor verifique.")},
        {23, {}, QStringLiteral("Layout Etiqueta (23) não localizado. Por favor verifique.")},
        {99, {}, QStringLiteral("Layout Etiqueta (99) não localizado. Por favor verifique.")},
        {24, {}, QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (24)")},
        {25, QStringLiteral("4"),
         QStringLiteral(
             "Resolução de impressora (4) da estação não prevista no Layout Etiqueta (25). Por favor verifique.")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(erro(c.id, c.resolucao), c.mensagem);
    // No failing case sends a job: each check runs before anything reaches the printer.
    EXPECT_TRUE(jobs().empty());

    // The station's own resolution "2" with only the 203 dpi template filled.
    resolucao("2");
    // With no argument the station's code "2" decides, giving the same 300 dpi message as the
    // explicit argument did.
    EXPECT_EQ(erro(21),
              QStringLiteral("O campo Código ZPL 300 dpi do Layout Etiqueta (21) está vazio. Por favor verifique."));

    // A value that does not fit its parameter's type.
    TParametrosEtiquetaList ruim;
    ruim.Add({QStringLiteral("PESO"), Value::text("doze"), TipoDados::Float});
    try {
        ImprimeEtiquetaZPL(ruim, QStringLiteral("LPT1"), QString(), QStringLiteral("1"), 25);
        // Reaching this line means the bad value was accepted without an exception.
        ADD_FAILURE();
    } catch (const ErroImpressao &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Atenção Problemas no parâmetro PESO com valor doze e tipo de dados 6"));
    }
}

TEST_F(LayoutZpl, FalhaAoEnviarParaAsLinhasSeguintes)
{
    layout(30, "SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL", "^XA<<N>>^XZ");
    // The second job fails at the Open stage, so only the first job reaches the printer.
    ambiente.setPrinterTransport(std::make_shared<testlabels::TransporteFalhaNoJob>(
        ambiente.printer(), 2,
        env::TransportError(env::TransportError::Stage::Open, QStringLiteral("A impressora LPT1 recusou a conexão."))));
    // The Open-stage failure is reported as a message naming the port, a newline, then the
    // transport's own text.
    EXPECT_EQ(erro(30),
              QStringLiteral(
                  "Problemas ao abrir conexão com a porta LPT1 da impressora !\nA impressora LPT1 recusou a conexão."));
    EXPECT_EQ(jobs().size(), 1u) << "the rows after the failed one are not sent";
}

} // namespace

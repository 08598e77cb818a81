// The worker's layout step on real requests: labels that reach a printer, a
// ZPL statement without rows, field-list labels that print or are cancelled,
// and a recorded box rendered without the station.

#include "labels/caixa_registrada.h"
#include "labels/parametros_etiqueta.h"
#include "labels/transporte_impressora.h"
#include "tests/labels/impressora_teste.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using testlabels::BancoEtiquetas;

namespace {

// Jobs go to real ports (estacao-printer, closed TCP ports).
void usaTransporteReal(BancoEtiquetas &b)
{
    b.ambiente.setPrinterTransport(std::make_shared<labels::TransporteImpressora>());
}

TEST(ImprimeLayout, CadaEtiquetaChegaAImpressora)
{
    BancoEtiquetas b;
    usaTransporteReal(b);
    testlabels::ImpressoraSimulada impressora;
    ASSERT_TRUE(impressora.rodando());
    labels::TEtiqueta e = b.etiquetaItem1(2);
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 1;
    e.portaImpressora = impressora.endereco();
    const auto r = testlabels::executa(b, e).resultados;
    ASSERT_EQ(r.size(), 2u);
    const auto jobs = impressora.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(r[size_t(i)].impressa && r[size_t(i)].confirmada);
        EXPECT_TRUE(jobs[i].startsWith("^XA"));
        EXPECT_TRUE(jobs[i].endsWith("^XZ\r\n"));
        EXPECT_TRUE(jobs[i].contains("^FD" + r[size_t(i)].numeroCaixa.toUtf8() + "^FS")) << jobs[i].constData();
    }
    EXPECT_FALSE(b.valor("SELECT DATA_ULTIMA_UTILIZACAO FROM ORVEK_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 1").isNull());
}

// Nothing came out of the printer: a statement without rows, a RAW spooler
// job the spooler refused. The box stays recorded; the label is not printed.
TEST(ImprimeLayout, ZplQueNaoSaiNaoContaComoImpressa)
{
    BancoEtiquetas b;
    b.exec("INSERT INTO ORVEK_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, NOVO_LAYOUT, SQL, LAYOUT_ETIQUETA) "
           "VALUES (90, 'SEM LINHA', 1, 1, 'SELECT :NUMERO_CAIXA N FROM DUAL WHERE 1 = 0', '^XA^FD<<N>>^FS^XZ')");
    b.ambiente.printer().setPrinters({QStringLiteral("GENERIC_ZPL")});
    b.ambiente.printer().failOn(QStringLiteral("GENERIC_ZPL"), env::TransportError::Stage::Write);
    struct Caso {
        double layout;
        QString porta;
        QString mensagem;
    };
    const Caso casos[] = {
        {90, QStringLiteral("LPT1"), QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (90)")},
        {1, QStringLiteral("GENERIC"),
         QStringLiteral(
             "Problemas ao abrir conexão com a porta GENERIC da impressora !\nrecorded failure for GENERIC_ZPL")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta.toStdString());
        labels::TEtiqueta e = b.etiquetaItem1(1);
        e.imprimeTesteira = true;
        e.idLayoutImpressao = c.layout;
        e.portaImpressora = c.porta;
        const auto r = testlabels::executa(b, e).resultados;
        ASSERT_EQ(r.size(), 1u);
        EXPECT_TRUE(r[0].gravada);
        EXPECT_FALSE(r[0].impressa || r[0].confirmada);
        EXPECT_EQ(r[0].mensagem, c.mensagem);
    }
    EXPECT_TRUE(b.ambiente.printer().jobs().empty());
}

TEST(ImprimeLayout, ListaDeCamposImprimeOuCancela04)
{
    BancoEtiquetas b;
    usaTransporteReal(b);
    testlabels::ImpressoraSimulada impressora;
    labels::TEtiqueta e = b.etiquetaItem1(1);
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 4; // the demo's field-list box label
    e.portaImpressora = impressora.endereco();
    auto r = testlabels::executa(b, e).resultados;
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].impressa && r[0].confirmada) << r[0].mensagem.toStdString();
    const auto jobs = impressora.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].startsWith("^XA^CI28^FO30,30")) << jobs[0].constData();
    EXPECT_TRUE(jobs[0].endsWith(r[0].numeroCaixa.toUtf8() + "^FS^XZ\r\n")) << "one line, CR LF";

    // A printer that refuses: the recorded box is cancelled with its reason.
    e = b.etiquetaItem1(1);
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 4;
    e.portaImpressora = QStringLiteral("127.0.0.1:%1").arg(testlabels::portaFechada());
    r = testlabels::executa(b, e).resultados;
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].impressa || r[0].confirmada);
    EXPECT_TRUE(r[0].mensagem.startsWith(
        QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(e.portaImpressora)))
        << r[0].mensagem.toStdString();
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :N",
                      {{"N", engine::Value::text(r[0].numeroCaixa.toStdString())}}),
              0);
    EXPECT_EQ(b.valor("SELECT MOTIVO FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO WHERE NUMERO_CAIXA = :N",
                      {{"N", engine::Value::text(r[0].numeroCaixa.toStdString())}})
                  .asText(),
              "04-Falha na impressão");
}

TEST(ImprimeLayout, CaixaRegistradaSemAEstacao)
{
    BancoEtiquetas b;
    usaTransporteReal(b);
    // What render shows is what print sends.
    QByteArray renderizado;
    labels::RenderizaCaixa(QStringLiteral("000000101"), QStringLiteral("2"),
                           [&](const QByteArray &job) { renderizado += job; });
    EXPECT_TRUE(renderizado.startsWith("^XA"));
    EXPECT_TRUE(renderizado.contains("^PW1219"));
    EXPECT_TRUE(renderizado.contains("^FD000000101^FS"));
    testlabels::ImpressoraSimulada impressora;
    labels::ImprimeCaixa(QStringLiteral("000000101"), impressora.endereco(), QStringLiteral("2"));
    const auto jobs = impressora.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], renderizado);

    try {
        labels::RenderizaCaixa(QStringLiteral("999"), QString(), [](const QByteArray &) {});
        ADD_FAILURE();
    } catch (const labels::ErroImpressao &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("A caixa 999 não está registrada na produção."));
    }
}

} // namespace

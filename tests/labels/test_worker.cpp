// The label worker on real threads: its per-label loop, the synchronised steps
// on the main thread, the global port lock, failures and a clean stop.

#include "db/query.h"
#include "env/environment.h"
#include "labels/requisicao_item.h"
#include "session/datamodule_library.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <thread>

using labels::TEtiqueta;
using labels::TGeraEtiquetaTesteira;
using testlabels::BancoEtiquetas;
using testlabels::executa;

namespace {

qint64 linhasComNumero(BancoEtiquetas &b, const QString &numero)
{
    return b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :CX",
                   {{"CX", engine::Value::text(numero.toStdString())}});
}

// A producer's query whose every reopening (one per label, on the main thread) runs `aoAbrir`.
struct ResumoEspiao {
    db::Query query;
    int aberturas = 0;
    std::function<void(int)> aoAbrir;
    ResumoEspiao()
    {
        query.SQL.Add(QStringLiteral("SELECT 1 X FROM DUAL"));
        query.AfterOpen = [this](db::Query &) {
            ++aberturas;
            if (aoAbrir)
                aoAbrir(aberturas);
        };
    }
};

void situacaoItem(BancoEtiquetas &b, int item, const char *situacao)
{
    b.exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = :S WHERE ID_ITEM_TABELA_PCP = :I",
           {{"S", engine::Value::text(situacao)}, {"I", engine::Value::integer(item)}});
}

} // namespace

TEST(Worker, BoxNumbersOfARequest)
{
    BancoEtiquetas b;
    TEtiqueta e = b.etiquetaItem1(3);
    e.numeroCaixa = QStringLiteral("DADO00001");
    auto fim = executa(e);
    auto r = fim->Resultados();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].numeroCaixa, "DADO00001"); // the producer's number
    EXPECT_EQ(r[1].numeroCaixa.size(), 8);    // fresh numbers for the others
    EXPECT_NE(r[1].numeroCaixa, r[2].numeroCaixa);
    for (const auto &l : r) {
        EXPECT_TRUE(l.confirmada && l.gravada) << l.etiqueta;
        EXPECT_EQ(linhasComNumero(b, l.numeroCaixa), 1) << l.numeroCaixa.toStdString();
    }
    EXPECT_TRUE(fim->Sucesso());

    // "ISENTO" in any case keeps its number on every label.
    TEtiqueta isento = b.etiquetaItem1(3);
    isento.numeroCaixa = QStringLiteral("Isento");
    isento.geraLoteEntrada = false;
    r = executa(isento)->Resultados();
    ASSERT_EQ(r.size(), 3u);
    for (const auto &l : r) {
        EXPECT_EQ(l.numeroCaixa, "Isento");
        EXPECT_TRUE(l.confirmada);
        EXPECT_FALSE(l.gravada);
    }
    EXPECT_TRUE(b.mensagens->todas().empty());
}

// A box nobody could identify is never recorded: when numbering fails the
// label shows the error, records nothing, and the request ends there.
TEST(Worker, ANumberingFailureRecordsNothingAndEndsTheRequest)
{
    BancoEtiquetas b;
    TEtiqueta e = b.etiquetaItem1(3);
    b.exec("UPDATE ORVEK_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = 1");
    b.exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = 'X' WHERE ID_LINHA_PRODUCAO = 1");
    const qint64 caixas = b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA");
    const auto r = executa(e)->Resultados();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].confirmada && r[0].gravada); // the producer's number
    EXPECT_TRUE(r[1].numeroCaixa.isEmpty());
    EXPECT_FALSE(r[1].gravada || r[1].confirmada);
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA"), caixas + 1);
    const auto m = b.mensagens->todas();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m[0].texto.startsWith(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r")))
        << m[0].texto.toStdString();
    EXPECT_EQ(m[0].tamanhoFonte, 12);
}

TEST(Worker, NoQuantityIssuesOneLabelAndReportsProgress)
{
    BancoEtiquetas b;
    TEtiqueta e = b.etiquetaItem1(0);
    e.qtdEtiquetas = 0;
    testlabels::BarraFalsa barra;
    testlabels::StatusFalso status;
    e.BarraProgressao = &barra;
    e.BarraStatus = &status;
    auto fim = executa(e);
    ASSERT_EQ(fim->Resultados().size(), 1u);
    EXPECT_TRUE(fim->Sucesso());
    EXPECT_EQ(barra.maximo, 1);
    EXPECT_EQ(barra.pos, 1);
    ASSERT_EQ(status.textos.size(), 2u);
    EXPECT_EQ(status.textos[0], "Etiquetas : 1 de 0"); // the quantity as received
    EXPECT_EQ(status.textos[1], "Etiquetas Impressas: 1 de 1");
    EXPECT_EQ(status.limpezas, 1);
}

// After each label the producer's lists are reopened on the main thread: the
// product grid stays on its product; a pallet list that cannot be reopened is
// reported, and the label itself is good.
TEST(Worker, RefreshesTheProducersQueries)
{
    BancoEtiquetas b;
    db::Query grade;
    grade.SQL.Add(QStringLiteral("SELECT CODIGO_PRODUTO, DESCRICAO FROM ORVEK_VEN.PRODUTO"
                                 " WHERE CODIGO_PRODUTO IN (101, 102, 103) ORDER BY CODIGO_PRODUTO"));
    grade.Open();
    ASSERT_TRUE(grade.Locate(QStringLiteral("CODIGO_PRODUTO"), engine::Value::integer(102)));
    db::Query pallet;
    pallet.SQL.Add(QStringLiteral("SELECT ID_PALLET FROM ORVEK_PCP.PALLET_QUE_NAO_EXISTE"));
    TEtiqueta e = b.etiquetaItem1(1);
    e.Q_SaldoProducao = &grade;
    e.Q_BuscaPallet = &pallet;
    auto fim = executa(e);
    EXPECT_TRUE(fim->Sucesso());
    EXPECT_TRUE(grade.Active());
    EXPECT_EQ(grade.RecNo(), 2);
    const auto m = b.mensagens->todas();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].texto, "Problemas com a impressão da Etiqueta Pallet!");
    EXPECT_EQ(m[0].tamanhoFonte, 20);
}

// A supervisor pauses the item after the first label and frees it again after
// the second: a normal request skips the failing label and goes on.
TEST(Worker, AFailedValidationSkipsOnlyThatLabel)
{
    BancoEtiquetas b;
    ResumoEspiao resumo;
    resumo.aoAbrir = [&b](int n) { situacaoItem(b, 1, n == 1 ? "P" : "A"); };
    TEtiqueta e = b.etiquetaItem1(3);
    e.Q_Resumo = &resumo.query;
    auto r = executa(e)->Resultados();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].confirmada && r[0].gravada);
    EXPECT_FALSE(r[1].validada || r[1].gravada || r[1].confirmada);
    EXPECT_EQ(r[1].mensagem, "Item em Pausa!");
    EXPECT_TRUE(r[2].confirmada && r[2].gravada);
    EXPECT_EQ(linhasComNumero(b, r[1].numeroCaixa), 0);
    EXPECT_EQ(resumo.aberturas, 3);

    // A raw-material return request ends at its first failing label.
    TEtiqueta retorno = b.etiquetaItem1(3);
    retorno.etiquetaRetornoMateriaPrima = true;
    retorno.pesoRetornoMateriaPrima = 60;
    retorno.qtdeEtiquetaRetorno = 3;
    resumo.aberturas = 0;
    retorno.Q_Resumo = &resumo.query;
    r = executa(retorno)->Resultados();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].confirmada);
    EXPECT_FALSE(r[1].validada);
    EXPECT_EQ(r[1].mensagem, "Item em Pausa!");
}

// Label 2's automatic-production row collides with an existing one: label 1
// stays, label 2 is cancelled with its "05-" reason, nothing more is produced.
TEST(Worker, ARecordingFailureCancelsTheLabelAndEndsTheRequest)
{
    BancoEtiquetas b;
    const double proximo = b.valor("SELECT ORVEK_PCP.SQ_PRODUCAO_AUTOMATICA.NEXTVAL FROM DUAL").asFloat();
    b.exec("INSERT INTO ORVEK_PCP.PRODUCAO_AUTOMATICA (ID_PRODUCAO_AUTOMATICA, ID_PRE_ETIQUETA) VALUES (:ID, 504)",
           {{"ID", engine::Value::real(proximo + 2)}});
    TEtiqueta e = b.etiquetaItem1(5);
    e.geraProducaoAutomatica = true;
    e.PreEtiquetaID = 504;
    testlabels::PainelFalso painel;
    e.pnlConfirmaPesagem = &painel;
    auto fim = executa(e);
    const auto r = fim->Resultados();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].confirmada && r[0].gravada);
    EXPECT_EQ(linhasComNumero(b, r[0].numeroCaixa), 1);

    EXPECT_TRUE(r[1].cancelada);
    EXPECT_FALSE(r[1].gravada || r[1].confirmada);
    EXPECT_EQ(linhasComNumero(b, r[1].numeroCaixa), 0);
    const QString motivo = QString::fromStdString(
        b.valor("SELECT MOTIVO FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO WHERE NUMERO_CAIXA = :CX",
                {{"CX", engine::Value::text(r[1].numeroCaixa.toStdString())}})
            .asText());
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("05-Problemas ao gerar Etiqueta Testeira! \rORA-00001")))
        << motivo.toStdString();

    const auto m = b.mensagens->todas();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(QStringLiteral("05-") + m[0].texto, motivo);
    EXPECT_EQ(m[0].tamanhoFonte, 12);
    EXPECT_TRUE(m[0].disparaSomErro);
    // Only label 1 flashed the panel; it is hidden again.
    EXPECT_EQ(painel.mostrado, 1);
    EXPECT_FALSE(painel.visivel);
}

TEST(Worker, PortRequestsRunOneAfterTheOtherSpoolRequestsDoNotWait)
{
    BancoEtiquetas b;
    std::string ordem;
    ResumoEspiao resumoA, resumoB;
    resumoA.aoAbrir = [&ordem](int) { ordem += 'A'; };
    resumoB.aoAbrir = [&ordem](int) { ordem += 'B'; };
    testlabels::PainelFalso painel;

    TEtiqueta a = b.etiquetaItem1(2);
    a.Q_Resumo = &resumoA.query;
    a.pnlConfirmaPesagem = &painel; // 800 ms per label
    TEtiqueta bb = b.etiquetaItem1(2);
    bb.Q_Resumo = &resumoB.query;
    TEtiqueta spool = b.etiquetaItem1(1);
    spool.usaSpoolImpressora = true;

    auto fimA = TGeraEtiquetaTesteira::CriarEtq(a, false);
    auto fimB = TGeraEtiquetaTesteira::CriarEtq(bb, false);
    auto fimSpool = TGeraEtiquetaTesteira::CriarEtq(spool, false);
    ASSERT_TRUE(fimSpool->AguardaFim(60000));
    EXPECT_FALSE(fimA->Terminado()) << "the spool request waited for a port request";
    ASSERT_TRUE(fimA->AguardaFim(60000));
    ASSERT_TRUE(fimB->AguardaFim(60000));
    EXPECT_TRUE(ordem == "AABB" || ordem == "BBAA") << ordem;
    EXPECT_TRUE(fimA->Sucesso() && fimB->Sucesso() && fimSpool->Sucesso());
}

TEST(Worker, ConfirmationFollowsRecordingAndPrinting)
{
    BancoEtiquetas b;
    // Recorded without printing: the panel flashes.
    testlabels::PainelFalso painel;
    TEtiqueta e = b.etiquetaItem1(1);
    e.pnlConfirmaPesagem = &painel;
    EXPECT_TRUE(executa(e)->Sucesso());
    EXPECT_EQ(painel.mostrado, 1);

    // A print that fails keeps the row, but the label is not confirmed.
    QTemporaryDir pasta;
    b.ambiente.printer().failOn(pasta.path(), env::TransportError::Stage::Open); // the printer does not open
    painel = {};
    e = b.etiquetaItem1(1);
    e.pnlConfirmaPesagem = &painel;
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 1;
    e.portaImpressora = pasta.path();
    auto r = executa(e)->Resultados();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].gravada);
    EXPECT_FALSE(r[0].impressa || r[0].confirmada);
    EXPECT_EQ(painel.mostrado, 0);
    EXPECT_EQ(linhasComNumero(b, r[0].numeroCaixa), 1);

    // A second copy whose print fails takes its flag back; its log row stays.
    TEtiqueta copia;
    copia.numeroCaixa = QStringLiteral("000000101");
    copia.idLoteEntrada = qlonglong(
        b.valor("SELECT ID_LOTE_ENTRADA FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '000000101'").asInteger());
    copia.seta2ViaImpressa = true;
    copia.idMotivoSegundaVia = 1;
    copia.imprimeTesteira = true;
    copia.idLayoutImpressao = 1;
    copia.portaImpressora = pasta.path();
    const qint64 log = b.conta("SELECT COUNT(*) FROM ORVEK_PCP.SEGUNDA_VIA");
    r = executa(copia)->Resultados();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].confirmada);
    EXPECT_EQ(b.conta("SELECT SEGUNDA_VIA FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '000000101'"), 0);
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.SEGUNDA_VIA"), log + 1);
}

// Offal boxes go to shelves. The first label's slot cannot be written: it is
// cancelled ("01-"), neither printed nor confirmed; the next label is produced.
TEST(Worker, AShelfFailureCancelsOnlyThatLabel)
{
    BancoEtiquetas b;
    labels::TPedidoEtiquetaItem pedido;
    pedido.idItemTabelaPcp = 13; // product 109, offal line, shelves in use
    pedido.pesoBruto = 10;
    pedido.tara = 0.5;
    pedido.quantidade = 2;
    pedido.imprime = false;
    TEtiqueta e = labels::PreencheEtiquetaItem(pedido);
    ASSERT_TRUE(e.atualizaPrateleira);
    ASSERT_EQ(e.tipoPrateleira, "P");
    e.numeroCaixa = QStringLiteral("F1");
    {
        auto lease = b.conexao().lease();
        char *erro = nullptr;
        const int rc = sqlite3_exec(
            lease->handle(),
            "CREATE TEMP TRIGGER FALHA_PRATELEIRA BEFORE UPDATE OF ID_LOTE_ENTRADA ON ORVEK_PCP__ITEM_PRATELEIRA"
            " WHEN (SELECT NUMERO_CAIXA FROM ORVEK_PCP__LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = NEW.ID_LOTE_ENTRADA) = 'F1'"
            " BEGIN SELECT RAISE(ABORT, 'prateleira bloqueada'); END",
            nullptr, nullptr, &erro);
        ASSERT_EQ(rc, SQLITE_OK) << (erro ? erro : "");
    }
    testlabels::PainelFalso painel;
    e.pnlConfirmaPesagem = &painel;
    auto r = executa(e)->Resultados();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].cancelada);
    EXPECT_FALSE(r[0].confirmada);
    EXPECT_TRUE(r[0].motivoCancelamento.startsWith(QStringLiteral("01-"))) << r[0].motivoCancelamento.toStdString();
    EXPECT_EQ(linhasComNumero(b, QStringLiteral("F1")), 0);
    EXPECT_TRUE(r[1].confirmada && r[1].gravada);
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA = :ID",
                      {{"ID", engine::Value::real(r[1].idLoteEntrada.toDouble())}}),
              1);
    EXPECT_EQ(painel.mostrado, 1);
    EXPECT_TRUE(b.mensagens->todas().empty()); // a shelf failure shows nothing
}

// A database that stays locked past the lock wait fails the label with its
// message and records nothing; once the lock is gone the next request works.
TEST(Worker, ALockedDatabaseFailsTheLabelNotTheStation)
{
    BancoEtiquetas b;
    TEtiqueta e = b.etiquetaItem1(1); // filled (first number drawn) before the lock
    const qint64 caixas = b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA");

    // The module's session with a short lock wait, set up as the station's own.
    engine::OpenOptions curta;
    curta.busyTimeoutMs = 300;
    curta.clock = [] { return env::serverNow(); };
    auto sessao = engine::Session::open(b.arquivo, "OPERADOR", "operador", curta);
    b.conexao().adopt(sessao.get());
    session::TDataModule_Library::AfterConnect(b.conexao());

    auto outra = engine::Session::open(b.arquivo, "OPERADOR", "operador");
    ASSERT_EQ(sqlite3_exec(outra->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto r = executa(e)->Resultados();
    ASSERT_EQ(sqlite3_exec(outra->handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);

    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].gravada || r[0].confirmada);
    const auto m = b.mensagens->todas();
    ASSERT_FALSE(m.empty());
    EXPECT_TRUE(m[0].texto.startsWith(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r")))
        << m[0].texto.toStdString();
    EXPECT_EQ(m[0].tamanhoFonte, 12);
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA"), caixas);

    EXPECT_TRUE(executa(b.etiquetaItem1(1))->Sucesso());
    b.conexao().release();
}

// The station closes while a request runs: the worker stops before its next
// label, every label it produced is complete, and nothing is left running.
TEST(Worker, StopsCleanlyWhenTheStationCloses)
{
    BancoEtiquetas b;
    ResumoEspiao resumo;
    testlabels::PainelFalso painel;
    TEtiqueta e = b.etiquetaItem1(5);
    e.Q_Resumo = &resumo.query;
    e.pnlConfirmaPesagem = &painel;
    auto fim = TGeraEtiquetaTesteira::CriarEtq(e, false);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (resumo.aberturas < 1 && std::chrono::steady_clock::now() < limite)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(resumo.aberturas, 1);
    EXPECT_TRUE(TGeraEtiquetaTesteira::EncerraTodas(30000));
    EXPECT_TRUE(fim->Terminado());
    EXPECT_EQ(TGeraEtiquetaTesteira::EmAndamento(), 0);
    const auto r = fim->Resultados();
    EXPECT_GE(r.size(), 1u);
    EXPECT_LT(r.size(), 5u);
    for (const auto &l : r) {
        EXPECT_TRUE(l.confirmada && l.gravada);
        EXPECT_EQ(linhasComNumero(b, l.numeroCaixa), 1);
    }
    EXPECT_FALSE(painel.visivel);
}

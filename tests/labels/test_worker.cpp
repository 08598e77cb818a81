// The label service on its worker thread: the per-label loop, the reports that
// come back to the producer's thread, one queue for every request, failures,
// and a clean stop when the station closes.

#include "db/query.h"
#include "env/environment.h"
#include "labels/consultas_produtor.h"
#include "station/core/requisicao.h"
#include "tests/station/operador_gravado.h"
#include "session/datamodule_library.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <functional>
#include <mutex>

using labels::TEtiqueta;
using testlabels::BancoEtiquetas;
using testlabels::executa;

namespace {

qint64 linhasComNumero(BancoEtiquetas &b, const QString &numero)
{
    return b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = :CX",
                   {{"CX", engine::Value::text(numero.toStdString())}});
}

void situacaoItem(BancoEtiquetas &b, int item, const char *situacao)
{
    b.exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = :S WHERE ID_ITEM_TABELA_PCP = :I",
           {{"S", engine::Value::text(situacao)}, {"I", engine::Value::integer(item)}});
}

// A statement on the connection's own SQLite handle (temporary triggers of the test).
void sqlite(BancoEtiquetas &b, const char *sql)
{
    auto lease = b.conexao().lease();
    char *erro = nullptr;
    const int rc = sqlite3_exec(lease->handle(), sql, nullptr, nullptr, &erro);
    ASSERT_EQ(rc, SQLITE_OK) << (erro ? erro : "");
}

// A label printer that records each job and runs a hook on the thread that
// sends it (the worker's), with the job's number (1-based).
class ImpressoraComGancho : public env::PrinterTransport {
public:
    env::PrintResult send(const env::PrintJob &job) override
    {
        int n = 0;
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(job.data);
            m_threads.insert(QThread::currentThread());
            n = int(m_jobs.size());
        }
        if (aoEnviar)
            aoEnviar(n);
        return env::PrintResult{job.destination, job.data.size(), 0};
    }
    QStringList printers() override { return {}; }
    QString defaultPrinter() override { return {}; }

    int jobs() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_jobs.size());
    }
    std::set<QThread *> threads() const
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }
    std::function<void(int job)> aoEnviar;

private:
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_jobs;
    std::set<QThread *> m_threads;
};

// A request of item 1 that prints its main layout on the hooked printer.
TEtiqueta imprimindo(BancoEtiquetas &b, const std::shared_ptr<ImpressoraComGancho> &impressora, int quantidade)
{
    b.ambiente.setPrinterTransport(impressora);
    TEtiqueta e = b.etiquetaItem1(quantidade);
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 1;
    e.portaImpressora = QStringLiteral("LPT1");
    return e;
}

int confirmadas(const std::vector<labels::TResultadoEtiqueta> &r)
{
    int n = 0;
    for (const auto &l : r)
        n += l.confirmada ? 1 : 0;
    return n;
}

} // namespace

TEST(Worker, BoxNumbersOfARequest)
{
    BancoEtiquetas b;
    TEtiqueta e = b.etiquetaItem1(3);
    e.numeroCaixa = QStringLiteral("DADO00001");
    auto fim = executa(b, e);
    auto r = fim.resultados;
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].numeroCaixa, "DADO00001"); // the producer's number
    EXPECT_EQ(r[1].numeroCaixa.size(), 8);    // fresh numbers for the others
    EXPECT_NE(r[1].numeroCaixa, r[2].numeroCaixa);
    for (const auto &l : r) {
        EXPECT_TRUE(l.confirmada && l.gravada) << l.etiqueta;
        EXPECT_EQ(linhasComNumero(b, l.numeroCaixa), 1) << l.numeroCaixa.toStdString();
    }
    EXPECT_TRUE(fim.Sucesso());

    // "ISENTO" in any case keeps its number on every label.
    TEtiqueta isento = b.etiquetaItem1(3);
    isento.numeroCaixa = QStringLiteral("Isento");
    isento.geraLoteEntrada = false;
    r = executa(b, isento).resultados;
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
    const auto r = executa(b, e).resultados;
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

// The producer's gauge and status bar follow the service's reports: the
// start with the quantity as received, then each label.
TEST(Worker, NoQuantityIssuesOneLabelAndReportsProgress)
{
    BancoEtiquetas b;
    TEtiqueta e = b.etiquetaItem1(0);
    e.qtdEtiquetas = 0;
    auto fim = executa(b, e);
    ASSERT_EQ(fim.resultados.size(), 1u);
    EXPECT_TRUE(fim.Sucesso());
    const auto &relatos = *b.relatos;
    ASSERT_EQ(relatos.iniciadas.size(), 1u);       // the status bar is set up once
    EXPECT_EQ(relatos.iniciadas[0].quantidade, 1); // the gauge's maximum
    EXPECT_EQ(labels::TextoStatusInicio(relatos.iniciadas[0].etiqueta), "Etiquetas : 1 de 0");
    ASSERT_EQ(relatos.progresso.size(), 1u);
    EXPECT_EQ(relatos.progresso[0].etiqueta, 1); // the gauge's position
    EXPECT_EQ(labels::TextoStatusEtiquetas(relatos.progresso[0].etiqueta, relatos.progresso[0].quantidade),
              "Etiquetas Impressas: 1 de 1");
}

// After each label the producer reopens its lists on its own thread: the
// product grid stays on its product; a pallet list that cannot be reopened
// is reported, and the label itself is good.
TEST(Worker, TheProducerRefreshesItsQueriesAfterEachLabel)
{
    BancoEtiquetas b;
    db::Query grade;
    grade.SQL.Add(QStringLiteral("SELECT CODIGO_PRODUTO, DESCRICAO FROM ORVEK_VEN.PRODUTO"
                                 " WHERE CODIGO_PRODUTO IN (101, 102, 103) ORDER BY CODIGO_PRODUTO"));
    grade.Open();
    ASSERT_TRUE(grade.Locate(QStringLiteral("CODIGO_PRODUTO"), engine::Value::integer(102)));
    db::Query pallet;
    pallet.SQL.Add(QStringLiteral("SELECT ID_PALLET FROM ORVEK_PCP.PALLET_QUE_NAO_EXISTE"));
    std::vector<labels::TMensagemEtiqueta> m;
    QThread *thread = nullptr;
    b.relatos->aoConcluir = [&](quint64, const labels::TResultadoEtiqueta &) {
        thread = QThread::currentThread();
        labels::TConsultasProdutor consultas;
        consultas.Q_SaldoProducao = &grade;
        consultas.Q_BuscaPallet = &pallet;
        m = labels::AtualizaConsultasProdutor(consultas);
    };
    auto fim = executa(b, b.etiquetaItem1(1));
    EXPECT_TRUE(fim.Sucesso());
    EXPECT_EQ(thread, QThread::currentThread());
    EXPECT_TRUE(grade.Active());
    EXPECT_EQ(grade.RecNo(), 2);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].texto, "Problemas com a impressão da Etiqueta Pallet!");
    EXPECT_EQ(m[0].tamanhoFonte, 20);
    EXPECT_TRUE(m[0].disparaSomErro);
}

// A supervisor pauses the item once the first box is recorded and frees it
// again when the operator closes the message of the second: a normal request
// skips the failing label and goes on.
TEST(Worker, AFailedValidationSkipsOnlyThatLabel)
{
    BancoEtiquetas b;
    sqlite(b, "CREATE TEMP TRIGGER PAUSA_ITEM AFTER INSERT ON ORVEK_PCP__LOTE_ENTRADA"
              " WHEN NEW.NUMERO_CAIXA LIKE 'PAUSA%'"
              " BEGIN UPDATE ORVEK_PCP__ITEM_TABELA_PCP SET SITUACAO = 'P' WHERE ID_ITEM_TABELA_PCP = 1; END");
    b.mensagens->aoMostrar = [&b](const QString &) { situacaoItem(b, 1, "A"); };
    TEtiqueta e = b.etiquetaItem1(3);
    e.numeroCaixa = QStringLiteral("PAUSA1");
    auto fim = executa(b, e);
    auto r = fim.resultados;
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].confirmada && r[0].gravada);
    EXPECT_FALSE(r[1].validada || r[1].gravada || r[1].confirmada);
    EXPECT_EQ(r[1].mensagem, "Item em Pausa!");
    EXPECT_TRUE(r[2].confirmada && r[2].gravada);
    EXPECT_EQ(linhasComNumero(b, r[1].numeroCaixa), 0);
    // Every label, the skipped one too, is reported to the producer.
    EXPECT_EQ(b.relatos->daRequisicao(fim.id).size(), 3u);

    // A raw-material return request ends at its first failing label.
    TEtiqueta retorno = b.etiquetaItem1(3);
    retorno.numeroCaixa = QStringLiteral("PAUSA2");
    retorno.etiquetaRetornoMateriaPrima = true;
    retorno.pesoRetornoMateriaPrima = 60;
    retorno.qtdeEtiquetaRetorno = 3;
    r = executa(b, retorno).resultados;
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
    auto fim = executa(b, e);
    const auto r = fim.resultados;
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
    // Both labels reach the producer; only label 1 is confirmed (the panel
    // flashes for it alone).
    const auto relatadas = b.relatos->daRequisicao(fim.id);
    ASSERT_EQ(relatadas.size(), 2u);
    EXPECT_TRUE(relatadas[0].confirmada);
    EXPECT_TRUE(relatadas[1].cancelada && !relatadas[1].confirmada);
}

// One queue: port and spooler requests alike run one after the other, in the
// order they were queued, and their labels never interleave.
TEST(Worker, RequestsRunOneAfterTheOtherInQueueOrder)
{
    BancoEtiquetas b;
    TEtiqueta porta1 = b.etiquetaItem1(2);
    TEtiqueta porta2 = b.etiquetaItem1(2);
    TEtiqueta spool = b.etiquetaItem1(2);
    spool.usaSpoolImpressora = true;
    const quint64 a = b.servico->Enfileira(porta1);
    const quint64 s = b.servico->Enfileira(spool);
    const quint64 c = b.servico->Enfileira(porta2);
    EXPECT_EQ(b.servico->Pendentes(), 3);
    ASSERT_TRUE(b.relatos->aguarda(c));
    std::vector<quint64> ordem;
    for (const auto &e : b.relatos->etiquetas)
        ordem.push_back(e.requisicao);
    EXPECT_EQ(ordem, (std::vector<quint64>{a, a, s, s, c, c}));
    for (quint64 id : {a, s, c})
        EXPECT_TRUE(b.relatos->terminadas[id].Sucesso()) << id;
    EXPECT_EQ(b.servico->Pendentes(), 0);
}

TEST(Worker, ConfirmationFollowsRecordingAndPrinting)
{
    BancoEtiquetas b;
    // Recorded without printing: confirmed (the producer flashes its panel).
    auto fim = executa(b, b.etiquetaItem1(1));
    EXPECT_TRUE(fim.Sucesso());
    EXPECT_EQ(confirmadas(b.relatos->daRequisicao(fim.id)), 1);

    // A print that fails is not confirmed, and its row is cancelled: the box
    // weighed again is the one the plant keeps.
    QTemporaryDir pasta;
    b.ambiente.printer().failOn(pasta.path(), env::TransportError::Stage::Open); // the printer does not open
    TEtiqueta e = b.etiquetaItem1(1);
    e.imprimeTesteira = true;
    e.idLayoutImpressao = 1;
    e.portaImpressora = pasta.path();
    fim = executa(b, e);
    auto r = fim.resultados;
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].cancelada);
    EXPECT_FALSE(r[0].gravada);
    EXPECT_FALSE(r[0].impressa || r[0].confirmada);
    EXPECT_EQ(confirmadas(b.relatos->daRequisicao(fim.id)), 0);
    EXPECT_EQ(linhasComNumero(b, r[0].numeroCaixa), 0);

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
    r = executa(b, copia).resultados;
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
    station::core::PedidoCaixaItem pedido;
    pedido.idItemTabelaPcp = 13; // product 109, offal line, shelves in use
    pedido.pesoBruto = 10;
    pedido.tara = 0.5;
    pedido.quantidade = 2;
    pedido.imprime = false;
    estacaotest::OperadorGravado operador;
    TEtiqueta e = station::core::RequisicaoDoItem(operador, pedido);
    ASSERT_TRUE(e.atualizaPrateleira);
    ASSERT_EQ(e.tipoPrateleira, "P");
    e.numeroCaixa = QStringLiteral("F1");
    sqlite(b,
           "CREATE TEMP TRIGGER FALHA_PRATELEIRA BEFORE UPDATE OF ID_LOTE_ENTRADA ON ORVEK_PCP__ITEM_PRATELEIRA"
           " WHEN (SELECT NUMERO_CAIXA FROM ORVEK_PCP__LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = NEW.ID_LOTE_ENTRADA) = 'F1'"
           " BEGIN SELECT RAISE(ABORT, 'prateleira bloqueada'); END");
    auto fim = executa(b, e);
    auto r = fim.resultados;
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].cancelada);
    EXPECT_FALSE(r[0].confirmada);
    EXPECT_TRUE(r[0].motivoCancelamento.startsWith(QStringLiteral("01-"))) << r[0].motivoCancelamento.toStdString();
    EXPECT_EQ(linhasComNumero(b, QStringLiteral("F1")), 0);
    EXPECT_TRUE(r[1].confirmada && r[1].gravada);
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.ITEM_PRATELEIRA WHERE ID_LOTE_ENTRADA = :ID",
                      {{"ID", engine::Value::real(r[1].idLoteEntrada.toDouble())}}),
              1);
    EXPECT_EQ(confirmadas(b.relatos->daRequisicao(fim.id)), 1);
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
    auto r = executa(b, e).resultados;
    ASSERT_EQ(sqlite3_exec(outra->handle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);

    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].gravada || r[0].confirmada);
    const auto m = b.mensagens->todas();
    ASSERT_FALSE(m.empty());
    EXPECT_TRUE(m[0].texto.startsWith(QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r")))
        << m[0].texto.toStdString();
    EXPECT_EQ(m[0].tamanhoFonte, 12);
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA"), caixas);

    EXPECT_TRUE(executa(b, b.etiquetaItem1(1)).Sucesso());
    b.servico->Encerra(); // the worker is done with the session before it goes
    b.conexao().release();
}

// The station closes while label 2 of 5 prints: the stop is asked for while
// that label is in progress, and the window closes from the handler of its
// result. Exactly two whole labels remain (recorded and printed); labels 3 to
// 5 are neither numbered nor recorded nor printed, and a request queued behind
// is dropped without running.
TEST(Worker, StopsAfterTheLabelInProgressWhenTheStationCloses)
{
    BancoEtiquetas b;
    auto impressora = std::make_shared<ImpressoraComGancho>();
    impressora->aoEnviar = [&b](int job) {
        if (job == 2)
            b.servico->Para();
    };
    TEtiqueta e = imprimindo(b, impressora, 5);
    // The request behind is filled (its first number drawn by its producer)
    // before the worker starts: every number drawn later is the worker's.
    const TEtiqueta seguinte = b.etiquetaItem1(1);
    const qint64 caixas = b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA");
    const quint64 id = b.servico->Enfileira(e);
    const quint64 atras = b.servico->Enfileira(seguinte);
    b.relatos->aoConcluir = [&b, id](quint64 r, const labels::TResultadoEtiqueta &l) {
        if (r == id && l.etiqueta == 2)
            b.servico->Encerra();
    };
    ASSERT_TRUE(b.relatos->aguarda(atras));

    const labels::TEstadoGeracao &fim = b.relatos->terminadas[id];
    EXPECT_TRUE(fim.terminado && fim.interrompido);
    EXPECT_EQ(fim.quantidade, 5);
    ASSERT_EQ(fim.resultados.size(), 2u);
    for (const auto &l : fim.resultados) {
        EXPECT_TRUE(l.confirmada && l.gravada && l.impressa) << l.etiqueta;
        EXPECT_EQ(linhasComNumero(b, l.numeroCaixa), 1);
    }
    EXPECT_EQ(impressora->jobs(), 2);
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA"), caixas + 2);
    // No number was drawn after label 2's.
    EXPECT_EQ(b.valor("SELECT ORVEK_PCP.SQ_NUMERO_CAIXA.NEXTVAL FROM DUAL").asFloat(),
              fim.resultados[1].numeroCaixa.toDouble() + 1);
    EXPECT_TRUE(b.relatos->terminadas[atras].descartado);
    EXPECT_TRUE(b.relatos->terminadas[atras].resultados.empty());
    EXPECT_EQ(b.servico->Pendentes(), 0);
    EXPECT_EQ(b.servico->ThreadTrabalhador(), nullptr);

    // A request queued afterwards runs on a new worker thread.
    EXPECT_TRUE(executa(b, b.etiquetaItem1(1)).Sucesso());
}

// The window closes while the operator reads a message of the worker (the
// close comes from inside the message's handler): the call returns, the
// label in progress ends as it would, and no further label starts.
TEST(Worker, ClosingFromInsideAMessageDoesNotHang)
{
    BancoEtiquetas b;
    situacaoItem(b, 1, "P");
    b.mensagens->aoMostrar = [&b](const QString &) { b.servico->Encerra(); };
    const quint64 id = b.servico->Enfileira(b.etiquetaItem1(3));
    ASSERT_TRUE(b.relatos->aguarda(id));
    const labels::TEstadoGeracao &fim = b.relatos->terminadas[id];
    ASSERT_EQ(fim.resultados.size(), 1u);
    EXPECT_EQ(fim.resultados[0].mensagem, "Item em Pausa!");
    EXPECT_TRUE(fim.interrompido);
    EXPECT_EQ(b.mensagens->todas().size(), 1u);
}

// The reports come back on the producer's thread, and so do the messages; the
// worker (here: the printing it does) runs on the service's thread, never on
// the producer's.
TEST(Worker, ReportsArriveOnTheProducersThreadAndTheWorkerNeverRunsOnIt)
{
    BancoEtiquetas b;
    auto impressora = std::make_shared<ImpressoraComGancho>();
    TEtiqueta e = imprimindo(b, impressora, 2);
    QThread *threadMensagem = nullptr;
    b.mensagens->aoMostrar = [&threadMensagem](const QString &) { threadMensagem = QThread::currentThread(); };
    b.exec("UPDATE ORVEK_PCP.PARAMETRO_NUMERO_ETIQUETA SET IMPRIME_EMPRESA = 1");
    b.exec("UPDATE ORVEK_PCP.LINHA_PRODUCAO SET CODIGO_FABRICA = 'X' WHERE ID_LINHA_PRODUCAO = 1");
    const quint64 id = b.servico->Enfileira(e); // label 2 cannot be numbered: a message
    QThread *trabalhador = b.servico->ThreadTrabalhador();
    ASSERT_TRUE(b.relatos->aguarda(id));

    QThread *produtor = QThread::currentThread();
    ASSERT_NE(trabalhador, nullptr);
    EXPECT_NE(trabalhador, produtor);
    EXPECT_EQ(b.relatos->threads, std::set<QThread *>{produtor});
    EXPECT_EQ(threadMensagem, produtor);
    EXPECT_EQ(impressora->threads(), std::set<QThread *>{trabalhador});
    EXPECT_EQ(impressora->jobs(), 1);
    ASSERT_EQ(b.relatos->iniciadas.size(), 1u);
    EXPECT_EQ(b.relatos->daRequisicao(id).size(), 2u);
    EXPECT_EQ(b.relatos->progresso.size(), 2u);
}

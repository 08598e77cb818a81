// Many label services (one worker each, as one per station) and many
// processes numbering and recording boxes in one database at once: every box number distinct, every production row present,
// no deadlock, no lock error reaching anyone. Built twice: on a database file
// (labels_concorrencia) and on a PostgreSQL server, where every station of a
// plant writes (postgres_labels_concorrencia: sixteen estacao-label processes).

#include "db/engine/demo.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <set>

using labels::TEtiqueta;
using testlabels::BancoEtiquetas;

namespace {

// The compile-time switch picks the server build or the database-file build, and both tests size
// their workload on it.
constexpr bool kServidor = ESTACAO_TEST_SERVER;

// Room in the order item for every box of the test.
void itemSemLimite(BancoEtiquetas &b)
{
    // The largest run here, 16 workers × 500 labels = 8000 boxes, stays far below this quantity,
    // so the item never runs out of room during the test.
    b.exec("UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 100000000 WHERE ID_ITEM_TABELA_PCP = 1");
}

} // namespace

// Each worker gets its own named connection, service and collector. All sixteen requests are
// queued before any result is awaited, so their numbering and recording overlap in the database.
TEST(Concorrencia, SixteenWorkersOnSixteenConnections)
{
    constexpr int kWorkers = 16;
    // A server's round trips make each label slower than on a file.
    constexpr int kEtiquetas = kServidor ? 50 : 500;
    BancoEtiquetas b(kServidor);
    ESTACAO_REQUIRE_BANCO(b);
    itemSemLimite(b);
    // Rows already in the table are counted first, so the final check counts only the rows this
    // test adds.
    const qint64 antes = b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA");

    // One service per connection: the sixteen workers run side by side.
    std::vector<std::unique_ptr<db::Connection>> conexoes;
    std::vector<std::unique_ptr<labels::ServicoEtiquetas>> servicos;
    std::vector<std::unique_ptr<testlabels::Relatos>> relatos;
    std::vector<quint64> requisicoes;
    for (int i = 0; i < kWorkers; ++i) {
        // The same name opens the worker's connection and is written into its label's
        // dataBaseName, pairing each request with its own connection.
        const QString nome = QStringLiteral("worker%1").arg(i);
        conexoes.push_back(b.novaConexao(nome));
        servicos.push_back(std::make_unique<labels::ServicoEtiquetas>());
        servicos.back()->setTratadorMensagens(b.tratador());
        // The collector is attached to its service before Enfileira is called.
        relatos.push_back(std::make_unique<testlabels::Relatos>(*servicos.back()));
        TEtiqueta e = b.etiquetaItem1(kEtiquetas);
        e.dataBaseName = nome;
        // Request identifiers are kept in the same index order as services and collectors, so the
        // wait loop can pair them by index.
        requisicoes.push_back(servicos.back()->Enfileira(e));
    }
    std::set<QString> numeros;
    std::set<qint64> ids;
    for (int i = 0; i < kWorkers; ++i) {
        // Workers are awaited in queue order. One that has not ended within the limit stops the
        // test, since its results would be incomplete.
        ASSERT_TRUE(relatos[std::size_t(i)]->aguarda(requisicoes[std::size_t(i)], 250000)) << "a worker did not end";
        // auto deduces a non-reference type, so r is a copy of the finished request's results.
        const auto r = relatos[std::size_t(i)]->terminadas[requisicoes[std::size_t(i)]].resultados;
        ASSERT_EQ(int(r.size()), kEtiquetas);
        for (const auto &l : r) {
            EXPECT_TRUE(l.confirmada && l.gravada) << l.mensagem.toStdString();
            // Numbers and ids from all workers go into one set each, so any duplicate across
            // workers leaves the set below 16 × kEtiquetas, for example below 8000 on a file.
            numeros.insert(l.numeroCaixa);
            ids.insert(l.idLoteEntrada.toLongLong());
        }
    }
    EXPECT_EQ(int(numeros.size()), kWorkers * kEtiquetas);
    EXPECT_EQ(int(ids.size()), kWorkers * kEtiquetas);
    // The table must grow by exactly one row per label: 16 × 500 = 8000 on a file, and 16 × 50 =
    // 800 on a server.
    EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA"), antes + kWorkers * kEtiquetas);
    // No box number may repeat anywhere in the table, including in rows that existed before the
    // test.
    EXPECT_EQ(b.conta("SELECT COUNT(DISTINCT NUMERO_CAIXA) FROM ORVEK_PCP.LOTE_ENTRADA"),
              b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA"));
    // An empty handler means no lock or other error reached anyone during the run.
    EXPECT_TRUE(b.mensagens->todas().empty());
}

// On a server, one process per station of a plant's sixteen.
TEST(Concorrencia, EstacaoLabelProcessesAtOnce)
{
    // Each process issues 25 labels: 16 × 25 = 400 boxes on a server and 4 × 25 = 100 on a file.
    constexpr int kProcessos = kServidor ? 16 : 4;
    constexpr int kEtiquetas = 25;
    BancoEtiquetas b(kServidor);
    ESTACAO_REQUIRE_BANCO(b);
    itemSemLimite(b);
    // ESTACAO_BIN_DIR in the environment overrides the build-time default directory of the
    // estacao-label binary.
    const QString bin = qEnvironmentVariableIsSet("ESTACAO_BIN_DIR") ? qEnvironmentVariable("ESTACAO_BIN_DIR")
                                                                     : QStringLiteral(ESTACAO_BIN_DIR_DEFAULT);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ESTACAO_CONFIG"), b.configuracao);
    // Here the password travels in the environment. The single-run tests instead remove it and
    // type it on standard input.
    ambiente.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), QString::fromLatin1(engine::demo::kOperatorPassword));

    std::vector<std::unique_ptr<QProcess>> processos;
    for (int i = 0; i < kProcessos; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(ambiente);
        // All processes are started before any is awaited, so they run at once. Every one uses the
        // same user, item, station and --no-print.
        p->start(bin + QStringLiteral("/estacao-label"),
                 {QStringLiteral("issue"), QString::fromStdString(b.arquivo), QStringLiteral("--user"),
                  QString::fromLatin1(engine::demo::kOperator), QStringLiteral("--item"), QStringLiteral("1"),
                  QStringLiteral("--gross"), QStringLiteral("20.8"), QStringLiteral("--pieces"), QStringLiteral("4"),
                  QStringLiteral("--count"), QString::number(kEtiquetas), QStringLiteral("--station"),
                  QStringLiteral("ESTACAO01"), QStringLiteral("--no-print")});
        processos.push_back(std::move(p));
    }
    // Each output line must read caixa=<number> id=<digits>. The number may be any run of
    // non-space characters.
    static const QRegularExpression linha(QStringLiteral("^caixa=(\\S+) id=(\\d+)$"));
    std::set<QString> numeros;
    std::set<qint64> ids;
    for (auto &p : processos) {
        // waitForFinished takes milliseconds, so each process gets 200 seconds before the test
        // stops.
        ASSERT_TRUE(p->waitForFinished(200000));
        const QString saida = QString::fromUtf8(p->readAllStandardOutput());
        const QString erros = QString::fromUtf8(p->readAllStandardError());
        // A non-zero exit prints both output streams to help diagnose the failure.
        EXPECT_EQ(p->exitCode(), 0) << saida.toStdString() << erros.toStdString();
        // ORA-00054 is Oracle's resource-busy error. Neither it nor the word locked may appear on
        // standard error.
        EXPECT_FALSE(erros.contains(QStringLiteral("locked")) || erros.contains(QStringLiteral("ORA-00054")))
            << erros.toStdString();
        const QStringList linhas = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The split drops blank lines, so only one line per issued label is expected.
        EXPECT_EQ(linhas.size(), kEtiquetas);
        for (const QString &l : linhas) {
            const auto m = linha.match(l);
            ASSERT_TRUE(m.hasMatch()) << l.toStdString();
            numeros.insert(m.captured(1));
            ids.insert(m.captured(2).toLongLong());
        }
    }
    // Duplicates across processes would shrink the sets below 400 on a server or below 100 on a
    // file.
    EXPECT_EQ(int(numeros.size()), kProcessos * kEtiquetas);
    EXPECT_EQ(int(ids.size()), kProcessos * kEtiquetas);
    // Each reported id must match exactly one recorded row, so every box a process reported is
    // present in the table.
    for (qint64 id : ids) {
        EXPECT_EQ(b.conta("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID",
                          {{"ID", engine::Value::integer(id)}}),
                  1);
    }
}

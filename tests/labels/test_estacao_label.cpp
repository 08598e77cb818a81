// estacao-label, run as a separate program the way an automated line runs it,
// on a database file (labels_estacao_label) and on a PostgreSQL server
// (postgres_labels_estacao_label).

#include "db/engine/demo.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

using testlabels::BancoEtiquetas;

namespace {

// This is the same compile-time switch as in the concurrency test, picking the server build or the
// file build.
constexpr bool kServidor = ESTACAO_TEST_SERVER;

// This holds the exit code, the non-empty lines of standard output, and the whole standard error
// text of one run.
struct Execucao {
    int status = -1;
    QStringList linhas;
    QString erros;
};

// Runs estacao-label once with the given options, writing entrada to its standard input. By
// default the input is the password line operador.
Execucao executa(BancoEtiquetas &b, const QStringList &opcoes, const QByteArray &entrada = "operador\n")
{
    const QString bin = qEnvironmentVariableIsSet("ESTACAO_BIN_DIR") ? qEnvironmentVariable("ESTACAO_BIN_DIR")
                                                                     : QStringLiteral(ESTACAO_BIN_DIR_DEFAULT);
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ESTACAO_CONFIG"), b.configuracao);
    ambiente.remove(QStringLiteral("ESTACAO_DB_PASSWORD")); // the password comes from standard input
    p.setProcessEnvironment(ambiente);
    p.start(bin + QStringLiteral("/estacao-label"), opcoes);
    p.write(entrada);
    // Closing the write channel signals end of input. Without it, a tool that reads further input
    // would wait until the timeout.
    p.closeWriteChannel();
    // A run that exceeds 60 seconds fails this check, but its exit code and output are still read.
    EXPECT_TRUE(p.waitForFinished(60000));
    Execucao r;
    r.status = p.exitCode();
    // Empty lines are dropped, so a trailing newline does not count as a line.
    r.linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.erros = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Builds the common issue command line for user OPERADOR, item 1 and station ESTACAO01, followed
// by each test's extra options.
QStringList issue(BancoEtiquetas &b, const QStringList &extra)
{
    return QStringList{QStringLiteral("issue"),     QString::fromStdString(b.arquivo), QStringLiteral("--user"),
                       QStringLiteral("OPERADOR"),  QStringLiteral("--item"),          QStringLiteral("1"),
                       QStringLiteral("--station"), QStringLiteral("ESTACAO01")} +
           extra;
}

} // namespace

TEST(EstacaoLabel, IssuesAndRecordsBoxes)
{
    BancoEtiquetas b(kServidor);
    ESTACAO_REQUIRE_BANCO(b);
    // No tare given: the box's tare of product 101 (0.800 kg) as the station computes it.
    const Execucao r = executa(
        b, issue(b, {QStringLiteral("--gross"), QStringLiteral("20.8"), QStringLiteral("--pieces"), QStringLiteral("4"),
                     QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--no-print")}));
    // Exit code 0 means both labels were issued. Otherwise standard error is shown.
    EXPECT_EQ(r.status, 0) << r.erros.toStdString();
    ASSERT_EQ(r.linhas.size(), 2) << r.linhas.join(QLatin1Char('|')).toStdString();
    // Unlike the concurrency test's pattern, box numbers here must be digits only.
    const QRegularExpression formato(QStringLiteral("^caixa=(\\d+) id=(\\d+)$"));
    for (int i = 0; i < 2; ++i) {
        const auto m = formato.match(r.linhas[i]);
        ASSERT_TRUE(m.hasMatch()) << r.linhas[i].toStdString();
        EXPECT_EQ(m.captured(1).size(), i == 0 ? 9 : 8); // the station's first number, then the worker's
        const engine::Result l =
            b.exec("SELECT NUMERO_CAIXA, PESO, TARA_TOTAL, QUANTIDADE, NOME_TERMINAL, USUARIO_CRIACAO"
                   " FROM ORVEK_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID",
                   {{"ID", engine::Value::integer(m.captured(2).toLongLong())}});
        // Each reported id must match one recorded row whose columns agree with the command line.
        ASSERT_EQ(l.rows.size(), 1u);
        EXPECT_EQ(QString::fromStdString(l.rows[0][0].asText()), m.captured(1));
        // The gross weight 20.8 minus the computed tare 0.8 gives the recorded weight 20.0.
        EXPECT_DOUBLE_EQ(l.rows[0][1].asFloat(), 20.0);
        EXPECT_DOUBLE_EQ(l.rows[0][2].asFloat(), 0.8);
        EXPECT_EQ(l.rows[0][3].asInteger(), 4);
        // Terminal and creating user come from --station and --user as built by issue.
        EXPECT_EQ(l.rows[0][4].asText(), "ESTACAO01");
        EXPECT_EQ(l.rows[0][5].asText(), "OPERADOR");
    }
}

TEST(EstacaoLabel, FailuresAndUsage)
{
    BancoEtiquetas b(kServidor);
    ESTACAO_REQUIRE_BANCO(b);
    // A label that fails validation prints its message, and the tool fails.
    Execucao r = executa(
        b, issue(b, {QStringLiteral("--gross"), QStringLiteral("20.8"), QStringLiteral("--tare"), QStringLiteral("0.8"),
                     QStringLiteral("--pieces"), QStringLiteral("0"), QStringLiteral("--no-print")}));
    // Status 1 marks a label, print or database failure, and 2 marks a bad command line, as the
    // later cases show.
    EXPECT_EQ(r.status, 1);
    // Zero pieces fails validation, and its message is the only line on standard output.
    EXPECT_EQ(r.linhas, QStringList{QStringLiteral("Informe a Quantidade de Peças!")});

    // A print that cannot reach its port: the label is not good.
    QTemporaryDir pasta;
    // No --no-print is given, so printing is attempted toward the temporary directory's path given
    // as --port.
    r = executa(b, issue(b, {QStringLiteral("--gross"), QStringLiteral("20.8"), QStringLiteral("--pieces"),
                             QStringLiteral("4"), QStringLiteral("--port"), pasta.path()}));
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.linhas.size(), 1);
    // The one output line is the failure's message, not a box report.
    EXPECT_FALSE(r.linhas[0].startsWith(QStringLiteral("caixa=")));

    // A wrong password, an unknown item and a bad command line.
    r = executa(b, issue(b, {QStringLiteral("--gross"), QStringLiteral("20")}), "errada\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("ORA-01017"))) << r.erros.toStdString();
    // Item 999 does not exist, so the tool reports it on standard error and exits with 1.
    r = executa(b, {QStringLiteral("issue"), QString::fromStdString(b.arquivo), QStringLiteral("--user"),
                    QStringLiteral("OPERADOR"), QStringLiteral("--item"), QStringLiteral("999"),
                    QStringLiteral("--gross"), QStringLiteral("20")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Item da Ordem de Produção 999 não encontrado!")))
        << r.erros.toStdString();
    // Without --item the command line itself is rejected with status 2.
    r = executa(b, {QStringLiteral("issue"), QString::fromStdString(b.arquivo), QStringLiteral("--user"),
                    QStringLiteral("OPERADOR"), QStringLiteral("--gross"), QStringLiteral("20")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("--item is required")));
    // A gross weight that is not a number, vinte, is likewise a command-line error.
    r = executa(b, issue(b, {QStringLiteral("--gross"), QStringLiteral("vinte")}));
    EXPECT_EQ(r.status, 2);
}

// estacao-label render and print, run as programs: what render shows is what
// issue and print send to a network printer.

#include "tests/labels/impressora_teste.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

using testlabels::BancoEtiquetas;

namespace {

// Runs the estacao-label program as a child process against the fixture's database. estacaoLabel
// passes the fixture's configuration and the database password in the environment, waits up to 60
// seconds, and returns the exit code, standard output and standard error. base builds the shared
// command, database file, user and station arguments. The test issues a box, takes its number from
// the output, renders it, prints it, and requires both printer jobs to match the rendered text
// byte for byte. It ends by checking the errors for an unrecorded box and for a missing --box.
struct Execucao {
    int status = -1;
    QByteArray saida;
    QString erros;
};

Execucao estacaoLabel(BancoEtiquetas &b, const QStringList &argumentos)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ESTACAO_CONFIG"), b.configuracao);
    ambiente.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), QStringLiteral("operador"));
    p.setProcessEnvironment(ambiente);
    p.start(testlabels::pastaProgramas() + QStringLiteral("/estacao-label"), argumentos);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

QStringList base(const char *comando, BancoEtiquetas &b)
{
    return {QString::fromLatin1(comando), QString::fromStdString(b.arquivo), QStringLiteral("--user"),
            QStringLiteral("OPERADOR"),   QStringLiteral("--station"),       QStringLiteral("ESTACAO01")};
}

TEST(EstacaoLabelVisualiza, RenderMostraOQueIssueEPrintEnviam)
{
    BancoEtiquetas b;
    testlabels::ImpressoraSimulada impressora;
    ASSERT_TRUE(impressora.rodando());

    const Execucao emitida = estacaoLabel(
        b, base("issue", b) + QStringList{QStringLiteral("--item"), QStringLiteral("1"), QStringLiteral("--gross"),
                                          QStringLiteral("20.8"), QStringLiteral("--port"), impressora.endereco()});
    ASSERT_EQ(emitida.status, 0) << emitida.erros.toStdString() << emitida.saida.constData();
    // The box number is the digits after caixa= in issue's output; render and print both use it.
    const auto caixa = QRegularExpression(QStringLiteral("caixa=(\\d+)")).match(QString::fromUtf8(emitida.saida));
    ASSERT_TRUE(caixa.hasMatch()) << emitida.saida.constData();

    const Execucao mostrada =
        estacaoLabel(b, base("render", b) + QStringList{QStringLiteral("--box"), caixa.captured(1)});
    ASSERT_EQ(mostrada.status, 0) << mostrada.erros.toStdString();
    // ^XA is the ZPL label-start command, so render writes the printer's own format to standard
    // output.
    EXPECT_TRUE(mostrada.saida.startsWith("^XA")) << mostrada.saida.constData();
    EXPECT_TRUE(mostrada.saida.contains(caixa.captured(1).toUtf8()));

    const Execucao impressa =
        estacaoLabel(b, base("print", b) + QStringList{QStringLiteral("--box"), caixa.captured(1),
                                                       QStringLiteral("--port"), impressora.endereco()});
    ASSERT_EQ(impressa.status, 0) << impressa.erros.toStdString();
    const auto jobs = impressora.jobs(2);
    ASSERT_EQ(jobs.size(), 2);
    // The first job comes from issue and the second from print; both must equal render's output
    // exactly.
    EXPECT_EQ(jobs[0], mostrada.saida) << "issue printed what render shows";
    EXPECT_EQ(jobs[1], mostrada.saida) << "print sent what render shows";

    // A box that was never recorded, and a command line without the box.
    const Execucao nenhuma =
        estacaoLabel(b, base("render", b) + QStringList{QStringLiteral("--box"), QStringLiteral("999")});
    // An unrecorded box exits with 1 and one error line; leaving out --box exits with 2.
    EXPECT_EQ(nenhuma.status, 1);
    EXPECT_EQ(nenhuma.erros, QStringLiteral("estacao-label: A caixa 999 não está registrada na produção.\n"));
    EXPECT_EQ(estacaoLabel(b, base("render", b)).status, 2);
}

} // namespace

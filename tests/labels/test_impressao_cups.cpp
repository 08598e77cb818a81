// The spooler route through a real CUPS: a raw queue whose device is a
// socket to estacao-printer, on a scheduler of the tests' own
// (tests/support/private_cups.h), never the machine's. Skipped, with the
// reason, where cupsd is not installed.

#include "labels/impressao.h"
#include "labels/parametros_etiqueta.h"
#include "labels/transporte_impressora.h"
#include "tests/labels/impressora_teste.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/private_cups.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <memory>
#include <unistd.h>

using namespace labels;

namespace {

const QByteArray kZpl("^XA^FO20,20^A0N,30,30^FDCAIXA 000000101^FS^XZ");

class SpoolCups : public ::testing::Test {
protected:
    // One scheduler for the program's tests; libcups of this thread is
    // pointed at it too, in case it had already read CUPS_SERVER.
    static void SetUpTestSuite()
    {
        cups = std::make_unique<testsupport::PrivateCups>();
        if (cups->unavailable().empty() && cups->failure().empty())
            cupsSetServer(cups->server().c_str());
    }
    static void TearDownTestSuite()
    {
        cupsSetServer(nullptr);
        cups.reset();
    }

    void SetUp() override
    {
        ESTACAO_REQUIRE_CUPS(*cups);
        ambiente.setPrinterTransport(std::make_shared<TransporteImpressora>());
        ASSERT_TRUE(impressora.rodando());
        static int contador = 0;
        fila = QStringLiteral("ESTACAO_TESTE_%1_%2").arg(::getpid()).arg(++contador);
        const QString erro = executa("lpadmin", {QStringLiteral("-p"), fila, QStringLiteral("-E"), QStringLiteral("-v"),
                                                 QStringLiteral("socket://127.0.0.1:%1").arg(impressora.porta)});
        ASSERT_EQ(erro, QString()) << cups->log();
        criada = true;
    }
    void TearDown() override
    {
        if (criada)
            executa("lpadmin", {QStringLiteral("-x"), fila});
        qunsetenv("LPDEST");
    }

    static inline std::unique_ptr<testsupport::PrivateCups> cups;

    // Runs a CUPS administration command against the tests' scheduler; its
    // output when it fails.
    static QString executa(const std::string &programa, const QStringList &args)
    {
        const QString caminho = QString::fromStdString(testsupport::PrivateCups::program(programa));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(caminho, QStringList{QStringLiteral("-h"), QString::fromStdString(cups->server())} + args);
        if (!p.waitForFinished(15000))
            return caminho + QStringLiteral(": did not finish");
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
                   ? QString()
                   : caminho + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
    }

    testsupport::TestEnvironment ambiente;
    testlabels::ImpressoraSimulada impressora;
    QString fila;
    bool criada = false;
};

TEST_F(SpoolCups, TrabalhoRawChegaSemQuebraDeLinha)
{
    ImprimeSpoolRaw(fila.mid(3).toLower(), QString::fromUtf8(kZpl)); // part of the name, any case
    const auto jobs = impressora.jobs(1, 20000);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], kZpl);
}

TEST_F(SpoolCups, SemImpressoraDoFiltroVaiParaAPadrao)
{
    qputenv("LPDEST", fila.toUtf8());
    ImprimeSpoolRaw(QStringLiteral("NENHUMA_IMPRESSORA_%1").arg(::getpid()), QString::fromUtf8(kZpl));
    // The text device of old: a plain-text job to the default printer.
    ImprimePorta(QStringLiteral("linha de texto"), QStringLiteral("TSPRN"));
    const auto jobs = impressora.jobs(2, 20000);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0], kZpl);
    EXPECT_TRUE(jobs[1].contains("linha de texto"));
}

TEST_F(SpoolCups, ArquivoDeImpressaoChegaInalterado)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta_000000101"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("^XA\r\n^FDlinha 2^FS\r\n^XZ\r\n");
    }
    EXPECT_EQ(ImprimeArquivoSpool(arquivo, fila, {}), 0);
    const auto jobs = impressora.jobs(1, 20000);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], QByteArray("^XA\r\n^FDlinha 2^FS\r\n^XZ\r\n"));
}

TEST_F(SpoolCups, FilaQueRecusaTrabalhosEhFalha)
{
    ASSERT_EQ(executa("cupsreject", {fila}), QString());
    try {
        ImprimeSpoolRaw(fila, QString::fromUtf8(kZpl));
        ADD_FAILURE() << "the refused job counted as printed";
    } catch (const env::TransportError &e) {
        EXPECT_EQ(e.stage(), env::TransportError::Stage::Open);
        EXPECT_TRUE(e.message().contains(fila)) << e.message().toStdString();
    }
    // Through a print file the operator is told, with the spooler's code.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta_1"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("^XA^XZ\r\n");
    }
    QStringList mensagens;
    EXPECT_NE(ImprimeArquivoSpool(arquivo, fila, [&](const QString &t, int, bool) { mensagens << t; }), 0);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!")));
    EXPECT_TRUE(impressora.jobs(0, 0).isEmpty());
}

} // namespace

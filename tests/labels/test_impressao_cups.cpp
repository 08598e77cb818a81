// The spooler route through a real CUPS: a raw queue whose device is a
// socket to estacao-printer. Skipped, with the reason, where no CUPS server
// runs (CI starts one).

#include "labels/impressao.h"
#include "labels/parametros_etiqueta.h"
#include "labels/transporte_impressora.h"
#include "tests/labels/impressora_teste.h"
#include "tests/support/offscreen_app.h"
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

// Runs a CUPS administration command; its output when it fails.
QString executa(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    if (!p.waitForFinished(15000))
        return programa + QStringLiteral(": did not finish");
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
               ? QString()
               : programa + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
}

class SpoolCups : public ::testing::Test {
protected:
    void SetUp() override
    {
        ambiente.setPrinterTransport(std::make_shared<TransporteImpressora>());
        http_t *http =
            httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 2000, nullptr);
        if (!http)
            GTEST_SKIP() << "no CUPS server runs here (" << cupsServer() << "): start cupsd to test the spooler route";
        httpClose(http);
        ASSERT_TRUE(impressora.rodando());
        static int contador = 0;
        fila = QStringLiteral("ESTACAO_TESTE_%1_%2").arg(::getpid()).arg(++contador);
        const QString erro =
            executa(QStringLiteral("lpadmin"), {QStringLiteral("-p"), fila, QStringLiteral("-E"), QStringLiteral("-v"),
                                                QStringLiteral("socket://127.0.0.1:%1").arg(impressora.porta)});
        if (!erro.isEmpty())
            GTEST_SKIP() << "cannot create a CUPS queue here: " << erro.toStdString();
        criada = true;
    }
    void TearDown() override
    {
        if (criada)
            executa(QStringLiteral("lpadmin"), {QStringLiteral("-x"), fila});
        qunsetenv("LPDEST");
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
    ASSERT_EQ(executa(QStringLiteral("cupsreject"), {fila}), QString());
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

// Printer output: which route each port takes, the bytes a file, a device and
// a network printer receive, and the failures of printers that refuse, hang or
// drop the connection.

#include "env/environment.h"
#include "labels/impressao.h"
#include "labels/parametros_etiqueta.h"
#include "labels/transporte_impressora.h"
#include "tests/labels/impressora_teste.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpSocket>

#include <memory>
#include <sys/stat.h>

using namespace labels;
using Rota = env::PrintJob::Route;
using Etapa = env::TransportError::Stage;

namespace {

// The Ç turns into two bytes in UTF-8, so every comparison against kZpl.toUtf8() below shows the
// text reaches the port encoded as UTF-8.
const QString kZpl = QStringLiteral("^XA^FO20,20^A0N,30,30^FDPEÇA 12,400 KG^FS^XZ");

// Reads the whole file. A file that cannot be opened gives an empty array, so a missing port file
// fails any comparison against a non-empty expected job.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The plant's transport in the test's environment.
void usaTransporteReal(testsupport::TestEnvironment &ambiente, PrazosImpressora prazos = {})
{
    // Replaces the environment's recording transport with the real one. Jobs then go to actual
    // files, device files and sockets, and ambiente.printer().jobs() no longer sees them.
    ambiente.setPrinterTransport(std::make_shared<TransporteImpressora>(prazos));
}

// Each case gets a fresh environment with the recording transport, so every ImprimePorta call
// leaves exactly one inspectable job: its route, destination, bytes and title.
TEST(ImprimePorta, RotaDeCadaPorta)
{
    struct Caso {
        QStringList impressoras; // the spooler's, the first is the default
        QString porta;
        Rota rota;
        QString destino;
        // Only compared with "^XZ" below. Any other value means the job must be the text plus one
        // CR LF.
        QByteArray fim; // what the job ends with
    };
    // The first name is the default and does not contain "GENERIC". The GENERIC cases therefore
    // pick Generic-Zebra by the filter, not by default.
    const QStringList duas{QStringLiteral("ZEBRA_LINHA1"), QStringLiteral("Generic-Zebra")};
    // Only the spooler RAW route sends the text unchanged; every other route appends CR LF. TSPRN
    // is matched only in upper case: "tsprn" is treated as a device name and kept as the
    // destination.
    const Caso casos[] = {
        {duas, QStringLiteral("GENERIC"), Rota::SpoolerRaw, QStringLiteral("Generic-Zebra"), "^XZ"},
        {duas, QStringLiteral("generic"), Rota::SpoolerRaw, QStringLiteral("Generic-Zebra"), "^XZ"},
        // No printer named like the filter: the default one.
        {{QStringLiteral("ZEBRA_LINHA1")},
         QStringLiteral("GENERIC"),
         Rota::SpoolerRaw,
         QStringLiteral("ZEBRA_LINHA1"),
         "^XZ"},
        {duas, QStringLiteral("TSPRN"), Rota::SpoolerText, QStringLiteral("ZEBRA_LINHA1"), "^XZ\r\n"},
        {duas, QStringLiteral("tsprn"), Rota::Device, QStringLiteral("tsprn"), "^XZ\r\n"},
        {duas, QStringLiteral("PRN"), Rota::Device, QStringLiteral("PRN"), "^XZ\r\n"},
        {duas, QStringLiteral("LPT1"), Rota::Device, QStringLiteral("LPT1"), "^XZ\r\n"},
        {duas, QStringLiteral("10.1.2.3:9100"), Rota::Tcp, QStringLiteral("10.1.2.3:9100"), "^XZ\r\n"},
    };
    const QByteArray zpl = kZpl.toUtf8();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta.toStdString());
        // Created inside the loop so jobs and the printer list of one case never leak into the
        // next.
        testsupport::TestEnvironment ambiente;
        ambiente.printer().setPrinters(c.impressoras);
        ImprimePorta(kZpl, c.porta);
        const auto jobs = ambiente.printer().jobs();
        // ASSERT stops the whole test here, because jobs[0] below would be out of range without a
        // job.
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].route, c.rota);
        EXPECT_EQ(jobs[0].destination, c.destino);
        // Example: for "GENERIC" the data must equal zpl exactly. For "TSPRN" it must be zpl
        // followed by "\r\n".
        EXPECT_EQ(jobs[0].data, c.fim == "^XZ" ? zpl : zpl + "\r\n");
        EXPECT_EQ(jobs[0].title, QStringLiteral("Spooler Document Name"));
    }

    testsupport::TestEnvironment ambiente;
    // A text of only spaces and line breaks produces no job, even on a device port that exists.
    ImprimePorta(QStringLiteral("  \r\n "), QStringLiteral("LPT1"));
    EXPECT_TRUE(ambiente.printer().jobs().empty()) << "a blank text is not sent";
}

// enderecoTcp accepts only host:port with a port that fits in 16 bits. Brackets around an IPv6
// host are stripped ("[::1]:9101" gives host "::1"). 99999 is out of range. A drive-letter path
// has a colon but is still not a network address.
TEST(ImprimePorta, EnderecosDeRede)
{
    struct Caso {
        QString porta;
        bool rede;
        QString host;
        quint16 numero;
    };
    const Caso casos[] = {
        {QStringLiteral("zebra-01.fabrica:9100"), true, QStringLiteral("zebra-01.fabrica"), 9100},
        {QStringLiteral("127.0.0.1:9100"), true, QStringLiteral("127.0.0.1"), 9100},
        {QStringLiteral("[::1]:9101"), true, QStringLiteral("::1"), 9101},
        {QStringLiteral("impressora:99999"), false, {}, 0},
        {QStringLiteral("LPT1"), false, {}, 0},
        {QStringLiteral("C:\\TEMP\\ETQ.TXT"), false, {}, 0},
        {QStringLiteral("/var/spool/zebra.prn"), false, {}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta.toStdString());
        EnderecoTcp e;
        ASSERT_EQ(enderecoTcp(c.porta, &e), c.rede);
        // The output structure is checked only when parsing succeeds; nothing is asserted about it
        // on failure.
        if (c.rede) {
            EXPECT_EQ(e.host, c.host);
            EXPECT_EQ(e.porta, c.numero);
        }
    }
}

// Device names go through the environment's device mapping; each job rewrites the port.
TEST(ImprimePorta, DispositivoRecebeOTextoComCrLf)
{
    testsupport::TestEnvironment ambiente;
    usaTransporteReal(ambiente);
    // LPT1 and PRN both write to this one file in the environment's device folder.
    const QString lp0 = ambiente.deviceFolder() + QStringLiteral("/lp0");
    ImprimePorta(kZpl, QStringLiteral("LPT1"));
    EXPECT_EQ(conteudo(lp0), kZpl.toUtf8() + "\r\n");
    ImprimePorta(QStringLiteral("^XA^XZ"), QStringLiteral("PRN"));
    // The file holds only the second job, so the port is opened for writing, not appending.
    EXPECT_EQ(conteudo(lp0), QByteArray("^XA^XZ\r\n")) << "PRN is LPT1; each job rewrites the port";

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiquetas.prn"));
    // A port that is a plain file path is written directly, also with CR LF appended.
    ImprimePorta(kZpl, arquivo);
    EXPECT_EQ(conteudo(arquivo), kZpl.toUtf8() + "\r\n");
}

TEST(ImprimePorta, RedeRecebeOMesmoTrabalho)
{
    testsupport::TestEnvironment ambiente;
    usaTransporteReal(ambiente);
    testlabels::ImpressoraSimulada impressora;
    // On a failed start, the simulator's output is printed to explain why.
    ASSERT_TRUE(impressora.rodando()) << impressora.saida().toStdString();
    ImprimePorta(kZpl, impressora.endereco());
    ImprimePorta(QStringLiteral("^XA^FDdois^FS^XZ"), impressora.endereco());
    const auto jobs = impressora.jobs(2);
    // Each ImprimePorta call arrives as a separate job, in call order, each with its own CR LF.
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0], kZpl.toUtf8() + "\r\n");
    EXPECT_EQ(jobs[1], QByteArray("^XA^FDdois^FS^XZ\r\n"));
}

// A printer that refuses, hangs or drops the connection is a failure that
// names the printer, and nothing waits beyond the timeouts.
TEST(ImprimePorta, ImpressoraQueFalhaNaoContaComoImpressa)
{
    struct Caso {
        const char *nome;
        QStringList opcoes; // of the simulator; empty with fechada
        bool fechada;       // nobody listens on the port
        const char *motivo;
    };
    // Each way of failing maps to its own reason text. The dropping simulator cuts the connection
    // after 100 bytes, well inside the job sent below.
    const Caso casos[] = {
        {"porta fechada", {}, true, "recusou a conexão"},
        {"recusa", {QStringLiteral("--refuse")}, false, "encerrou a conexão"},
        {"trava", {QStringLiteral("--hang")}, false, "não confirmou o recebimento"},
        {"derruba", {QStringLiteral("--drop-after"), QStringLiteral("100")}, false, "encerrou a conexão"},
    };
    testsupport::TestEnvironment ambiente;
    // Short prazos, so that even the hanging simulator ends the call inside the 5000 ms bound
    // checked for each case.
    usaTransporteReal(ambiente, {1000, 1500});
    // 3 + 4000 + 3 = 4006 characters, far more than the 100 bytes after which the dropping
    // simulator disconnects, so the drop happens mid-job.
    const QString grande = QStringLiteral("^XA") + QString(4000, QLatin1Char('A')) + QStringLiteral("^XZ");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Stays null for the closed-port case, which is why the final jobs check is skipped there.
        std::unique_ptr<testlabels::ImpressoraSimulada> impressora;
        QString porta;
        if (c.fechada) {
            porta = QStringLiteral("127.0.0.1:%1").arg(testlabels::portaFechada());
        } else {
            impressora = std::make_unique<testlabels::ImpressoraSimulada>(c.opcoes);
            ASSERT_TRUE(impressora->rodando());
            porta = impressora->endereco();
        }
        QElapsedTimer relogio;
        relogio.start();
        try {
            // Must throw: returning normally would count the job as printed.
            ImprimePorta(grande, porta);
            ADD_FAILURE() << "printed";
        } catch (const ErroImpressao &e) {
            const QString esperado =
                QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !\nA impressora %1 ")
                    .arg(porta);
            EXPECT_TRUE(e.texto().startsWith(esperado)) << e.texto().toStdString();
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.motivo))) << e.texto().toStdString();
        }
        EXPECT_LT(relogio.elapsed(), 5000);
        if (impressora) {
            // A job that fails partway must leave nothing stored at the simulator, not even the
            // bytes received before the drop.
            EXPECT_TRUE(impressora->jobs().isEmpty());
        }
    }
}

TEST(ImprimePorta, DispositivoSemLeitorFalhaNaHora)
{
    testsupport::TestEnvironment ambiente;
    usaTransporteReal(ambiente, {1000, 1000});
    // lp1 in the device folder is the file behind LPT2.
    const QString fifo = ambiente.deviceFolder() + QStringLiteral("/lp1");
    // A FIFO with no process reading it. Opening it for writing cannot complete normally, so the
    // call must fail instead of blocking.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    try {
        ImprimePorta(kZpl, QStringLiteral("LPT2"));
        ADD_FAILURE() << "printed";
    } catch (const ErroImpressao &e) {
        EXPECT_TRUE(
            e.texto().startsWith(QStringLiteral("Problemas ao abrir conexão com a porta LPT2 da impressora !\n")))
            << e.texto().toStdString();
        // The message names the FIFO path as well as the port name LPT2.
        EXPECT_TRUE(e.texto().contains(fifo)) << "the device is named";
    }
}

// Records every Mensageiro callback (text, font size, sound flag) in call order, so a test can
// count and inspect the messages shown.
struct Mensagens {
    struct M {
        QString texto;
        int fonte;
        bool som;
    };
    std::vector<M> lista;
    Mensageiro mensageiro()
    {
        // Captures this, so the Mensagens object must outlive every call of the returned callback.
        // Each test here keeps m alive for that.
        return [this](const QString &t, int f, bool s) { lista.push_back({t, f, s}); };
    }
};

// A failed ASSERT in this void helper returns only from the helper, not from the test. The file is
// flushed when f is destroyed at the end of the call.
void escreve(const QString &arquivo, const QByteArray &dados)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

TEST(ImprimeArquivoPorta, LinhasUnidasNaPortaEFalhas)
{
    testsupport::TestEnvironment ambiente;
    usaTransporteReal(ambiente);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta_000000101"));
    escreve(arquivo, "^XA^CI28\r\n^FO30,30^FDPEÇA^FS\r\n^XZ\r\n");
    Mensagens m;
    const QString porta = pasta.filePath(QStringLiteral("porta.prn"));
    // ImprimeArquivoPorta returns false on success and true on failure.
    EXPECT_FALSE(ImprimeArquivoPorta(arquivo, porta, m.mensageiro()));
    // The file's CR LF breaks are dropped and one CR LF closes the job.
    // "^XA^CI28\r\n^FO…\r\n^XZ\r\n" becomes "^XA^CI28^FO…^XZ\r\n".
    EXPECT_EQ(conteudo(porta), QByteArray("^XA^CI28^FO30,30^FDPEÇA^FS^XZ\r\n"));
    EXPECT_TRUE(m.lista.empty());

    // A missing file fails without a message; a port that cannot be opened says so.
    EXPECT_TRUE(ImprimeArquivoPorta(pasta.filePath(QStringLiteral("nenhum")), porta, m.mensageiro()));
    // A missing file is a failure that shows no message.
    EXPECT_TRUE(m.lista.empty());
    // The parent folder does not exist, so the port file cannot be created.
    const QString semPasta = pasta.filePath(QStringLiteral("nao/existe.prn"));
    EXPECT_TRUE(ImprimeArquivoPorta(arquivo, semPasta, m.mensageiro()));
    ASSERT_EQ(m.lista.size(), 1u);
    EXPECT_TRUE(
        m.lista[0].texto.startsWith(QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(semPasta)));
    // Open failures are shown in font size 20 with sound.
    EXPECT_EQ(m.lista[0].fonte, 20);
    EXPECT_TRUE(m.lista[0].som);

    // The same file through "GENERIC": one RAW job, no line break; "PRN": a text job.
    testsupport::TestEnvironment gravado;
    // ZEBRA is the default. GENERIC_ZPL contains "generic" regardless of case.
    gravado.printer().setPrinters({QStringLiteral("ZEBRA"), QStringLiteral("GENERIC_ZPL")});
    EXPECT_FALSE(ImprimeArquivoPorta(arquivo, QStringLiteral("generic"), m.mensageiro()));
    EXPECT_FALSE(ImprimeArquivoPorta(arquivo, QStringLiteral("PRN"), m.mensageiro()));
    const auto jobs = gravado.printer().jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].route, Rota::SpoolerRaw);
    EXPECT_EQ(jobs[0].destination, QStringLiteral("GENERIC_ZPL"));
    // The RAW job keeps no line break at all, not even a final one.
    EXPECT_EQ(jobs[0].data, QByteArray("^XA^CI28^FO30,30^FDPEÇA^FS^XZ"));
    EXPECT_EQ(jobs[1].route, Rota::SpoolerText);
    EXPECT_EQ(jobs[1].destination, QStringLiteral("ZEBRA"));
    EXPECT_EQ(jobs[1].data, QByteArray("^XA^CI28^FO30,30^FDPEÇA^FS^XZ\r\n"));

    // Each stage of a failing printer has its own text, with the printer's reason.
    struct Caso {
        Etapa etapa;
        QString texto;
    };
    // Each failing stage (open, write, close) has its own fixed first line.
    const Caso casos[] = {
        {Etapa::Open, QStringLiteral("Problemas ao abrir a porta LPT1 da impressora !")},
        {Etapa::Write, QStringLiteral("Problemas ao enviar dados para a impressora !")},
        {Etapa::Close, QStringLiteral("Problemas ao fechar a conexão com a impressora !")},
    };
    for (const Caso &c : casos) {
        gravado.printer().failOn(QStringLiteral("LPT1"), c.etapa);
        m.lista.clear();
        EXPECT_TRUE(ImprimeArquivoPorta(arquivo, QStringLiteral("LPT1"), m.mensageiro()));
        ASSERT_EQ(m.lista.size(), 1u);
        // The text is the stage's line, a "\n", then the failure's own message as recorded for
        // LPT1.
        EXPECT_EQ(m.lista[0].texto, c.texto + QStringLiteral("\nrecorded failure for LPT1"));
    }
}

// ImprimeArquivoSpool returns a code: 0 when queued, 2 when no printer is found, and the spooler's
// error code otherwise.
TEST(ImprimeArquivoSpool, MensagensPorEtapa)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta_1"));
    escreve(arquivo, "linha 1\r\nlinha 2\r\n");
    testsupport::TestEnvironment ambiente;
    Mensagens m;

    // No printer at all, or a name the spooler does not know.
    EXPECT_EQ(ImprimeArquivoSpool(arquivo, QString(), m.mensageiro()), 2);
    ambiente.printer().setPrinters({QStringLiteral("ZEBRA")});
    // A named printer the spooler does not know also gives 2. There is no fallback to the default
    // ZEBRA, unlike the GENERIC filter of ImprimePorta.
    EXPECT_EQ(ImprimeArquivoSpool(arquivo, QStringLiteral("OUTRA"), m.mensageiro()), 2);
    ASSERT_EQ(m.lista.size(), 2u);
    for (const auto &msg : m.lista) {
        EXPECT_TRUE(msg.texto.startsWith(QStringLiteral("Impressora Padrão não localizada !\rCaso não exista")));
        // Printer-not-found messages use font size 9.
        EXPECT_EQ(msg.fonte, 9);
    }
    EXPECT_TRUE(ambiente.printer().jobs().empty());

    m.lista.clear();
    EXPECT_EQ(ImprimeArquivoSpool(arquivo, QString(), m.mensageiro()), 0);
    auto jobs = ambiente.printer().jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].route, Rota::SpoolerRaw);
    EXPECT_EQ(jobs[0].destination, QStringLiteral("ZEBRA"));
    // Unlike ImprimeArquivoPorta, the spooler route keeps the file's line breaks.
    EXPECT_EQ(jobs[0].data, QByteArray("linha 1\r\nlinha 2\r\n")) << "the spooler gets the file unchanged";
    EXPECT_TRUE(m.lista.empty());

    struct Caso {
        Etapa etapa;
        QString inicio;
    };
    const Caso casos[] = {
        {Etapa::Open,
         QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!\r\rCódigo Técnico do Erro => 5\n")},
        {Etapa::Write,
         QStringLiteral(
             "Problemas ao transferir dados da impressão para fila de Impressão!\r\rCódigo Técnico do Erro => 5\n")},
        {Etapa::Close,
         QStringLiteral("Problemas ao escalonar impressão na fila de Impressão!\r\rCódigo Técnico do Erro => 5\n")},
    };
    for (const Caso &c : casos) {
        ambiente.printer().failOn(QStringLiteral("ZEBRA"), c.etapa);
        m.lista.clear();
        // The returned code, 5 here, is the same number printed after "=>" in the message.
        EXPECT_EQ(ImprimeArquivoSpool(arquivo, QString(), m.mensageiro()), 5);
        ASSERT_EQ(m.lista.size(), 1u);
        EXPECT_TRUE(m.lista[0].texto.startsWith(c.inicio)) << m.lista[0].texto.toStdString();
    }
}

TEST(EstacaoPrinter, RespondeHSEGuardaTrabalhosNumerados)
{
    testlabels::ImpressoraSimulada impressora({QStringLiteral("--status"), QStringLiteral("paper-out")});
    ASSERT_TRUE(impressora.rodando());
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, impressora.porta);
    ASSERT_TRUE(s.waitForConnected(3000));
    // The explicit length 20 covers the 17 ZPL characters, the \x00 and \xff, and the literal's
    // terminating NUL. The job therefore carries binary bytes that a NUL-terminated copy would
    // cut.
    const QByteArray job("~HS^XA^FDum^FS^XZ\x00\xff", 20);
    s.write(job);
    QByteArray resposta;
    // Reads until three \x03 bytes have arrived, or until 3 s pass without data. The reply comes
    // in three blocks.
    while (resposta.count('\x03') < 3 && s.waitForReadyRead(3000))
        resposta += s.readAll();
    EXPECT_EQ(resposta, QByteArray("\x02"
                                   "030,1,0,1245,000,0,0,0,000,0,0,0\x03\r\n"
                                   "\x02"
                                   "001,0,0,0,1,2,6,0,00000000,1,000\x03\r\n"
                                   "\x02"
                                   "1234,0\x03\r\n"));
    // The simulator's jobs(1) returns the job once the connection ends.
    s.disconnectFromHost();
    const auto jobs = impressora.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], job) << "stored byte for byte";
    // Jobs are stored as numbered files, with four-digit numbers starting at 0001.
    EXPECT_TRUE(QFile::exists(impressora.pasta() + QStringLiteral("/job-0001.prn")));
    // The logged size, 20, matches the length given above.
    EXPECT_TRUE(impressora.esperaSaida(QStringLiteral("job 1: 20 bytes")));
}

} // namespace

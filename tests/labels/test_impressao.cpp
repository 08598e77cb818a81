// Printer output: which route each port takes, the bytes a file, a device and
// a network printer receive, and the failures of printers that refuse, hang or
// drop the connection.

#include "devices/portas.h"
#include "labels/impressao.h"
#include "labels/parametros_etiqueta.h"
#include "tests/labels/impressora_teste.h"
#include "tests/support/offscreen_app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpSocket>

#include <sys/stat.h>

using namespace labels;
using testlabels::Job;

namespace {

const QString kZpl = QStringLiteral("^XA^FO20,20^A0N,30,30^FDPEÇA 12,400 KG^FS^XZ");

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ImprimePorta, RotaDeCadaPorta)
{
    struct Caso {
        QString porta;
        Job::Rota rota;
        DestinoSpool::Escolha escolha;
        FormatoSpool formato;
        QByteArray fim;          // what the job ends with
    };
    const QByteArray zpl = kZpl.toUtf8();
    const Caso casos[] = {
        {QStringLiteral("GENERIC"), Job::Rota::Spool, DestinoSpool::Escolha::NomeContem, FormatoSpool::Raw, "^XZ"},
        {QStringLiteral("generic"), Job::Rota::Spool, DestinoSpool::Escolha::NomeContem, FormatoSpool::Raw, "^XZ"},
        {QStringLiteral("TSPRN"), Job::Rota::Spool, DestinoSpool::Escolha::Padrao, FormatoSpool::Texto, "^XZ\r\n"},
        {QStringLiteral("tsprn"), Job::Rota::Porta, {}, {}, "^XZ\r\n"},
        {QStringLiteral("PRN"), Job::Rota::Porta, {}, {}, "^XZ\r\n"},
        {QStringLiteral("LPT1"), Job::Rota::Porta, {}, {}, "^XZ\r\n"},
        {QStringLiteral("10.1.2.3:9100"), Job::Rota::Porta, {}, {}, "^XZ\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta.toStdString());
        testlabels::TransporteGravador t;
        ImprimePorta(kZpl, c.porta, t);
        ASSERT_EQ(t.jobs.size(), 1u);
        const Job &j = t.jobs[0];
        EXPECT_EQ(j.rota, c.rota);
        EXPECT_TRUE(j.dados.startsWith(zpl));
        EXPECT_TRUE(j.dados.endsWith(c.fim));
        if (j.rota == Job::Rota::Porta) {
            EXPECT_EQ(j.porta, c.porta);
            EXPECT_EQ(j.dados, zpl + "\r\n");
        } else {
            EXPECT_EQ(j.destino.escolha, c.escolha);
            EXPECT_EQ(j.formato, c.formato);
            EXPECT_EQ(j.titulo, QStringLiteral("Spooler Document Name"));
            if (c.escolha == DestinoSpool::Escolha::NomeContem) {
                EXPECT_EQ(j.destino.texto.toUpper(), QStringLiteral("GENERIC"));
            }
        }
    }

    testlabels::TransporteGravador t;
    ImprimePorta(QStringLiteral("  \r\n "), QStringLiteral("LPT1"), t);
    EXPECT_TRUE(t.jobs.empty()) << "a blank text is not sent";
}

TEST(ImprimePorta, NomesDasPortas)
{
    QTemporaryDir dev;
    devices::definePastaDispositivos(dev.path());
    struct Caso {
        QString porta;
        QString caminho;   // empty: a TCP port
    };
    const Caso casos[] = {
        {QStringLiteral("LPT1"), dev.path() + QStringLiteral("/lp0")},
        {QStringLiteral("lpt3"), dev.path() + QStringLiteral("/lp2")},
        {QStringLiteral("PRN"), dev.path() + QStringLiteral("/lp0")},
        {QStringLiteral("COM2"), dev.path() + QStringLiteral("/ttyS1")},
        {QStringLiteral("\\\\.\\COM3"), dev.path() + QStringLiteral("/ttyS2")},
        {QStringLiteral("/var/spool/zebra.prn"), QStringLiteral("/var/spool/zebra.prn")},
        {QStringLiteral("tsprn"), QStringLiteral("tsprn")},
        {QStringLiteral("C:\\TEMP\\ETQ.TXT"), QStringLiteral("C:\\TEMP\\ETQ.TXT")},
        {QStringLiteral("zebra-01.fabrica:9100"), QString()},
        {QStringLiteral("127.0.0.1:9100"), QString()},
        {QStringLiteral("[::1]:9100"), QString()},
        {QStringLiteral("impressora:99999"), QStringLiteral("impressora:99999")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porta.toStdString());
        EnderecoTcp e;
        EXPECT_EQ(enderecoTcp(c.porta, &e), c.caminho.isEmpty());
        if (!c.caminho.isEmpty()) {
            EXPECT_EQ(caminhoPortaImpressora(c.porta), c.caminho);
        }
    }
    EnderecoTcp e;
    ASSERT_TRUE(enderecoTcp(QStringLiteral("[::1]:9101"), &e));
    EXPECT_EQ(e.host, QStringLiteral("::1"));
    EXPECT_EQ(e.porta, 9101);
    devices::definePastaDispositivos(QString());
}

TEST(ImprimePorta, ArquivoRecebeOTextoComCrLf)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("LPT1.prn"));
    TransporteImpressoraReal real;
    ImprimePorta(kZpl, arquivo, real);
    EXPECT_EQ(conteudo(arquivo), kZpl.toUtf8() + "\r\n");
    ImprimePorta(QStringLiteral("^XA^XZ"), arquivo, real);
    EXPECT_EQ(conteudo(arquivo), QByteArray("^XA^XZ\r\n")) << "each job rewrites the port";
}

TEST(ImprimePorta, RedeRecebeOMesmoTrabalho)
{
    testlabels::ImpressoraSimulada impressora;
    ASSERT_TRUE(impressora.rodando()) << impressora.saida().toStdString();
    TransporteImpressoraReal real;
    ImprimePorta(kZpl, impressora.endereco(), real);
    ImprimePorta(QStringLiteral("^XA^FDdois^FS^XZ"), impressora.endereco(), real);
    const auto jobs = impressora.jobs(2);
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
        QStringList opcoes;      // of the simulator; empty with fechada
        bool fechada;            // nobody listens on the port
        const char *motivo;
    };
    const Caso casos[] = {
        {"porta fechada", {}, true, "recusou a conexão"},
        {"recusa", {QStringLiteral("--refuse")}, false, "encerrou a conexão"},
        {"trava", {QStringLiteral("--hang")}, false, "não confirmou o recebimento"},
        {"derruba", {QStringLiteral("--drop-after"), QStringLiteral("100")}, false, "encerrou a conexão"},
    };
    const PrazosImpressora prazos{1000, 1500};
    const QString grande = QStringLiteral("^XA") + QString(4000, QLatin1Char('A')) + QStringLiteral("^XZ");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<testlabels::ImpressoraSimulada> impressora;
        QString porta;
        if (c.fechada) {
            porta = QStringLiteral("127.0.0.1:%1").arg(testlabels::portaFechada());
        } else {
            impressora = std::make_unique<testlabels::ImpressoraSimulada>(c.opcoes);
            ASSERT_TRUE(impressora->rodando());
            porta = impressora->endereco();
        }
        TransporteImpressoraReal real(prazos);
        QElapsedTimer relogio;
        relogio.start();
        try {
            ImprimePorta(grande, porta, real);
            ADD_FAILURE() << "printed";
        } catch (const ErroImpressao &e) {
            const QString esperado =
                QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !\nA impressora %1 ").arg(porta);
            EXPECT_TRUE(e.texto().startsWith(esperado)) << e.texto().toStdString();
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.motivo))) << e.texto().toStdString();
        }
        EXPECT_LT(relogio.elapsed(), 5000);
        if (impressora) {
            EXPECT_TRUE(impressora->jobs().isEmpty());
        }
    }
}

TEST(ImprimePorta, DispositivoSemLeitorFalhaNaHora)
{
    QTemporaryDir pasta;
    const QString fifo = pasta.filePath(QStringLiteral("lp0"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    TransporteImpressoraReal real({1000, 1000});
    try {
        ImprimePorta(kZpl, fifo, real);
        ADD_FAILURE() << "printed";
    } catch (const ErroImpressao &e) {
        EXPECT_TRUE(e.texto().startsWith(QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(fifo)));
    }
}

struct Mensagens {
    struct M {
        QString texto;
        int fonte;
        bool som;
    };
    std::vector<M> lista;
    Mensageiro mensageiro()
    {
        return [this](const QString &t, int f, bool s) { lista.push_back({t, f, s}); };
    }
};

TEST(ImprimeArquivoPorta, LinhasUnidasNaPortaEFalhas)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta_000000101"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("^XA^CI28\r\n^FO30,30^FDPEÇA^FS\r\n^XZ\r\n");
    }
    Mensagens m;
    const QString porta = pasta.filePath(QStringLiteral("porta.prn"));
    TransporteImpressoraReal real;
    EXPECT_FALSE(ImprimeArquivoPorta(arquivo, porta, m.mensageiro(), real));
    EXPECT_EQ(conteudo(porta), QByteArray("^XA^CI28^FO30,30^FDPEÇA^FS^XZ\r\n"));
    EXPECT_TRUE(m.lista.empty());

    // The same file through "GENERIC": one RAW job, no line break; "PRN": a text job.
    testlabels::TransporteGravador t;
    EXPECT_FALSE(ImprimeArquivoPorta(arquivo, QStringLiteral("generic"), m.mensageiro(), t));
    EXPECT_FALSE(ImprimeArquivoPorta(arquivo, QStringLiteral("PRN"), m.mensageiro(), t));
    ASSERT_EQ(t.jobs.size(), 2u);
    EXPECT_EQ(t.jobs[0].dados, QByteArray("^XA^CI28^FO30,30^FDPEÇA^FS^XZ"));
    EXPECT_EQ(t.jobs[0].destino.texto, QStringLiteral("generic"));
    EXPECT_EQ(t.jobs[1].formato, FormatoSpool::Texto);
    EXPECT_EQ(t.jobs[1].dados, QByteArray("^XA^CI28^FO30,30^FDPEÇA^FS^XZ\r\n"));

    // A missing file fails without a message; a port that cannot be opened says so.
    EXPECT_TRUE(ImprimeArquivoPorta(pasta.filePath(QStringLiteral("nenhum")), porta, m.mensageiro(), real));
    EXPECT_TRUE(m.lista.empty());
    const QString semPasta = pasta.filePath(QStringLiteral("nao/existe.prn"));
    EXPECT_TRUE(ImprimeArquivoPorta(arquivo, semPasta, m.mensageiro(), real));
    ASSERT_EQ(m.lista.size(), 1u);
    EXPECT_TRUE(m.lista[0].texto.startsWith(QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(semPasta)));
    EXPECT_EQ(m.lista[0].fonte, 20);
    EXPECT_TRUE(m.lista[0].som);

    // Each stage of a failing printer has its own text.
    struct Caso {
        FalhaImpressora::Etapa etapa;
        QString texto;
    };
    const Caso casos[] = {
        {FalhaImpressora::Etapa::Escrever, QStringLiteral("Problemas ao enviar dados para a impressora !")},
        {FalhaImpressora::Etapa::Fechar, QStringLiteral("Problemas ao fechar a conexão com a impressora !")},
    };
    for (const Caso &c : casos) {
        testlabels::TransporteGravador falho;
        falho.falhaNoJob = 1;
        falho.falha.emplace(c.etapa, QStringLiteral("motivo"));
        m.lista.clear();
        EXPECT_TRUE(ImprimeArquivoPorta(arquivo, QStringLiteral("LPT1"), m.mensageiro(), falho));
        ASSERT_EQ(m.lista.size(), 1u);
        EXPECT_EQ(m.lista[0].texto, c.texto + QStringLiteral("\nmotivo"));
    }
}

TEST(ImprimeArquivoSpool, MensagensPorEtapa)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta_1"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linha 1\r\nlinha 2\r\n");
    }
    testlabels::TransporteGravador t;
    Mensagens m;
    EXPECT_EQ(ImprimeArquivoSpool(arquivo, QString(), m.mensageiro(), t), 0);
    ASSERT_EQ(t.jobs.size(), 1u);
    EXPECT_EQ(t.jobs[0].dados, QByteArray("linha 1\r\nlinha 2\r\n")) << "the spooler gets the file unchanged";
    EXPECT_EQ(t.jobs[0].destino.escolha, DestinoSpool::Escolha::Padrao);

    struct Caso {
        FalhaImpressora::Etapa etapa;
        QString inicio;
    };
    const Caso casos[] = {
        {FalhaImpressora::Etapa::Abrir, QStringLiteral("Impressora Padrão não localizada !\rCaso não exista")},
        {FalhaImpressora::Etapa::Fila,
         QStringLiteral("Problemas ao adicionar a impressão na fila de Impressão!\r\rCódigo Técnico do Erro => 1286")},
        {FalhaImpressora::Etapa::Transferir,
         QStringLiteral("Problemas ao transferir dados da impressão para fila de Impressão!\r\rCódigo Técnico do Erro => 1286")},
        {FalhaImpressora::Etapa::Escalonar,
         QStringLiteral("Problemas ao escalonar impressão na fila de Impressão!\r\rCódigo Técnico do Erro => 1286")},
    };
    for (const Caso &c : casos) {
        testlabels::TransporteGravador falho;
        falho.falhaNoJob = 1;
        falho.falha.emplace(c.etapa, QStringLiteral("motivo"), 1286);
        m.lista.clear();
        EXPECT_EQ(ImprimeArquivoSpool(arquivo, QString(), m.mensageiro(), falho), 1286);
        ASSERT_EQ(m.lista.size(), 1u);
        EXPECT_TRUE(m.lista[0].texto.startsWith(c.inicio)) << m.lista[0].texto.toStdString();
        EXPECT_EQ(m.lista[0].fonte, 9);
    }
}

TEST(EstacaoPrinter, RespondeHSEGuardaTrabalhosNumerados)
{
    testlabels::ImpressoraSimulada impressora({QStringLiteral("--status"), QStringLiteral("paper-out")});
    ASSERT_TRUE(impressora.rodando());
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, impressora.porta);
    ASSERT_TRUE(s.waitForConnected(3000));
    const QByteArray job("~HS^XA^FDum^FS^XZ\x00\xff", 20);
    s.write(job);
    QByteArray resposta;
    while (resposta.count('\x03') < 3 && s.waitForReadyRead(3000))
        resposta += s.readAll();
    EXPECT_EQ(resposta, QByteArray("\x02" "030,1,0,1245,000,0,0,0,000,0,0,0\x03\r\n"
                                   "\x02" "001,0,0,0,1,2,6,0,00000000,1,000\x03\r\n"
                                   "\x02" "1234,0\x03\r\n"));
    s.disconnectFromHost();
    const auto jobs = impressora.jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0], job) << "stored byte for byte";
    EXPECT_TRUE(QFile::exists(impressora.pasta() + QStringLiteral("/job-0001.prn")));
    EXPECT_TRUE(impressora.esperaSaida(QStringLiteral("job 1: 20 bytes")));
}

} // namespace

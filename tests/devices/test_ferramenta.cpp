// estacao-scale end to end: a simulated scale and the monitor reading it over
// TCP and over a serial line, in every model's format, in request mode, from
// the workstation's settings, and its one-line errors.

#include "db/engine/demo.h"
#include "db/engine/engine.h"
#include "tests/devices/pty.h"
#include "tests/support/demo_database.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <memory>

namespace {

// The tool is built beside the tests (ESTACAO_BIN_DIR, else this test's own folder).
QString ferramenta()
{
    QString pasta = qEnvironmentVariable("ESTACAO_BIN_DIR");
    if (pasta.isEmpty())
        pasta = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    return pasta + QStringLiteral("/estacao-scale");
}

// A running simulator; stops it with SIGINT and checks it ended cleanly.
class Simulacao {
public:
    explicit Simulacao(const QStringList &argumentos)
    {
        m_processo.start(ferramenta(), QStringList{QStringLiteral("simulate")} + argumentos);
        if (!m_processo.waitForStarted(5000) || !m_processo.waitForReadyRead(5000)) {
            primeiraLinha = m_processo.errorString() + QLatin1Char(' ') +
                            QString::fromLocal8Bit(m_processo.readAllStandardError());
            return;
        }
        primeiraLinha = QString::fromLocal8Bit(m_processo.readLine()).trimmed();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(":(\\d+) ")).match(primeiraLinha);
        if (m.hasMatch())
            porta = quint16(m.captured(1).toUInt());
    }
    ~Simulacao() { para(); }
    // Ctrl-C; true when it ended by itself with exit code 0.
    bool para()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return m_processo.exitStatus() == QProcess::NormalExit && m_processo.exitCode() == 0;
        ::kill(pid_t(m_processo.processId()), SIGINT);
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
            return false;
        }
        return m_processo.exitStatus() == QProcess::NormalExit && m_processo.exitCode() == 0;
    }
    QString endereco() const { return QStringLiteral("127.0.0.1:%1").arg(porta); }

    QString primeiraLinha;
    quint16 porta = 0;

private:
    QProcess m_processo;
};

struct Resultado {
    int codigo = -1;
    QStringList linhas;
    QString erro;
};

Resultado monitora(const QStringList &argumentos, const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment(),
                   const QByteArray &entrada = {})
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(ferramenta(), QStringList{QStringLiteral("monitor")} + argumentos);
    Resultado r;
    if (!p.waitForStarted(5000))
        return r;
    if (!entrada.isEmpty())
        p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.linhas = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.erro = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return r;
}

bool linhaDePeso(const QString &linha)
{
    static const QRegularExpression formato(QStringLiteral("^peso=\\d+\\.\\d{3} estavel=[01]$"));
    return formato.match(linha).hasMatch();
}

bool umaLinhaDeErro(const Resultado &r)
{
    return r.codigo == 1 && r.linhas.isEmpty() && r.erro.startsWith(QStringLiteral("estacao-scale: ")) &&
           !r.erro.contains(QLatin1Char('\n'));
}

// Every line is a reading and every stable reading is the empty scale or the box.
void verificaLinhas(const QStringList &linhas)
{
    for (const QString &l : linhas) {
        ASSERT_TRUE(linhaDePeso(l)) << l.toStdString();
        if (l.endsWith(QStringLiteral("estavel=1"))) {
            EXPECT_TRUE(l == QStringLiteral("peso=0.000 estavel=1") || l == QStringLiteral("peso=12.340 estavel=1"))
                << l.toStdString();
        }
    }
}

// A fast line with one box of 12.340 kg: 5 empty readings, 4 in motion, 10 of
// the box, 2 taking it off (21 readings, 0.42 s a cycle).
QStringList linhaRapida(const QString &roteiro)
{
    return {QStringLiteral("--rate"), QStringLiteral("50"), QStringLiteral("--script"), roteiro,
            QStringLiteral("--empty"), QStringLiteral("0.1"), QStringLiteral("--hold"), QStringLiteral("0.2")};
}

QString escreveRoteiro(const QTemporaryDir &temp)
{
    const QString roteiro = temp.filePath(QStringLiteral("pesos.txt"));
    QFile f(roteiro);
    if (f.open(QIODevice::WriteOnly))
        f.write("# one box\n12,340\n");
    return roteiro;
}

quint16 portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

TEST(Ferramenta, MonitorReadsTheSimulatedLine)
{
    QTemporaryDir temp;
    Simulacao sim(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")} + linhaRapida(escreveRoteiro(temp)));
    ASSERT_NE(sim.porta, 0) << sim.primeiraLinha.toStdString();
    // Two cycles and more, wherever the monitor comes in.
    const Resultado r = monitora({QStringLiteral("--tcp"), sim.endereco(), QStringLiteral("--frames"), QStringLiteral("50")});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    ASSERT_EQ(r.linhas.size(), 50);
    verificaLinhas(r.linhas);
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("peso=0.000 estavel=1")));
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("peso=12.340 estavel=1")));
    EXPECT_GE(r.linhas.filter(QStringLiteral("estavel=0")).size(), 6);
    EXPECT_TRUE(sim.para());
}

TEST(Ferramenta, EveryModelOverTcp)
{
    QTemporaryDir temp;
    const QString roteiro = escreveRoteiro(temp);
    for (const char *modelo : {"GENERIC", "TOLEDO", "LIDER", "LIBRATEK", "DIGITRON"}) {
        SCOPED_TRACE(modelo);
        Simulacao sim(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--model"),
                                  QLatin1String(modelo)} +
                      linhaRapida(roteiro));
        ASSERT_NE(sim.porta, 0) << sim.primeiraLinha.toStdString();
        const Resultado r = monitora({QStringLiteral("--tcp"), sim.endereco(), QStringLiteral("--model"),
                                      QLatin1String(modelo), QStringLiteral("--frames"), QStringLiteral("25")});
        ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
        ASSERT_EQ(r.linhas.size(), 25);
        verificaLinhas(r.linhas);
        EXPECT_TRUE(r.linhas.contains(QStringLiteral("peso=12.340 estavel=1")));
    }
}

TEST(Ferramenta, RequestMode)
{
    Simulacao sim({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--request"),
                   QStringLiteral("R")});
    ASSERT_NE(sim.porta, 0) << sim.primeiraLinha.toStdString();
    EXPECT_TRUE(sim.primeiraLinha.contains(QStringLiteral("answering requests")));
    // The scale speaks only when asked: the monitor asks 20 times a second,
    // and every answer is a final reading.
    const Resultado r = monitora({QStringLiteral("--tcp"), sim.endereco(), QStringLiteral("--request"),
                                  QStringLiteral("R"), QStringLiteral("--rate"), QStringLiteral("20"),
                                  QStringLiteral("--frames"), QStringLiteral("3")});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    ASSERT_EQ(r.linhas.size(), 3);
    for (const QString &l : r.linhas)
        EXPECT_TRUE(linhaDePeso(l) && l.endsWith(QStringLiteral("estavel=1"))) << l.toStdString();
}

TEST(Ferramenta, SerialLine)
{
    if (!devtest::temSocat())
        GTEST_SKIP() << "socat is not installed";
    QTemporaryDir temp;
    devtest::ParPty par(temp.path(), QStringLiteral("linha"));
    ASSERT_TRUE(par.pronto());
    Simulacao sim(QStringList{QStringLiteral("--device"), par.b} + linhaRapida(escreveRoteiro(temp)));
    ASSERT_TRUE(sim.primeiraLinha.startsWith(QStringLiteral("writing to"))) << sim.primeiraLinha.toStdString();
    const Resultado r = monitora({QStringLiteral("--device"), par.a, QStringLiteral("--frames"), QStringLiteral("25")});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    verificaLinhas(r.linhas);
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("peso=12.340 estavel=1")));
}

TEST(Ferramenta, LayoutFromTheWorkstationSettings)
{
    const std::string banco = testsupport::freshDemoDatabase();
    QTemporaryDir temp;
    Simulacao sim(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")} + linhaRapida(escreveRoteiro(temp)));
    ASSERT_NE(sim.porta, 0) << sim.primeiraLinha.toStdString();
    // The demo's TCP scale item, pointed at this simulator (a port above 32767 included).
    {
        auto s = engine::Session::open(banco, engine::demo::kErpUser, engine::demo::kErpPassword);
        s->execute("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :PORTA WHERE ID_PARAMETRO_BALANCA_ITEM = 1",
                   {{"PORTA", engine::Value::integer(sim.porta)}});
    }
    const QStringList argumentos = {QStringLiteral("--settings"), QString::fromStdString(banco), QStringLiteral("--station"),
                                    QStringLiteral("estacao01"), QStringLiteral("--user"), QLatin1String(engine::demo::kErpUser),
                                    QStringLiteral("--frames"), QStringLiteral("25")};
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("ESTACAO_DB_PASSWORD"));

    // The password on standard input.
    Resultado r = monitora(argumentos, ambiente, QByteArray(engine::demo::kErpPassword) + "\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    verificaLinhas(r.linhas);
    EXPECT_TRUE(r.linhas.contains(QStringLiteral("peso=12.340 estavel=1")));

    // The password in the environment; a wrong one is one line of error, never echoed.
    ambiente.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), QStringLiteral("errada-xyz"));
    r = monitora(argumentos, ambiente);
    EXPECT_TRUE(umaLinhaDeErro(r)) << r.erro.toStdString();
    EXPECT_FALSE(r.erro.contains(QStringLiteral("errada-xyz")));

    // A workstation without settings.
    ambiente.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), QLatin1String(engine::demo::kErpPassword));
    QStringList outra = argumentos;
    outra[3] = QStringLiteral("NINGUEM");
    r = monitora(outra, ambiente);
    EXPECT_TRUE(umaLinhaDeErro(r)) << r.erro.toStdString();
}

TEST(Ferramenta, OneLineErrors)
{
    QTemporaryDir temp;
    const QString roteiroRuim = temp.filePath(QStringLiteral("ruim.txt"));
    QFile f(roteiroRuim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12.5\nabc\n");
    f.close();

    const QString livre = QStringLiteral("127.0.0.1:%1").arg(portaLivre());
    const std::vector<QStringList> casos = {
        {QStringLiteral("--tcp"), livre, QStringLiteral("--colour"), QStringLiteral("blue")},   // unknown option
        {QStringLiteral("--tcp"), livre},                                                      // refused
        {QStringLiteral("--device"), temp.filePath(QStringLiteral("ttyNone"))},               // missing device
        {QStringLiteral("--tcp"), livre, QStringLiteral("--model"), QStringLiteral("FILIZOLA")},
        {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1")},                                // no port
        {QStringLiteral("--frames"), QStringLiteral("3")},                                     // no scale named
    };
    for (const QStringList &c : casos) {
        SCOPED_TRACE(c.join(QLatin1Char(' ')).toStdString());
        EXPECT_TRUE(umaLinhaDeErro(monitora(c)));
    }

    QProcess sim;
    sim.start(ferramenta(), {QStringLiteral("simulate"), QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"),
                             QStringLiteral("--script"), roteiroRuim});
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(sim.readAllStandardError()).contains(QStringLiteral("ruim.txt:2")));
}

// estacao-scale end to end: a simulated scale and the monitor reading it over
// TCP and over a serial line, in every model's format (the stable weight and
// one confirmable reading per box), in request mode, both ends from the
// workstation's settings, a scale that goes away and comes back, and the
// tool's one-line errors.

#include "db/engine/demo.h"
#include "db/engine/engine.h"
#include "tests/devices/pty.h"
#include "tests/devices/simulacao.h"
#include "tests/support/demo_database.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using devtest::ferramenta;
using devtest::Simulacao;

// End-to-end tests that run the estacao-scale tool as child processes. A Simulacao runs its
// simulate mode over TCP, a pseudo-terminal or the demo database's settings. monitora runs its
// monitor mode against that and gathers exit code, stdout lines and trimmed stderr into a
// Resultado. Readings are checked by linhaDePeso for format and by verificaLinhas against the two
// box weights of the script from escreveRoteiro. umaLinhaDeErro checks the failure shape.
// Settings-based tests first write ports into a fresh demo database, and the monitor then needs
// the password from the environment or standard input.
struct Resultado {
    // Stays -1 when the tool fails to start, times out or crashes, so such a run fails every
    // exit-code check.
    int codigo = -1;
    QStringList linhas;
    QString erro;
};

Resultado monitora(const QStringList &argumentos,
                   const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment(),
                   const QByteArray &entrada = {})
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(ferramenta(), QStringList{QStringLiteral("monitor")} + argumentos);
    Resultado r;
    // A tool that cannot start within 5 s yields the default Resultado: codigo -1 and no lines.
    if (!p.waitForStarted(5000))
        return r;
    if (!entrada.isEmpty())
        p.write(entrada);
    // Standard input is always closed after the optional input, so a tool reading the password
    // from it sees end of input instead of blocking.
    p.closeWriteChannel();
    // A run over 30 s is killed and reported as -1, so a hung monitor fails the test instead of
    // stalling it.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    // A crash gives -1 rather than whatever exitCode holds after an abnormal exit.
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Empty pieces are dropped, so the trailing newline adds no line to the count compared with
    // --frames.
    r.linhas = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.erro = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return r;
}

bool linhaDePeso(const QString &linha)
{
    // Matches, for example, peso=12.340 estavel=1 confirmavel=1: exactly three decimals, and each
    // flag 0 or 1. The pattern is static so it is compiled once.
    static const QRegularExpression formato(QStringLiteral("^peso=\\d+\\.\\d{3} estavel=[01] confirmavel=[01]$"));
    return formato.match(linha).hasMatch();
}

bool umaLinhaDeErro(const Resultado &r)
{
    // All four parts must hold: any stdout output, another exit code, a missing tool prefix or a
    // newline inside the trimmed stderr makes it false.
    return r.codigo == 1 && r.linhas.isEmpty() && r.erro.startsWith(QStringLiteral("estacao-scale: ")) &&
           !r.erro.contains(QLatin1Char('\n'));
}

bool contem(const QStringList &linhas, const QString &inicio)
{
    return std::any_of(linhas.begin(), linhas.end(), [&](const QString &l) { return l.startsWith(inicio); });
}

// Every line is a reading; every stable reading is the empty scale or a box
// of the script; a box is confirmed once while it is on the scale: in each
// stretch of readings between two readings of zero that holds a box, exactly
// one line is confirmable (at most one when the scale may have gone away
// meanwhile), and it is the box's stable weight. The stretches cut by the
// monitor's start and end hold at most one.
void verificaLinhas(const QStringList &linhas, const QStringList &caixas, bool continuo = true)
{
    // depoisDeZero records that some zero reading has been seen, so the stretch before the first
    // zero counts as cut by the monitor's start. temCaixa and confirmaveis describe the stretch
    // since the last zero.
    bool depoisDeZero = false;
    bool temCaixa = false;
    int confirmaveis = 0;
    for (const QString &l : linhas) {
        ASSERT_TRUE(linhaDePeso(l)) << l.toStdString();
        // Takes the first space-separated field and drops the five characters of peso=, for
        // example 12.340 from peso=12.340 estavel=1 confirmavel=0.
        const QString peso = l.section(QLatin1Char(' '), 0, 0).mid(5);
        const bool estavel = l.contains(QStringLiteral("estavel=1"));
        if (estavel) {
            EXPECT_TRUE(peso == QStringLiteral("0.000") || caixas.contains(peso)) << l.toStdString();
        }
        if (l.endsWith(QStringLiteral("confirmavel=1"))) {
            EXPECT_TRUE(estavel && caixas.contains(peso)) << l.toStdString();
            ++confirmaveis;
        }
        if (peso != QStringLiteral("0.000")) {
            temCaixa = true;
            // A non-zero reading only extends the current stretch; its checks run when the next
            // zero closes it.
            continue;
        }
        // Exactly one confirmation is demanded only when a zero opened and closed the stretch on a
        // continuous run. Otherwise it is at most one.
        if (temCaixa && depoisDeZero && continuo) {
            EXPECT_EQ(confirmaveis, 1) << "a box ending before " << l.toStdString();
        } else if (temCaixa) {
            EXPECT_LE(confirmaveis, 1);
        }
        depoisDeZero = true;
        temCaixa = false;
        confirmaveis = 0;
    }
    // The final stretch is cut by the monitor's end, so it may hold none.
    EXPECT_LE(confirmaveis, 1);
}

// escreveRoteiro writes the first box as 12,340. Matching it as 12.340 therefore requires the
// simulator to accept a comma as decimal separator.
const QStringList kCaixas = {QStringLiteral("12.340"), QStringLiteral("7.125")};

// A fast line with two boxes, 12.340 and 7.125 kg, in turn: 5 empty readings,
// 4 in motion, 10 of the box, 3 taking it off (22 readings, 0.22 s a box).
QStringList linhaRapida(const QString &roteiro)
{
    // At --rate 100, --empty 0.05 and --hold 0.1 give the 5 empty and 10 box readings counted
    // above.
    return {QStringLiteral("--rate"),  QStringLiteral("100"),  QStringLiteral("--script"), roteiro,
            QStringLiteral("--empty"), QStringLiteral("0.05"), QStringLiteral("--hold"),   QStringLiteral("0.1")};
}

QString escreveRoteiro(const QTemporaryDir &temp)
{
    const QString roteiro = temp.filePath(QStringLiteral("pesos.txt"));
    QFile f(roteiro);
    if (f.open(QIODevice::WriteOnly))
        f.write("# two boxes\n12,340\n7.125\n");
    return roteiro;
}

quint16 portaLivre()
{
    QTcpServer s;
    // Port 0 lets the system pick one. The server closes when s leaves scope, so the returned port
    // is free at that moment but not reserved for the caller.
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Both stable box weights were read, and some box was confirmed.
void leuAsCaixas(const QStringList &linhas)
{
    for (const QString &caixa : kCaixas)
        EXPECT_TRUE(contem(linhas, QStringLiteral("peso=%1 estavel=1").arg(caixa))) << caixa.toStdString();
    // Only one confirmation is required, since each run's window may start or end in the middle of
    // a box.
    EXPECT_GE(linhas.filter(QStringLiteral("confirmavel=1")).size(), 1);
}

QProcessEnvironment comSenha()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The tool can take the password from this variable instead of from standard input.
    ambiente.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), QLatin1String(engine::demo::kErpPassword));
    return ambiente;
}

} // namespace

TEST(Ferramenta, MonitorReadsTheSimulatedLine)
{
    QTemporaryDir temp;
    Simulacao sim(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")} +
                  linhaRapida(escreveRoteiro(temp)));
    // Port 0 lets the simulator choose its port. A porta of 0 means it did not start, and its
    // first line is shown as the reason.
    ASSERT_NE(sim.porta, 0) << sim.primeiraLinha.toStdString();
    // Three boxes and more, wherever the monitor comes in.
    const Resultado r =
        monitora({QStringLiteral("--tcp"), sim.endereco(), QStringLiteral("--frames"), QStringLiteral("80")});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    // 80 readings at 100 a second are 0.8 s, about 3.6 cycles of 22 readings, so at least one box
    // lies wholly between two zeros.
    ASSERT_EQ(r.linhas.size(), 80);
    verificaLinhas(r.linhas, kCaixas);
    leuAsCaixas(r.linhas);
    EXPECT_TRUE(contem(r.linhas, QStringLiteral("peso=0.000 estavel=1")));
    EXPECT_GE(r.linhas.filter(QStringLiteral("estavel=0")).size(), 6);
    EXPECT_TRUE(sim.para());
}

TEST(Ferramenta, EveryModelOverTcpAndSerial)
{
    QTemporaryDir temp;
    const QString roteiro = escreveRoteiro(temp);
    const bool serial = devtest::temSocat();
    if (!serial)
        std::fprintf(stderr, "socat is not installed: TCP only\n");
    // Each model runs over TCP and, when pseudo-terminals can be made, over a serial line. The
    // same --model goes to both ends so they share a frame format.
    for (const char *modelo : {"GENERIC", "TOLEDO", "LIDER", "LIBRATEK", "DIGITRON"}) {
        const QStringList oModelo = {QStringLiteral("--model"), QLatin1String(modelo)};
        {
            SCOPED_TRACE(std::string(modelo) + " over TCP");
            Simulacao sim(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")} + oModelo +
                          linhaRapida(roteiro));
            ASSERT_NE(sim.porta, 0) << sim.primeiraLinha.toStdString();
            const Resultado r = monitora(
                QStringList{QStringLiteral("--tcp"), sim.endereco(), QStringLiteral("--frames"), QStringLiteral("80")} +
                oModelo);
            ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
            ASSERT_EQ(r.linhas.size(), 80);
            verificaLinhas(r.linhas, kCaixas);
            leuAsCaixas(r.linhas);
        }
        if (serial) {
            SCOPED_TRACE(std::string(modelo) + " over a serial line");
            devtest::ParPty par(temp.path(), QStringLiteral("linha"));
            ASSERT_TRUE(par.pronto());
            Simulacao sim(QStringList{QStringLiteral("--device"), par.b} + oModelo + linhaRapida(roteiro));
            // A device-mode simulator has no TCP port, so its start is judged from its first line
            // instead.
            ASSERT_TRUE(sim.primeiraLinha.startsWith(QStringLiteral("writing to"))) << sim.primeiraLinha.toStdString();
            const Resultado r = monitora(
                QStringList{QStringLiteral("--device"), par.a, QStringLiteral("--frames"), QStringLiteral("80")} +
                oModelo);
            ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
            verificaLinhas(r.linhas, kCaixas);
            leuAsCaixas(r.linhas);
        }
    }
}

TEST(Ferramenta, RequestMode)
{
    Simulacao sim(
        {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--request"), QStringLiteral("R")});
    ASSERT_NE(sim.porta, 0) << sim.primeiraLinha.toStdString();
    // No script or rate is given: in request mode the simulator writes only in answer to R.
    EXPECT_TRUE(sim.primeiraLinha.contains(QStringLiteral("answering requests")));
    // The scale speaks only when asked: the monitor asks 20 times a second,
    // and every answer is a final reading.
    const Resultado r =
        monitora({QStringLiteral("--tcp"), sim.endereco(), QStringLiteral("--request"), QStringLiteral("R"),
                  QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--frames"), QStringLiteral("3")});
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    ASSERT_EQ(r.linhas.size(), 3);
    for (const QString &l : r.linhas)
        EXPECT_TRUE(linhaDePeso(l) && l.contains(QStringLiteral("estavel=1"))) << l.toStdString();
}

TEST(Ferramenta, BothEndsFromTheWorkstationSettings)
{
    const std::string banco = testsupport::freshDemoDatabase();
    QTemporaryDir temp;
    const QString roteiro = escreveRoteiro(temp);
    // The demo's model items 3 to 6, each moved to a free port.
    {
        auto s = engine::Session::open(banco, engine::demo::kErpUser, engine::demo::kErpPassword);
        // Items 3 to 6 each get their own free port, so the four simulators do not share an
        // address.
        for (int item = 3; item <= 6; ++item)
            s->execute(
                "UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :PORTA WHERE ID_PARAMETRO_BALANCA_ITEM = :ITEM",
                {{"PORTA", engine::Value::integer(portaLivre())}, {"ITEM", engine::Value::integer(item)}});
    }
    const QStringList configuracao = {QStringLiteral("--settings"), QString::fromStdString(banco),
                                      QStringLiteral("--station"),  QStringLiteral("ESTACAO01"),
                                      QStringLiteral("--user"),     QLatin1String(engine::demo::kErpUser)};
    const char *modelos[] = {"TOLEDO", "LIDER", "LIBRATEK", "DIGITRON"};
    for (int item = 3; item <= 6; ++item) {
        // modelos is indexed by item - 3, pairing each demo item with the model name the
        // simulator's first line must show.
        SCOPED_TRACE(modelos[item - 3]);
        const QStringList doItem = configuracao + QStringList{QStringLiteral("--item"), QString::number(item)};
        // Both ends get the same --settings, --station, --user and --item, so port and model come
        // only from the item's row.
        Simulacao sim(doItem + linhaRapida(roteiro), comSenha());
        ASSERT_NE(sim.porta, 0) << sim.primeiraLinha.toStdString();
        EXPECT_TRUE(sim.primeiraLinha.contains(QLatin1String(modelos[item - 3]))) << sim.primeiraLinha.toStdString();
        const Resultado r =
            monitora(doItem + QStringList{QStringLiteral("--frames"), QStringLiteral("80")}, comSenha());
        ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
        verificaLinhas(r.linhas, kCaixas);
        leuAsCaixas(r.linhas);
    }
}

TEST(Ferramenta, PasswordAndWorkstationErrors)
{
    const std::string banco = testsupport::freshDemoDatabase();
    QTemporaryDir temp;
    Simulacao sim(QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")} +
                  linhaRapida(escreveRoteiro(temp)));
    ASSERT_NE(sim.porta, 0) << sim.primeiraLinha.toStdString();
    // The demo's TCP scale item, pointed at this simulator (a port above 32767 included).
    {
        auto s = engine::Session::open(banco, engine::demo::kErpUser, engine::demo::kErpPassword);
        s->execute("UPDATE ORVEK_PCP.PARAMETRO_BALANCA_ITEM SET IP_PORTA = :PORTA WHERE ID_PARAMETRO_BALANCA_ITEM = 1",
                   {{"PORTA", engine::Value::integer(sim.porta)}});
    }
    // The station is given in lower case while the other test uses ESTACAO01, so the successful
    // first run shows that the lookup matches it.
    const QStringList argumentos = {QStringLiteral("--settings"), QString::fromStdString(banco),
                                    QStringLiteral("--station"),  QStringLiteral("estacao01"),
                                    QStringLiteral("--user"),     QLatin1String(engine::demo::kErpUser),
                                    QStringLiteral("--frames"),   QStringLiteral("25")};
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Removed so that the first run has to read the password from standard input.
    ambiente.remove(QStringLiteral("ESTACAO_DB_PASSWORD"));

    // The password on standard input.
    Resultado r = monitora(argumentos, ambiente, QByteArray(engine::demo::kErpPassword) + "\n");
    ASSERT_EQ(r.codigo, 0) << r.erro.toStdString();
    verificaLinhas(r.linhas, kCaixas);

    // The password in the environment; a wrong one is one line of error, never echoed.
    ambiente.insert(QStringLiteral("ESTACAO_DB_PASSWORD"), QStringLiteral("errada-xyz"));
    r = monitora(argumentos, ambiente);
    EXPECT_TRUE(umaLinhaDeErro(r)) << r.erro.toStdString();
    EXPECT_FALSE(r.erro.contains(QStringLiteral("errada-xyz")));

    // A workstation without settings.
    QStringList outra = argumentos;
    // Index 3 holds the --station value, so only the workstation changes.
    outra[3] = QStringLiteral("NINGUEM");
    r = monitora(outra, comSenha());
    EXPECT_TRUE(umaLinhaDeErro(r)) << r.erro.toStdString();
    // A simulator for a serial item needs the line's other end.
    QProcess simulador;
    simulador.setProcessEnvironment(comSenha());
    // mid(0, 6) keeps --settings, --station and --user with their values and drops --frames. Item
    // 2 is serial, so without --device the simulator must exit 1 naming that option.
    simulador.start(ferramenta(), QStringList{QStringLiteral("simulate")} + argumentos.mid(0, 6) +
                                      QStringList{QStringLiteral("--item"), QStringLiteral("2")});
    ASSERT_TRUE(simulador.waitForFinished(10000));
    EXPECT_EQ(simulador.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(simulador.readAllStandardError()).contains(QStringLiteral("--device")));
}

TEST(Ferramenta, TheScaleGoesAwayAndComesBack)
{
    QTemporaryDir temp;
    const QStringList linha = linhaRapida(escreveRoteiro(temp));
    // The address is fixed before the simulator starts, so the restarted simulator can listen on
    // the same address the monitor was using.
    const QString endereco = QStringLiteral("127.0.0.1:%1").arg(portaLivre());
    auto sim = std::make_unique<Simulacao>(QStringList{QStringLiteral("--tcp"), endereco} + linha);
    ASSERT_NE(sim->porta, 0) << sim->primeiraLinha.toStdString();

    QProcess monitor;
    monitor.start(ferramenta(), {QStringLiteral("monitor"), QStringLiteral("--tcp"), endereco,
                                 QStringLiteral("--frames"), QStringLiteral("120")});
    ASSERT_TRUE(monitor.waitForStarted(5000));
    QByteArray saida;
    // Reads stdout into saida until it holds the given number of lines or 15 s pass, keeping every
    // chunk so nothing read is lost between waits.
    auto espera = [&](int linhas) {
        QDeadlineTimer prazo(15000);
        while (saida.count('\n') < linhas && !prazo.hasExpired()) {
            monitor.waitForReadyRead(100);
            saida += monitor.readAllStandardOutput();
        }
        return saida.count('\n') >= linhas;
    };
    // 30 lines show the monitor is reading before the scale is stopped.
    ASSERT_TRUE(espera(30)) << monitor.readAllStandardError().toStdString();
    // The scale stops (its cable pulled) and is back on the same address once
    // the monitor has said it lost it.
    ASSERT_TRUE(sim->para());
    // Destroying the stopped Simulacao frees the address for the new one.
    sim.reset();
    QByteArray notas;
    QDeadlineTimer prazo(15000);
    // Stdout is drained while waiting for the stderr note, so neither channel is left unread.
    while (!notas.contains("lost the scale at ") && !prazo.hasExpired()) {
        monitor.waitForReadyRead(100);
        saida += monitor.readAllStandardOutput();
        notas += monitor.readAllStandardError();
    }
    ASSERT_TRUE(notas.contains("lost the scale at ")) << notas.toStdString();
    saida += monitor.readAllStandardOutput();
    // Lines counted before the restart, so linhas.mid(antes) holds only readings taken after
    // reconnection.
    const qsizetype antes = saida.count('\n');
    sim = std::make_unique<Simulacao>(QStringList{QStringLiteral("--tcp"), endereco} + linha);
    ASSERT_NE(sim->porta, 0) << sim->primeiraLinha.toStdString();
    // 120 lines in all need readings from the restarted simulator, so finishing shows the monitor
    // reconnected.
    ASSERT_TRUE(monitor.waitForFinished(30000));
    saida += monitor.readAllStandardOutput();
    EXPECT_EQ(monitor.exitCode(), 0);
    const QStringList linhas = QString::fromLatin1(saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 120);
    // continuo is false because the stretch around the loss may lack its confirmation.
    verificaLinhas(linhas, kCaixas, false);
    // Boxes are confirmed again after the reconnection.
    EXPECT_GE(linhas.mid(antes).filter(QStringLiteral("confirmavel=1")).size(), 1);
    // The notes already read are joined with the rest of stderr, since the loop above consumed
    // them.
    const QString erro = QString::fromLocal8Bit(notas + monitor.readAllStandardError());
    EXPECT_TRUE(erro.contains(QStringLiteral("lost the scale at ") + endereco)) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("reconnected to ") + endereco)) << erro.toStdString();
}

TEST(Ferramenta, OneLineErrors)
{
    QTemporaryDir temp;
    const QString roteiroRuim = temp.filePath(QStringLiteral("ruim.txt"));
    QFile f(roteiroRuim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The second line is not a number, so the simulator must refuse the script and cite
    // ruim.txt:2.
    f.write("12.5\nabc\n");
    f.close();

    const QString livre = QStringLiteral("127.0.0.1:%1").arg(portaLivre());
    const std::vector<QStringList> casos = {
        {QStringLiteral("--tcp"), livre, QStringLiteral("--colour"), QStringLiteral("blue")}, // unknown option
        {QStringLiteral("--tcp"), livre},                                                     // refused
        {QStringLiteral("--device"), temp.filePath(QStringLiteral("ttyNone"))},               // missing device
        {QStringLiteral("--tcp"), livre, QStringLiteral("--model"), QStringLiteral("FILIZOLA")},
        {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1")}, // no port
        {QStringLiteral("--frames"), QStringLiteral("3")},      // no scale named
    };
    // Each case must fail before printing any reading: exit 1, no stdout, and a single prefixed
    // stderr line.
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

// The scale's frames on real connections: a TCP scale served by the test and a
// serial line over a socat pseudo-terminal pair. The lamp, a dropped
// connection and an unplugged device, reconnection (no reading confirmed from
// bytes older than it), silence, request mode and the frames the station
// ignores. The silence and TempoEspera run on the test's clock: the tests wait
// for the bytes, never for a timer.

#include "devices/captura_balanca.h"
#include "env/environment.h"
#include "tests/devices/pty.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using namespace devices;

namespace {

const QByteArray kToledo124 = QByteArray("\x02"
                                         "0S 012400000000\r\n");
const QByteArray kGenerico124 = QByteArray("\x02"
                                           "S0012400kg\r\n");

TParametrizacaoPeriferico parametros(const char *rotina)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QLatin1String(rotina);
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.CaracterEstab = QStringLiteral("S");
    p.CaracterOsc = QStringLiteral("M");
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    // The generic TCP layout: 10 characters after STX, stability 1, weight 2-8.
    p.TamanhoBuffer = 10;
    p.PosicoesInicioEstab = 1;
    p.PosicoesInicioPeso = 2;
    p.TamanhoString = 7;
    return p;
}

// Records what the station would be told.
struct Estacao {
    explicit Estacao(CapturaBalanca &c)
    {
        QObject::connect(&c, &CapturaBalanca::Leitura, [this](const SaidaLeitura &s) { saidas.push_back(s); });
        QObject::connect(&c, &CapturaBalanca::StatusMudou, [this](bool l) { lampadas.push_back(l); });
        c.setContexto([this] { return contexto; });
        contexto.pesagemAtiva = true;
        contexto.produtoNoBanner = true;
        contexto.detalhesAbertos = true;
    }
    std::vector<SaidaLeitura> lidas() const
    {
        std::vector<SaidaLeitura> r;
        for (const SaidaLeitura &s : saidas)
            if (s.leu)
                r.push_back(s);
        return r;
    }
    int confirmaveis() const
    {
        int n = 0;
        for (const SaidaLeitura &s : saidas)
            n += s.confirmavel() ? 1 : 0;
        return n;
    }
    ContextoLeitura contexto;
    std::vector<SaidaLeitura> saidas;
    std::vector<bool> lampadas;
};

// A TCP scale: the test's server and the connection the station opened to it.
class Servidor {
public:
    Servidor() { m_servidor.listen(QHostAddress::LocalHost, 0); }
    quint16 porta() const { return m_servidor.serverPort(); }
    // Connects a new station socket and returns the scale's side of it.
    QTcpSocket *aceita(QTcpSocket &estacao)
    {
        estacao.connectToHost(QHostAddress::LocalHost, porta());
        if (!devtest::esperaAte([&] {
                return m_servidor.hasPendingConnections() && estacao.state() == QAbstractSocket::ConnectedState;
            }))
            return nullptr;
        return m_servidor.nextPendingConnection();
    }
    static void envia(QTcpSocket *lado, const QByteArray &bytes)
    {
        lado->write(bytes);
        lado->flush();
    }

private:
    QTcpServer m_servidor;
};

// Lets the frames sent so far arrive.
void deixaChegar(int ms = 60)
{
    devtest::esperaAte([] { return false; }, ms);
}

} // namespace

TEST(CapturaBalanca, GenericTcpStreamThroughTheAssembly)
{
    testsupport::TestEnvironment ambiente;
    ambiente.setLocalNow(testsupport::fixedNow() + 0.25);
    Servidor servidor;
    CapturaBalanca captura;
    Estacao estacao(captura);
    captura.Configura(parametros("G"), QStringLiteral("GENERICA"));
    captura.Leitor().Nova_Pesagem = true;
    QTcpSocket socket;
    captura.Liga(&socket);
    QTcpSocket *lado = servidor.aceita(socket);
    ASSERT_TRUE(lado);
    EXPECT_TRUE(captura.Conectada());
    EXPECT_FALSE(captura.StatusBalanca()); // connected, but nothing heard yet

    const QByteArray fluxo = QByteArray("garbage\x02M0001200kg\r\n") + kGenerico124;
    for (qsizetype i = 0; i < fluxo.size(); i += 3) {
        Servidor::envia(lado, fluxo.mid(i, 3));
        deixaChegar(5);
    }
    ASSERT_TRUE(devtest::esperaAte([&] { return estacao.lidas().size() == 2; }));
    EXPECT_EQ(estacao.lidas()[0].bruto, Peso::deGramas(1200));
    EXPECT_FALSE(estacao.lidas()[0].estavel);
    EXPECT_EQ(estacao.lidas()[1].bruto, Peso::deGramas(12400));
    EXPECT_TRUE(estacao.lidas()[1].confirmavel());
    EXPECT_TRUE(captura.StatusBalanca());
    EXPECT_EQ(estacao.lampadas, std::vector<bool>{true});
    // The time of the last bytes is the workstation's clock.
    EXPECT_EQ(captura.Leitor().objBalanca.UltimaLeituraBalanca(), testsupport::fixedNow() + 0.25);
}

TEST(CapturaBalanca, GoingAwayTellsNobody)
{
    // The station (or the monitor) destroys its capture while the scale is
    // connected and talking: no signal may reach an owner being destroyed.
    testsupport::TestEnvironment ambiente;
    Servidor servidor;
    QTcpSocket socket;
    auto captura = std::make_unique<CapturaBalanca>();
    Estacao estacao(*captura);
    captura->Configura(parametros("M"), QStringLiteral("TOLEDO"));
    captura->Liga(&socket);
    QTcpSocket *lado = servidor.aceita(socket);
    ASSERT_TRUE(lado);
    Servidor::envia(lado, kToledo124);
    ASSERT_TRUE(devtest::esperaAte([&] { return captura->StatusBalanca(); }));
    const size_t saidas = estacao.saidas.size();
    captura.reset();
    EXPECT_EQ(estacao.saidas.size(), saidas);
    EXPECT_EQ(estacao.lampadas, std::vector<bool>{true});
}

TEST(CapturaBalanca, DroppedConnectionAndReconnection)
{
    testsupport::TestEnvironment ambiente;
    Servidor servidor;
    CapturaBalanca captura;
    Estacao estacao(captura);
    // A model scale on TCP: its frames keep their start and end characters.
    captura.Configura(parametros("M"), QStringLiteral("TOLEDO"));
    captura.Leitor().Nova_Pesagem = true;
    QTcpSocket socket;
    captura.Liga(&socket);
    QTcpSocket *lado = servidor.aceita(socket);
    ASSERT_TRUE(lado);

    // One stable reading, then half a frame, then the scale drops the connection.
    Servidor::envia(lado, kToledo124 + QByteArray("\x02"
                                                  "0S 0124"));
    ASSERT_TRUE(devtest::esperaAte([&] { return estacao.lidas().size() == 1; }));
    EXPECT_FALSE(estacao.lidas()[0].confirmavel());
    lado->disconnectFromHost();
    ASSERT_TRUE(devtest::esperaAte([&] { return !captura.Conectada(); }));
    EXPECT_FALSE(captura.StatusBalanca());
    EXPECT_EQ(estacao.lampadas, (std::vector<bool>{true, false}));
    // The station is told to switch the button off; the display keeps its values.
    ASSERT_FALSE(estacao.saidas.empty());
    EXPECT_FALSE(estacao.saidas.back().leu);
    EXPECT_EQ(int(estacao.saidas.back().confirmacao), int(Confirmacao::Desliga));

    // F1 reconnects the same socket. The rest of the half frame, and one fresh
    // frame equal to the reading before the drop: neither may confirm.
    const size_t antes = estacao.lidas().size();
    lado = servidor.aceita(socket);
    ASSERT_TRUE(lado);
    captura.Liga(&socket);
    Servidor::envia(lado, QByteArray("00000000\r\n") + kToledo124);
    ASSERT_TRUE(devtest::esperaAte([&] { return estacao.lidas().size() == antes + 1; }));
    EXPECT_FALSE(estacao.lidas().back().confirmavel());
    Servidor::envia(lado, kToledo124);
    ASSERT_TRUE(devtest::esperaAte([&] { return estacao.lidas().size() == antes + 2; }));
    EXPECT_TRUE(estacao.lidas().back().confirmavel());
    EXPECT_TRUE(captura.StatusBalanca());
}

TEST(CapturaBalanca, SilenceOrGarbageTurnsTheLampOff)
{
    testsupport::TestEnvironment ambiente;
    Servidor servidor;
    CapturaBalanca captura;
    Estacao estacao(captura);
    captura.Configura(parametros("M"), QStringLiteral("TOLEDO"));
    captura.Leitor().Nova_Pesagem = true;
    QTcpSocket socket;
    captura.Liga(&socket);
    QTcpSocket *lado = servidor.aceita(socket);
    ASSERT_TRUE(lado);
    const int prazo = captura.PrazoSilencio();
    ASSERT_EQ(prazo, 3000);

    // A frame at 0 ms; another at 2000 ms starts the silence again.
    Servidor::envia(lado, kToledo124);
    ASSERT_TRUE(devtest::esperaAte([&] { return captura.StatusBalanca(); }));
    ambiente.advance(2000);
    Servidor::envia(lado, kToledo124);
    ASSERT_TRUE(devtest::esperaAte([&] { return estacao.lidas().size() == 2; }));
    // Then only line noise and a frame that never ends.
    Servidor::envia(lado, QByteArray("\x02"
                                     "0S 0124"));
    for (int i = 0; i < 5; ++i)
        Servidor::envia(lado, QByteArray("\xff\x13noise"));
    deixaChegar();
    ambiente.advance(prazo - 1);
    EXPECT_TRUE(captura.StatusBalanca()) << "a millisecond before the silence reaches its limit";
    EXPECT_EQ(estacao.lampadas, std::vector<bool>{true});
    ambiente.advance(1);
    EXPECT_FALSE(captura.StatusBalanca()) << "exactly at the limit";
    EXPECT_TRUE(captura.Conectada());
    EXPECT_EQ(estacao.lampadas, (std::vector<bool>{true, false}));
    EXPECT_EQ(int(estacao.saidas.back().confirmacao), int(Confirmacao::Desliga));
    EXPECT_EQ(estacao.lidas().size(), 2u);

    // The scale talks again: the lamp comes back, and the reading before the
    // silence does not pair with the first one after it.
    Servidor::envia(lado, kToledo124);
    ASSERT_TRUE(devtest::esperaAte([&] { return estacao.lidas().size() == 3; }));
    EXPECT_TRUE(captura.StatusBalanca());
    EXPECT_FALSE(estacao.lidas().back().confirmavel());
}

// Only a scale that streams frames is lost to silence: one that sends only
// its stable weight goes quiet by design and keeps the box it weighed.
TEST(CapturaBalanca, SilenceCountsOnlyForAStreamingScale)
{
    struct Caso {
        const char *nome;
        int formaEnvio;
        bool perde; // the lamp and the confirmable box go
    };
    for (const Caso &c : {Caso{"streams", 0, true}, Caso{"sends on stable", 1, false}}) {
        SCOPED_TRACE(c.nome);
        testsupport::TestEnvironment ambiente;
        Servidor servidor;
        CapturaBalanca captura;
        Estacao estacao(captura);
        TParametrizacaoPeriferico p = parametros("M");
        p.FormaEnvioPeso = c.formaEnvio;
        captura.Configura(p, QStringLiteral("TOLEDO"));
        EXPECT_EQ(captura.Transmite(), c.formaEnvio == 0);
        captura.Leitor().Nova_Pesagem = true;
        QTcpSocket socket;
        captura.Liga(&socket);
        QTcpSocket *lado = servidor.aceita(socket);
        ASSERT_TRUE(lado);

        Servidor::envia(lado, kToledo124 + kToledo124);
        ASSERT_TRUE(devtest::esperaAte([&] { return estacao.lidas().size() == 2; }));
        ASSERT_TRUE(estacao.saidas.back().confirmavel());
        ambiente.advance(captura.PrazoSilencio() * 2);
        EXPECT_EQ(captura.StatusBalanca(), !c.perde);
        EXPECT_EQ(estacao.saidas.back().confirmavel(), !c.perde);
        EXPECT_TRUE(captura.Conectada());
    }
}

TEST(CapturaBalanca, RequestModeIssuesOnlyOnTheAnswer)
{
    testsupport::TestEnvironment ambiente;
    Servidor servidor;
    CapturaBalanca captura;
    Estacao estacao(captura);
    TParametrizacaoPeriferico p = parametros("G");
    p.protocoloBalancaPrix = 1;
    p.ComandoLeituraPrix = 'R';
    captura.Configura(p, QStringLiteral("GENERICA"));
    QTcpSocket socket;
    captura.Liga(&socket);
    QTcpSocket *lado = servidor.aceita(socket);
    ASSERT_TRUE(lado);
    EXPECT_TRUE(captura.StatusBalanca()); // a silent scale is normal here

    // A frame nobody asked for is shown but issues nothing.
    Servidor::envia(lado, kGenerico124);
    ASSERT_TRUE(devtest::esperaAte([&] { return estacao.lidas().size() == 1; }));
    EXPECT_FALSE(estacao.lidas()[0].emiteEtiqueta);

    // The press sends one character and arms a weighing; the answer issues once.
    captura.Leitor().Nova_Pesagem = false;
    ASSERT_TRUE(captura.PedePeso());
    EXPECT_TRUE(captura.Leitor().Nova_Pesagem);
    ASSERT_TRUE(devtest::esperaAte([&] { return lado->bytesAvailable() > 0; }));
    deixaChegar();
    EXPECT_EQ(lado->readAll(), QByteArray("R"));
    EXPECT_EQ(estacao.lidas().size(), 1u);
    Servidor::envia(lado, kGenerico124 + kGenerico124);
    ASSERT_TRUE(devtest::esperaAte([&] { return estacao.lidas().size() == 3; }));
    EXPECT_TRUE(estacao.lidas()[1].emiteEtiqueta);
    EXPECT_FALSE(estacao.lidas()[2].emiteEtiqueta);
}

TEST(CapturaBalanca, IgnoredFramesPausesAndTempoEspera)
{
    testsupport::TestEnvironment ambiente;
    Servidor servidor;
    CapturaBalanca captura;
    Estacao estacao(captura);
    TParametrizacaoPeriferico p = parametros("G");
    p.TempoEspera = 300;
    captura.Configura(p, QStringLiteral("GENERICA"));
    QTcpSocket socket;
    captura.Liga(&socket);
    QTcpSocket *lado = servidor.aceita(socket);
    ASSERT_TRUE(lado);

    // "Peso Padrão" ticked (or a weight file) when the frame's wait ends:
    // frames keep the lamp on, nothing else.
    estacao.contexto.pesoPadrao = true;
    Servidor::envia(lado, kGenerico124);
    ASSERT_TRUE(devtest::esperaAte([&] { return captura.StatusBalanca(); }));
    ambiente.advance(p.TempoEspera);
    EXPECT_TRUE(captura.StatusBalanca());
    EXPECT_TRUE(estacao.saidas.empty());
    estacao.contexto.pesoPadrao = false;

    // During an operation of the station nothing is read, not even afterwards.
    captura.setPausada(true);
    Servidor::envia(lado, kGenerico124);
    deixaChegar(200);
    captura.setPausada(false);
    deixaChegar(200);
    ambiente.advance(p.TempoEspera);
    EXPECT_TRUE(estacao.saidas.empty());

    // A frame waits exactly TempoEspera.
    captura.Liga(&socket);
    ASSERT_FALSE(captura.StatusBalanca());
    Servidor::envia(lado, kGenerico124);
    ASSERT_TRUE(devtest::esperaAte([&] { return captura.StatusBalanca(); })); // it arrived
    ambiente.advance(p.TempoEspera - 1);
    EXPECT_TRUE(estacao.lidas().empty());
    ambiente.advance(1);
    ASSERT_EQ(estacao.lidas().size(), 1u);

    // A reconnection while a frame waits drops it.
    Servidor::envia(lado, kGenerico124);
    // (the time of the last bytes is the clock's, which has moved since the first frame)
    ASSERT_TRUE(
        devtest::esperaAte([&] { return captura.Leitor().objBalanca.UltimaLeituraBalanca() == env::localNow(); }));
    captura.Liga(&socket);
    ambiente.advance(p.TempoEspera + 200);
    EXPECT_EQ(estacao.lidas().size(), 1u);
    Servidor::envia(lado, kGenerico124);
    ASSERT_TRUE(devtest::esperaAte([&] { return captura.StatusBalanca(); }));
    ambiente.advance(p.TempoEspera);
    EXPECT_EQ(estacao.lidas().size(), 2u);
}

TEST(CapturaBalanca, UnpluggedSerialDeviceAndReplugging)
{
    if (!devtest::temSocat())
        GTEST_SKIP() << "socat is not installed";
    testsupport::TestEnvironment ambiente;
    QTemporaryDir temp;
    auto par = std::make_unique<devtest::ParPty>(temp.path(), QStringLiteral("usb"));
    ASSERT_TRUE(par->pronto());

    CapturaBalanca captura;
    Estacao estacao(captura);
    captura.Configura(parametros("M"), QStringLiteral("TOLEDO"));
    captura.Leitor().Nova_Pesagem = true;
    QSerialPort porta;
    porta.setPortName(par->a);
    ASSERT_TRUE(porta.open(QIODevice::ReadWrite));
    captura.Liga(&porta);
    {
        devtest::Escritor escala(par->b, kToledo124);
        ASSERT_TRUE(devtest::esperaAte([&] { return estacao.confirmaveis() >= 1; }));
    }
    EXPECT_TRUE(captura.StatusBalanca());

    // The adapter is pulled out.
    par.reset();
    ASSERT_TRUE(devtest::esperaAte([&] { return !captura.Conectada(); }));
    EXPECT_FALSE(porta.isOpen());
    EXPECT_FALSE(captura.StatusBalanca());
    EXPECT_EQ(int(estacao.saidas.back().confirmacao), int(Confirmacao::Desliga));

    // Plugged in again: the station opens the port and reads fresh frames.
    par = std::make_unique<devtest::ParPty>(temp.path(), QStringLiteral("usb"));
    ASSERT_TRUE(par->pronto());
    ASSERT_TRUE(porta.open(QIODevice::ReadWrite));
    captura.Liga(&porta);
    const size_t antes = estacao.lidas().size();
    devtest::Escritor escala(par->b, kToledo124);
    ASSERT_TRUE(devtest::esperaAte([&] { return estacao.lidas().size() >= antes + 2; }));
    EXPECT_TRUE(captura.StatusBalanca());
}

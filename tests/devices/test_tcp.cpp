// The TCP scale: connecting as the station does (open, then check), frames
// arriving in odd pieces through TBalanca's assembly, refused connections.
// The pause before the connection starts and the check's deadline run on the
// test's clock.

#include "devices/balanca.h"
#include "devices/perifericos.h"
#include "tests/devices/aviso.h"
#include "tests/devices/pty.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

using namespace devices;

namespace {

// Builds the parameter record for a scale reached over TCP at the given loopback port;
// MissingAddressCannotBeOpened then clears only the address.
TParametrizacaoPeriferico balancaTcp(quint16 porta)
{
    // The demo's TCP scale item: 10 characters after STX, stability 1, weight 2-8.
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    // A port from the system's ephemeral range can exceed 32767 and is then stored as a negative
    // number; RefusedConnectionWarns expects the warning to print the unsigned port.
    p.balancaIpPorta = static_cast<qint16>(porta); // as the 16-bit field holds it
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.TamanhoBuffer = 10;
    p.CaracterEstab = QStringLiteral("S");
    // Positions count from 1 within the characters after the start character: in "S0012400kg",
    // position 1 gives the stability mark "S", and the 7 characters from position 2, "0012400",
    // with 3 decimals give 12.400.
    p.PosicoesInicioEstab = 1;
    p.PosicoesInicioPeso = 2;
    p.TamanhoString = 7;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    return p;
}

// What VerificaConexaoBalanca answered: connected, or the warning.
struct Resposta {
    // The fields record whichever callback fires, and vezes counts both kinds so a test can prove
    // the check answered exactly once.
    bool conectada = false;
    std::optional<env::DeviceError> aviso;
    int vezes = 0;
};

// Starts the connection check and records its answer in r; r must outlive the check, because both
// callbacks hold a reference to it.
void verifica(QTcpSocket &socket, Resposta &r)
{
    VerificaConexaoBalanca(
        &socket,
        [&r] {
            r.conectada = true;
            ++r.vezes;
        },
        [&r](const env::DeviceError &aviso) {
            r.aviso = aviso;
            ++r.vezes;
        });
}

// Lets the system pick a free loopback port and returns it; the server closes when it leaves
// scope, so nothing listens on that port afterwards.
quint16 portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

TEST(Tcp, StreamInOddPiecesBecomesWeights)
{
    testsupport::TestEnvironment ambiente;
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    const TParametrizacaoPeriferico p = balancaTcp(servidor.serverPort());

    QTcpSocket socket;
    TBalanca balanca;
    AplicaParametrizacao(balanca, p);
    std::vector<std::pair<double, bool>> lidas;
    qsizetype recebidos = 0;
    // Follows the station's reading: the received text is fed once, then geraStringLeitura is
    // called with an empty string until it returns nothing, so a piece holding several complete
    // frames yields all of them and a partial frame waits for the next piece.
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        const QString texto = QString::fromLatin1(socket.readAll());
        recebidos += texto.size();
        for (QString q = balanca.geraStringLeitura(texto); !q.isEmpty(); q = balanca.geraStringLeitura(QString())) {
            balanca.processarString(q);
            lidas.emplace_back(double(balanca.Peso()), balanca.PesoEstavel());
        }
    });

    // AbreBalanca answers false because it only schedules the connection, which starts once
    // kPausaAbertura has passed on the test clock.
    EXPECT_FALSE(AbreBalanca(&socket, p)); // a socket is only started here
    Resposta r;
    verifica(socket, r);
    // One tick short of the pause proves the connection does not start early; the next tick starts
    // it.
    ambiente.advance(kPausaAbertura - 1);
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState) << "the connection starts after the pause";
    ambiente.advance(1);
    EXPECT_NE(socket.state(), QAbstractSocket::UnconnectedState);
    // The check answers with success as soon as the socket connects, before its deadline.
    ASSERT_TRUE(devtest::esperaAte([&] { return r.vezes > 0; }));
    EXPECT_TRUE(r.conectada);
    EXPECT_FALSE(r.aviso);
    ASSERT_TRUE(devtest::esperaAte([&] { return servidor.hasPendingConnections(); }));
    QTcpSocket *lado = servidor.nextPendingConnection();

    // Opens with a stray line end before the first start character; "M" frames are unstable and
    // "S" frames stable, giving 1.2 unstable, 12.4 stable twice, then 0.0 unstable.
    const QByteArray stream("\r\n\x02M0001200kg\r\n\x02S0012400kg\r\n\x02S0012400kg\r\n\x02M0000000kg\r\n");
    static const int pedacos[] = {1, 4, 9, 2, 6, 3};
    // The sizes cycle so frames split at shifting places: the first pieces are "\r", then
    // "\n\x02M0", then "001200kg\r", which cuts the first frame inside its weight.
    for (qsizetype i = 0, k = 0; i < stream.size(); i += pedacos[k++ % 6]) {
        // mid stops at the end of the stream, so the last piece may be shorter than its listed
        // size.
        const QByteArray pedaco = stream.mid(i, pedacos[k % 6]);
        lado->write(pedaco);
        lado->flush();
        // Each piece is read on its own.
        ASSERT_TRUE(devtest::esperaAte([&] { return recebidos == i + pedaco.size(); }));
    }
    // The stream holds four complete frames; the size assert below rules out a fifth reading.
    ASSERT_TRUE(devtest::esperaAte([&] { return lidas.size() >= 4; }));
    const std::vector<std::pair<double, bool>> esperadas = {{1.2, false}, {12.4, true}, {12.4, true}, {0.0, false}};
    ASSERT_EQ(lidas.size(), esperadas.size());
    for (size_t i = 0; i < lidas.size(); ++i) {
        EXPECT_NEAR(lidas[i].first, esperadas[i].first, 1e-9) << i;
        EXPECT_EQ(lidas[i].second, esperadas[i].second) << i;
    }

    FechaDispositivo(&socket);
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
    // Running past both the pause and the deadline shows the already answered check sends no late
    // warning.
    ambiente.advance(kPausaAbertura + kEsperaConexao);
    EXPECT_EQ(r.vezes, 1) << "one answer only";
}

TEST(Tcp, RefusedConnectionWarns)
{
    testsupport::TestEnvironment ambiente;
    const quint16 porta = portaLivre();
    QTcpSocket socket;
    EXPECT_FALSE(AbreBalanca(&socket, balancaTcp(porta)));
    Resposta r;
    verifica(socket, r);
    // The pause ends and the connection attempt starts against a port with no listener.
    ambiente.advance(kPausaAbertura);
    // The refusal itself says nothing: the check answers at its deadline.
    ASSERT_TRUE(devtest::esperaAte([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    // One tick before the deadline there is still no answer, so the warning comes kPausaAbertura +
    // kEsperaConexao after the check began.
    ambiente.advance(kEsperaConexao - 1);
    EXPECT_EQ(r.vezes, 0);
    ambiente.advance(1);
    ASSERT_EQ(r.vezes, 1);
    EXPECT_FALSE(r.conectada);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->title(), QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(r.aviso->text(), QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou "
                                              "está indisponível.")
                                   .arg(porta));
}

TEST(Tcp, ClosingBeforeThePauseEndsStartsNothing)
{
    testsupport::TestEnvironment ambiente;
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    QTcpSocket socket;
    EXPECT_FALSE(AbreBalanca(&socket, balancaTcp(servidor.serverPort())));
    // Closing one tick before the pause ends must cancel the scheduled start, so even after the
    // whole pause and deadline the server has no connection.
    ambiente.advance(kPausaAbertura - 1);
    FechaDispositivo(&socket);
    ambiente.advance(kPausaAbertura + kEsperaConexao);
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
    EXPECT_FALSE(servidor.hasPendingConnections());
}

TEST(Tcp, MissingAddressCannotBeOpened)
{
    TParametrizacaoPeriferico p = balancaTcp(5001);
    p.balancaIP.clear();
    QTcpSocket socket;
    // avisoDe runs the call and returns the warning it raised, if any.
    const auto aviso = devtest::avisoDe([&] { AbreBalanca(&socket, p); });
    ASSERT_TRUE(aviso);
    // With the address empty, the quoted port reads ":5001", a colon with nothing before it.
    EXPECT_TRUE(aviso->text().startsWith(QStringLiteral("Não foi possível abrir a porta de comunicação \":5001\n")))
        << aviso->text().toStdString();
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
}

/*
 * Runs the monitor end of estacao-scale. It connects to the scale over TCP or a serial port, hands
 * the device to a capture object, prints each reading on standard output and writes notes to
 * standard error. A first connection that does not complete within five seconds ends the process
 * with status 1. After the first success, a drop starts a single-shot one-second timer, and each
 * failed retry arms it again. In request mode a repeating timer asks for a weight while connected.
 * Once termina has run, m_terminando turns every later handler into a no-op while the queued exit
 * takes effect.
 */
#include "apps/estacao-scale/monitor.h"

#include "devices/perifericos.h"
#include "devices/porta_serial.h"
#include "devices/transportes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTcpSocket>

#include <cmath>
#include <cstdio>

namespace estacao_scale {

namespace {

// Flushed at once so notes interleave correctly with the readings on standard output.
void nota(const QString &texto)
{
    std::fprintf(stderr, "estacao-scale: %s\n", qPrintable(texto));
    std::fflush(stderr);
}

// A station warning as one line of the console.
QString umaLinha(const env::DeviceError &aviso)
{
    // Only line feeds are replaced.
    return aviso.text().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

Monitor::Monitor(const Opcoes &opcoes, ConfiguracaoBalanca configuracao,
                 std::optional<devices::TParametrizacaoPeriferico> parametros, QObject *parent)
    : QObject(parent)
    , m_opcoes(opcoes)
    , m_configuracao(std::move(configuracao))
    , m_parametros(std::move(parametros))
{
    m_captura.Configura(m_configuracao.leitor, devices::NomeModelo(m_configuracao.formato.modelo));
    // Starts with a new weighing, as a station does when production begins.
    m_captura.Leitor().Nova_Pesagem = true; // as production starts
    m_captura.setContexto([this] { return contexto(); });
    connect(&m_captura, &devices::CapturaBalanca::Leitura, this, &Monitor::leitura);
    // A false status after the first connection means either the link is gone, which triggers
    // reconnection, or the link is still up but no frames are arriving, which only gives a note.
    connect(&m_captura, &devices::CapturaBalanca::StatusMudou, this, [this](bool ligada) {
        if (ligada || m_terminando)
            return;
        if (!m_captura.Conectada())
            caiu();
        else
            nota(QStringLiteral("no frames from the scale at %1").arg(endereco()));
    });

    m_prazoConexao.setSingleShot(true);
    // The deadline only fails the run before the first connection; later drops go through caiu.
    connect(&m_prazoConexao, &env::Timer::timeout, this, [this] {
        if (!m_jaConectou)
            falha(QStringLiteral("cannot connect to %1: no answer").arg(endereco()));
    });
    m_reconexao.setSingleShot(true);
    connect(&m_reconexao, &env::Timer::timeout, this, &Monitor::tentaDeNovo);
    // Requests are sent only while the link is connected.
    connect(&m_pedidos, &env::Timer::timeout, this, [this] {
        if (m_captura.Conectada())
            m_captura.PedePeso();
    });
}

devices::ContextoLeitura Monitor::contexto() const
{
    devices::ContextoLeitura c;
    c.pesagemAtiva = true;
    c.produtoNoBanner = true;
    c.detalhesAbertos = true;
    c.codigoProdutoInformado = true;
    // Request mode is weighed by hand: every request is a press of the confirm button.
    c.pesagemAutomatica = !m_configuracao.pedido.has_value();
    return c;
}

QString Monitor::endereco() const
{
    if (m_configuracao.transporte == devices::Transporte::Tcp)
        return m_configuracao.host + QLatin1Char(':') + QString::number(m_configuracao.porta);
    return m_configuracao.dispositivo;
}

bool Monitor::inicia(QString &erro)
{
    // The interval is 1000 / taxa milliseconds, rounded: a taxa of 4 gives 250 ms, and a rate
    // above 2000 would round to 0, so it is clamped to 1.
    if (m_configuracao.pedido)
        m_pedidos.start(std::max(1, int(std::lround(1000.0 / m_opcoes.taxa))));
    return conecta(erro);
}

bool Monitor::conecta(QString &erro)
{
    // The old device is unhooked from the capture object before it is scheduled for deletion.
    if (m_dispositivo) {
        m_captura.Desliga();
        m_dispositivo->deleteLater();
        m_dispositivo = nullptr;
    }
    const ConfiguracaoBalanca &c = m_configuracao;
    using Link = env::ScaleTransportFactory::Link;

    try {
        if (c.transporte == devices::Transporte::Tcp) {
            auto *socket = qobject_cast<QTcpSocket *>(devices::CriaConexaoBalanca(Link::Tcp, this));
            if (!socket) {
                erro = QStringLiteral("the scale transport gave no TCP socket");
                return false;
            }
            m_dispositivo = socket;
            connect(socket, &QTcpSocket::connected, this, [this, socket] { conectou(socket); });
            // Errors from a socket already replaced, or one that is still connected, are ignored.
            // Before the first connection an error ends the run; after it, the error starts
            // reconnection.
            connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError) {
                if (socket != m_dispositivo || socket->state() == QAbstractSocket::ConnectedState)
                    return;
                if (!m_jaConectou)
                    falha(QStringLiteral("cannot connect to %1: %2").arg(endereco(), socket->errorString()));
                else
                    caiu();
            });
            m_captura.Liga(socket);
            // Only the first connection has a deadline; reconnection attempts rely on
            // errorOccurred instead.
            if (!m_jaConectou)
                m_prazoConexao.start(5000);
            // The connection completes asynchronously; conectou runs on the connected signal.
            socket->connectToHost(c.host, c.porta);
            return true;
        }

        auto *porta = qobject_cast<devices::PortaSerial *>(devices::CriaConexaoBalanca(Link::Serial, this));
        if (!porta) {
            erro = QStringLiteral("the scale transport gave no serial port");
            return false;
        }
        m_dispositivo = porta;
        // portaDaParametrizacao is set only when settings were loaded, so m_parametros holds a
        // value here.
        if (c.portaDaParametrizacao) {
            porta->setObjectName(QStringLiteral("ComPortBalanca"));
            // The settings' port, opened exactly as the station opens it.
            if (!devices::AbreBalanca(porta, *m_parametros)) {
                erro = QStringLiteral("cannot open %1 (%2)").arg(c.dispositivo, porta->CaminhoDispositivo());
                return false;
            }
        } else {
            // The device as given, or a port name of the settings ("COM1").
            porta->setPort(c.dispositivo);
            const QString caminho = porta->CaminhoDispositivo();
            // Checked first so that a missing device gets its own message instead of a generic
            // open error.
            if (!QFileInfo::exists(caminho)) {
                erro = QStringLiteral("no such device: ") + caminho;
                return false;
            }
            porta->setBaudRate(c.velocidade);
            if (!porta->Open()) {
                erro = QStringLiteral("cannot open %1: %2").arg(caminho, porta->errorString());
                return false;
            }
            porta->ClearBuffers();
        }
        m_captura.Liga(porta);
        // Opening a serial port completes synchronously, so conectou is called directly.
        conectou(porta);
        return true;
    } catch (const env::DeviceError &aviso) {
        erro = umaLinha(aviso);
        return false;
    } catch (const std::exception &e) {
        // No scale transport installed, or none for this kind of line.
        erro = QString::fromUtf8(e.what());
        return false;
    }
}

void Monitor::conectou(QIODevice *dispositivo)
{
    // A signal from a device that has since been replaced is ignored.
    if (dispositivo != m_dispositivo)
        return;
    m_prazoConexao.stop();
    // "reconnected" is noted only after an actual drop.
    if (m_caida)
        nota(QStringLiteral("reconnected to %1").arg(endereco()));
    m_caida = false;
    m_jaConectou = true;
}

void Monitor::caiu()
{
    // Before the first connection, failures are handled by falha and the deadline instead.
    if (!m_jaConectou || m_terminando)
        return;
    if (!m_caida) {
        m_caida = true;
        nota(QStringLiteral("lost the scale at %1; trying again every second").arg(endereco()));
    }
    // The timer is not restarted while it runs, so repeated calls do not push the retry back.
    if (!m_reconexao.isActive())
        m_reconexao.start(1000);
}

void Monitor::tentaDeNovo()
{
    if (m_terminando)
        return;
    QString erro;
    // A device that is not back yet: try again in a second.
    if (!conecta(erro))
        caiu();
}

void Monitor::leitura(const devices::SaidaLeitura &s)
{
    if (m_terminando)
        return;
    if (!s.erro.isEmpty()) {
        nota(s.erro);
        return;
    }
    if (!s.leu)
        return;
    // Prints one line per reading, for example "peso=12.345 estavel=1 confirmavel=0".
    std::printf("peso=%.3f estavel=%d confirmavel=%d\n", s.peso, s.estavel ? 1 : 0, s.confirmavel() ? 1 : 0);
    std::fflush(stdout);
    // Automatic weighing issued the label: the station clears its readings.
    if (s.confirmaPesagem)
        m_captura.Leitor().LimpaLeituras();
    // A quadros value of 0 means no limit; only printed readings count toward it.
    if (m_opcoes.quadros > 0 && ++m_lidos >= m_opcoes.quadros)
        termina(0);
}

void Monitor::falha(const QString &mensagem)
{
    if (m_terminando)
        return;
    nota(mensagem);
    termina(1);
}

void Monitor::termina(int codigo)
{
    m_terminando = true;
    m_pedidos.stop();
    m_prazoConexao.stop();
    m_reconexao.stop();
    // The exit is queued, so it happens after the current handler returns; meanwhile m_terminando
    // makes later events no-ops.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [codigo] { QCoreApplication::exit(codigo); }, Qt::QueuedConnection);
}

} // namespace estacao_scale

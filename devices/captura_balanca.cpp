/*
 * Turns what a scale sends over a serial port or TCP socket into readings. recebe reads the device
 * and routes the bytes: generic TCP scales go through the reader's reassembly, everything else
 * through the packet filter, and either way each frame reaches quadro. quadro keeps the lamp on,
 * restarts the silence timer and passes the frame to entrega, either at once or after TempoEspera.
 * A generation counter is raised by every reconnection, disconnection and pause, and entrega drops
 * frames stamped with an older value. atualizaStatus emits StatusMudou only when the lamp's value
 * changes.
 */
#include "devices/captura_balanca.h"

#include "devices/filtro_pacotes.h"
#include "devices/quadros.h"
#include "devices/texto_quadro.h"

#include "env/environment.h"

#include <QSerialPort>
#include <QSignalBlocker>
#include <QTcpSocket>

namespace devices {

CapturaBalanca::CapturaBalanca(QObject *parent) : QObject(parent), m_filtro(new FiltroPacotes(this))
{
    m_filtro->setIncludeStrings(true);
    connect(m_filtro, &FiltroPacotes::Packet, this, &CapturaBalanca::quadro);
    m_silencio.setSingleShot(true);
    connect(&m_silencio, &env::Timer::timeout, this, &CapturaBalanca::silencio);
}

CapturaBalanca::~CapturaBalanca()
{
    // Its owner is going away too, possibly half destroyed already: the lamp
    // and the confirm button are nobody's business any more.
    const QSignalBlocker mudo(this);
    Desliga();
}

void CapturaBalanca::Configura(const TParametrizacaoPeriferico &p, const QString &nomeModelo)
{
    m_leitor.Configura(p, nomeModelo);
    // setStartString and setStopString drop the filter's partial packet only when the character
    // actually changes.
    m_filtro->setStartString(Caractere(p.CaracterInicio));
    m_filtro->setStopString(Caractere(p.CaracterFim));
    // The new settings can change Transmite (request mode, FormaEnvioPeso), so the lamp is
    // recomputed.
    atualizaStatus();
}

void CapturaBalanca::setContexto(std::function<ContextoLeitura()> contexto)
{
    m_contexto = std::move(contexto);
}

bool CapturaBalanca::tcp() const
{
    return qobject_cast<QTcpSocket *>(m_dispositivo.data()) != nullptr;
}

void CapturaBalanca::Liga(QIODevice *dispositivo)
{
    // The old device's connections are cut first, so a late readyRead from it can never reach
    // recebe.
    Desliga();
    m_dispositivo = dispositivo;
    esquece();
    if (!dispositivo)
        return;
    m_conexoes << connect(dispositivo, &QIODevice::readyRead, this, &CapturaBalanca::recebe);
    if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
        m_conexoes << connect(socket, &QTcpSocket::connected, this, &CapturaBalanca::conectou);
        m_conexoes << connect(socket, &QTcpSocket::disconnected, this, &CapturaBalanca::perdeConexao);
        // Errors can also be reported on a socket that is still connected; only a socket that is
        // no longer connected counts as lost.
        m_conexoes << connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
            if (auto *s = qobject_cast<QTcpSocket *>(m_dispositivo.data());
                s && s->state() != QAbstractSocket::ConnectedState)
                perdeConexao();
        });
    } else if (auto *porta = qobject_cast<QSerialPort *>(dispositivo)) {
        m_conexoes << connect(porta, &QSerialPort::errorOccurred, this, [this, porta](QSerialPort::SerialPortError e) {
            // The device went away: a USB adapter unplugged reports a resource
            // error, a line whose other end is gone fails every read (and would
            // keep failing as fast as the event loop turns).
            if (e == QSerialPort::ResourceError || e == QSerialPort::PermissionError || e == QSerialPort::ReadError) {
                if (porta->isOpen())
                    porta->close();
                perdeConexao();
            }
        });
    }
    // m_dispositivo becomes null when the device is deleted; this connection reports that loss at
    // once instead of waiting for the silence.
    m_conexoes << connect(dispositivo, &QObject::destroyed, this, &CapturaBalanca::perdeConexao);
    // A port that is already open or a socket that is already connected will send no connected
    // signal, so the silence timer starts here.
    if (Conectada())
        conectou();
    // Bytes that came with the new connection are the scale's answer to it.
    if (dispositivo->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &CapturaBalanca::recebe, Qt::QueuedConnection);
    atualizaStatus();
}

void CapturaBalanca::Desliga()
{
    for (const QMetaObject::Connection &c : std::as_const(m_conexoes))
        disconnect(c);
    m_conexoes.clear();
    m_dispositivo = nullptr;
    esquece();
    atualizaStatus();
}

void CapturaBalanca::esquece()
{
    // Every frame stamped with an older generation is dropped in entrega, including TempoEspera
    // calls that are already scheduled.
    ++m_geracao;
    m_filtro->limpa();
    m_leitor.DescartaLeituras();
    m_pedidoPendente = false;
    m_recebendo = false;
    m_silencio.stop();
}

bool CapturaBalanca::Conectada() const
{
    QIODevice *d = m_dispositivo.data();
    if (!d)
        return false;
    if (auto *socket = qobject_cast<QTcpSocket *>(d))
        return socket->state() == QAbstractSocket::ConnectedState;
    return d->isOpen();
}

bool CapturaBalanca::StatusBalanca() const
{
    // A streaming scale that is connected but silent is off; a scale with FormaEnvioPeso 1 is on
    // as long as it is connected.
    return Conectada() && (m_recebendo || !Transmite());
}

bool CapturaBalanca::Transmite() const
{
    return !m_leitor.ModoPedido() && m_leitor.Parametros().FormaEnvioPeso == 0;
}

void CapturaBalanca::atualizaStatus()
{
    const bool agora = StatusBalanca();
    if (agora != m_statusAnterior) {
        m_statusAnterior = agora;
        Q_EMIT StatusMudou(agora);
    }
}

void CapturaBalanca::setPrazoSilencio(int ms)
{
    // Zero or negative values become 1 ms.
    m_prazoSilencio = std::max(1, ms);
}

void CapturaBalanca::setPausada(bool pausada)
{
    if (pausada == m_pausada)
        return;
    m_pausada = pausada;
    // A packet begun before the pause is not finished with bytes after it.
    m_filtro->limpa();
    // A pending request and the lamp survive a pause; only the partial packet, the collected
    // readings and frames in flight are dropped.
    m_leitor.objBalanca.ReiniciaLeituras();
    ++m_geracao;
}

void CapturaBalanca::conectou()
{
    m_silencio.start(m_prazoSilencio);
    atualizaStatus();
}

void CapturaBalanca::perdeConexao()
{
    esquece();
    atualizaStatus();
    // The reading that DescartaLeituras returns goes out, so listeners see the loss.
    Q_EMIT Leitura(m_leitor.DescartaLeituras());
}

void CapturaBalanca::silencio()
{
    if (!Conectada()) {
        perdeConexao();
        return;
    }
    // For scales that do not stream, the timeout changes nothing and the lamp stays on.
    if (!Transmite())
        return;
    m_recebendo = false;
    atualizaStatus();
    // Whatever was collected before the silence does not make the next weight stable.
    Q_EMIT Leitura(m_leitor.DescartaLeituras());
}

void CapturaBalanca::recebe()
{
    QIODevice *d = m_dispositivo.data();
    if (!d)
        return;
    const QByteArray bytes = d->readAll();
    // Bytes that arrive while paused are still drained from the device, so none of them are
    // weighed once the pause ends.
    if (bytes.isEmpty() || m_pausada)
        return;
    // A handler that reconnects while these bytes are read ends their turn.
    m_geracaoRecebida = m_geracao;
    if (tcp() && m_leitor.Generica()) {
        m_leitor.objBalanca.setUltimaLeituraBalanca(env::localNow());
        // The first call feeds the new text; later calls pass an empty string to take further
        // buffered frames until one comes back empty.
        for (QString q = m_leitor.objBalanca.geraStringLeitura(QString::fromLatin1(bytes));
             !q.isEmpty() && m_geracaoRecebida == m_geracao; q = m_leitor.objBalanca.geraStringLeitura(QString())) {
            if (!q.trimmed().isEmpty())
                quadro(q);
        }
        return;
    }
    m_filtro->alimenta(bytes);
}

void CapturaBalanca::quadro(const QString &texto)
{
    if (m_geracaoRecebida != m_geracao)
        return;
    if (!m_recebendo) {
        m_recebendo = true;
        atualizaStatus();
    }
    m_silencio.start(m_prazoSilencio);

    const int espera = m_leitor.Parametros().TempoEspera;
    if (m_leitor.Generica() && espera > 0) {
        // The generation is captured now, so a reconnection during the wait drops this frame when
        // the delayed call runs.
        const quint64 geracao = m_geracao;
        env::callAfter(espera, this, [this, texto, geracao] { entrega(texto, geracao); });
        return;
    }
    entrega(texto, m_geracao);
}

void CapturaBalanca::entrega(const QString &texto, quint64 geracao)
{
    if (geracao != m_geracao || m_pausada)
        return; // received before a reconnection or a pause
    const ContextoLeitura c = m_contexto ? m_contexto() : ContextoLeitura{};
    // With either set, the frame has already refreshed the lamp and the silence timer but is never
    // read.
    if (c.pesoPadrao || c.arquivoBalanca)
        return;
    SaidaLeitura s = m_leitor.Le(texto, c);
    // Only the first successful reading after PedePeso carries emiteEtiqueta, because the flag is
    // cleared here.
    if (m_leitor.ModoPedido() && m_pedidoPendente && s.leu) {
        m_pedidoPendente = false;
        s.emiteEtiqueta = true;
    }
    Q_EMIT Leitura(s);
}

bool CapturaBalanca::PedePeso()
{
    // PedeLeitura runs before the connection check, so the new weighing is armed even when nothing
    // gets written.
    const QByteArray comando = m_leitor.PedeLeitura();
    if (!Conectada())
        return false;
    // A partial write fails and leaves m_pedidoPendente unchanged.
    if (m_dispositivo->write(comando) != comando.size())
        return false;
    m_pedidoPendente = true;
    return true;
}

void CapturaBalanca::LimpaBuffers()
{
    // Only a serial port has buffers to clear; on TCP only the filter's packet in progress is
    // dropped.
    if (auto *porta = qobject_cast<QSerialPort *>(m_dispositivo.data()); porta && porta->isOpen())
        porta->clear(QSerialPort::AllDirections);
    m_filtro->limpa();
}

} // namespace devices

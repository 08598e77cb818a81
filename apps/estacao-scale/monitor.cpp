#include "apps/estacao-scale/monitor.h"

#include "devices/perifericos.h"
#include "devices/porta_serial.h"
#include "devices/transportes.h"
#include "devices/portas.h"
#include "devices/quadros.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpSocket>

#include <cmath>
#include <cstdio>

namespace estacao_scale {

namespace {

QString caractere(int codigo)
{
    return codigo > 0 && codigo <= 0xFFFF ? QString(QChar(char16_t(codigo))) : QString();
}

// A station warning as one line of the console.
QString umaLinha(const env::DeviceError &aviso)
{
    return aviso.text().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

Monitor::Monitor(const Opcoes &opcoes, std::optional<devices::TParametrizacaoPeriferico> parametros, QObject *parent)
    : QObject(parent), m_opcoes(opcoes), m_parametros(std::move(parametros)), m_pedido(opcoes.pedido)
{
}

bool Monitor::inicia(QString &erro)
{
    devices::ModeloBalanca modelo = m_opcoes.modelo.value_or(devices::ModeloBalanca::Generico);
    if (m_parametros) {
        const devices::TParametrizacaoPeriferico &p = *m_parametros;
        if (!m_opcoes.modelo) {
            const auto daBalanca = p.TipoRotinaBalanca == u"G" ? std::optional(devices::ModeloBalanca::Generico)
                                                               : devices::ModeloDeNome(p.Balanca);
            if (!daBalanca) {
                erro = QStringLiteral("the settings name the scale model %1, which has no frame reader").arg(p.Balanca);
                return false;
            }
            modelo = *daBalanca;
        }
        m_formato = devices::FormatoDeParametrizacao(p, modelo);
        if (p.protocoloBalancaPrix == 1 && !m_pedido)
            m_pedido = QChar(char16_t(quint16(p.ComandoLeituraPrix) & 0xFF));
        m_transporte = m_opcoes.transporte.value_or(p.balancaComunicacao == u"I" ? devices::Transporte::Tcp
                                                                                  : devices::Transporte::Serial);
    } else {
        m_transporte = *m_opcoes.transporte;
        m_formato = devices::FormatoPadrao(modelo, m_transporte);
    }
    AplicaOpcoesFormato(m_opcoes, m_formato);

    devices::AplicaFormato(m_balanca, m_formato);
    // A scale that answers requests sends final readings only.
    m_balanca.setUtilizaProtocoloPrt1(m_pedido.has_value());

    m_filtro.setStartString(caractere(m_formato.caracterInicio));
    m_filtro.setStopString(caractere(m_formato.caracterFim));
    m_filtro.setIncludeStrings(true);
    connect(&m_filtro, &devices::FiltroPacotes::Packet, this, &Monitor::leQuadro);

    if (m_parametros && !m_opcoes.transporte)
        return conectaPelaParametrizacao(erro);
    if (m_transporte == devices::Transporte::Tcp)
        return conectaTcp(m_opcoes.host, m_opcoes.porta, erro);
    return conectaSerial(m_opcoes.dispositivo, erro);
}

bool Monitor::conectaPelaParametrizacao(QString &erro)
{
    const devices::TParametrizacaoPeriferico &p = *m_parametros;
    try {
        if (p.balancaComunicacao == u"I") {
            // Exactly as the station connects: open, then check the connection.
            auto *socket = qobject_cast<QTcpSocket *>(
                devices::CriaConexaoBalanca(env::ScaleTransportFactory::Link::Tcp, this));
            devices::AbreBalanca(socket, p);
            devices::VerificaConexaoBalanca(
                socket, [this, socket] { liga(socket); },
                [this](const env::DeviceError &aviso) { falha(umaLinha(aviso)); });
            return true;
        }
        if (p.balancaComunicacao == u"S") {
            auto *porta = qobject_cast<devices::PortaSerial *>(
                devices::CriaConexaoBalanca(env::ScaleTransportFactory::Link::Serial, this));
            porta->setObjectName(QStringLiteral("ComPortBalanca"));
            if (!devices::AbreBalanca(porta, p)) {
                if (p.PortaComunicacao.isEmpty())
                    erro = QStringLiteral("the settings name no serial port for the scale");
                else
                    erro = QStringLiteral("cannot open %1 (%2)").arg(p.PortaComunicacao, porta->CaminhoDispositivo());
                return false;
            }
            liga(porta);
            return true;
        }
    } catch (const env::DeviceError &aviso) {
        erro = umaLinha(aviso);
        return false;
    }
    erro = QStringLiteral("the scale item has no connection kind (COMUNICACAO is neither S nor I)");
    return false;
}

bool Monitor::conectaTcp(const QString &host, quint16 porta, QString &erro)
{
    auto *socket = new QTcpSocket(this);
    const QString endereco = host + QLatin1Char(':') + QString::number(porta);
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        m_prazoConexao.stop();
        liga(socket);
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket, endereco](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError)
            falha(QStringLiteral("the scale at %1 closed the connection").arg(endereco));
        else
            falha(QStringLiteral("cannot connect to %1: %2").arg(endereco, socket->errorString()));
    });
    m_prazoConexao.setSingleShot(true);
    connect(&m_prazoConexao, &QTimer::timeout, this,
            [this, endereco] { falha(QStringLiteral("cannot connect to %1: no answer").arg(endereco)); });
    m_prazoConexao.start(5000);
    socket->connectToHost(host, porta);
    Q_UNUSED(erro);
    return true;
}

bool Monitor::conectaSerial(const QString &caminho, QString &erro)
{
    // The device as given, or a port name of the settings ("COM1").
    const QString dispositivo = caminho.startsWith(QLatin1Char('/')) ? caminho : devices::CaminhoDispositivo(caminho);
    if (!QFileInfo::exists(dispositivo)) {
        erro = QStringLiteral("no such device: ") + dispositivo;
        return false;
    }
    auto *porta = new QSerialPort(this);
    porta->setPortName(dispositivo);
    porta->setBaudRate(m_opcoes.velocidade);
    if (!porta->open(QIODevice::ReadWrite)) {
        erro = QStringLiteral("cannot open %1: %2").arg(dispositivo, porta->errorString());
        return false;
    }
    porta->clear();
    connect(porta, &QSerialPort::errorOccurred, this, [this, porta, dispositivo](QSerialPort::SerialPortError e) {
        if (e == QSerialPort::ResourceError)
            falha(QStringLiteral("%1: %2").arg(dispositivo, porta->errorString()));
    });
    liga(porta);
    return true;
}

void Monitor::liga(QIODevice *dispositivo)
{
    m_dispositivo = dispositivo;
    connect(dispositivo, &QIODevice::readyRead, this, &Monitor::recebe);
    if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
        connect(socket, &QTcpSocket::disconnected, this,
                [this] { falha(QStringLiteral("the scale closed the connection")); });
    }
    if (m_pedido) {
        const QByteArray pedido(1, char(m_pedido->unicode() & 0xFF));
        connect(&m_pedidos, &QTimer::timeout, this, [this, pedido] {
            if (m_dispositivo)
                m_dispositivo->write(pedido);
        });
        m_pedidos.start(std::max(1, int(std::lround(1000.0 / m_opcoes.taxa))));
    }
}

void Monitor::recebe()
{
    if (!m_dispositivo)
        return;
    const QByteArray bytes = m_dispositivo->readAll();
    if (m_formato.modelo == devices::ModeloBalanca::Generico && m_transporte == devices::Transporte::Tcp) {
        // The station's TCP path: TBalanca assembles the frames itself.
        for (QString q = m_balanca.geraStringLeitura(QString::fromLatin1(bytes)); !q.isEmpty() && !m_terminando;
             q = m_balanca.geraStringLeitura(QString()))
            leQuadro(q);
        return;
    }
    m_filtro.alimenta(bytes);
}

void Monitor::leQuadro(const QString &quadro)
{
    if (m_terminando)
        return;
    double peso = 0;
    bool estavel = false;
    if (m_formato.modelo == devices::ModeloBalanca::Generico) {
        m_balanca.processarString(quadro);
        if (!m_balanca.StringProcessada())
            return;
        peso = static_cast<double>(m_balanca.Peso());
        estavel = m_balanca.PesoEstavel();
    } else {
        const devices::LeituraQuadro l = devices::LeQuadroModelo(m_formato, quadro);
        if (!l.valida)
            return;
        peso = l.peso;
        estavel = l.estavel || m_pedido.has_value();
    }
    std::printf("peso=%.3f estavel=%d\n", peso, estavel ? 1 : 0);
    std::fflush(stdout);
    if (m_opcoes.quadros > 0 && ++m_lidos >= m_opcoes.quadros)
        termina(0);
}

void Monitor::falha(const QString &mensagem)
{
    if (m_terminando)
        return;
    std::fprintf(stderr, "estacao-scale: %s\n", qPrintable(mensagem));
    std::fflush(stderr);
    termina(1);
}

void Monitor::termina(int codigo)
{
    m_terminando = true;
    m_pedidos.stop();
    m_prazoConexao.stop();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [codigo] { QCoreApplication::exit(codigo); },
                              Qt::QueuedConnection);
}

} // namespace estacao_scale

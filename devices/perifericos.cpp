// Opening, checking and closing the scale and reader devices.

#include "devices/perifericos.h"

#include "devices/portas.h"

#include "env/environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QSerialPort>
#include <QTcpSocket>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace devices {

namespace {

const char *const kPropriedadeHost = "estacaoBalancaHost";
const char *const kPropriedadePorta = "estacaoBalancaPorta";
// Which opening of the socket a pending connection belongs to, and when it starts.
const char *const kPropriedadeAbertura = "estacaoBalancaAbertura";
const char *const kPropriedadeInicio = "estacaoBalancaInicio";

// The operator's texts, marked for the translators.
const char *const kTitulo = QT_TRANSLATE_NOOP("devices", ".:: Advertência ::.");
const char *const kPortaParametrizada = QT_TRANSLATE_NOOP("devices", "Porta de Comunicação parametrizada ");
const char *const kLeitorParametrizado = QT_TRANSLATE_NOOP("devices", "Leitor Serial parametrizado ");
const char *const kNaoExiste = QT_TRANSLATE_NOOP("devices", " não existe ou está indisponível.");
const char *const kNaoAbriu = QT_TRANSLATE_NOOP("devices", "Não foi possível abrir a porta de comunicação ");
const char *const kSemEndereco = QT_TRANSLATE_NOOP("devices", "Endereço IP ou porta TCP da balança não informados.");
const char *const kDesconhecido = QT_TRANSLATE_NOOP("devices", "Dispositivo desconhecido.");
const char *const kSuporte = QT_TRANSLATE_NOOP("devices", "Entre em contato com o suporte técnico!");

QString tr(const char *texto)
{
    return QCoreApplication::translate("devices", texto);
}

QString entreAspas(const QString &texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

void aplicaVelocidade(PortaSerial &porta, int velocidade, std::initializer_list<int> aceitas)
{
    // A speed outside the list keeps the port's previous speed.
    if (std::find(aceitas.begin(), aceitas.end(), velocidade) != aceitas.end())
        porta.setBaudRate(velocidade);
}

void aplicaLinha(PortaSerial &porta, int dados, double parada, TParidadePeriferico paridade, TControleFluxo fluxo)
{
    if (dados >= 5 && dados <= 8)
        porta.setDataBits(static_cast<QSerialPort::DataBits>(dados));
    if (parada == 1.0)
        porta.setStopBits(QSerialPort::OneStop);
    else if (parada == 1.5)
        porta.setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta.setStopBits(QSerialPort::TwoStop);
    switch (paridade) {
    case ppNenhum:
        porta.setParity(QSerialPort::NoParity);
        break;
    case ppPar:
        porta.setParity(QSerialPort::EvenParity);
        break;
    case ppImpar:
        porta.setParity(QSerialPort::OddParity);
        break;
    case ppMarca:
        porta.setParity(QSerialPort::MarkParity);
        break;
    default:
        porta.setParity(QSerialPort::SpaceParity);
        break;
    }
    switch (fluxo) {
    case cfHardware:
        porta.setFlowControl(QSerialPort::HardwareControl);
        break;
    case cfSoftware:
        porta.setFlowControl(QSerialPort::SoftwareControl);
        break;
    default:
        porta.setFlowControl(QSerialPort::NoFlowControl);
        break;
    }
}

QString arquivoNaPasta(const QString &pasta, const QString &arquivo)
{
    QString dir = pasta.trimmed().isEmpty() ? PastaTemporariaModulo() : pasta;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + arquivo;
}

QString enderecoSocket(const QTcpSocket &socket)
{
    QString host = socket.property(kPropriedadeHost).toString();
    QVariant porta = socket.property(kPropriedadePorta);
    if (host.isEmpty())
        host = socket.peerName();
    if (!porta.isValid())
        porta = socket.peerPort();
    return host + QLatin1Char(':') + QString::number(porta.toUInt());
}

// Opens the port; a failure of the component while opening counts as "not opened".
bool abrePorta(PortaSerial &porta)
{
    try {
        if (!porta.Open())
            return false;
        porta.ClearBuffers();
        return true;
    } catch (...) {
        return false;
    }
}

bool abreBalancaSerial(PortaSerial &porta, const TParametrizacaoPeriferico &p, const QString &pasta)
{
    if (p.Parametrizado) {
        porta.setPort(p.PortaComunicacao);
        aplicaVelocidade(
            porta, p.BitsSegundos,
            {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000});
        aplicaLinha(porta, p.BitsDados, p.BitsParada, p.Paridade, p.ControleFluxo);
    } else {
        // A workstation without settings keeps the last settings of its port in PORT.INI.
        porta.LoadSettings(arquivoNaPasta(pasta, QLatin1String(kArquivoPortas)));
    }
    // Without settings the record names no port, so nothing is opened.
    if (p.PortaComunicacao.isEmpty())
        return false;
    if (!PortaSerialExiste(porta.Port()))
        throw Advertencia(tr(kPortaParametrizada) + entreAspas(p.PortaComunicacao) + tr(kNaoExiste));
    return abrePorta(porta);
}

void abreBalancaTcp(QTcpSocket &socket, const TParametrizacaoPeriferico &p)
{
    const quint16 portaTcp = PortaTcp(p);
    socket.setProperty(kPropriedadeHost, p.balancaIP);
    socket.setProperty(kPropriedadePorta, portaTcp);
    const QString endereco = p.balancaIP + QLatin1Char(':') + QString::number(portaTcp);
    if (p.balancaIP.trimmed().isEmpty() || portaTcp == 0)
        throw Advertencia(tr(kNaoAbriu) + QLatin1Char('"') + endereco + QLatin1Char('\n') + tr(kSemEndereco));

    // The new connection starts after a pause, on a timer, so the scale sees
    // the old one go first. Opening the socket again before then (or closing
    // it) drops the pending start.
    const int abertura = socket.property(kPropriedadeAbertura).toInt() + 1;
    socket.setProperty(kPropriedadeAbertura, abertura);
    socket.setProperty(kPropriedadeInicio, env::monotonicNow() + kPausaAbertura);
    const QString host = p.balancaIP.trimmed();
    env::callAfter(kPausaAbertura, &socket, [s = &socket, abertura, host, portaTcp] {
        if (s->property(kPropriedadeAbertura).toInt() == abertura)
            s->connectToHost(host, portaTcp);
    });
}

} // namespace

QString TituloAdvertencia()
{
    return tr(kTitulo);
}

env::DeviceError Advertencia(const QString &texto)
{
    return env::DeviceError(texto, TituloAdvertencia(), env::DeviceError::Icon::Warning);
}

bool AbreBalanca(QObject *dispositivo, const TParametrizacaoPeriferico &p)
{
    const QString pasta = PastaTemporariaModulo();
    FechaDispositivo(dispositivo);
    if (auto *porta = qobject_cast<PortaSerial *>(dispositivo))
        return abreBalancaSerial(*porta, p, pasta);
    if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
        abreBalancaTcp(*socket, p);
        return false;
    }
    throw Advertencia(tr(kDesconhecido) + QLatin1Char('\n') + tr(kSuporte));
}

bool AbreLeitorSerial(PortaSerial *porta, FiltroPacotes *filtro, const TParametrizacaoPeriferico &p)
{
    if (!porta)
        return false;
    const QString pasta = PastaTemporariaModulo();
    FechaDispositivo(porta);

    QString nome = p.PortaComunicacaoLeitor;
    if (!p.Parametrizado) {
        porta->LoadSettings(arquivoNaPasta(pasta, QLatin1String(kArquivoPortas)));
        nome = porta->Port();
    }

    if (!PortaSerialExiste(nome))
        throw Advertencia(tr(kLeitorParametrizado) + entreAspas(nome) + tr(kNaoExiste));
    if (p.Parametrizado) {
        porta->setPort(nome);
        aplicaVelocidade(*porta, p.BitsSegundosLeitor, {2400, 4800, 9600, 14400, 19200, 38400});
        aplicaLinha(*porta, p.BitsDadosLeitor, p.BitsParadaLeitor, p.ParidadeLeitor, p.ControleFluxoLeitor);
    }
    if (filtro) {
        filtro->setStartString(p.StringInicioLeitor);
        filtro->setStopString(p.StringFimLeitor);
        filtro->setComPort(porta);
    }
    return abrePorta(*porta);
}

void FechaDispositivo(QObject *dispositivo)
{
    if (auto *porta = qobject_cast<PortaSerial *>(dispositivo)) {
        if (!porta->isOpen())
            return;
        try {
            GravaConfiguracaoPorta(*porta, QString(), QLatin1String(kArquivoPortas));
        } catch (...) {
            // The port still closes when its settings cannot be stored.
        }
        porta->ClearBuffers();
        porta->close();
        return;
    }
    if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
        // A connection still waiting to start does not start any more.
        socket->setProperty(kPropriedadeAbertura, socket->property(kPropriedadeAbertura).toInt() + 1);
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->abort();
        socket->close();
    }
}

bool GravaConfiguracaoPorta(PortaSerial &porta, const QString &pasta, const QString &arquivo)
{
    return porta.StoreSettings(arquivoNaPasta(pasta, arquivo));
}

void CarregaConfiguracaoPorta(PortaSerial &porta, const QString &pasta, const QString &arquivo)
{
    porta.LoadSettings(arquivoNaPasta(pasta, arquivo));
}

bool PortaSerialExiste(const QString &nomePorta)
{
    const QString caminho = CaminhoDispositivo(nomePorta);
    if (caminho.isEmpty())
        return false;
    // Opening the port as the station would (exclusive, with Qt's lock file)
    // also tells a busy port from a free one.
    QSerialPort sonda;
    sonda.setPortName(caminho);
    if (!sonda.open(QIODevice::ReadWrite))
        return false;
    sonda.close();
    return true;
}

void VerificaConexaoBalanca(QTcpSocket *socket, std::function<void()> conectada,
                            std::function<void(const env::DeviceError &aviso)> falhou)
{
    if (!socket)
        return;
    // One answer only: the connection and the deadline race for it.
    auto respondida = std::make_shared<bool>(false);
    auto conexao = std::make_shared<QMetaObject::Connection>();
    auto responde = [socket, conectada, falhou, respondida, conexao] {
        if (*respondida)
            return;
        *respondida = true;
        QObject::disconnect(*conexao);
        // On a busy machine the deadline can run before the event loop has
        // seen a connection that is already made: look at the socket itself.
        if (socket->state() == QAbstractSocket::ConnectingState)
            socket->waitForConnected(0);
        if (socket->state() == QAbstractSocket::ConnectedState) {
            if (conectada)
                conectada();
        } else if (falhou) {
            falhou(Advertencia(tr(kPortaParametrizada) + entreAspas(enderecoSocket(*socket)) + tr(kNaoExiste)));
        }
    };
    if (socket->state() == QAbstractSocket::ConnectedState) {
        // Not a wait: the answer comes from the event loop, as it would later.
        QMetaObject::invokeMethod(socket, responde, Qt::QueuedConnection);
        return;
    }
    *conexao = QObject::connect(socket, &QTcpSocket::connected, socket, responde);
    // The wait counts from the start of the connection (AbreBalanca starts it after a pause).
    const qint64 inicio = socket->property(kPropriedadeInicio).toLongLong();
    const qint64 pausa = std::max<qint64>(0, inicio - env::monotonicNow());
    env::callAfter(int(pausa) + kEsperaConexao, socket, responde);
}

} // namespace devices

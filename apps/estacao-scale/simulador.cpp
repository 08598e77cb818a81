/*
 * Simulates a scale on a line: CicloPesagem yields one reading per timer tick through empty,
 * rising, stable and falling phases, and Simulador turns each reading into a frame with the shared
 * frame generator. inicia must succeed first; it opens a TCP server or its end of a serial line
 * and starts the timer at the configured rate. In continuous mode every tick writes the frame to
 * every client still alive. In request mode ticks only move the cycle on, and each request byte
 * received is answered with a frame of the current reading. Each frame carries a sequence number
 * that grows by one per frame.
 */
#include "apps/estacao-scale/simulador.h"

#include "devices/porta_serial.h"
#include "devices/transportes.h"
#include "env/timer.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace estacao_scale {

// Phase lengths in ticks, each at least 1: at 5 Hz with 2 s empty and 3 s hold that is 10 empty, 4
// rising, 15 stable and 3 falling, a 32-tick cycle; the fixed 4 and 3 match the step tables in
// proxima. Seed 0 takes the steady clock instead.
CicloPesagem::CicloPesagem(double taxa, double segundosVazia, double segundosCaixa, std::vector<double> roteiro,
                           double minimo, double maximo, quint32 semente)
    : m_vazia(std::max(1, int(std::lround(segundosVazia * taxa))))
    , m_subida(4)
    , m_estavel(std::max(1, int(std::lround(segundosCaixa * taxa))))
    , m_descida(3)
    , m_roteiro(std::move(roteiro))
    , m_minimo(minimo)
    , m_maximo(maximo)
    , m_aleatorio(semente ? semente : quint32(std::chrono::steady_clock::now().time_since_epoch().count()))
{}

// Script weights are used in order and wrap back to the first; without a script a uniform weight
// in [minimo, maximo] is rounded to grams.
double CicloPesagem::proximaCaixa()
{
    if (!m_roteiro.empty()) {
        const double p = m_roteiro[m_proximoRoteiro];
        m_proximoRoteiro = (m_proximoRoteiro + 1) % m_roteiro.size();
        return p;
    }
    std::uniform_real_distribution<double> d(m_minimo, m_maximo);
    return std::round(d(m_aleatorio) * 1000.0) / 1000.0;
}

CicloPesagem::Leitura CicloPesagem::proxima()
{
    const int total = m_vazia + m_subida + m_estavel + m_descida;
    const int t = m_tick % total;
    if (t == m_vazia)
        m_caixa = proximaCaixa();
    // Putting a box on overshoots and settles; taking it off drops in steps,
    // still moving when it reaches zero, as a platform swings before it settles.
    static const double subida[] = {0.35, 0.8, 1.12, 0.97};
    static const double descida[] = {0.4, 0.05, 0.0};
    auto gramas = [](double kg) { return std::round(kg * 1000.0) / 1000.0; };
    if (t < m_vazia)
        m_atual = {0.0, true};
    else if (t < m_vazia + m_subida)
        m_atual = {gramas(m_caixa * subida[t - m_vazia]), false};
    else if (t < m_vazia + m_subida + m_estavel)
        m_atual = {m_caixa, true};
    else
        m_atual = {gramas(m_caixa * descida[t - m_vazia - m_subida - m_estavel]), false};
    // m_atual is kept so atual() can answer a request with the reading of the last tick.
    ++m_tick;
    return m_atual;
}

// numero counts every line, skipped ones too, so an error names the line as it stands in the file;
// negative, NaN and weights above 1e6 are refused, and a file with only blanks and comments fails.
bool LeRoteiro(const QString &arquivo, std::vector<double> &pesos, QString &erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        erro = QStringLiteral("cannot read the script ") + arquivo + QStringLiteral(": ") + f.errorString();
        return false;
    }
    QTextStream in(&f);
    int numero = 0;
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        ++numero;
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        QString texto = linha;
        texto.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double p = texto.toDouble(&ok);
        if (!ok || !(p >= 0) || p > 1e6) {
            erro = QStringLiteral("%1:%2: not a weight: %3").arg(arquivo).arg(numero).arg(linha);
            return false;
        }
        pesos.push_back(p);
    }
    if (pesos.empty()) {
        erro = QStringLiteral("the script ") + arquivo + QStringLiteral(" has no weights");
        return false;
    }
    return true;
}

namespace {

// With no --script the vector stays empty, which makes CicloPesagem draw weights from the range.
std::vector<double> roteiroDe(const Opcoes &o)
{
    std::vector<double> pesos;
    QString erro;
    if (!o.roteiro.isEmpty())
        LeRoteiro(o.roteiro, pesos, erro); // checked before the simulator is built
    return pesos;
}

// "*" or an empty host listens on every interface, "localhost" maps to the loopback address, a
// literal address is parsed as is, and any other name is looked up, taking its first address.
bool resolve(const QString &host, QHostAddress &endereco)
{
    if (host == u"*" || host.isEmpty()) {
        endereco = QHostAddress::Any;
        return true;
    }
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        endereco = QHostAddress::LocalHost;
        return true;
    }
    if (endereco.setAddress(host))
        return true;
    const QList<QHostAddress> enderecos = QHostInfo::fromName(host).addresses();
    if (enderecos.isEmpty())
        return false;
    endereco = enderecos.first();
    return true;
}

} // namespace

Simulador::Simulador(const Opcoes &opcoes, ConfiguracaoBalanca configuracao, QObject *parent)
    : QObject(parent)
    , m_opcoes(opcoes)
    , m_configuracao(std::move(configuracao))
    , m_ciclo(opcoes.taxa, opcoes.segundosVazia, opcoes.segundosCaixa, roteiroDe(opcoes), opcoes.pesoMinimo,
              opcoes.pesoMaximo, opcoes.semente)
{}

Simulador::~Simulador()
{
    if (m_porta && m_porta->isOpen())
        m_porta->close();
    if (m_servidor)
        m_servidor->close();
}

bool Simulador::inicia(QString &erro)
{
    const ConfiguracaoBalanca &c = m_configuracao;
    const QString modelo = devices::NomeModelo(c.formato.modelo);
    const QString modo = c.pedido ? QStringLiteral(", answering requests") : QString();
    if (c.transporte == devices::Transporte::Tcp) {
        QHostAddress endereco;
        if (!resolve(c.host, endereco)) {
            erro = QStringLiteral("unknown host: ") + c.host;
            return false;
        }
        m_servidor = new QTcpServer(this);
        if (!m_servidor->listen(endereco, c.porta)) {
            erro = QStringLiteral("cannot listen on %1:%2: %3").arg(c.host).arg(c.porta).arg(m_servidor->errorString());
            return false;
        }
        connect(m_servidor, &QTcpServer::newConnection, this, &Simulador::novaConexao);
        std::printf("listening on %s:%u (%s%s)\n", qPrintable(m_servidor->serverAddress().toString()),
                    unsigned(m_servidor->serverPort()), qPrintable(modelo), qPrintable(modo));
    } else {
        // A serial port that came from the settings is the station's end of the line, so it cannot
        // be opened here too.
        if (c.portaDaParametrizacao) {
            // The station opens this port; the simulator is the other end of the line.
            erro = QStringLiteral("the scale item is on the serial port %1; give --device PATH for the scale's end "
                                  "of the line")
                       .arg(c.dispositivo);
            return false;
        }
        // The scale's end of the line, from the same factory as the station's end.
        try {
            // qobject_cast yields null when the factory's object is not a PortaSerial, which the
            // check below turns into an error.
            m_porta = qobject_cast<devices::PortaSerial *>(
                devices::CriaConexaoBalanca(env::ScaleTransportFactory::Link::Serial, this));
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
            return false;
        }
        if (!m_porta) {
            erro = QStringLiteral("the scale transport gave no serial port");
            return false;
        }
        m_porta->setPort(c.dispositivo);
        m_porta->setBaudRate(c.velocidade);
        if (!m_porta->Open()) {
            erro = QStringLiteral("cannot open %1: %2").arg(c.dispositivo, m_porta->errorString());
            return false;
        }
        // The port joins m_clientes so that tick writes frames to it just as to TCP clients.
        connect(m_porta, &QSerialPort::readyRead, this, [this] { atendePedidos(m_porta); });
        m_clientes.emplace_back(m_porta);
        std::printf("writing to %s at %d bit/s (%s%s)\n", qPrintable(c.dispositivo), c.velocidade, qPrintable(modelo),
                    qPrintable(modo));
    }
    std::fflush(stdout);

    m_timer = new env::Timer(this);
    // The interval in milliseconds: 5 Hz gives 200 ms and 1000 Hz gives 1 ms, never below 1.
    m_timer->setInterval(std::max(1, int(std::lround(1000.0 / m_opcoes.taxa))));
    connect(m_timer, &env::Timer::timeout, this, &Simulador::tick);
    m_timer->start();
    return true;
}

QByteArray Simulador::quadro(const CicloPesagem::Leitura &l)
{
    // The pre-increment makes the first frame number 1.
    return devices::GeraQuadro(m_configuracao.formato, m_configuracao.transporte, l.peso, l.estavel, ++m_sequencia);
}

// Frames are dropped, not queued, while 64 KiB or more are still waiting to be written to that
// device.
void Simulador::envia(QIODevice *destino, const QByteArray &bytes)
{
    // A station that stopped reading must not make the simulator hoard frames for it.
    if (destino && destino->bytesToWrite() < 64 * 1024)
        destino->write(bytes);
}

// The cycle advances even in request mode, so answers follow the same weighing cycle.
void Simulador::tick()
{
    const CicloPesagem::Leitura l = m_ciclo.proxima();
    if (m_configuracao.pedido)
        return; // request mode: frames only on request
    const QByteArray bytes = quadro(l);
    // A socket deleted after it disconnected leaves a null QPointer, which is dropped here before
    // writing.
    std::erase_if(m_clientes, [](const QPointer<QIODevice> &c) { return c.isNull(); });
    for (const QPointer<QIODevice> &c : m_clientes)
        envia(c, bytes);
}

// The loop drains every pending connection, and deleteLater on disconnect is what later nulls the
// client's QPointer.
void Simulador::novaConexao()
{
    while (QTcpSocket *s = m_servidor->nextPendingConnection()) {
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { atendePedidos(s); });
        m_clientes.emplace_back(s);
    }
}

void Simulador::atendePedidos(QIODevice *origem)
{
    // Everything is read first, so in continuous mode what the station writes is drained and
    // thrown away rather than piling up.
    const QByteArray recebido = origem->readAll();
    if (!m_configuracao.pedido)
        return; // a continuous scale ignores what the station writes
    // Only the low byte of the request character is compared, and each occurrence gets its own
    // frame, so "RR" in one read sends two frames.
    const char pedido = char(m_configuracao.pedido->unicode() & 0xFF);
    for (char c : recebido)
        if (c == pedido)
            envia(origem, quadro(m_ciclo.atual()));
}

} // namespace estacao_scale

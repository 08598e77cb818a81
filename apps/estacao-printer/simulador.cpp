/*
 * Implements the printer simulator. inicia creates the folder, continues the job numbering after
 * the files already there, and listens; novaConexao then handles each accepted socket according to
 * the configured behaviour. Per-connection state lives in two dynamic properties on the socket:
 * the bytes received so far, where an invalid property marks a finished connection, and the number
 * of ~HS queries already answered. leitura accumulates data and answers new queries. fim stores
 * the job through a ".part" file renamed into place and then closes the socket.
 */
#include "apps/estacao-printer/simulador.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

namespace estacao_printer {

namespace {

// Names of the socket properties that hold each connection's state.
const char *const kRecebido = "estacaoRecebido";
const char *const kConsultas = "estacaoConsultasHS";

// Closes with a reset (not an orderly close), as a printer that drops a job does.
void reinicia(QTcpSocket *s)
{
    // SO_LINGER on with a zero timeout makes the close send a reset instead of an orderly FIN. It
    // is set only when the socket still has a descriptor.
    const int fd = int(s->socketDescriptor());
    if (fd >= 0) {
        const linger l{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    s->abort();
    s->deleteLater();
}

} // namespace

// Each line is framed by STX and ETX and ended by CR LF. Paper-out and pause fill the second and
// third fields of the first line; head-open and ribbon-out fill the third and fourth fields of the
// second line.
QByteArray respostaHS(const Situacao &s)
{
    auto linha = [](const QByteArray &texto) { return QByteArray("\x02") + texto + "\x03\r\n"; };
    return linha(QByteArray("030,") + (s.semPapel ? "1" : "0") + "," + (s.pausada ? "1" : "0") +
                 ",1245,000,0,0,0,000,0,0,0") +
           linha(QByteArray("001,0,") + (s.cabecaAberta ? "1" : "0") + "," + (s.semRibbon ? "1" : "0") +
                 ",1,2,6,0,00000000,1,000") +
           linha("1234,0");
}

Simulador::Simulador(Configuracao c, QObject *parent) : QObject(parent), m_c(std::move(c)) {}

bool Simulador::inicia(QString &erro)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_c.pasta)) {
        erro = QStringLiteral("cannot create the folder %1").arg(m_c.pasta);
        return false;
    }
    // Numbering goes on after the jobs already in the folder.
    static const QRegularExpression nome(QStringLiteral("^job-(\\d+)\\.prn$"));
    // With job-0007.prn and job-0012.prn present, m_ultimo becomes 12 and the next job is 13.
    // Names that do not match, including ".part" leftovers, are ignored.
    for (const QString &f : QDir(m_c.pasta).entryList(QDir::Files)) {
        const auto m = nome.match(f);
        if (m.hasMatch())
            m_ultimo = std::max(m_ultimo, m.captured(1).toInt());
    }
    m_servidor = new QTcpServer(this);
    if (!m_servidor->listen(m_c.endereco, m_c.porta)) {
        erro = QStringLiteral("cannot listen on %1:%2: %3")
                   .arg(m_c.endereco.toString())
                   .arg(m_c.porta)
                   .arg(m_servidor->errorString());
        return false;
    }
    connect(m_servidor, &QTcpServer::newConnection, this, &Simulador::novaConexao);
    return true;
}

// This is the port actually bound, which matters when 0 asked for any free port. It is 0 before
// inicia has created the server.
quint16 Simulador::portaEmUso() const
{
    return m_servidor ? m_servidor->serverPort() : 0;
}

int Simulador::proximoNumero()
{
    return ++m_ultimo;
}

void Simulador::novaConexao()
{
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket *s = m_servidor->nextPendingConnection()) {
        switch (m_c.comportamento) {
        case Comportamento::Recusa:
            if (registra)
                registra(QStringLiteral("connection refused (reset)"));
            reinicia(s);
            continue;
        case Comportamento::Trava:
            // Read nothing: what the sender writes stays in the buffers.
            s->setReadBufferSize(1);
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            if (registra)
                registra(QStringLiteral("connection accepted, not reading"));
            continue;
        case Comportamento::Derruba:
            // Qt reads no more than N bytes from the connection; the rest stays
            // unread, so closing resets it.
            s->setReadBufferSize(std::max<qint64>(1, m_c.bytesAntesDeDerrubar));
            break;
        case Comportamento::Normal:
            break;
        }
        // An empty but valid value marks the connection as active.
        s->setProperty(kRecebido, QByteArray(""));
        connect(s, &QTcpSocket::readyRead, this, [this, s] { leitura(s); });
        // Both signals call fim; whichever comes second finds the property invalid and returns at
        // once.
        connect(s, &QTcpSocket::readChannelFinished, this, [this, s] { fim(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { fim(s); });
        // Reads whatever already arrived before the signals were connected.
        leitura(s);
    }
}

void Simulador::leitura(QTcpSocket *s)
{
    if (!s->property(kRecebido).isValid())
        return; // already finished
    QByteArray recebido = s->property(kRecebido).toByteArray();
    if (m_c.comportamento == Comportamento::Derruba) {
        // With N = 100 and 60 bytes already held, at most 40 more are read. Reaching 100 marks the
        // connection finished and resets it, so the job is never stored.
        const qint64 falta = m_c.bytesAntesDeDerrubar - recebido.size();
        recebido += s->read(std::max<qint64>(0, falta));
        if (recebido.size() >= m_c.bytesAntesDeDerrubar) {
            s->setProperty(kRecebido, QVariant());
            if (registra)
                registra(QStringLiteral("connection dropped after %1 bytes").arg(recebido.size()));
            reinicia(s);
            return;
        }
    } else {
        recebido += s->readAll();
    }
    s->setProperty(kRecebido, recebido);

    // Every ~HS is answered as it arrives (host status).
    static const QRegularExpression hs(QStringLiteral("~HS"), QRegularExpression::CaseInsensitiveOption);
    // Queries are counted over the whole accumulated buffer, which also catches a ~HS split across
    // two reads, and only the new ones are answered: with 3 counted and 1 answered, two answers
    // are written.
    const int consultas = int(QString::fromLatin1(recebido).count(hs));
    const int respondidas = s->property(kConsultas).toInt();
    for (int i = respondidas; i < consultas; ++i)
        s->write(respostaHS(m_c.situacao));
    s->setProperty(kConsultas, consultas);
}

void Simulador::fim(QTcpSocket *s)
{
    if (!s->property(kRecebido).isValid())
        return;
    // Takes in the last bytes before storing. If they reach the drop limit, the property turns
    // invalid and the job read back is empty.
    leitura(s);
    const QByteArray job = s->property(kRecebido).toByteArray();
    s->setProperty(kRecebido, QVariant());
    if (!job.isEmpty()) {
        // A number is drawn only for non-empty jobs, so connections that sent nothing use up no
        // number.
        const int numero = proximoNumero();
        const QString nome =
            QDir(m_c.pasta).filePath(QStringLiteral("job-%1.prn").arg(numero, 4, 10, QLatin1Char('0')));
        QFile parte(nome + QStringLiteral(".part"));
        const bool ok =
            parte.open(QIODevice::WriteOnly | QIODevice::Truncate) && parte.write(job) == job.size() && parte.flush();
        parte.close();
        // An existing file of that name is removed first because QFile::rename does not overwrite.
        // A failure at any step is logged as "cannot write".
        if (ok && (!QFile::exists(nome) || QFile::remove(nome)) && parte.rename(nome)) {
            if (registra)
                registra(QStringLiteral("job %1: %2 bytes -> %3").arg(numero).arg(job.size()).arg(nome));
        } else if (registra) {
            registra(QStringLiteral("job %1: cannot write %2").arg(numero).arg(nome));
        }
    }
    // The socket is deleted now if it is already unconnected, otherwise on disconnected.
    // UniqueConnection keeps repeat calls from adding the slot twice.
    s->disconnectFromHost();
    if (s->state() == QAbstractSocket::UnconnectedState)
        s->deleteLater();
    else
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater, Qt::UniqueConnection);
}

} // namespace estacao_printer

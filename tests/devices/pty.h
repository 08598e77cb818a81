#pragma once

// Serial lines for the device tests: a pseudo-terminal pair made by socat
// (what one end writes, the other reads, like a null-modem cable), a writer
// that plays a scale on one end, and a device folder where the station's port
// names (ttyS0 = COM1, ...) lead to those ends.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace devtest {

inline bool temSocat()
{
    return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty();
}

class ParPty {
public:
    // Links <pasta>/<nome>a and <pasta>/<nome>b to the two ends.
    ParPty(const QString &pasta, const QString &nome)
        : a(pasta + QLatin1Char('/') + nome + QLatin1Char('a'))
        , b(pasta + QLatin1Char('/') + nome + QLatin1Char('b'))
    {
        m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_socat.start(QStringLiteral("socat"),
                      {QStringLiteral("pty,raw,echo=0,link=") + a, QStringLiteral("pty,raw,echo=0,link=") + b});
        m_socat.waitForStarted(5000);
        for (int i = 0; i < 500 && !(QFileInfo::exists(a) && QFileInfo::exists(b)); ++i)
            QThread::msleep(10);
    }
    ~ParPty()
    {
        m_socat.terminate();
        if (!m_socat.waitForFinished(3000)) {
            m_socat.kill();
            m_socat.waitForFinished(3000);
        }
    }
    bool pronto() const { return QFileInfo::exists(a) && QFileInfo::exists(b); }

    const QString a, b;

private:
    QProcess m_socat;
};

// Writes the same frames to a tty end over and over, in the given pieces, until stopped.
class Escritor {
public:
    Escritor(const QString &caminho, QByteArray bytes, int pausaMs = 5) : m_bytes(std::move(bytes))
    {
        m_fd = ::open(caminho.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
        m_thread = std::thread([this, pausaMs] {
            // Odd pieces: 1, 3, 7, 2, 5 bytes, so frames arrive split anywhere.
            static const int pedacos[] = {1, 3, 7, 2, 5};
            size_t p = 0, i = 0;
            while (!m_parar && m_fd >= 0) {
                const int n = std::min<int>(pedacos[i++ % 5], int(m_bytes.size() - p));
                const ssize_t w = ::write(m_fd, m_bytes.constData() + p, size_t(n));
                if (w > 0)
                    p = (p + size_t(w)) % size_t(m_bytes.size());
                ::usleep(useconds_t(pausaMs) * 1000);
            }
        });
    }
    ~Escritor()
    {
        m_parar = true;
        m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    QByteArray m_bytes;
    int m_fd = -1;
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
};

// Points a port of the settings at a device: <dev>/ttyS(n-1) -> alvo.
inline bool ligaCom(const QString &dev, int n, const QString &alvo)
{
    const QString link = dev + QStringLiteral("/ttyS") + QString::number(n - 1);
    QFile::remove(link);
    return QFile::link(alvo, link);
}

// Lets events run until the condition holds; false when the time runs out.
inline bool esperaAte(const std::function<bool()> &condicao, int ms = 5000)
{
    QDeadlineTimer prazo(ms);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace devtest

#include "devices/filtro_pacotes.h"

#include <QIODevice>
#include <QStringList>

#include <algorithm>

namespace devices {

FiltroPacotes::FiltroPacotes(QObject *parent) : QObject(parent) {}

void FiltroPacotes::setStartString(const QString &start)
{
    if (start != m_start) {
        m_start = start;
        limpa();
    }
}

void FiltroPacotes::setStopString(const QString &stop)
{
    if (stop != m_stop) {
        m_stop = stop;
        limpa();
    }
}

void FiltroPacotes::setSize(int tamanho)
{
    m_tamanho = std::max(0, tamanho);
}

void FiltroPacotes::setMaxBufferSize(int maximo)
{
    m_maximo = std::max(16, maximo);
}

void FiltroPacotes::setComPort(QIODevice *dispositivo)
{
    if (m_conexao)
        disconnect(m_conexao);
    m_conexao = {};
    m_dispositivo = dispositivo;
    limpa();
    if (dispositivo)
        m_conexao = connect(dispositivo, &QIODevice::readyRead, this, &FiltroPacotes::leDispositivo);
}

void FiltroPacotes::limpa()
{
    m_buffer.clear();
    m_dentro = false;
}

void FiltroPacotes::leDispositivo()
{
    if (m_dispositivo)
        alimenta(m_dispositivo->readAll());
}

void FiltroPacotes::alimenta(const QByteArray &bytes)
{
    alimenta(QString::fromLatin1(bytes));
}

void FiltroPacotes::alimenta(const QString &texto)
{
    if (texto.isEmpty())
        return;
    m_buffer += texto;
    const QStringList pacotes = extraiPacotes();
    // A receiver may detach, clear or delete the filter while packets are delivered.
    QPointer<FiltroPacotes> vivo(this);
    for (const QString &p : pacotes) {
        Q_EMIT Packet(p);
        if (!vivo)
            return;
    }
}

QStringList FiltroPacotes::extraiPacotes()
{
    const qsizetype inicio = m_start.size();
    QStringList pacotes;

    for (;;) {
        if (!m_dentro) {
            if (m_buffer.isEmpty())
                break;
            if (!m_start.isEmpty()) {
                const qsizetype i = m_buffer.indexOf(m_start);
                if (i < 0) {
                    // Keep what could be the first part of a start string split across reads.
                    m_buffer.remove(0, std::max<qsizetype>(0, m_buffer.size() - (inicio - 1)));
                    break;
                }
                m_buffer.remove(0, i);
            }
            m_dentro = true;
        }

        if (!m_stop.isEmpty()) {
            qsizetype j = m_buffer.indexOf(m_stop, inicio);
            if (j < 0) {
                if (m_buffer.size() > m_maximo) {
                    // A packet that never ends: drop its start and look for the next one.
                    m_buffer.remove(0, m_start.isEmpty() ? m_buffer.size() - (m_stop.size() - 1)
                                                         : std::max<qsizetype>(1, inicio));
                    m_dentro = false;
                    continue;
                }
                break;
            }
            if (!m_start.isEmpty() && j - inicio >= 1) {
                // A start string between this packet's start and its stop: the
                // earlier packet was cut short (a scale restarted mid-frame).
                const qsizetype k = m_buffer.lastIndexOf(m_start, j - inicio);
                if (k > 0) {
                    m_buffer.remove(0, k);
                    j -= k;
                }
            }
            pacotes.append(m_incluir ? m_buffer.left(j + m_stop.size()) : m_buffer.mid(inicio, j - inicio));
            m_buffer.remove(0, j + m_stop.size());
            m_dentro = false;
            continue;
        }

        if (m_tamanho > 0) {
            if (m_buffer.size() - inicio < m_tamanho)
                break;
            pacotes.append(m_incluir ? m_buffer.left(inicio + m_tamanho) : m_buffer.mid(inicio, m_tamanho));
            m_buffer.remove(0, inicio + m_tamanho);
            m_dentro = false;
            continue;
        }

        // Neither a stop string nor a size: whatever arrived after the start.
        if (m_buffer.size() > inicio) {
            pacotes.append(m_incluir ? m_buffer : m_buffer.mid(inicio));
            m_buffer.clear();
            m_dentro = false;
        }
        break;
    }
    return pacotes;
}

} // namespace devices

/*
 * Runs a simulated printer program in label tests. The constructor starts it from the build's bin
 * folder with a temporary job folder and a listen address on port 0, then reads its stdout until
 * it announces the port it got. jobs polls that folder for job-*.prn files. The constructor, saida
 * and esperaSaida all append to one output buffer, so text read once is never lost. The destructor
 * stops the process.
 */
#include "tests/labels/impressora_teste.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>

namespace testlabels {

QString pastaProgramas()
{
    const QByteArray env = qgetenv("ESTACAO_BIN_DIR");
    return env.isEmpty() ? QStringLiteral(ESTACAO_BIN_DIR_DEFAULT) : QString::fromLocal8Bit(env);
}

// Binding port 0 lets the system pick a free port; closing the server right away leaves that port
// with no listener.
quint16 portaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

ImpressoraSimulada::ImpressoraSimulada(const QStringList &opcoes)
{
    QStringList args{QStringLiteral("--dir"), m_pasta.path(), QStringLiteral("--listen"),
                     QStringLiteral("127.0.0.1:0")};
    args += opcoes;
    m_processo.setProcessChannelMode(QProcess::SeparateChannels);
    m_processo.start(pastaProgramas() + QStringLiteral("/estacao-printer"), args);
    // If the process does not start, exits, or stays silent for 10 s, porta stays 0 and rodando()
    // is false.
    if (!m_processo.waitForStarted(5000))
        return;
    static const QRegularExpression ouvindo(QStringLiteral("listening on [^\\n]*:(\\d+)\\n"));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        m_processo.waitForReadyRead(200);
        m_saida += m_processo.readAllStandardOutput();
        const auto m = ouvindo.match(QString::fromUtf8(m_saida));
        if (m.hasMatch()) {
            porta = quint16(m.captured(1).toUInt());
            return;
        }
        if (m_processo.state() == QProcess::NotRunning)
            return;
    }
}

ImpressoraSimulada::~ImpressoraSimulada()
{
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.terminate();
        // terminate asks for a clean exit; kill follows only if the process has not finished
        // within 3 s.
        if (!m_processo.waitForFinished(3000)) {
            m_processo.kill();
            m_processo.waitForFinished(3000);
        }
    }
}

QString ImpressoraSimulada::endereco() const
{
    return QStringLiteral("127.0.0.1:%1").arg(porta);
}

QList<QByteArray> ImpressoraSimulada::jobs(int quantos, int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        const QStringList nomes =
            QDir(m_pasta.path()).entryList({QStringLiteral("job-*.prn")}, QDir::Files, QDir::Name);
        // Returns once enough files exist or the time is up, whichever comes first; with quantos 0
        // it returns on the first pass. QDir::Name sorts the files by name.
        if (nomes.size() >= quantos || t.elapsed() > ms) {
            QList<QByteArray> r;
            for (const QString &n : nomes) {
                QFile f(QDir(m_pasta.path()).filePath(n));
                if (f.open(QIODevice::ReadOnly))
                    r.append(f.readAll());
            }
            return r;
        }
        QThread::msleep(20);
    }
}

QString ImpressoraSimulada::saida()
{
    m_saida += m_processo.readAllStandardOutput();
    return QString::fromUtf8(m_saida);
}

bool ImpressoraSimulada::esperaSaida(const QString &texto, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!saida().contains(texto)) {
        if (t.elapsed() > ms)
            return false;
        m_processo.waitForReadyRead(100);
    }
    return true;
}

} // namespace testlabels

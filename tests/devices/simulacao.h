#pragma once

// estacao-scale simulate as a test's scale: started with its arguments, its
// first line read (the address it listens on), stopped with Ctrl-C.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <csignal>
#include <filesystem>

namespace devtest {

// The tool is built beside the tests (ESTACAO_BIN_DIR, else this test's own folder).
inline QString ferramenta()
{
    QString pasta = qEnvironmentVariable("ESTACAO_BIN_DIR");
    if (pasta.isEmpty())
        pasta = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    return pasta + QStringLiteral("/estacao-scale");
}

// A running simulator; stops it with SIGINT and checks it ended cleanly.
class Simulacao {
public:
    explicit Simulacao(const QStringList &argumentos,
                       const QProcessEnvironment &ambiente = QProcessEnvironment::systemEnvironment())
    {
        m_processo.setProcessEnvironment(ambiente);
        m_processo.start(ferramenta(), QStringList{QStringLiteral("simulate")} + argumentos);
        if (!m_processo.waitForStarted(5000) || !m_processo.waitForReadyRead(5000)) {
            primeiraLinha =
                m_processo.errorString() + QLatin1Char(' ') + QString::fromLocal8Bit(m_processo.readAllStandardError());
            return;
        }
        primeiraLinha = QString::fromLocal8Bit(m_processo.readLine()).trimmed();
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(":(\\d+) ")).match(primeiraLinha);
        if (m.hasMatch())
            porta = quint16(m.captured(1).toUInt());
    }
    ~Simulacao() { para(); }
    // Ctrl-C; true when it ended by itself with exit code 0.
    bool para()
    {
        if (m_processo.state() == QProcess::NotRunning)
            return m_processo.exitStatus() == QProcess::NormalExit && m_processo.exitCode() == 0;
        ::kill(pid_t(m_processo.processId()), SIGINT);
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
            return false;
        }
        return m_processo.exitStatus() == QProcess::NormalExit && m_processo.exitCode() == 0;
    }
    QString endereco() const { return QStringLiteral("127.0.0.1:%1").arg(porta); }

    QString primeiraLinha;
    quint16 porta = 0;

private:
    QProcess m_processo;
};

} // namespace devtest

#include "env/environment.h"

#include "env/folders.h"

#include "db/connection.h"
#include "db/value.h"

#include <QDateTime>
#include <QDir>
#include <QSysInfo>
#include <QtGlobal>

#include <mutex>

namespace env {

namespace {

struct State {
    std::mutex mutex;
    std::shared_ptr<const Environment> environment;
};

State &state()
{
    static State s;
    return s;
}

std::shared_ptr<const Environment> snapshot()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    if (!s.environment)
        s.environment = std::make_shared<const Environment>(systemEnvironment());
    return s.environment;
}

double systemNow()
{
    return db::fromQDateTime(QDateTime::currentDateTime());
}

QString systemClientName()
{
    // Windows names the variable CLIENTNAME in any case; here the case matters.
    for (const char *name : {"ClientName", "CLIENTNAME"}) {
        if (qEnvironmentVariableIsSet(name))
            return qEnvironmentVariable(name, QStringLiteral(""));
    }
    return QString();
}

QString systemComputerName()
{
    // The host name without its domain, as a workstation knows itself on the
    // plant's network. It is not cut to 15 characters: Linux host names are
    // not kept unique within 15, and two workstations must never share one
    // settings row.
    QString host = QSysInfo::machineHostName();
    const qsizetype dot = host.indexOf(QLatin1Char('.'));
    if (dot > 0)
        host.truncate(dot);
    return host;
}

QString withoutSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

class NoPrinterTransport : public PrinterTransport {
public:
    PrintResult send(const PrintJob &job) override
    {
        throw TransportError(TransportError::Stage::Open,
                             QStringLiteral("no printer transport installed (job for %1)").arg(job.destination));
    }
    QStringList printers() override { return {}; }
    QString defaultPrinter() override { return {}; }
};

class NoScaleTransports : public ScaleTransportFactory {
public:
    QIODevice *create(Link, QObject *) override { throw std::runtime_error("no scale transport installed"); }
};

} // namespace

Environment systemEnvironment()
{
    return Environment{};
}

Environment current()
{
    return *snapshot();
}

Environment install(Environment environment)
{
    auto fresh = std::make_shared<const Environment>(std::move(environment));
    std::shared_ptr<const Environment> previous;
    {
        State &s = state();
        std::lock_guard lock(s.mutex);
        previous = std::move(s.environment);
        s.environment = std::move(fresh);
    }
    // The sessions the access layer opens read SYSDATE from here, whichever
    // environment is installed at the time they read it.
    db::setSessionClock([] { return serverNow(); });
    return previous ? *previous : systemEnvironment();
}

double serverNow()
{
    const auto e = snapshot();
    return e->serverClock ? e->serverClock() : systemNow();
}

double localNow()
{
    const auto e = snapshot();
    return e->localClock ? e->localClock() : systemNow();
}

std::shared_ptr<TimerClock> timerClock()
{
    if (auto c = snapshot()->timerClock)
        return c;
    return systemTimerClock();
}

qint64 monotonicNow()
{
    return timerClock()->now();
}

void callAfter(int ms, QObject *context, std::function<void()> callback)
{
    // Nobody cancels it: it runs, or goes with its context.
    timerClock()->callAfter(ms, context, std::move(callback));
}

QString clientName()
{
    const auto e = snapshot();
    return e->clientName ? e->clientName() : systemClientName();
}

QString computerName()
{
    const auto e = snapshot();
    return e->computerName ? e->computerName() : systemComputerName();
}

QString moduleFolder()
{
    QString folder = snapshot()->moduleFolder;
    if (folder.isEmpty())
        folder = qEnvironmentVariable("ESTACAO_MODULE_DIR");
    if (folder.isEmpty())
        folder = QDir(QDir::tempPath()).filePath(QStringLiteral("QUILLORA"));
    folder = withoutSlash(folder);
    if (QDir().mkpath(folder))
        return folder;
    const QString fallback = QDir(QDir::tempPath()).filePath(QStringLiteral("ORVEK"));
    QDir().mkpath(fallback);
    return fallback;
}

QString deviceFolder()
{
    QString folder = snapshot()->deviceFolder;
    if (folder.isEmpty())
        folder = qEnvironmentVariable("ESTACAO_DEVICE_DIR");
    return folder.isEmpty() ? QStringLiteral("/dev") : withoutSlash(folder);
}

QString soundsFolder()
{
    return withoutSlash(snapshot()->soundsFolder);
}

void playErrorSound(const QString &file)
{
    const auto e = snapshot();
    if (!e->soundPlayer)
        return;
    try {
        e->soundPlayer(file);
    } catch (...) {
        // A sound that cannot be played never stops the operator's work.
    }
}

std::shared_ptr<PrinterTransport> printerTransport()
{
    if (auto t = snapshot()->printerTransport)
        return t;
    static const auto none = std::make_shared<NoPrinterTransport>();
    return none;
}

std::shared_ptr<ScaleTransportFactory> scaleTransports()
{
    if (auto f = snapshot()->scaleTransports)
        return f;
    static const auto none = std::make_shared<NoScaleTransports>();
    return none;
}

} // namespace env

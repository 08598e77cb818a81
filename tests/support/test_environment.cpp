#include "tests/support/test_environment.h"

#include "db/engine/value.h"

#include <QDir>

#include <gtest/gtest.h>

namespace testsupport {

double fixedNow()
{
    return engine::encodeDateTime(2024, 3, 15, 10, 30, 0);
}

// ---------------------------------------------------------------- PrinterRecorder

env::PrintResult PrinterRecorder::send(const env::PrintJob &job)
{
    std::lock_guard lock(m_mutex);
    if (!m_failDestination.isNull() && job.destination == m_failDestination)
        throw env::TransportError(m_failStage, QStringLiteral("recorded failure for %1").arg(job.destination), 5);
    m_jobs.push_back(job);
    env::PrintResult r;
    r.target = job.destination;
    r.bytes = job.data.size();
    if (job.route == env::PrintJob::Route::SpoolerRaw || job.route == env::PrintJob::Route::SpoolerText)
        r.jobId = int(m_jobs.size());
    return r;
}

QStringList PrinterRecorder::printers()
{
    std::lock_guard lock(m_mutex);
    return m_printers;
}

QString PrinterRecorder::defaultPrinter()
{
    std::lock_guard lock(m_mutex);
    return m_printers.isEmpty() ? QString() : m_printers.first();
}

std::vector<env::PrintJob> PrinterRecorder::jobs() const
{
    std::lock_guard lock(m_mutex);
    return m_jobs;
}

void PrinterRecorder::clear()
{
    std::lock_guard lock(m_mutex);
    m_jobs.clear();
}

void PrinterRecorder::failOn(const QString &destination, env::TransportError::Stage stage)
{
    std::lock_guard lock(m_mutex);
    m_failDestination = destination;
    m_failStage = stage;
}

void PrinterRecorder::setPrinters(const QStringList &printers)
{
    std::lock_guard lock(m_mutex);
    m_printers = printers;
}

// ---------------------------------------------------------------- TestEnvironment

TestEnvironment::TestEnvironment()
    : m_printer(std::make_shared<PrinterRecorder>())
    , m_sounds(std::make_shared<Sounds>())
{
    EXPECT_TRUE(m_dir.isValid());
    for (const char *folder : {"modulo", "dev", "sons"})
        QDir().mkpath(m_dir.filePath(QLatin1String(folder)));

    m_environment.serverClock = [] { return fixedNow(); };
    m_environment.localClock = [] { return fixedNow(); };
    m_environment.clientName = [] { return QString(); };
    m_environment.computerName = [] { return QStringLiteral("estacao-teste"); };
    m_environment.moduleFolder = m_dir.filePath(QStringLiteral("modulo"));
    m_environment.deviceFolder = m_dir.filePath(QStringLiteral("dev"));
    m_environment.soundsFolder = m_dir.filePath(QStringLiteral("sons"));
    m_environment.soundPlayer = [sounds = m_sounds](const QString &file) {
        std::lock_guard lock(sounds->mutex);
        sounds->played << file;
    };
    m_environment.printerTransport = m_printer;
    m_previous = env::install(m_environment);
}

TestEnvironment::~TestEnvironment()
{
    env::install(m_previous);
}

void TestEnvironment::apply()
{
    env::install(m_environment);
}

double TestEnvironment::serverNow() const
{
    return m_environment.serverClock();
}

void TestEnvironment::setServerNow(double days)
{
    setServerClock([days] { return days; });
}

void TestEnvironment::setServerClock(env::Clock clock)
{
    m_environment.serverClock = std::move(clock);
    apply();
}

void TestEnvironment::setLocalNow(double days)
{
    setLocalClock([days] { return days; });
}

void TestEnvironment::setLocalClock(env::Clock clock)
{
    m_environment.localClock = std::move(clock);
    apply();
}

void TestEnvironment::setClientName(const QString &name)
{
    m_environment.clientName = [name] { return name; };
    apply();
}

void TestEnvironment::setComputerName(const QString &name)
{
    m_environment.computerName = [name] { return name; };
    apply();
}

void TestEnvironment::setModuleFolder(const QString &folder)
{
    m_environment.moduleFolder = folder;
    apply();
}

void TestEnvironment::setDeviceFolder(const QString &folder)
{
    m_environment.deviceFolder = folder;
    apply();
}

void TestEnvironment::setSoundsFolder(const QString &folder)
{
    m_environment.soundsFolder = folder;
    apply();
}

void TestEnvironment::setScaleTransports(std::shared_ptr<env::ScaleTransportFactory> factory)
{
    m_environment.scaleTransports = std::move(factory);
    apply();
}

void TestEnvironment::setPrinterTransport(std::shared_ptr<env::PrinterTransport> transport)
{
    m_environment.printerTransport = std::move(transport);
    apply();
}

QString TestEnvironment::moduleFolder() const
{
    return env::moduleFolder();
}

QString TestEnvironment::deviceFolder() const
{
    return env::deviceFolder();
}

QString TestEnvironment::soundsFolder() const
{
    return env::soundsFolder();
}

QStringList TestEnvironment::soundsPlayed() const
{
    std::lock_guard lock(m_sounds->mutex);
    return m_sounds->played;
}

} // namespace testsupport

#include "tests/support/test_environment.h"

#include "db/engine/value.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace testsupport {

double fixedNow()
{
    return engine::encodeDateTime(2024, 3, 15, 10, 30, 0);
}

// ---------------------------------------------------------------- ManualClock

struct ManualClock::Call {
    QPointer<QObject> context;
    std::function<void()> callback;
    std::atomic<bool> cancelled{false};
};

class ManualClock::Handle : public env::ScheduledCall {
public:
    explicit Handle(std::shared_ptr<Call> call) : m_call(std::move(call)) {}
    void cancel() override { m_call->cancelled = true; }

private:
    std::shared_ptr<Call> m_call;
};

std::unique_ptr<env::ScheduledCall> ManualClock::callAfter(int ms, QObject *context, std::function<void()> callback)
{
    auto call = std::make_shared<Call>();
    call->context = context;
    call->callback = std::move(callback);
    std::lock_guard lock(m_mutex);
    m_calls.emplace(std::make_pair(m_now.load() + std::max(0, ms), ++m_sequence), call);
    return std::make_unique<Handle>(call);
}

std::shared_ptr<ManualClock::Call> ManualClock::takeDue(qint64 until)
{
    std::lock_guard lock(m_mutex);
    while (!m_calls.empty()) {
        const auto first = m_calls.begin();
        if (first->first.first > until)
            return nullptr;
        std::shared_ptr<Call> call = first->second;
        const qint64 moment = first->first.first;
        m_calls.erase(first);
        if (call->cancelled)
            continue;
        m_now = std::max(m_now.load(), moment);
        return call;
    }
    return nullptr;
}

void ManualClock::advance(qint64 ms)
{
    const qint64 until = m_now.load() + std::max<qint64>(0, ms);
    // A repeating timer of 0 ms would keep the clock at one moment forever.
    qint64 moment = -1;
    int atTheMoment = 0;
    while (std::shared_ptr<Call> call = takeDue(until)) {
        atTheMoment = now() == moment ? atTheMoment + 1 : 0;
        moment = now();
        if (atTheMoment > 100000)
            throw std::logic_error("ManualClock: calls keep falling due at the same moment");
        QObject *context = call->context.data();
        if (!context)
            continue;
        if (context->thread() == QThread::currentThread())
            call->callback();
        else
            QMetaObject::invokeMethod(context, call->callback, Qt::QueuedConnection);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    m_now = std::max(m_now.load(), until);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

int ManualClock::pending() const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const auto &[when, call] : m_calls)
        n += call->cancelled ? 0 : 1;
    return n;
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
    : m_clock(std::make_shared<ManualClock>())
    , m_printer(std::make_shared<PrinterRecorder>())
    , m_sounds(std::make_shared<Sounds>())
{
    EXPECT_TRUE(m_dir.isValid());
    for (const char *folder : {"modulo", "dev", "sons"})
        QDir().mkpath(m_dir.filePath(QLatin1String(folder)));

    m_environment.serverClock = fixedClock(fixedNow());
    m_environment.localClock = fixedClock(fixedNow());
    m_environment.timerClock = m_clock;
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

env::Clock TestEnvironment::fixedClock(double days) const
{
    constexpr double kMsPerDay = 86400000.0;
    return
        [clock = m_clock, days, origin = m_clock->now()] { return days + double(clock->now() - origin) / kMsPerDay; };
}

void TestEnvironment::setServerNow(double days)
{
    setServerClock(fixedClock(days));
}

void TestEnvironment::setServerClock(env::Clock clock)
{
    m_environment.serverClock = std::move(clock);
    apply();
}

void TestEnvironment::setLocalNow(double days)
{
    setLocalClock(fixedClock(days));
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

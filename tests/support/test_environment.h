#pragma once

// The environment of a test (env/environment.h), installed while the object
// lives and replaced by the previous one when it goes:
//
//   testsupport::TestEnvironment ambiente;          // fixed clocks, folders of its own
//   ambiente.setLocalNow(ambiente.serverNow() + 1);
//   ambiente.setClientName("TERMINAL07");
//   ... run the code under test ...
//   ambiente.advance(3000);                         // the scale's silence rule runs out
//   EXPECT_EQ(ambiente.soundsPlayed(), QStringList{""});
//   EXPECT_EQ(ambiente.printer().jobs().at(0).data, "^XA...^XZ");
//
// Its defaults: both clocks stand at fixedNow(); time passes only when the
// test calls advance() (a ManualClock is the clock of every timer, and the
// fixed date-times move along with it: a test waits for real I/O, never for a
// timer); "ClientName" is not set and the computer is "estacao-teste"; the
// module, device and sounds folders are
// subfolders of a temporary folder of its own (created, empty); the error
// sound is recorded, not played; printer jobs are recorded by a
// PrinterRecorder; there are no scale transports until the test gives some
// (setScaleTransports).

#include "env/environment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace testsupport {

// 15/03/2024 10:30:00, the tests' fixed clock.
double fixedNow();

// A clock of time that passes (env/timer_clock.h) that moves only when told.
// It starts at 0 ms. Calls are armed from any thread; they run on the thread
// that advances the clock (queued to their context's thread when that is
// another one).
class ManualClock : public env::TimerClock {
public:
    qint64 now() const override { return m_now.load(); }
    std::unique_ptr<env::ScheduledCall> callAfter(int ms, QObject *context, std::function<void()> callback) override;

    // Moves the clock `ms` forward. Every call due by then runs at its moment
    // (the clock reads that moment while it runs), in the order of the
    // moments, and the events it queued (queued signals, I/O already waiting)
    // run right after it. Calls armed meanwhile that fall due by then run too.
    // Throws std::logic_error when calls keep falling due at one moment (a
    // repeating timer of 0 ms).
    void advance(qint64 ms);

    // Calls armed and not yet run nor cancelled.
    int pending() const;

private:
    struct Call;
    class Handle;
    std::shared_ptr<Call> takeDue(qint64 until);

    mutable std::mutex m_mutex;
    std::atomic<qint64> m_now{0};
    quint64 m_sequence = 0;
    std::map<std::pair<qint64, quint64>, std::shared_ptr<Call>> m_calls; // by moment, then arming order
};

// Records the jobs sent to the printer instead of printing them. A job for a
// destination marked with failOn() fails with TransportError of that stage.
class PrinterRecorder : public env::PrinterTransport {
public:
    env::PrintResult send(const env::PrintJob &job) override;
    QStringList printers() override;
    QString defaultPrinter() override;

    std::vector<env::PrintJob> jobs() const;
    void clear();
    void failOn(const QString &destination, env::TransportError::Stage stage);
    // The spooler's printers the recorder offers (first = the default printer).
    void setPrinters(const QStringList &printers);

private:
    mutable std::mutex m_mutex;
    std::vector<env::PrintJob> m_jobs;
    QStringList m_printers;
    QString m_failDestination;
    env::TransportError::Stage m_failStage = env::TransportError::Stage::Open;
};

class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    double serverNow() const;
    // A fixed date-time, moved along by advance().
    void setServerNow(double days);
    // A clock of the test's own: advance() does not touch it.
    void setServerClock(env::Clock clock);
    void setLocalNow(double days);
    void setLocalClock(env::Clock clock);

    // Time passes for the timers (ManualClock::advance), and for the fixed
    // date-times with them.
    void advance(qint64 ms) { m_clock->advance(ms); }
    ManualClock &clock() { return *m_clock; }

    void setClientName(const QString &name); // a null text: "ClientName" not set
    void setComputerName(const QString &name);
    void setModuleFolder(const QString &folder);
    void setDeviceFolder(const QString &folder);
    void setSoundsFolder(const QString &folder);
    void setScaleTransports(std::shared_ptr<env::ScaleTransportFactory> factory);
    void setPrinterTransport(std::shared_ptr<env::PrinterTransport> transport);

    // The folders in use (without a trailing slash).
    QString moduleFolder() const;
    QString deviceFolder() const;
    QString soundsFolder() const;

    // What the error sound played, in order ("" = the system beep).
    QStringList soundsPlayed() const;
    PrinterRecorder &printer() { return *m_printer; }

private:
    void apply();
    // A date-time that stands at `days` now and moves with the manual clock.
    env::Clock fixedClock(double days) const;

    QTemporaryDir m_dir;
    std::shared_ptr<ManualClock> m_clock;
    env::Environment m_environment;
    env::Environment m_previous;
    std::shared_ptr<PrinterRecorder> m_printer;
    struct Sounds {
        std::mutex mutex;
        QStringList played;
    };
    std::shared_ptr<Sounds> m_sounds;
};

} // namespace testsupport

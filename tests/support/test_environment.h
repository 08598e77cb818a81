#pragma once

// The environment of a test (env/environment.h), installed while the object
// lives and replaced by the previous one when it goes:
//
//   testsupport::TestEnvironment ambiente;          // fixed clocks, folders of its own
//   ambiente.setLocalNow(ambiente.serverNow() + 1);
//   ambiente.setClientName("TERMINAL07");
//   ... run the code under test ...
//   EXPECT_EQ(ambiente.soundsPlayed(), QStringList{""});
//   EXPECT_EQ(ambiente.printer().jobs().at(0).data, "^XA...^XZ");
//
// Its defaults: both clocks stand at fixedNow(); "ClientName" is not set and
// the computer is "estacao-teste"; the module, device and sounds folders are
// subfolders of a temporary folder of its own (created, empty); the error
// sound is recorded, not played; printer jobs are recorded by a
// PrinterRecorder; there are no scale transports until the test gives some
// (setScaleTransports).

#include "env/environment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <vector>

namespace testsupport {

// 15/03/2024 10:30:00, the tests' fixed clock.
double fixedNow();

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
    void setServerNow(double days);
    void setServerClock(env::Clock clock);
    void setLocalNow(double days);
    void setLocalClock(env::Clock clock);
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

    QTemporaryDir m_dir;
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

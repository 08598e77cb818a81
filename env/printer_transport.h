#pragma once

// How a finished print job (its bytes, rendered and encoded) reaches the
// printer: written to a device or file port, sent to a raw TCP printer, or
// queued on the spooler as raw data or as plain text.
//
// Choosing the route from the station's printer port ("GENERIC", "TSPRN",
// "LPT1", "host:port", ...) and the operator's messages belong to the printing
// code in labels/; the transport only delivers and says what went wrong. The
// environment (env/environment.h) holds the one in use; tests install a
// recorder (testsupport::PrinterRecorder).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>

namespace env {

struct PrintJob {
    enum class Route {
        Device,      // a port or device name (LPT1, COM1, /dev/usb/lp0, a file path), written as a file;
                     // the name is mapped with devicePath() (folders.h)
        Tcp,         // a raw TCP printer, "host:port"
        SpoolerRaw,  // the spooler, the bytes as they are (ZPL)
        SpoolerText, // the spooler, as plain text lines
    };
    Route route = Route::Device;
    // Device: the port name as the station holds it; Tcp: "host:port";
    // Spooler*: the printer's name (empty: the default printer).
    QString destination;
    // Exactly the bytes that leave (encoding and line ends already applied).
    QByteArray data;
    // The spooler's name for the job.
    QString title;
};

struct PrintResult {
    QString target;   // what was written to: the device path, "host:port" or the printer's name
    qint64 bytes = 0; // bytes delivered
    int jobId = 0;    // the spooler's job number (0 for the other routes)
};

// A job that did not reach its printer. The message says where and why, for a
// log or a technician; the operator's text is the printing code's to choose,
// by the stage that failed.
class TransportError : public std::runtime_error {
public:
    enum class Stage {
        Open,  // the port, the connection or the printer could not be opened or found
        Write, // the bytes could not be written or queued
        Close, // closing (or finishing the spooler's job) failed
    };
    TransportError(Stage stage, const QString &message, int systemCode = 0)
        : std::runtime_error(message.toStdString())
        , m_stage(stage)
        , m_systemCode(systemCode)
    {}
    Stage stage() const { return m_stage; }
    // The system's error number (errno, the spooler's status), 0 when none.
    int systemCode() const { return m_systemCode; }
    QString message() const { return QString::fromStdString(what()); }

private:
    Stage m_stage;
    int m_systemCode;
};

class PrinterTransport {
public:
    virtual ~PrinterTransport() = default;

    // Delivers one job; throws TransportError when it does not reach the printer.
    // May be called from the label worker's thread.
    virtual PrintResult send(const PrintJob &job) = 0;

    // The spooler's printers, in its own order, and its default printer
    // (empty when it has none).
    virtual QStringList printers() = 0;
    virtual QString defaultPrinter() = 0;
};

} // namespace env

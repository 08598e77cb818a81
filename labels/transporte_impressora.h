#pragma once

// The plant's printer transport: the real env::PrinterTransport
// (env/printer_transport.h), which delivers a finished job to a device or a
// file, a network label printer over raw TCP, or the CUPS spooler.
//
//   route        destination              what happens
//   -----------  -----------------------  ---------------------------------------
//   Device       a port name (LPT1, COM2, opened as the file env::devicePath()
//                PRN, /dev/usb/lp0, a     gives (see env/folders.h for the
//                file path)               mapping), without blocking, rewritten
//   Tcp          host:port, [v6]:port     raw TCP job (a Zebra on port 9100)
//   SpoolerRaw   a CUPS destination       a RAW job ("application/vnd.cups-raw")
//   SpoolerText  (empty: the default)     a plain-text job, laid out by CUPS
//
// A TCP job connects within the connect timeout, writes the whole job, closes
// its sending side and waits for the printer to close the connection (the
// printer has then read everything) within the write timeout. A printer that
// refuses the connection, stops reading, resets it or never answers is a
// failure; nothing waits beyond the timeouts. A device is opened without
// blocking (a device nobody reads, such as a FIFO without a reader, fails at
// once) and written within the write timeout.
//
// Failures are env::TransportError with their stage:
//   Open   the device, the connection or the spooler's printer could not be
//          opened or found; for the spooler also a queue that takes no job
//   Write  the bytes could not be written, or the spooler did not take them
//   Close  closing failed; for TCP, the printer did not confirm that it read
//          the job; for the spooler, the finished job was not accepted
// The message names the printer and says why (translated: a technician or an
// operator may read it); systemCode is errno or the spooler's IPP status.
//
// Which route a station port takes ("GENERIC", "TSPRN", "LPT1", "host:port")
// is decided by the printing routines (labels/impressao.h), not here.
//
// Threading: it keeps no state between jobs; the label worker and the
// user-interface thread may use it at once.

#include "env/printer_transport.h"

#include <QString>
#include <QStringList>

namespace labels {

struct PrazosImpressora {
    int conexaoMs = 5000;  // connecting to a TCP printer
    int escritaMs = 15000; // writing a job and, for TCP, the printer's closing of the connection
};

class TransporteImpressora : public env::PrinterTransport {
public:
    explicit TransporteImpressora(PrazosImpressora prazos = {}) : m_prazos(prazos) {}

    env::PrintResult send(const env::PrintJob &job) override;
    // The CUPS destinations in CUPS's order (instances of a printer left out)
    // and the default one (lpoptions, LPDEST, PRINTER, the server's default).
    QStringList printers() override;
    QString defaultPrinter() override;

private:
    env::PrintResult enviaSpool(const env::PrintJob &job);

    PrazosImpressora m_prazos;
};

// A port text that names a network printer: host and TCP port.
struct EnderecoTcp {
    QString host;
    quint16 porta = 0;
};
// True (and the address filled) for "host:port" or "[v6addr]:port".
bool enderecoTcp(const QString &porta, EnderecoTcp *endereco = nullptr);

} // namespace labels

#pragma once

// How a print job reaches a printer: a port (a device or a file, or a
// network label printer over raw TCP) or the spooler (CUPS).
//
// Port names come from the plant's settings, written for Windows
// workstations, and are mapped once, here:
//
//   port text                  where the job goes
//   -------------------------  -----------------------------------------------
//   host:port, [v6addr]:port   raw TCP job (a network label printer, port 9100)
//   LPTn, PRN                  /dev/lp(n-1) (PRN is LPT1), unless PORT.INI maps it
//   COMn, \\.\COMn             /dev/ttyS(n-1), unless PORT.INI maps it
//   anything else              a file or device of that path (relative paths
//                              from the program's working folder)
//
// A TCP job connects within the connect timeout, writes the whole job,
// closes its sending side and waits for the printer to close the connection
// (the printer has then read everything) within the write timeout. A printer
// that refuses the connection, stops reading, resets it or never answers is
// a failure; nothing waits beyond the timeouts. A device is opened without
// blocking (a device nobody reads, such as a FIFO without reader, fails at
// once) and written within the write timeout.
//
// Spooler jobs go to a CUPS destination: the default destination (lpoptions,
// LPDEST, PRINTER, the server's default), one of a given name, or the first
// installed destination whose upper-cased name contains a filter (in CUPS's
// list order), else the default. A job the spooler does not accept is a
// failure.
//
// Threading: the real transport keeps no state between jobs; it may be used
// from the worker thread and the user-interface thread at once.

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

namespace labels {

// A printer that could not take a job. `etapa` says where it failed, so the
// printing routines can show their own texts; `detalhe` says why, for the
// operator (translated); `codigo` is the system's or the spooler's error code.
class FalhaImpressora : public std::runtime_error {
public:
    enum class Etapa {
        Abrir,        // the port, the connection or the spooler destination
        Escrever,     // sending the data
        Fechar,       // closing; for TCP, the printer's confirmation that it read everything
        Fila,         // the spooler did not create the job
        Transferir,   // the spooler did not take the job's data
        Escalonar,    // the spooler did not accept the finished job
    };
    FalhaImpressora(Etapa etapa, const QString &detalhe, int codigo = 0)
        : std::runtime_error(detalhe.toStdString()), etapa(etapa), detalhe(detalhe), codigo(codigo) {}
    Etapa etapa;
    QString detalhe;
    int codigo;
};

struct DestinoSpool {
    enum class Escolha {
        Padrao,       // the default destination
        Nome,         // the destination of that name
        NomeContem,   // the first destination whose name contains `texto` (upper-cased), else the default
    };
    Escolha escolha = Escolha::Padrao;
    QString texto;
};

enum class FormatoSpool {
    Raw,     // bytes for the printer as they stand (ZPL)
    Texto,   // plain text lines, laid out by the spooler
};

class TransporteImpressora {
public:
    virtual ~TransporteImpressora() = default;

    // Writes one job to a port (see the table above). Throws FalhaImpressora.
    virtual void enviaPorta(const QString &porta, const QByteArray &dados) = 0;

    // One spooler job with the given document title. Throws FalhaImpressora.
    virtual void enviaSpool(const DestinoSpool &destino, const QByteArray &dados, FormatoSpool formato,
                            const QString &titulo) = 0;
};

struct PrazosImpressora {
    int conexaoMs = 5000;    // connecting to a TCP printer
    int escritaMs = 15000;   // writing a job and, for TCP, the printer's closing of the connection
};

// The transport of the plant: devices, files, raw TCP and CUPS.
class TransporteImpressoraReal : public TransporteImpressora {
public:
    explicit TransporteImpressoraReal(PrazosImpressora prazos = {}) : m_prazos(prazos) {}
    void enviaPorta(const QString &porta, const QByteArray &dados) override;
    void enviaSpool(const DestinoSpool &destino, const QByteArray &dados, FormatoSpool formato,
                    const QString &titulo) override;

private:
    PrazosImpressora m_prazos;
};

// A port text that names a network printer: host and TCP port.
struct EnderecoTcp {
    QString host;
    quint16 porta = 0;
};
// True (and the address filled) for "host:port" or "[v6addr]:port".
bool enderecoTcp(const QString &porta, EnderecoTcp *endereco = nullptr);

// The file or device path a (non-TCP) port text is written to.
QString caminhoPortaImpressora(const QString &porta);

// The transport the module's printing uses (the real one unless replaced).
TransporteImpressora &transporteImpressora();
// Replaces it (tests, tools); nullptr restores the real one.
void defineTransporteImpressora(std::unique_ptr<TransporteImpressora> transporte);

} // namespace labels

#pragma once

// The workstation's peripheral settings and the routines that open, probe and
// close its scale (serial port or TCP socket) and its serial barcode reader
// with them.
//
// They never talk to the operator: a device that cannot be used throws
// env::DeviceError with the station's warning (a message box titled
// ".:: Advertência ::.", warning icon, OK button), and the form that called
// them shows it (dialogs::showDeviceError) and carries on. They never wait in
// a nested event loop either: the TCP scale connects and is checked on the
// environment's clock (env::callAfter) and the socket's own signals. So the
// command-line tools and a worker thread use them as the station does, and a
// test moves the clock instead of waiting.
//
// All of it runs on the thread that owns the devices (in the station the
// user-interface thread), like the serial and socket events that follow it.

#include "devices/filtro_pacotes.h"
#include "devices/parametrizacao.h"
#include "devices/porta_serial.h"

#include "env/errors.h"

#include <QString>

#include <functional>

class QObject;
class QTcpSocket;

namespace devices {

// Loads the settings of a workstation for one company: the scale item
// `itemBalanca`, or with 0 the workstation's default item. No settings row: the
// defaults, with Parametrizado false. Database errors propagate (db::Error).
TParametrizacaoPeriferico BuscaParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao, int itemBalanca);

// The pause between dropping a TCP scale's old connection and starting the
// new one (so the scale sees the old one go first), and how long the new one
// has to come up before VerificaConexaoBalanca gives up on it.
inline constexpr int kPausaAbertura = 250;
inline constexpr int kEsperaConexao = 600;

// Opens the scale device with the settings: a PortaSerial (true when it was
// opened; false when the settings name no port or the port would not open) or
// a QTcpSocket (its connection starts kPausaAbertura ms later; always false,
// check it with VerificaConexaoBalanca). Throws env::DeviceError when the serial port
// does not exist or is busy, when the TCP scale has no address, and for any
// other kind of object.
bool AbreBalanca(QObject *dispositivo, const TParametrizacaoPeriferico &p);

// Opens barcode reader 1's serial port and binds its packet filter (start and
// stop strings of the settings). True when opened; false when it would not
// open. Throws env::DeviceError when the port does not exist or is busy.
bool AbreLeitorSerial(PortaSerial *porta, FiltroPacotes *filtro, const TParametrizacaoPeriferico &p);

// Closes a serial port (storing its settings in the module's "PORT.INI" first)
// or a socket. Errors are swallowed.
void FechaDispositivo(QObject *dispositivo);

// Stores / loads a port's basic settings in `arquivo` in `pasta`; a blank
// folder means the module folder (PastaTemporariaModulo). Grava is false when
// the file could not be written.
bool GravaConfiguracaoPorta(PortaSerial &porta, const QString &pasta, const QString &arquivo);
void CarregaConfiguracaoPorta(PortaSerial &porta, const QString &pasta, const QString &arquivo);

// True when the serial device of that port name can be opened now (it exists
// and nobody else holds it).
bool PortaSerialExiste(const QString &nomePorta);

// Checks the TCP scale's connection without blocking. Exactly one of the two
// runs, on the socket's thread: `conectada` as soon as the socket is
// connected, or `falhou` with the warning when it is still not connected
// kEsperaConexao ms after its connection started. Neither runs when the socket is
// destroyed first.
void VerificaConexaoBalanca(QTcpSocket *socket, std::function<void()> conectada,
                            std::function<void(const env::DeviceError &aviso)> falhou);

// With detectar_porta_serial 1: finds the port on which the scale is talking
// (the port set on the component, then COM1 to COM20, then the USB adapters
// ttyUSB* and ttyACM* present) and, when the scale was
// found on another port than the settings name, records it for the scale item.
// The probe reads each port for about 125 ms. When no port answers, the
// component is put back as it was and env::DeviceError is thrown.
void DetectaPortaSerialBalanca(const TParametrizacaoPeriferico &p, PortaSerial *porta);

// The title of the device warnings.
QString TituloAdvertencia();
// A device warning with that title and the warning icon.
env::DeviceError Advertencia(const QString &texto);

} // namespace devices

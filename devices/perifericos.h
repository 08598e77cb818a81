#pragma once

// The workstation's peripheral settings and the routines that open, probe and
// close its scale (serial port or TCP socket) and its serial barcode reader
// with them. Warnings go through the module's modal service (dialogs/modal.h)
// as message boxes titled ".:: Advertência ::.".
//
// All of it runs on the user-interface thread, like the serial and socket
// events that follow it.

#include "devices/filtro_pacotes.h"
#include "devices/parametrizacao.h"
#include "devices/porta_serial.h"

#include <QString>

class QObject;
class QTcpSocket;

namespace devices {

// Loads the settings of a workstation for one company: the scale item
// `itemBalanca`, or with 0 the workstation's default item. No settings row: the
// defaults, with Parametrizado false. Database errors propagate (engine::Error).
TParametrizacaoPeriferico BuscaParametrizacaoPeriferico(int codigoEmpresa, const QString &nomeEstacao,
                                                        int itemBalanca);

// Opens the scale device with the settings: a PortaSerial (true when it was
// opened) or a QTcpSocket (connection started; always false, check it with
// VerificaConexaoBalanca). Any other object: a warning, false.
bool AbreBalanca(QObject *dispositivo, const TParametrizacaoPeriferico &p);

// Opens barcode reader 1's serial port and binds its packet filter (start and
// stop strings of the settings). True when opened.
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

// Waits for the TCP scale's connection (about 600 ms, events keep running);
// warns and returns false when it is not up.
bool VerificaConexaoBalanca(QTcpSocket *socket);

// With detectar_porta_serial 1: finds the port on which the scale is talking
// (the port set on the component, then COM1 to COM20, then the USB adapters
// ttyUSB* and ttyACM* present) and, when the scale was
// found on another port than the settings name, records it for the scale item.
void DetectaPortaSerialBalanca(const TParametrizacaoPeriferico &p, PortaSerial *porta);

// The title of the device warnings.
QString TituloAdvertencia();

} // namespace devices

#pragma once

// Where the station's device names point on Linux, and the module's folder for
// local files. Every serial port and printer device of the station is opened
// through CaminhoDispositivo, so the mapping lives here and nowhere else.
//
// Port names come from the plant's settings, written for Windows workstations:
//
//   name in the settings            device opened
//   ------------------------------  ------------------------------------------
//   COMn (n >= 1), "\\.\COMn"       <devices>/ttyS(n-1), unless PORT.INI maps it
//   LPTn (n >= 1)                   <devices>/lp(n-1),   unless PORT.INI maps it
//   /an/absolute/path               the path itself (/dev/ttyUSB0, /dev/pts/3)
//   any other name (ttyUSB0)        <devices>/<name>
//
// Scales on USB serial adapters are the common case: "ttyUSB0" or "ttyACM0"
// (any case, as the loader upper-cases it) or the full path reach the adapter,
// and detection (DetectaPortaSerialBalanca) probes the adapters present
// (PortasUsb) after COM1 to COM20 and records the one it found by that name.
//
// <devices> is /dev, or the folder given by ESTACAO_DEVICE_DIR or
// definePastaDispositivos (tests put pseudo-terminals there). A plant whose
// scale hangs on a USB adapter while its settings say COM3 maps it in the
// module's PORT.INI:
//
//   [DISPOSITIVOS]
//   COM3=/dev/ttyUSB0
//
// The settings loader upper-cases port names, so a path stored in the database
// arrives as "/DEV/TTYUSB0": a path that does not exist as written is matched
// without regard to case, one folder level at a time.

#include <QString>
#include <QStringList>

namespace devices {

// The device path for a port name of the settings (empty for an empty name).
QString CaminhoDispositivo(const QString &nomePorta);

// The USB serial adapters present in the device folder: ttyUSB* then ttyACM*,
// each in number order (ttyUSB2 before ttyUSB10). Names only ("ttyUSB0").
QStringList PortasUsb();

// The folder of the serial and printer devices ("/dev" unless set).
QString PastaDispositivos();
// Sets the device folder; an empty text restores the default.
void definePastaDispositivos(const QString &pasta);

// The module's folder for local files ("PORT.INI"), ending with "/": the
// temporary folder followed by "QUILLORA/", created when missing. When it cannot
// be created, "ORVEK/" under the temporary folder. ESTACAO_MODULE_DIR or
// definePastaTemporariaModulo set another folder (tests, a plant's own layout).
QString PastaTemporariaModulo();
void definePastaTemporariaModulo(const QString &pasta);

// The name of the port file in the module folder.
inline constexpr const char *kArquivoPortas = "PORT.INI";

} // namespace devices

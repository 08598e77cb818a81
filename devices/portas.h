#pragma once

// The peripherals' names for the device mapping and the module folder. Both
// live in the environment (env/folders.h: the mapping of COMn, LPTn and paths;
// env/environment.h: the folders), so that the printer output and the scale
// use one mapping and one PORT.INI.
//
// Scales on USB serial adapters are the common case: "ttyUSB0" or "ttyACM0"
// (any case, as the loader upper-cases it) or the full path reach the adapter,
// and detection (DetectaPortaSerialBalanca) probes the adapters present
// (PortasUsb) after COM1 to COM20 and records the one it found by that name.

#include "env/environment.h"
#include "env/folders.h"

#include <QString>
#include <QStringList>

namespace devices {

// The device path for a port name of the settings (empty for an empty name).
inline QString CaminhoDispositivo(const QString &nomePorta)
{
    return env::devicePath(nomePorta);
}

// The USB serial adapters present in the device folder: ttyUSB* then ttyACM*,
// each in number order (ttyUSB2 before ttyUSB10). Names only ("ttyUSB0").
QStringList PortasUsb();

// The module's folder for local files ("PORT.INI"), ending with "/", created
// when missing.
inline QString PastaTemporariaModulo()
{
    return env::moduleFolder() + QLatin1Char('/');
}

// The name of the port file in the module folder.
inline constexpr const char *kArquivoPortas = env::kPortIni;

} // namespace devices

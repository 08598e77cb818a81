#pragma once

// The peripherals' names for the device mapping and the module folder. Both
// live in the environment (env/folders.h: the mapping of COMn, LPTn and paths;
// env/environment.h: the folders), so that the printer output and the scale
// use one mapping and one PORT.INI.

#include "env/environment.h"
#include "env/folders.h"

#include <QString>

namespace devices {

// The device path for a port name of the settings (empty for an empty name).
inline QString CaminhoDispositivo(const QString &nomePorta)
{
    return env::devicePath(nomePorta);
}

// The module's folder for local files ("PORT.INI"), ending with "/", created
// when missing.
inline QString PastaTemporariaModulo()
{
    return env::moduleFolder() + QLatin1Char('/');
}

// The name of the port file in the module folder.
inline constexpr const char *kArquivoPortas = env::kPortIni;

} // namespace devices

#pragma once

// "PORT.INI": the workstation's local settings file in the module's folder.
// It holds the printer port chosen in the printer-port dialog (group [PORTA],
// key PORTA) beside the serial port settings the peripherals store there, so
// every writer changes only its own keys through QSettings and never deletes
// the file.
//
// A file of the older form, whose first line is "[PORTA] " followed by the
// port, is still read: the port is that line from its 8th character on, trimmed.

#include <QString>

namespace session {

// Path of PORT.INI in a folder (empty = the module folder, env::moduleFolder(),
// where the peripherals keep their serial settings too).
QString ArquivoPortIni(const QString &pasta = QString());

// The printer port stored in PORT.INI; empty when there is no file or no port.
QString LePortaImpressao(const QString &pasta = QString());
// Stores the printer port, keeping every other setting of the file.
// Throws env::ModuleError when the file cannot be written.
void GravaPortaImpressao(const QString &porta, const QString &pasta = QString());

} // namespace session

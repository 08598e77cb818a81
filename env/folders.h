#pragma once

// The module's folders and where the station's device names point on Linux.
// Every serial port and printer device of the station is opened through
// devicePath(), so the mapping lives here and nowhere else.
//
// Port names come from the plant's settings, written for Windows workstations:
//
//   name in the settings            device opened
//   ------------------------------  ------------------------------------------
//   COMn (n >= 1), "\\.\COMn"       <devices>/ttyS(n-1), unless PORT.INI maps it
//   LPTn (n >= 1)                   <devices>/lp(n-1),   unless PORT.INI maps it
//   PRN                             the same device as LPT1 (the printer's old name)
//   /an/absolute/path               the path itself (/dev/ttyUSB0, /dev/pts/3)
//   any other name (ttyUSB0)        <devices>/<name>
//
// <devices> is deviceFolder() (/dev unless the environment says otherwise). A
// plant whose scale hangs on a USB adapter while its settings say COM3 maps it
// in the module folder's PORT.INI:
//
//   [DISPOSITIVOS]
//   COM3=/dev/ttyUSB0
//
// The settings loader upper-cases port names, so a path stored in the database
// arrives as "/DEV/TTYUSB0": a path that does not exist as written is matched
// without regard to case, one folder level at a time.

#include <QString>

namespace env {

// The name of the workstation's local settings file in the module folder.
inline constexpr const char *kPortIni = "PORT.INI";

// The device path for a port name of the settings (empty for an empty name).
QString devicePath(const QString &portName);

} // namespace env

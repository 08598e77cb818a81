#pragma once

// Ctrl-C and SIGTERM end a tool's event loop (exit code 0), so its servers and
// ports close cleanly. The handler only writes to a socket pair; the event
// loop reads it and quits.

class QCoreApplication;

namespace tools {

void EncerraComSinais(QCoreApplication &app);

} // namespace tools

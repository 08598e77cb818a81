#pragma once

// The environment of the module in production: the machine's clocks, names
// and folders (env::systemEnvironment), the error sound played for real, the
// scale connections of devices/ and the printers of labels/ (devices, files,
// raw TCP, CUPS). The library installs it on the first call
// of any of its exports; the tests, which call the module's functions
// directly, install their own instead.

#include "env/environment.h"

namespace host {

env::Environment AmbienteDeProducao();

// Installs AmbienteDeProducao() once per process; later calls do nothing.
void InstalaAmbienteDeProducao();

} // namespace host

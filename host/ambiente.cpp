/*
 * Builds the production environment from the system one, putting in the real error sound, the
 * scale connections and the printer transport, and installs it once per process.
 */
#include "host/ambiente.h"

#include "devices/transportes.h"
#include "dialogs/som_erro.h"
#include "labels/transporte_impressora.h"

#include <memory>
#include <mutex>

namespace host {

env::Environment AmbienteDeProducao()
{
    env::Environment e = env::systemEnvironment();
    e.soundPlayer = &dialogs::ReproduzSom;
    e.scaleTransports = std::make_shared<devices::TransportesBalanca>();
    e.printerTransport = std::make_shared<labels::TransporteImpressora>();
    return e;
}

void InstalaAmbienteDeProducao()
{
    // Concurrent first calls from several exports install it only once.
    static std::once_flag uma;
    std::call_once(uma, [] { env::install(AmbienteDeProducao()); });
}

} // namespace host

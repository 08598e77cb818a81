// The library's three exports. Each one is a thin door into the module object
// (host/modulo.h); a failure leaves as the C++ exception it is (see
// etiquetas.h). The first call that starts the module installs its production
// environment.

#include "host/etiquetas.h"

#include "host/ambiente.h"
#include "host/modulo.h"

#include "dialogs/modal.h"

#include <memory>

#define ETIQUETAS_EXPORT __attribute__((visibility("default")))

namespace {

// The library's one module object. The exports carry no context of their
// own, so the library keeps it here from the first call to LibExit; nothing
// below this file reaches it.
std::unique_ptr<host::Modulo> g_modulo;

host::Modulo &modulo()
{
    host::InstalaAmbienteDeProducao();
    if (!g_modulo) {
        // The modal service the program put in place before it loaded the
        // library (a test's host program), read once here; else the production one.
        g_modulo = std::make_unique<host::Modulo>(dialogs::ModalService::installed());
    }
    return *g_modulo;
}

} // namespace

extern "C" ETIQUETAS_EXPORT void DBSync(void *, void *handle, void *)
{
    modulo().DBSync(static_cast<engine::Session *>(handle));
}

extern "C" ETIQUETAS_EXPORT void Ex_F_ImpressaoEtiquetasLogin(void *, bool modal)
{
    modulo().Ex_F_ImpressaoEtiquetasLogin(modal);
}

extern "C" ETIQUETAS_EXPORT void LibExit(void)
{
    g_modulo.reset();
}

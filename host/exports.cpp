// The library's three exports. Each one is a thin door into host/modulo.cpp;
// a failure leaves as the C++ exception it is (see etiquetas.h). The first
// call that starts the module installs its production environment.

#include "host/etiquetas.h"

#include "host/ambiente.h"
#include "host/modulo.h"

#define ETIQUETAS_EXPORT __attribute__((visibility("default")))

extern "C" ETIQUETAS_EXPORT void DBSync(void *, void *handle, void *)
{
    host::InstalaAmbienteDeProducao();
    host::DBSync(static_cast<engine::Session *>(handle));
}

extern "C" ETIQUETAS_EXPORT void Ex_F_ImpressaoEtiquetasLogin(void *, bool modal)
{
    host::InstalaAmbienteDeProducao();
    host::Ex_F_ImpressaoEtiquetasLogin(modal);
}

extern "C" ETIQUETAS_EXPORT void LibExit(void)
{
    host::Finaliza();
}

// The plant's server-side packages: the stored code that the station calls in
// the plant's Oracle database, implemented here for the embedded database.
// Each package lives in its own file; db/engine/README.md describes every
// routine and the rule it implements.

#include "db/engine/packages/package_support.h"
#include "db/engine/registry.h"

#include <mutex>

namespace engine {

void registerPlantPackages()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Registry &registry = Registry::instance();
        packages::registerPkgOrvek(registry);
        packages::registerPkgErro(registry);
        packages::registerPkgInconsistencia(registry);
        packages::registerPkgCadastros(registry);
        packages::registerPkgOrdem(registry);
        packages::registerPesoBruto(registry);
        packages::registerPkgLoteEntrada(registry);
        packages::registerPkgPallet(registry);
    });
}

} // namespace engine

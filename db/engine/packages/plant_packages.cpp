// Placeholder until the plant's packages are written.
#include "db/engine/registry.h"

namespace engine {
void registerPlantPackages() {}
} // namespace engine

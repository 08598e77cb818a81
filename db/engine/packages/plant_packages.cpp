// Placeholder until the plant's packages are written.
#include "db/engine/demo.h"
#include "db/engine/registry.h"

namespace engine {
void registerPlantPackages() {}
} // namespace engine

namespace engine::demo {
void createDemoDatabase(const std::string &, bool)
{
    throw Error("demo database not available yet");
}
} // namespace engine::demo

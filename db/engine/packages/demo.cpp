// Placeholder until the demo data set is written.
#include "db/engine/demo.h"
#include "db/engine/engine.h"

namespace engine::demo {
void createDemoDatabase(const std::string &, bool)
{
    throw Error("demo database not available yet");
}
} // namespace engine::demo

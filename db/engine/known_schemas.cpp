// The schemas every plant database has, even before its tables exist (no
// SQLite here: the server-side engine uses the list too).
#include "db/engine/catalog.h"

namespace engine {

const std::vector<std::string> &SessionCatalog::knownSchemas()
{
    static const std::vector<std::string> schemas = {"ORVEK",    "ORVEK_PCP", "ORVEK_VEN", "ORVEK_MAT", "ORVEK_FIS",
                                                     "ORVEK_RH", "ORVEK_PEC", "ORVEK_FIN", "SYS"};
    return schemas;
}

} // namespace engine

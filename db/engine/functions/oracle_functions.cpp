#include "db/engine/functions/oracle_functions.h"

#include "db/engine/functions/sql_support.h"

void registerOracleFunctions(sqlite3 *db)
{
    registerOracleFunctions(db, {});
}

void registerOracleFunctions(sqlite3 *db, std::function<double()> clock)
{
    using namespace engine::oracle::sql;
    auto context = std::make_shared<FunctionContext>();
    context->clock = std::move(clock);
    const Definition *defs = nullptr;
    std::size_t count = textFunctions(defs);
    registerDefinitions(db, defs, count, context);
    count = valueFunctions(defs);
    registerDefinitions(db, defs, count, context);
}

/*
 * Forwards both registration entry points to the shared SQLite registrar in sql_support, with or
 * without a session clock.
 */
#include "db/engine/functions/oracle_functions.h"

#include "db/engine/functions/sql_support.h"

void registerOracleFunctions(sqlite3 *db)
{
    registerOracleFunctions(db, {});
}

void registerOracleFunctions(sqlite3 *db, std::function<double()> clock)
{
    engine::oracle::sql::registerAll(db, std::move(clock));
}

#pragma once

// The SQLite side of the Oracle functions: each function of oracle_sql.h
// registered on a connection under its Oracle name, its arguments read into
// engine values (a number carrying the subtype 'D' is a date) and its result
// written back (a date with the subtype).

#include "db/engine/functions/oracle_functions.h"
#include "db/engine/functions/oracle_sql.h"

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace engine::oracle::sql {

struct FunctionContext {
    std::function<double()> clock;
    const FunctionDef *def = nullptr;
};

// Registers every function of functionDefs() on the connection.
void registerAll(sqlite3 *db, std::function<double()> clock);

// An SQLite value (a function's argument, a column) as an engine value: a
// number carrying the subtype 'D', or any number with dateHint, is a date;
// text and blobs are text, and an empty one is NULL. The sessions' own
// functions and routines read their arguments through it too.
Value valueFromSqlite(sqlite3_value *v, bool dateHint = false);
// An engine value as a function's result; a date is a number with the subtype 'D'.
void resultFromValue(sqlite3_context *ctx, const Value &v);

} // namespace engine::oracle::sql

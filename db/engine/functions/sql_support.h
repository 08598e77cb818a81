#pragma once

// Plumbing shared by the SQLite side of the Oracle functions: reading
// arguments with Oracle's conversions, writing results, registering.

#include "db/engine/engine.h"
#include "db/engine/functions/oracle_functions.h"

#include <sqlite3.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>

namespace engine::oracle::sql {

struct FunctionContext {
    std::function<double()> clock;
    double now() const;
};

// The clock of the connection's registration (SYSDATE's, or local time).
double now(sqlite3_context *ctx);

// NULL, or an empty text (Oracle's '' is NULL).
bool isNullish(sqlite3_value *v);
bool isDate(sqlite3_value *v);
bool isNumeric(sqlite3_value *v);

// Oracle's text of a value: numbers as TO_CHAR(n), dates in the default date format.
std::string textOf(sqlite3_value *v);
// Oracle's implicit conversion to a number (ORA-01722 for text that is none).
double numberOf(sqlite3_value *v);
// A date: the number itself, or text read with the default date formats.
double dateOf(sqlite3_context *ctx, sqlite3_value *v);
// An integer argument (positions, lengths, digits): truncated, as Oracle does.
long long integerOf(sqlite3_value *v);

void resultText(sqlite3_context *ctx, const std::string &text);
void resultNumber(sqlite3_context *ctx, double v);
void resultDate(sqlite3_context *ctx, double days);
void resultValue(sqlite3_context *ctx, sqlite3_value *v);

using Fn = void (*)(sqlite3_context *, int, sqlite3_value **);

// Turns exceptions into SQLite errors carrying the Oracle text.
template <Fn F>
void guarded(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    try {
        F(ctx, argc, argv);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

enum Flags : int {
    Deterministic = 1,
    ReadsSubtype = 2,
    SetsSubtype = 4,
};

struct Definition {
    const char *name;
    int minArgs;
    int maxArgs; // -1: any number from minArgs on
    Fn fn;
    int flags;
};

void registerDefinitions(sqlite3 *db, const Definition *defs, std::size_t count,
                         const std::shared_ptr<FunctionContext> &context);

// The definitions of each source file.
std::size_t textFunctions(const Definition *&defs);
std::size_t valueFunctions(const Definition *&defs);

} // namespace engine::oracle::sql

#pragma once

// The Oracle functions as a statement calls them, on engine values: NVL NVL2
// DECODE GREATEST LEAST TRUNC ROUND TO_CHAR TO_DATE TO_NUMBER MOD ABS SIGN
// FLOOR CEIL ADD_MONTHS LAST_DAY MONTHS_BETWEEN LPAD RPAD TRIM LTRIM RTRIM
// SUBSTR INSTR UPPER LOWER LENGTH REPLACE, and the dialect layer's
// ENGINE_CONCAT (Oracle's ||) and ENGINE_DATE (a date mark).
//
// One implementation for every database the engine runs on: SQLite calls them
// through sql_support.cpp, a PostgreSQL server through db/engine/server. Each
// adapter turns its arguments into engine::Value (a date is Type::Date) and
// the result back.
//
// Oracle has no empty string: every function that produces text returns NULL
// instead of '', and an '' argument is NULL already (Value::text("")).
// Failures throw engine::Error with the Oracle text ("ORA-01722: invalid number").

#include "db/engine/value.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace engine::oracle {

struct Call {
    std::span<const Value> args;
    // The session's clock (SYSDATE), for TO_DATE's defaults; empty: local time.
    const std::function<double()> *clock = nullptr;
    // The longest text the database takes; longer results fail.
    std::size_t maxTextBytes = 1000000000;

    std::size_t count() const { return args.size(); }
    const Value &operator[](std::size_t i) const { return args[i]; }
    double now() const;
};

using Function = Value (*)(const Call &);

struct FunctionDef {
    const char *name;
    int minArgs;
    int maxArgs; // -1: any number from minArgs on
    Function fn;
    bool deterministic; // the same arguments always give the same result
};

// Every function above, by its Oracle name.
std::span<const FunctionDef> functionDefs();
const FunctionDef *findFunction(std::string_view name);

// Oracle's implicit conversions of an argument.
std::string textOf(const Value &v);  // numbers as TO_CHAR(n), dates in the default date format
double numberOf(const Value &v);     // ORA-01722 for text that is no number
long long integerOf(const Value &v); // positions, lengths, digits: truncated
double dateOf(const Call &c, const Value &v);
bool isNumeric(const Value &v); // a number or a date
// A number result: whole numbers as integers.
Value numberValue(double v);

namespace detail {
std::span<const FunctionDef> textFunctionDefs();
std::span<const FunctionDef> valueFunctionDefs();
} // namespace detail

} // namespace engine::oracle

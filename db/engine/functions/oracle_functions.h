#pragma once

// The Oracle functions of the plant database, registered on a SQLite
// connection under their Oracle names (replacing SQLite's own SUBSTR, TRIM,
// UPPER, ROUND, ... on that connection): NVL NVL2 DECODE TRUNC ROUND TO_CHAR
// TO_DATE TO_NUMBER LPAD RPAD TRIM LTRIM RTRIM SUBSTR INSTR UPPER LOWER LENGTH
// REPLACE GREATEST LEAST MOD ABS SIGN FLOOR CEIL ADD_MONTHS LAST_DAY
// MONTHS_BETWEEN, and for the dialect layer:
//   ENGINE_CONCAT(a, b, ...)  Oracle's ||: NULL counts as '', numbers as
//                             TO_CHAR(n), dates in the default date format.
//   ENGINE_DATE(x)            marks a number (or date text) as a date.
//
// Oracle has no empty string: every function that produces text returns NULL
// instead of '', and takes an '' argument as NULL.
//
// Dates and numbers are both REAL in SQLite. A function that returns a date
// marks its result with the SQLite subtype 'D' (kDateSubtype), so that
// TO_CHAR(x) and || without a model know a date. The mark lives only within
// one expression: a date read from a table column carries none, so the
// dialect layer wraps such columns in ENGINE_DATE where it needs the mark.
// TO_CHAR with a model decides by the model (date elements vs number elements).
//
// Failures are SQLite errors whose message is the Oracle text
// ("ORA-01722: invalid number").

#include <functional>

struct sqlite3;

namespace engine::oracle {

inline constexpr unsigned kDateSubtype = 'D';

} // namespace engine::oracle

// The current year and month that TO_DATE's defaults (and RR years) use come
// from the system clock (local time).
void registerOracleFunctions(sqlite3 *db);
// The same, with the session's clock (days since 30 Dec 1899, as SYSDATE),
// so that tests with a set clock read two-digit years alike.
void registerOracleFunctions(sqlite3 *db, std::function<double()> clock);

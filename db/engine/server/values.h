#pragma once

// Engine values and PostgreSQL datums. Dates are timestamps (without time
// zone) on the server and day numbers in the engine; Oracle's NUMBER is
// numeric, carried as a decimal text so that no digit changes on the way.

#include "db/engine/value.h"

#include <string>

namespace engine::server {

using Oid = unsigned int;
using DatumWord = std::uintptr_t;

// May throw engine::Error (an error of the server, in Oracle's words).
Value valueOf(DatumWord datum, bool isNull, Oid type);
// The datum of type `type` for a value, in the current memory context.
DatumWord datumOf(const Value &value, Oid type, bool &isNull);
// The engine type a column of this PostgreSQL type holds (typmod: numeric's scale).
Type columnType(Oid type, int typmod);

double timestampToDays(std::int64_t timestamp);
std::int64_t daysToTimestamp(double days);

} // namespace engine::server

/*
 * Converts between engine Values and PostgreSQL datums by type OID, and maps a column's PostgreSQL
 * type to the engine type it holds. valueOf reads integers, floats, booleans, timestamps, dates
 * and text-like datums directly, and falls back to the type's output function for anything else.
 * datumOf goes the other way: it builds numbers from Integer, Text or Float values, and falls back
 * to the type's input function for other types. Type lookups and server allocations in these paths
 * run inside pgCall, so a server error comes back as an engine::Error. Dates cross between the two
 * sides through timestampToDays and daysToTimestamp, which shift by kEpochDays and scale by
 * kMicrosPerDay.
 */
#include "db/engine/server/values.h"

#include "db/engine/engine.h"
#include "db/engine/server/spi.h"

#include "db/engine/text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "db/engine/server/pg.h"

namespace engine::server {

namespace {

// Days from 30 Dec 1899 to 1 Jan 2000, PostgreSQL's epoch.
constexpr double kEpochDays = 36526.0;
// 86,400,000,000 microseconds, the unit of PostgreSQL's 64-bit timestamps.
constexpr double kMicrosPerDay = 86400.0 * 1000000.0;

// Looks up the type's output function and calls it inside pgCall; the palloc'd C string is copied
// into a std::string and freed with pfree. A server error is thrown from pgCall before text is
// used.
std::string outputText(Datum d, Oid type)
{
    char *text = nullptr;
    pgCall([&] {
        Oid output;
        bool varlena;
        getTypeOutputInfo(type, &output, &varlena);
        text = OidOutputFunctionCall(output, d);
    });
    std::string r(text);
    pfree(text);
    return r;
}

// Whole numbers come back as integers and all others as reals. Example: "12.000" has only zeros
// after its point, so "12" is parsed and gives Integer 12, while "12.50" gives Real 12.5. Text
// with e, E or N, or digits too large for strtoll, which sets errno, is read by strtod instead.
Value numericValue(Datum d)
{
    const std::string text = outputText(d, NUMERICOID);
    // Whole numbers are integers, as SQLite keeps a NUMBER column's 12.000.
    const auto point = text.find('.');
    const bool whole = point == std::string::npos || text.find_first_not_of('0', point + 1) == std::string::npos;
    if (whole && text.find_first_of("eEN") == std::string::npos) {
        const std::string digits = point == std::string::npos ? text : text.substr(0, point);
        errno = 0;
        char *end = nullptr;
        const long long v = std::strtoll(digits.c_str(), &end, 10);
        // Checking that end reaches the terminator keeps a partial parse from being taken as the
        // value.
        if (errno == 0 && end && *end == '\0')
            return Value::integer(v);
    }
    return Value::real(std::strtod(text.c_str(), nullptr));
}

} // namespace

// Example: timestamp 0 gives day 36526.0, and 43,200,000,000 microseconds (half a day) gives
// 36526.5.
double timestampToDays(std::int64_t timestamp)
{
    return static_cast<double>(timestamp) / kMicrosPerDay + kEpochDays;
}

std::int64_t daysToTimestamp(double days)
{
    // llround rounds to the nearest microsecond, so a day number that went to a timestamp and back
    // comes back as the same timestamp.
    return std::llround((days - kEpochDays) * kMicrosPerDay);
}

// A null datum gives the default Value whatever the type. Booleans become Integer 1 or 0, and
// timestamp and timestamptz are both read as day numbers.
Value valueOf(DatumWord datum, bool isNull, Oid type)
{
    if (isNull)
        return {};
    const Datum d = static_cast<Datum>(datum);
    switch (type) {
    case INT2OID:
        return Value::integer(DatumGetInt16(d));
    case INT4OID:
        return Value::integer(DatumGetInt32(d));
    case INT8OID:
        return Value::integer(DatumGetInt64(d));
    case FLOAT4OID:
        return Value::real(DatumGetFloat4(d));
    case FLOAT8OID:
        return Value::real(DatumGetFloat8(d));
    case NUMERICOID:
        return numericValue(d);
    case BOOLOID:
        return Value::integer(DatumGetBool(d) ? 1 : 0);
    case TIMESTAMPOID:
    case TIMESTAMPTZOID:
        return Value::date(timestampToDays(DatumGetTimestamp(d)));
    case DATEOID:
        // A DateADT counts days from 2000-01-01, so adding kEpochDays puts it on the engine's day
        // scale.
        return Value::date(static_cast<double>(DatumGetDateADT(d)) + kEpochDays);
    case TEXTOID:
    case VARCHAROID:
    case BPCHAROID:
    case BYTEAOID: {
        // The varlena is detoasted first, and its length comes from the header rather than a
        // terminator, so bytea values with zero bytes come through whole, as Text.
        const struct varlena *v = PG_DETOAST_DATUM_PACKED(d);
        return Value::text(std::string(VARDATA_ANY(v), VARSIZE_ANY_EXHDR(v)));
    }
    case UNKNOWNOID:
    case CSTRINGOID:
        return Value::text(std::string(DatumGetCString(d)));
    case NAMEOID:
        return Value::text(std::string(NameStr(*DatumGetName(d))));
    default:
        // Any other type becomes Text through the type's own output function.
        return Value::text(outputText(d, type));
    }
}

DatumWord datumOf(const Value &value, Oid type, bool &isNull)
{
    // isNull is set before anything else, so a null value returns 0 with the flag set for every
    // type.
    isNull = value.isNull();
    if (isNull)
        return 0;
    Datum d = 0;
    switch (type) {
    case INT2OID:
    case INT4OID:
    case INT8OID:
    case FLOAT4OID:
    case FLOAT8OID:
    case NUMERICOID: {
        // Oracle converts text into the number it holds (ORA-01722 when none).
        double number = 0;
        std::int64_t whole = 0;
        bool integral = false;
        if (value.type() == Type::Integer) {
            whole = value.asInteger();
            integral = true;
        } else if (value.type() == Type::Text) {
            number = Value::text(std::string(trimmed(value.asText()))).asFloat();
        } else {
            number = value.asFloat();
        }
        // A finite float with no fraction is treated as whole, so Float 12.0 goes to the server as
        // the text "12" and not as formatNumber(12.0); isfinite keeps NaN and infinities out of
        // the int64 cast.
        if (!integral && std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9e15) {
            whole = static_cast<std::int64_t>(number);
            integral = true;
        }
        // The text is built outside the pgCall so that the lambda makes only server calls and no
        // C++ allocation runs under PG_TRY.
        const std::string text = integral ? std::to_string(whole) : formatNumber(number);
        pgCall([&] {
            switch (type) {
            case INT2OID:
                d = Int16GetDatum(static_cast<int16>(whole));
                break;
            case INT4OID:
                d = Int32GetDatum(static_cast<int32>(whole));
                break;
            case INT8OID:
                d = Int64GetDatum(whole);
                break;
            case FLOAT4OID:
                d = Float4GetDatum(static_cast<float4>(integral ? whole : number));
                break;
            case FLOAT8OID:
                d = Float8GetDatum(integral ? static_cast<double>(whole) : number);
                break;
            default:
                // numeric_in parses the decimal text with typmod -1, so no precision or scale is
                // imposed here.
                d = DirectFunctionCall3(numeric_in, CStringGetDatum(text.c_str()), ObjectIdGetDatum(InvalidOid),
                                        Int32GetDatum(-1));
            }
        });
        return static_cast<DatumWord>(d);
    }
    case TIMESTAMPOID:
    case TIMESTAMPTZOID:
        if (value.type() == Type::Text)
            return static_cast<DatumWord>(TimestampGetDatum(daysToTimestamp(Value::text(value.asText()).asDate())));
        return static_cast<DatumWord>(TimestampGetDatum(daysToTimestamp(value.asDate())));
    case BOOLOID:
        return static_cast<DatumWord>(BoolGetDatum(value.asFloat() != 0));
    case UNKNOWNOID:
    case CSTRINGOID: {
        // A Date is formatted as date-time text; the server would otherwise see the raw day
        // number.
        const std::string text = value.type() == Type::Date ? formatDateTime(value.asDate()) : value.asText();
        char *copy = nullptr;
        // pnstrdup copies the text into the current memory context, where the datum outlives the
        // local std::string.
        pgCall([&] { copy = pnstrdup(text.data(), text.size()); });
        return static_cast<DatumWord>(CStringGetDatum(copy));
    }
    case TEXTOID:
    case VARCHAROID:
    case BPCHAROID:
    case BYTEAOID: {
        const std::string text = value.asText();
        // cstring_to_text_with_len builds the varlena in the current memory context from the
        // text's bytes and length.
        pgCall([&] { d = PointerGetDatum(cstring_to_text_with_len(text.data(), static_cast<int>(text.size()))); });
        return static_cast<DatumWord>(d);
    }
    default: {
        const std::string text = value.type() == Type::Date ? formatDateTime(value.asDate()) : value.asText();
        pgCall([&] {
            Oid input;
            Oid ioparam;
            getTypeInputInfo(type, &input, &ioparam);
            // Any other type is parsed by its own input function with typmod -1.
            d = OidInputFunctionCall(input, const_cast<char *>(text.c_str()), ioparam, -1);
        });
        return static_cast<DatumWord>(d);
    }
    }
}

// Booleans map to Integer, and any type not listed maps to Null.
Type columnType(Oid type, int typmod)
{
    switch (type) {
    case INT2OID:
    case INT4OID:
    case INT8OID:
    case BOOLOID:
        return Type::Integer;
    case FLOAT4OID:
    case FLOAT8OID:
        return Type::Float;
    case NUMERICOID:
        // numeric(p) and numeric(p,0) hold whole numbers, as NUMBER(p) does.
        return typmod >= static_cast<int>(VARHDRSZ) && ((typmod - VARHDRSZ) & 0xffff) == 0 ? Type::Integer
                                                                                           : Type::Float;
    case TIMESTAMPOID:
    case TIMESTAMPTZOID:
    case DATEOID:
        return Type::Date;
    case TEXTOID:
    case VARCHAROID:
    case BPCHAROID:
    case NAMEOID:
        return Type::Text;
    default:
        return Type::Null;
    }
}

} // namespace engine::server

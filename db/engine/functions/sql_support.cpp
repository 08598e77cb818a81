#include "db/engine/functions/sql_support.h"

#include "db/engine/functions/oracle_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace engine::oracle::sql {

double FunctionContext::now() const
{
    return clock ? clock() : localNow();
}

double now(sqlite3_context *ctx)
{
    const auto *holder = static_cast<const std::shared_ptr<FunctionContext> *>(sqlite3_user_data(ctx));
    return holder && *holder ? (*holder)->now() : localNow();
}

bool isNullish(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return sqlite3_value_bytes(v) == 0;
    default:
        return false;
    }
}

bool isDate(sqlite3_value *v)
{
    return sqlite3_value_subtype(v) == kDateSubtype && isNumeric(v);
}

bool isNumeric(sqlite3_value *v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

std::string textOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        if (isDate(v))
            return toCharDate(static_cast<double>(sqlite3_value_int64(v)));
        return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return isDate(v) ? toCharDate(sqlite3_value_double(v)) : numberText(sqlite3_value_double(v));
    default: {
        const auto *p = static_cast<const char *>(sqlite3_value_blob(v));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
    }
    }
}

double numberOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return 0;
    default:
        return toNumber(textOf(v));
    }
}

double dateOf(sqlite3_context *ctx, sqlite3_value *v)
{
    if (isNumeric(v))
        return numberOf(v);
    return toDate(textOf(v), {}, now(ctx));
}

long long integerOf(sqlite3_value *v)
{
    const double d = std::trunc(numberOf(v));
    constexpr double limit = 1e15;
    if (std::isnan(d))
        return 0;
    return static_cast<long long>(std::clamp(d, -limit, limit));
}

void resultText(sqlite3_context *ctx, const std::string &text)
{
    if (text.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text64(ctx, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultNumber(sqlite3_context *ctx, double v)
{
    // Whole numbers come back as integers ("3", not "3.0", in SQLite's eyes too).
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else
        sqlite3_result_double(ctx, v);
}

void resultDate(sqlite3_context *ctx, double days)
{
    sqlite3_result_double(ctx, days);
    sqlite3_result_subtype(ctx, kDateSubtype);
}

void resultValue(sqlite3_context *ctx, sqlite3_value *v)
{
    if (isNullish(v))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_value(ctx, v); // keeps the date mark
}

namespace {

void destroyContext(void *p)
{
    delete static_cast<std::shared_ptr<FunctionContext> *>(p);
}

} // namespace

void registerDefinitions(sqlite3 *db, const Definition *defs, std::size_t count,
                         const std::shared_ptr<FunctionContext> &context)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Definition &d = defs[i];
        // Innocuous: no side effects, so views and triggers may use them
        // also where the connection does not trust its schema.
        int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
        if (d.flags & Deterministic)
            flags |= SQLITE_DETERMINISTIC;
        if (d.flags & ReadsSubtype)
            flags |= SQLITE_SUBTYPE;
#ifdef SQLITE_RESULT_SUBTYPE
        if (d.flags & SetsSubtype)
            flags |= SQLITE_RESULT_SUBTYPE;
#endif
        // One registration per arity, so a wrong argument count is SQLite's
        // clear "wrong number of arguments" and never a built-in's behaviour.
        const int last = d.maxArgs < 0 ? d.minArgs : d.maxArgs;
        for (int n = d.minArgs; n <= last; ++n) {
            const int nArg = d.maxArgs < 0 ? -1 : n;
            // Each registration holds a share of the context; SQLite releases
            // it when the function is replaced or the connection closes (and
            // also when the registration fails).
            auto *holder = new std::shared_ptr<FunctionContext>(context);
            if (sqlite3_create_function_v2(db, d.name, nArg, flags, holder, d.fn, nullptr, nullptr,
                                           &destroyContext) != SQLITE_OK)
                throw Error(std::string("cannot register the function ") + d.name + ": " + sqlite3_errmsg(db));
        }
    }
}

} // namespace engine::oracle::sql

#include "db/engine/functions/sql_support.h"

#include "db/engine/engine.h"

#include <new>
#include <string>
#include <vector>

namespace engine::oracle::sql {

namespace {

// Turns exceptions into SQLite errors carrying the Oracle text.
void trampoline(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto *holder = static_cast<const std::shared_ptr<FunctionContext> *>(sqlite3_user_data(ctx));
    const FunctionContext &context = **holder;
    try {
        std::vector<Value> args;
        args.reserve(static_cast<std::size_t>(argc));
        for (int i = 0; i < argc; ++i)
            args.push_back(valueFromSqlite(argv[i]));
        Call call;
        call.args = args;
        call.clock = &context.clock;
        call.maxTextBytes =
            static_cast<std::size_t>(sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1));
        resultFromValue(ctx, context.def->fn(call));
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void destroyContext(void *p)
{
    delete static_cast<std::shared_ptr<FunctionContext> *>(p);
}

} // namespace

Value valueFromSqlite(sqlite3_value *v, bool dateHint)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        if (dateHint || sqlite3_value_subtype(v) == kDateSubtype)
            return Value::date(static_cast<double>(sqlite3_value_int64(v)));
        return Value::integer(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        if (dateHint || sqlite3_value_subtype(v) == kDateSubtype)
            return Value::date(sqlite3_value_double(v));
        return Value::real(sqlite3_value_double(v));
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_value_blob(v));
        const int n = sqlite3_value_bytes(v);
        if (!p || n == 0)
            return Value::null();
        return Value::text(std::string(p, static_cast<std::size_t>(n)));
    }
    default:
        return Value::null();
    }
}

void resultFromValue(sqlite3_context *ctx, const Value &v)
{
    switch (v.type()) {
    case Type::Null:
        sqlite3_result_null(ctx);
        break;
    case Type::Integer:
        sqlite3_result_int64(ctx, v.asInteger());
        break;
    case Type::Float:
        sqlite3_result_double(ctx, v.asFloat());
        break;
    case Type::Date:
        sqlite3_result_double(ctx, v.asDate());
        sqlite3_result_subtype(ctx, kDateSubtype);
        break;
    case Type::Text: {
        const std::string s = v.asText();
        sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
}

void registerAll(sqlite3 *db, std::function<double()> clock)
{
    for (const FunctionDef &d : functionDefs()) {
        auto context = std::make_shared<FunctionContext>();
        context->clock = clock;
        context->def = &d;
        // Innocuous: no side effects, so views and triggers may use them
        // also where the connection does not trust its schema.
        int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_SUBTYPE;
        if (d.deterministic)
            flags |= SQLITE_DETERMINISTIC;
#ifdef SQLITE_RESULT_SUBTYPE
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
            if (sqlite3_create_function_v2(db, d.name, nArg, flags, holder, trampoline, nullptr, nullptr,
                                           &destroyContext) != SQLITE_OK)
                throw Error(std::string("cannot register the function ") + d.name + ": " + sqlite3_errmsg(db));
        }
    }
}

} // namespace engine::oracle::sql

// The SQLite functions a session adds to its connection: the engine's own
// (SYSDATE, USER, sequences, package variables, SQL%ROWCOUNT, application
// errors), the Oracle functions, and every routine of the registry.
#if __has_include("db/engine/functions/oracle_functions.h")
#include "db/engine/functions/oracle_functions.h"
#define ENGINE_HAVE_ORACLE_FUNCTIONS 1
#endif
#include "db/engine/registry.h"
#include "db/engine/session_impl.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

Session::Impl &implOf(sqlite3_context *ctx)
{
    // The user data is the Session::Impl given to add in registerFunctions.
    return *static_cast<Session::Impl *>(sqlite3_user_data(ctx));
}

std::string textArg(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    // The length comes from sqlite3_value_bytes, so embedded zero bytes are kept; a NULL argument
    // gives an empty string.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
}

// Runs a function body; an engine::Error becomes the statement's error, and
// its Oracle code is kept for execute() to report.
template<typename F>
void guarded(sqlite3_context *ctx, Session::Impl &impl, F &&body)
{
    // An out-of-memory error goes to SQLite as such, without a pending error. Any other standard
    // exception becomes ORA-06502 carrying its text.
    try {
        body();
    } catch (const Error &e) {
        impl.pendingError = PendingError{e.what(), e.oraCode()};
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception &e) {
        const std::string msg = std::string("ORA-06502: PL/SQL: ") + e.what();
        impl.pendingError = PendingError{msg, 6502};
        sqlite3_result_error(ctx, msg.c_str(), -1);
    }
}

void fnSysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    auto &impl = implOf(ctx);
    guarded(ctx, impl, [&] {
        // The first call in a statement fixes the time; later calls in the same outermost run
        // return the same value until run resets statementNowSet.
        if (!impl.statementNowSet) {
            impl.statementNow = impl.now();
            impl.statementNowSet = true;
        }
        sqlite3_result_double(ctx, impl.statementNow);
        // The subtype marks the double as a date, not a plain number.
        sqlite3_result_subtype(ctx, kDateSubtype);
    });
}

void fnUser(sqlite3_context *ctx, int, sqlite3_value **)
{
    auto &impl = implOf(ctx);
    sqlite3_result_text(ctx, impl.userName.data(), static_cast<int>(impl.userName.size()), SQLITE_TRANSIENT);
}

void fnNextval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto &impl = implOf(ctx);
    guarded(ctx, impl, [&] { sqlite3_result_int64(ctx, impl.nextval(textArg(argv[0]))); });
}

void fnCurrval(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto &impl = implOf(ctx);
    guarded(ctx, impl, [&] { sqlite3_result_int64(ctx, impl.currvalOf(textArg(argv[0]))); });
}

void fnPkgvar(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto &impl = implOf(ctx);
    guarded(ctx, impl, [&] { resultFromValue(ctx, impl.self->packageVariable(textArg(argv[0]))); });
}

void fnRowcount(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int64(ctx, implOf(ctx).rowCount);
}

void fnRaiseApplicationError(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto &impl = implOf(ctx);
    guarded(ctx, impl, [&] {
        const std::int64_t n = sqlite3_value_int64(argv[0]);
        // Only -20999 through -20000 are accepted: -20001 raises "ORA-20001: " followed by the
        // message, with code 20001. The third argument of the three-argument form is not read.
        if (n > -20000 || n < -20999)
            throw Error("ORA-21000: error number argument to raise_application_error of " + std::to_string(n) +
                            " is out of range",
                        21000);
        char code[16];
        std::snprintf(code, sizeof code, "ORA-%05lld: ", static_cast<long long>(-n));
        throw Error(code + textArg(argv[1]), static_cast<int>(-n));
    });
}

struct RoutineContext {
    Session::Impl *impl;
    const Routine *routine;
};

// Checks the routine's access level before its argument count, then converts the arguments and
// calls its body. Administering routines run inside a DefinitionScope, and procedures return NULL.
void fnRoutine(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    auto *rc = static_cast<RoutineContext *>(sqlite3_user_data(ctx));
    auto &impl = *rc->impl;
    guarded(ctx, impl, [&] {
        const Routine &r = *rc->routine;
        switch (r.access) {
        case Routine::Access::Reads:
            break;
        case Routine::Access::Writes:
            impl.requireWrite();
            break;
        case Routine::Access::Administers:
            impl.requireAdministrator();
            break;
        }
        if (argc < r.minArgs || argc > r.maxArgs)
            throw Error("ORA-06553: PLS-306: wrong number or types of arguments in call to '" + r.name + "'", 6553);
        std::vector<Value> args;
        args.reserve(static_cast<std::size_t>(argc));
        for (int i = 0; i < argc; ++i)
            args.push_back(valueFromSqlite(argv[i], false));
        std::optional<DefinitionScope> definitions;
        if (r.access == Routine::Access::Administers)
            definitions.emplace(impl);
        Value result = r.body(*impl.self, args);
        if (r.isFunction)
            resultFromValue(ctx, result);
        else
            sqlite3_result_null(ctx);
    });
}

void add(sqlite3 *db, const char *name, int args, void *data, void (*fn)(sqlite3_context *, int, sqlite3_value **))
{
    // A registration failure is reported as ORA-00600 naming the function.
    if (sqlite3_create_function_v2(db, name, args, SQLITE_UTF8, data, fn, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(std::string("ORA-00600: internal error code, arguments: [function ") + name + "]", 600);
}

} // namespace

void Session::Impl::registerFunctions()
{
#ifdef ENGINE_HAVE_ORACLE_FUNCTIONS
    registerOracleFunctions(db, [this] { return now(); });
#endif
    add(db, "ENGINE_SYSDATE", 0, this, fnSysdate);
    add(db, "ENGINE_USER", 0, this, fnUser);
    add(db, "ENGINE_NEXTVAL", 1, this, fnNextval);
    add(db, "ENGINE_CURRVAL", 1, this, fnCurrval);
    add(db, "ENGINE_PKGVAR", 1, this, fnPkgvar);
    add(db, "ENGINE_ROWCOUNT", 0, this, fnRowcount);
    add(db, "RAISE_APPLICATION_ERROR", 2, this, fnRaiseApplicationError);
    // Registered for two and three arguments, since the arity is fixed per registration.
    add(db, "RAISE_APPLICATION_ERROR", 3, this, fnRaiseApplicationError);
    for (const Routine *r : Registry::instance().routines()) {
        const std::string name = sqliteFunctionName(r->name);
        auto *ctx = new RoutineContext{this, r};
        // Registered with -1 arguments, so SQLite accepts any count and fnRoutine checks it. The
        // destructor frees each RoutineContext once SQLite drops the function.
        const int rc = sqlite3_create_function_v2(db, name.c_str(), -1, SQLITE_UTF8, ctx, fnRoutine, nullptr, nullptr,
                                                  [](void *p) { delete static_cast<RoutineContext *>(p); });
        if (rc != SQLITE_OK)
            throw Error("ORA-00600: internal error code, arguments: [function " + name + "]", 600);
    }
}

} // namespace engine

// The SQL functions of the extension "estacao" (estacao--0.1.sql): the
// door of the client's requests, the Oracle functions, SYSDATE, package
// variables, routines and the delete trigger. Every function turns engine
// errors into the server's error with the Oracle text, outside any C++ frame.
#include "db/engine/functions/oracle_sql.h"
#include "db/engine/postgres/wire.h"
#include "db/engine/server/server_session.h"
#include "db/engine/server/spi.h"
#include "db/engine/server/values.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "db/engine/server/pg.h"

extern "C" {
// The module marker PostgreSQL requires of every loadable library, so the server can refuse a
// build made for another server version.
PG_MODULE_MAGIC;
}

namespace {

using engine::Error;
using engine::Value;
using engine::server::ServerSession;

// The message is pstrdup'd into the server's current memory context, so it outlives the C++
// exception that produced it and can be passed to ereport after the try block has ended.
struct Failure {
    char *message = nullptr;
    int sqlstate = 0;
};

// Runs C++ code; a failure comes back as a message in the server's memory.
template<typename F>
bool failed(F &&body, Failure &failure)
{
    // Maps engine::Error to its own SQLSTATE, std::bad_alloc to ORA-04030, and any other
    // std::exception to ORA-00600 with its text. Anything else propagates. The caller raises
    // afterwards, so the server's long jump never crosses this frame's handlers.
    try {
        body();
        return false;
    } catch (const Error &e) {
        failure.message = pstrdup(e.what());
        failure.sqlstate = engine::server::sqlStateFor(e);
    } catch (const std::bad_alloc &) {
        failure.message = pstrdup("ORA-04030: out of process memory");
        failure.sqlstate = ERRCODE_OUT_OF_MEMORY;
    } catch (const std::exception &e) {
        const std::string text = std::string("ORA-00600: internal error code, arguments: [") + e.what() + "]";
        failure.message = pstrdup(text.c_str());
        failure.sqlstate = ERRCODE_INTERNAL_ERROR;
    }
    return true;
}

// ereport at ERROR level does not return (it jumps to the server's error handler), and
// pg_unreachable tells the compiler so.
[[noreturn]] void raise(const Failure &f)
{
    ereport(ERROR, (errcode(f.sqlstate), errmsg("%s", f.message)));
    pg_unreachable();
}

// A failing SPI_connect raises the server error directly, outside any C++ handler.
void connectSpi()
{
    if (SPI_connect() != SPI_OK_CONNECT)
        elog(ERROR, "estacao: SPI_connect failed");
}

// `from` skips leading arguments that are not data, such as the routine name in estacao_routine.
// Each type is the argument's type at the call site, so one C function can take any SQL types.
std::vector<Value> arguments(FunctionCallInfo fcinfo, int from)
{
    std::vector<Value> args;
    for (int i = from; i < PG_NARGS(); ++i) {
        const Oid type = get_fn_expr_argtype(fcinfo->flinfo, i);
        args.push_back(
            engine::server::valueOf(static_cast<engine::server::DatumWord>(PG_GETARG_DATUM(i)), PG_ARGISNULL(i), type));
    }
    return args;
}

// Copies the detoasted bytes by their length, since text data carries no terminator.
std::string textArg(FunctionCallInfo fcinfo, int i)
{
    const text *t = PG_GETARG_TEXT_PP(i);
    return std::string(VARDATA_ANY(t), VARSIZE_ANY_EXHDR(t));
}

} // namespace

extern "C" {

PG_FUNCTION_INFO_V1(estacao_execute);
Datum estacao_execute(PG_FUNCTION_ARGS)
{
    const bytea *in = PG_GETARG_BYTEA_PP(0);
    const char *data = VARDATA_ANY(in);
    const std::size_t size = VARSIZE_ANY_EXHDR(in);
    // SPI_connect switches to SPI's own context, which SPI_finish frees, so the answer must be
    // allocated in the caller's context to survive the return.
    MemoryContext caller = CurrentMemoryContext;
    bytea *out = nullptr;
    Failure failure;
    // Connected before the C++ work, so a connection failure raises at once and never reaches the
    // failed wrapper.
    connectSpi();
    if (failed(
            [&] {
                const engine::wire::Request request = engine::wire::decodeRequest(std::string_view(data, size));
                const std::string answer = engine::wire::encode(ServerSession::instance().handle(request));
                engine::server::pgCall([&] {
                    MemoryContext old = MemoryContextSwitchTo(caller);
                    out = static_cast<bytea *>(palloc(VARHDRSZ + answer.size()));
                    SET_VARSIZE(out, VARHDRSZ + answer.size());
                    std::memcpy(VARDATA(out), answer.data(), answer.size());
                    MemoryContextSwitchTo(old);
                });
            },
            failure))
        raise(failure);
    SPI_finish();
    PG_RETURN_BYTEA_P(out);
}

PG_FUNCTION_INFO_V1(estacao_sysdate);
Datum estacao_sysdate(PG_FUNCTION_ARGS)
{
    double days = 0;
    Failure failure;
    // sysdate yields a day count, which daysToTimestamp turns into the server's timestamp.
    if (failed([&] { days = ServerSession::instance().sysdate(); }, failure))
        raise(failure);
    PG_RETURN_TIMESTAMP(engine::server::daysToTimestamp(days));
}

PG_FUNCTION_INFO_V1(estacao_rowcount);
Datum estacao_rowcount(PG_FUNCTION_ARGS)
{
    // The row count goes back as numeric rather than bigint, converted by the server's own
    // int8_numeric.
    return DirectFunctionCall1(int8_numeric, Int64GetDatum(ServerSession::instance().rowCount()));
}

PG_FUNCTION_INFO_V1(estacao_pkgvar);
Datum estacao_pkgvar(PG_FUNCTION_ARGS)
{
    // The declared return type of this SQL function decides how datumOf converts the value, so one
    // C function serves variables of any type.
    const Oid type = get_fn_expr_rettype(fcinfo->flinfo);
    Datum result = 0;
    bool isNull = true;
    Failure failure;
    if (failed(
            [&] {
                const std::string name = textArg(fcinfo, 0);
                const Value v = ServerSession::instance().packageVariable(name);
                result = static_cast<Datum>(engine::server::datumOf(v, type, isNull));
            },
            failure))
        raise(failure);
    if (isNull)
        PG_RETURN_NULL();
    return result;
}

PG_FUNCTION_INFO_V1(estacao_routine);
Datum estacao_routine(PG_FUNCTION_ARGS)
{
    const Oid type = get_fn_expr_rettype(fcinfo->flinfo);
    Datum result = 0;
    bool isNull = true;
    Failure failure;
    // Raw pointers are deleted explicitly below, before raise, so no C++ object with a destructor
    // is left on this frame when the server's error jump leaves it.
    std::vector<Value> *args = nullptr;
    std::string *name = nullptr;
    Value *value = nullptr;
    if (failed(
            [&] {
                args = new std::vector<Value>(arguments(fcinfo, 1));
                name = new std::string(textArg(fcinfo, 0));
                value = new Value();
            },
            failure))
        raise(failure);
    connectSpi();
    // SPI is finished only after a successful call; on failure the error raised below ends the
    // server's transaction.
    const bool bad = failed([&] { *value = ServerSession::instance().callRoutine(*name, *args); }, failure);
    if (!bad)
        SPI_finish();
    // The result is converted only when the call succeeded. Either failure is reported after the
    // three allocations are freed.
    const bool badResult =
        bad || failed([&] { result = static_cast<Datum>(engine::server::datumOf(*value, type, isNull)); }, failure);
    delete args;
    delete name;
    delete value;
    if (badResult)
        raise(failure);
    if (isNull)
        PG_RETURN_NULL();
    return result;
}

PG_FUNCTION_INFO_V1(estacao_raise_application_error);
Datum estacao_raise_application_error(PG_FUNCTION_ARGS)
{
    Failure failure;
    failed(
        [&] {
            const std::vector<Value> args = arguments(fcinfo, 0);
            // A NULL error number counts as 0 and so fails the range test. Example: -20001 with
            // text "x" throws "ORA-20001: x" carrying code 20001.
            const std::int64_t n = args.at(0).isNull() ? 0 : args.at(0).asInteger();
            if (n > -20000 || n < -20999)
                throw Error("ORA-21000: error number argument to raise_application_error of " + std::to_string(n) +
                                " is out of range",
                            21000);
            const std::string code = "ORA-" + std::to_string(-n) + ": ";
            throw Error(code + (args.size() > 1 && !args[1].isNull() ? args[1].asText() : std::string()),
                        static_cast<int>(-n));
        },
        failure);
    // The body always throws, so failure is always filled and this raise always runs.
    raise(failure);
}

// The Oracle functions, one C function behind every SQL name: which one is
// called is the SQL function's own name ("NVL", "SUBSTR", "CONCAT" for ||).
PG_FUNCTION_INFO_V1(estacao_oracle);
Datum estacao_oracle(PG_FUNCTION_ARGS)
{
    // fn_extra belongs to this call site, so the FunctionDef is looked up by the SQL function's
    // name only on its first call.
    auto *def = static_cast<const engine::oracle::FunctionDef *>(fcinfo->flinfo->fn_extra);
    if (!def) {
        char *name = get_func_name(fcinfo->flinfo->fn_oid);
        // The SQL name CONCAT is looked up as "ENGINE_CONCAT"; every other name is looked up as it
        // stands.
        def = engine::oracle::findFunction(std::strcmp(name, "CONCAT") == 0 ? "ENGINE_CONCAT" : name);
        if (!def)
            elog(ERROR, "estacao: no Oracle function %s", name);
        fcinfo->flinfo->fn_extra = const_cast<engine::oracle::FunctionDef *>(def);
    }
    const Oid type = get_fn_expr_rettype(fcinfo->flinfo);
    Datum result = 0;
    bool isNull = true;
    Failure failure;
    if (failed(
            [&] {
                const std::vector<Value> args = arguments(fcinfo, 0);
                // Built once and shared by every call; it reads the session clock each time, so
                // the per-request clock applies.
                static const std::function<double()> clock = [] { return ServerSession::instance().sysdate(); };
                engine::oracle::Call call;
                call.args = args;
                call.clock = &clock;
                // Text results are capped at the largest single palloc, less the varlena header
                // and one spare byte.
                call.maxTextBytes = MaxAllocSize - VARHDRSZ - 1;
                result = static_cast<Datum>(engine::server::datumOf(def->fn(call), type, isNull));
            },
            failure))
        raise(failure);
    if (isNull)
        PG_RETURN_NULL();
    return result;
}

// BEFORE DELETE ... FOR EACH ROW: the routine named by the trigger's first
// argument gets the deleted row's column named by the second.
PG_FUNCTION_INFO_V1(estacao_delete_trigger);
Datum estacao_delete_trigger(PG_FUNCTION_ARGS)
{
    if (!CALLED_AS_TRIGGER(fcinfo))
        elog(ERROR, "estacao.delete_trigger: not called as a trigger");
    TriggerData *td = reinterpret_cast<TriggerData *>(fcinfo->context);
    if (td->tg_trigger->tgnargs < 2)
        elog(ERROR, "estacao.delete_trigger: the routine and the column are missing");
    HeapTuple row = td->tg_trigtuple;
    TupleDesc desc = td->tg_relation->rd_att;
    // SPI_fnumber returns a positive number only for an ordinary column; system columns and
    // unknown names give zero or less.
    const int attno = SPI_fnumber(desc, td->tg_trigger->tgargs[1]);
    if (attno <= 0)
        elog(ERROR, "estacao.delete_trigger: no column %s", td->tg_trigger->tgargs[1]);
    bool argNull = false;
    const Datum arg = SPI_getbinval(row, desc, attno, &argNull);
    const Oid argType = SPI_gettypeid(desc, attno);
    const char *routine = td->tg_trigger->tgargs[0];
    Failure failure;
    connectSpi();
    if (failed(
            [&] {
                const std::vector<Value> args{
                    engine::server::valueOf(static_cast<engine::server::DatumWord>(arg), argNull, argType)};
                ServerSession::instance().callRoutine(routine, args);
            },
            failure))
        raise(failure);
    SPI_finish();
    // Returning the old row lets the delete go ahead. The routine can stop it only by raising an
    // error.
    return PointerGetDatum(row);
}

PG_FUNCTION_INFO_V1(estacao_password_matches);
Datum estacao_password_matches(PG_FUNCTION_ARGS)
{
    static std::once_flag once;
    static bool ready = false;
    // libsodium is initialised once per process; a negative return means it cannot be used, and
    // every later call reports that.
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    if (!ready)
        elog(ERROR, "estacao: libsodium cannot start");
    char *hash = text_to_cstring(PG_GETARG_TEXT_PP(0));
    const text *password = PG_GETARG_TEXT_PP(1);
    // crypto_pwhash_str_verify returns 0 only when the password matches the stored hash string.
    // The hash is copied to a C string because the function needs a terminator.
    const bool ok = crypto_pwhash_str_verify(hash, VARDATA_ANY(password), VARSIZE_ANY_EXHDR(password)) == 0;
    pfree(hash);
    PG_RETURN_BOOL(ok);
}

} // extern "C"

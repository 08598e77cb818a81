// The server's errors in Oracle's words, for the station's error translation
// and its operators: a unique violation names its constraint "SCHEMA.NAME".
#include "db/engine/server/spi.h"

#include "db/engine/functions/oracle_sql.h"
#include "db/engine/text.h"

#include <cstring>
#include <string>

#include "db/engine/server/pg.h"

namespace engine::server {

namespace {

// Returns the text between the first two double quotes of a server message, for example foo from
// column "foo" does not exist; with fewer than two quotes it returns an empty string.
std::string quotedIn(const std::string &message)
{
    const auto open = message.find('"');
    const auto close = open == std::string::npos ? std::string::npos : message.find('"', open + 1);
    return close == std::string::npos ? std::string() : message.substr(open + 1, close - open - 1);
}

// Prefixes the name with "SCHEMA." only when the schema is non-empty: ("APP", "PK_T") gives
// APP.PK_T and ("", "PK_T") gives PK_T. A null name counts as empty.
std::string qualified(const char *schema, const char *name)
{
    std::string r;
    if (schema && *schema)
        r = std::string(schema) + ".";
    return r + (name ? name : "");
}

// An empty name gives false without a lookup in the Oracle function table.
bool isOracleFunction(const std::string &name)
{
    return !name.empty() && oracle::findFunction(name) != nullptr;
}

// Owned copies of the ErrorData strings, so the translation can run after FreeErrorData; a field
// the server left null is an empty string here.
struct Fields {
    int sqlstate = 0;
    std::string message, schema, table, column, constraint;
};

// Picks the Oracle error by comparing the five-character SQLSTATE text against fixed codes in
// order, and returns the first match. Any state not listed becomes ORA-00600 carrying the state
// and the server message.
Error translate(const Fields &f, std::string_view verb)
{
    const std::string &m = f.message;
    // A message that already holds an Oracle code is returned unchanged with that code, so it is
    // not translated a second time.
    if (oraCodeOf(m) != 0)
        return Error(m, oraCodeOf(m));
    const char *s = nullptr;
    const std::string state = unpack_sql_state(f.sqlstate);
    // s points into state, which stays alive until the function returns, so every strcmp below
    // reads valid memory.
    s = state.c_str();
    // A session's copy of a global temporary table lives in its temporary
    // schema as SCHEMA__NAME: its constraints are named by SCHEMA.
    std::string schema = f.schema;
    std::string table = f.table;
    // Example: schema pg_temp_3 with table APP__ORDERS becomes schema APP and table ORDERS. A
    // table name with no "__", or one that starts with it, keeps the server's names.
    if (schema.rfind("pg_temp", 0) == 0) {
        if (const auto sep = table.find("__"); sep != std::string::npos && sep > 0) {
            schema = table.substr(0, sep);
            table = table.substr(sep + 2);
        }
    }
    // Built from the schema after the temporary-table rewrite, so constraints of a session's copy
    // are reported under the owning schema.
    const std::string constraint = qualified(schema.c_str(), f.constraint.c_str());
    if (!std::strcmp(s, "23505"))
        return Error("ORA-00001: unique constraint (" + constraint + ") violated", 1);
    if (!std::strcmp(s, "23503")) {
        // The server's foreign-key message starts with "update or delete" when a referenced row is
        // being removed, which Oracle reports as a child record found; any other violation is a
        // missing parent key.
        if (m.rfind("update or delete", 0) == 0)
            return Error("ORA-02292: integrity constraint (" + constraint + ") violated - child record found", 2292);
        return Error("ORA-02291: integrity constraint (" + constraint + ") violated - parent key not found", 2291);
    }
    if (!std::strcmp(s, "23502")) {
        // Each part is quoted, as in ("APP"."ORDERS"."QTY"). Only the verb UPDATE gives ORA-01407;
        // any other verb, including the empty default, gives ORA-01400.
        const std::string target = "(\"" + schema + "\".\"" + table + "\".\"" + f.column + "\")";
        if (verb == "UPDATE")
            return Error("ORA-01407: cannot update " + target + " to NULL", 1407);
        return Error("ORA-01400: cannot insert NULL into " + target, 1400);
    }
    if (!std::strcmp(s, "23514"))
        return Error("ORA-02290: check constraint (" + constraint + ") violated", 2290);
    if (!std::strcmp(s, "22001"))
        return Error("ORA-12899: value too large for column (" + m + ")", 12899);
    if (!std::strcmp(s, "22003"))
        return Error("ORA-01438: value larger than specified precision allowed for this column", 1438);
    if (!std::strcmp(s, "22P02")) {
        // Invalid input text is read as a date error when the message mentions timestamp or date,
        // and as an invalid number otherwise; input syntax for type numeric gives ORA-01722.
        if (m.find("timestamp") != std::string::npos || m.find("date") != std::string::npos)
            return Error("ORA-01861: literal does not match format string", 1861);
        return Error("ORA-01722: invalid number", 1722);
    }
    if (!std::strcmp(s, "22007") || !std::strcmp(s, "22008"))
        return Error("ORA-01861: literal does not match format string", 1861);
    if (!std::strcmp(s, "22012"))
        return Error("ORA-01476: divisor is equal to zero", 1476);
    if (!std::strcmp(s, "42501"))
        return Error("ORA-01031: insufficient privileges", 1031);
    if (!std::strcmp(s, "42P01") || !std::strcmp(s, "3F000"))
        return Error("ORA-00942: table or view does not exist", 942);
    // The identifier comes from the first quoted name in the message; a message with no quotes
    // gives "" as the name.
    if (!std::strcmp(s, "42703"))
        return Error("ORA-00904: \"" + quotedIn(m) + "\": invalid identifier", 904);
    if (!std::strcmp(s, "42883")) {
        // A missing operator is a type mismatch. For a missing function in estacao, the name
        // between the 17-character prefix and the first '(' is looked up, so "function
        // estacao.nvl(integer) does not exist" is checked as nvl.
        if (m.rfind("operator", 0) == 0)
            return Error("ORA-00932: inconsistent datatypes (" + m + ")", 932);
        // The engine's Oracle functions take arguments of any type: only
        // their number can miss.
        if (m.rfind("function estacao.", 0) == 0 && isOracleFunction(m.substr(17, m.find('(') - 17)))
            return Error("ORA-00909: invalid number of arguments", 909);
        // Any other missing function is reported as an invalid identifier, with the whole server
        // message in place of the name.
        return Error("ORA-00904: " + m + ": invalid identifier", 904);
    }
    if (!std::strcmp(s, "42804") || !std::strcmp(s, "42846") || !std::strcmp(s, "42725"))
        return Error("ORA-00932: inconsistent datatypes (" + m + ")", 932);
    // The various already-exists states all become ORA-00955.
    if (!std::strcmp(s, "42P07") || !std::strcmp(s, "42710") || !std::strcmp(s, "42723") || !std::strcmp(s, "42P06"))
        return Error("ORA-00955: name is already used by an existing object", 955);
    if (!std::strcmp(s, "55P03"))
        return Error("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired", 54);
    if (!std::strcmp(s, "40P01"))
        return Error("ORA-00060: deadlock detected while waiting for resource", 60);
    if (!std::strcmp(s, "40001"))
        return Error("ORA-08177: can't serialize access for this transaction", 8177);
    if (!std::strcmp(s, "57014"))
        return Error("ORA-01013: user requested cancel of current operation", 1013);
    // This state is only translated when the message mentions currval; other messages with it fall
    // through to ORA-00600.
    if (!std::strcmp(s, "55000") && m.find("currval") != std::string::npos)
        return Error("ORA-08002: sequence " + quotedIn(m) + ".CURRVAL is not yet defined in this session", 8002);
    if (!std::strcmp(s, "42P02"))
        return Error("ORA-01008: not all variables bound", 1008);
    if (!std::strcmp(s, "2BP01"))
        return Error("ORA-02449: unique/primary keys in table referenced by foreign keys (" + m + ")", 2449);
    if (!std::strcmp(s, "42601"))
        return Error("ORA-00900: invalid SQL statement (" + m + ")", 900);
    if (!std::strcmp(s, "53200") || !std::strcmp(s, "54000"))
        return Error("ORA-04030: out of process memory (" + m + ")", 4030);
    return Error("ORA-00600: internal error code, arguments: [" + state + "], [" + m + "]", 600);
}

} // namespace

// Runs fn under PG_TRY. If the server raises, the error is copied and the server's error state is
// flushed inside the catch block, and the C++ exception is thrown only after PG_END_TRY, so it
// never unwinds through the frames the long jump crosses.
void pgCallRaw(void (*fn)(void *), void *arg, std::string_view verb)
{
    MemoryContext old = CurrentMemoryContext;
    // Set after the server's longjmp into the catch block: volatile, so that
    // the compiler keeps it in memory across the jump.
    ErrorData *volatile edata = nullptr;
    PG_TRY();
    {
        fn(arg);
    }
    PG_CATCH();
    {
        // CopyErrorData copies into the current memory context, so the caller's context is
        // restored first instead of staying in the one the error left current.
        MemoryContextSwitchTo(old);
        edata = CopyErrorData();
        // Clears the server's error stack, so that the server can continue after the caught error.
        FlushErrorState();
    }
    PG_END_TRY();
    // A null edata means fn returned normally.
    if (!edata)
        return;
    Fields f;
    f.sqlstate = edata->sqlerrcode;
    f.message = edata->message ? edata->message : "";
    f.schema = edata->schema_name ? edata->schema_name : "";
    f.table = edata->table_name ? edata->table_name : "";
    f.column = edata->column_name ? edata->column_name : "";
    f.constraint = edata->constraint_name ? edata->constraint_name : "";
    // Freed before throwing, since the exception leaves this frame for good; the strings needed
    // later are already copied into f.
    FreeErrorData(edata);
    throw translate(f, verb);
}

// Maps three Oracle codes back to the server's SQLSTATEs, the reverse of their mapping in
// translate: ORA-08177 to serialization failure, ORA-00060 to deadlock and ORA-00054 to lock not
// available. Every other error is re-raised as raise_exception.
int sqlStateFor(const Error &e)
{
    if (e.oraCode() == 8177)
        return ERRCODE_T_R_SERIALIZATION_FAILURE;
    if (e.oraCode() == 60)
        return ERRCODE_T_R_DEADLOCK_DETECTED;
    if (e.oraCode() == 54)
        return ERRCODE_LOCK_NOT_AVAILABLE;
    return ERRCODE_RAISE_EXCEPTION;
}

} // namespace engine::server

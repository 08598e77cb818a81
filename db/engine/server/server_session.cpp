/*
 * Runs the engine's Oracle-dialect statements inside a PostgreSQL backend through SPI, with one
 * ServerSession per server process. handle takes each client request, sets the per-request clock
 * and dispatches it: open, execute, set variables, set role or restore. It answers with the
 * package variables changed during the request and the enabled role. Each statement is translated
 * against ServerCatalog, which reads pg_class and pg_namespace into name sets and rereads them
 * once per translation on a miss. The translation is cached by its text, then run by
 * runTranslation according to its kind; queries and DML become kept SPI plans, one per combination
 * of bind types. ServerBlockHost maps a block's savepoints onto internal subtransactions.
 * ensureStarted must run before m_user, m_admin or the variables are read, and each entry point
 * calls it.
 */
#include "db/engine/server/server_session.h"

#include "db/engine/block_runner.h"
#include "db/engine/catalog.h"
#include "db/engine/names.h"
#include "db/engine/registry.h"
#include "db/engine/server/spi.h"
#include "db/engine/server/values.h"
#include "db/engine/text.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <unordered_set>

#include "db/engine/server/pg.h"

namespace engine::server {

namespace {

// Drops one leading ':' and upper-cases, so ":nome" matches the translator's "NOME". The wanted
// name is compared as given.
bool sameName(std::string_view given, const std::string &wanted)
{
    if (!given.empty() && given.front() == ':')
        given.remove_prefix(1);
    return upperAscii(given) == wanted;
}

// Fills in the parameters of unknown type (UNKNOWNOID) with the types the
// server's parser infers from where they stand; those it cannot place are
// text. Runs inside pgCall.
void inferParameterTypes(const std::string &sql, std::vector<Oid> &types)
{
    // Nothing to infer when every type is already known, so the parse is skipped.
    if (std::find(types.begin(), types.end(), UNKNOWNOID) == types.end())
        return;
    // Inference needs exactly one statement. Otherwise the unknown types stay UNKNOWNOID for
    // SPI_prepare.
    List *raw = raw_parser(sql.c_str(), RAW_PARSE_DEFAULT);
    if (list_length(raw) != 1)
        return;
    int count = static_cast<int>(types.size());
    Oid *inferred = static_cast<Oid *>(palloc(sizeof(Oid) * types.size()));
    for (std::size_t k = 0; k < types.size(); ++k)
        inferred[k] = types[k] == UNKNOWNOID ? InvalidOid : types[k];
    // The array and count go by address because the analyser may replace the array and enlarge it.
    parse_analyze_varparams(linitial_node(RawStmt, raw), sql.c_str(), &inferred, &count, nullptr);
    // Slots the analyser could not place become text. The loop stops at whichever of the two
    // lengths is shorter.
    for (std::size_t k = 0; k < types.size() && static_cast<int>(k) < count; ++k)
        types[k] = inferred[k] == InvalidOid || inferred[k] == UNKNOWNOID ? TEXTOID : inferred[k];
}

// Upper-cased text up to the first blank or '(', so "select(1) ..." gives "SELECT"; it is passed
// to pgCall as the statement's verb.
std::string firstWord(const std::string &sql)
{
    const auto end = sql.find_first_of(" (");
    return upperAscii(sql.substr(0, end));
}

// Runs SQL through SPI and hands back its rows as text (administration of
// the engine's own objects and the catalog).
std::vector<std::vector<std::optional<std::string>>> textRows(const std::string &sql,
                                                              const std::vector<std::string> &params = {})
{
    // Every parameter is sent as text and every value comes back in its text form, with NULL as
    // nullopt.
    std::vector<std::vector<std::optional<std::string>>> rows;
    std::vector<Datum> values(params.size());
    std::vector<Oid> types(params.size(), TEXTOID);
    std::vector<const std::string *> ps;
    for (const auto &p : params)
        ps.push_back(&p);
    SPITupleTable *table = nullptr;
    uint64 count = 0;
    // The text datums are allocated inside pgCall because cstring_to_text_with_len pallocs.
    pgCall([&] {
        for (std::size_t i = 0; i < ps.size(); ++i)
            values[i] = PointerGetDatum(cstring_to_text_with_len(ps[i]->data(), static_cast<int>(ps[i]->size())));
        // Not read-only, and a row limit of 0 fetches all rows.
        if (SPI_execute_with_args(sql.c_str(), static_cast<int>(ps.size()), types.data(), values.data(), nullptr, false,
                                  0) < 0)
            elog(ERROR, "SPI_execute_with_args failed");
        table = SPI_tuptable;
        count = SPI_processed;
    });
    // Statements that return no rows leave SPI_tuptable null, giving an empty result.
    if (!table)
        return rows;
    for (uint64 r = 0; r < count; ++r) {
        auto &row = rows.emplace_back();
        for (int c = 1; c <= table->tupdesc->natts; ++c) {
            char *v = nullptr;
            // SPI_getvalue returns a null pointer for SQL NULL, which becomes nullopt.
            pgCall([&] { v = SPI_getvalue(table->vals[r], table->tupdesc, c); });
            row.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    // Freed once all rows have been copied into C++ strings.
    pgCall([&] { SPI_freetuptable(table); });
    return rows;
}

} // namespace

// --- the catalog: the server's tables, sequences and schemas ------------------

class ServerCatalog : public dialect::Catalog {
public:
    // The session owns this catalog through m_catalog, so the reference outlives it.
    explicit ServerCatalog(ServerSession &s) : m_session(s) {}

    // The next lookup reloads everything, including the cached column types.
    void invalidate() { m_loaded = false; }
    // A translation begins: a name it does not find may be another
    // session's new object, so the catalog is read again once.
    void beginTranslation() { m_reread = false; }

    // Tables and sequences come from the server's own catalog, while routines and variables come
    // from the Registry.
    std::optional<std::string> resolveTable(const std::string &written) const override
    {
        return resolveFresh(written, m_tables, m_tableSchemas);
    }
    std::optional<std::string> resolveSequence(const std::string &written) const override
    {
        return resolveFresh(written, m_sequences, m_sequenceSchemas);
    }
    std::optional<std::string> resolveRoutine(const std::string &written) const override
    {
        return Registry::instance().resolveRoutine(written);
    }
    std::optional<std::string> resolveVariable(const std::string &written) const override
    {
        return Registry::instance().resolveVariable(written);
    }
    bool isSchema(const std::string &name) const override
    {
        load();
        // Upper-cased, so "orvek" finds the schema ORVEK.
        return m_schemas.count(upperAscii(name)) > 0;
    }
    bool isTemporary(const std::string &table) const override
    {
        load();
        // An unknown table triggers the one reread of this translation, which may create the
        // session's copy of a new global temporary table. Only m_temporary is consulted
        // afterwards.
        if (!m_temporary.count(table) && !m_tables.count(table))
            resolveFresh(table, m_tables, m_tableSchemas); // perhaps defined since the catalog was read
        return m_temporary.count(table) > 0;
    }
    Type routineType(const std::string &routine) const override
    {
        const Routine *r = Registry::instance().routine(routine);
        // Type::Null both for an unknown routine and for one that declares no result type.
        return r ? r->result : Type::Null;
    }
    Type variableType(const std::string &variable) const override
    {
        const PackageVariable *v = Registry::instance().variable(variable);
        if (!v)
            return Type::Null;
        // Falls back to the type of the initial value when none is declared.
        return v->type != Type::Null ? v->type : v->initial.type();
    }
    // The schema of unqualified new objects is the session user's name.
    std::string ownSchema() const override { return m_session.user(); }
    // Only date and timestamp columns are recorded, since every other column answers Type::Null
    // anyway. A table's columns are read once until the next reload; a table without dates caches
    // an empty map, so it is not queried again.
    Type columnType(const std::string &table, const std::string &column) const override
    {
        load();
        auto it = m_columns.find(table);
        if (it == m_columns.end()) {
            auto &cols = m_columns[table];
            // The flag passed to postgresTable says whether the name refers to the session's
            // temporary copy.
            const std::string regclass = dialect::postgresTable(table, m_temporary.count(table) > 0);
            for (const auto &row : textRows("SELECT a.attname::text, format_type(a.atttypid, a.atttypmod) "
                                            "FROM pg_attribute a WHERE a.attrelid = to_regclass($1) "
                                            "AND a.attnum > 0 AND NOT a.attisdropped",
                                            {regclass})) {
                const std::string type = row.at(1).value_or("");
                // A prefix test, so "timestamp without time zone" and "timestamp(0) with time
                // zone" both count as dates.
                if (type.rfind("timestamp", 0) == 0 || type == "date")
                    cols[row.at(0).value_or("")] = Type::Date;
            }
            // Looked up again because `it` was the end iterator before the insertion.
            it = m_columns.find(table);
        }
        const auto c = it->second.find(column);
        return c != it->second.end() ? c->second : Type::Null;
    }

private:
    using Names = std::unordered_set<std::string>;
    using BySchema = std::unordered_map<std::string, std::vector<std::string>>;

    // On a miss, and at most once per translation, this creates the session's copies of new
    // temporary tables, reloads and retries. `all` and `bySchema` are references to the members,
    // so the retry sees the reloaded sets.
    std::optional<std::string> resolveFresh(const std::string &written, const Names &all,
                                            const BySchema &bySchema) const
    {
        load();
        auto found = resolve(written, all, bySchema);
        if (!found && !m_reread) {
            m_reread = true;
            // A global temporary table defined since this session began gets
            // its copy here, when the session first names it.
            textRows("SELECT estacao_engine.create_temporary_tables()::text");
            m_loaded = false;
            load();
            found = resolve(written, all, bySchema);
        }
        return found;
    }

    std::optional<std::string> resolve(const std::string &written, const Names &all, const BySchema &bySchema) const
    {
        // Resolution is delegated to resolveObjectName, which also gets the session user's name.
        return resolveObjectName(written, all, bySchema, m_session.user());
    }

    // Reads tables, views, materialised views, partitioned and foreign tables, and sequences. It
    // covers every user schema and the session's own temporary schema, but skips the server's
    // system schemas, public, and the engine's estacao and estacao_engine schemas.
    void load() const
    {
        if (m_loaded)
            return;
        m_tables.clear();
        m_tableSchemas.clear();
        m_sequences.clear();
        m_sequenceSchemas.clear();
        m_schemas.clear();
        m_temporary.clear();
        m_columns.clear();
        for (const auto &s : SessionCatalog::knownSchemas())
            m_schemas.insert(s);
        const auto rows =
            textRows("SELECT n.nspname::text, c.relname::text, c.relkind::text, (n.oid = pg_my_temp_schema())::text "
                     "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                     "WHERE c.relkind IN ('r', 'v', 'm', 'p', 'f', 'S') AND (n.oid = pg_my_temp_schema() OR "
                     "(n.nspname NOT LIKE 'pg\\_%' AND n.nspname NOT IN ('information_schema', 'public', 'estacao', "
                     "'estacao_engine')))");
        for (const auto &row : rows) {
            std::string schema = row.at(0).value_or("");
            std::string name = row.at(1).value_or("");
            const bool sequence = row.at(2).value_or("") == "S";
            // Temporary copies are named SCHEMA__NAME and split at the first "__":
            // "ORVEK__LOTE_TMP" becomes schema ORVEK and name LOTE_TMP, noted as "ORVEK.LOTE_TMP".
            // Names with no separator, or starting with one, are skipped.
            if (row.at(3).value_or("") == "true") {
                // A session's copy of a global temporary table: SCHEMA__NAME.
                const auto sep = name.find("__");
                if (sep == std::string::npos || sep == 0)
                    continue;
                schema = name.substr(0, sep);
                name = name.substr(sep + 2);
                m_temporary.insert(schema + "." + name);
            }
            m_schemas.insert(schema);
            if (sequence) {
                m_sequences.insert(schema + "." + name);
                // Maps each bare name to every schema holding it, which is what unqualified names
                // are resolved against.
                m_sequenceSchemas[name].push_back(schema);
            } else {
                m_tables.insert(schema + "." + name);
                m_tableSchemas[name].push_back(schema);
            }
        }
        // Adds schemas that hold no objects, so isSchema knows them as well.
        for (const auto &row : textRows("SELECT nspname::text FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
                                        "AND nspname NOT IN ('information_schema', 'public', 'estacao', "
                                        "'estacao_engine')"))
            m_schemas.insert(row.at(0).value_or(""));
        m_loaded = true;
    }

    ServerSession &m_session;
    mutable bool m_loaded = false;
    mutable bool m_reread = false; // read again during this translation: a miss is a miss
    mutable Names m_tables, m_sequences, m_schemas, m_temporary;
    mutable BySchema m_tableSchemas, m_sequenceSchemas;
    // Maps table to column to Type::Date, filled lazily by columnType.
    mutable std::unordered_map<std::string, std::unordered_map<std::string, Type>> m_columns;
};

// --- blocks: savepoints are subtransactions -----------------------------------

class ServerBlockHost : public BlockHost {
public:
    // The base class gets the session's row-count variable, so DML inside a block updates the same
    // count that estacao_rowcount returns.
    explicit ServerBlockHost(ServerSession &s) : BlockHost(s.rowCountRef()), m_session(s) {}

    Value evaluate(const std::shared_ptr<const dialect::Translation> &t, const Binds &binds) override
    {
        const Result r = m_session.runTranslation(*t, binds);
        // The first column of the first row, or NULL when the query returns no rows.
        return r.rows.empty() || r.rows.front().empty() ? Value() : r.rows.front().front();
    }

    std::int64_t run(const std::shared_ptr<const dialect::Translation> &t, const Binds &binds) override
    {
        const Result r = m_session.runTranslation(*t, binds);
        // For a query, the number of rows returned; otherwise the rows changed.
        return t->kind == dialect::Kind::Query ? static_cast<std::int64_t>(r.rows.size()) : r.rowsAffected;
    }

    void setVariable(const std::string &full, const Value &value) override
    {
        m_session.setPackageVariable(full, value);
    }

    // BeginInternalSubTransaction switches both the memory context and the resource owner, so the
    // caller's two are saved first. The context is switched back at once, so the block's
    // allocations stay where they were.
    void savepoint() override
    {
        pgCall([&] {
            m_context = CurrentMemoryContext;
            m_owner = CurrentResourceOwner;
            BeginInternalSubTransaction(nullptr);
            MemoryContextSwitchTo(m_context);
        });
    }

    // Rolls back to the savepoint, restores the saved owner, and opens a fresh subtransaction, so
    // the same savepoint can be rolled back to again later.
    void rollbackToSavepoint() override
    {
        pgCall([&] {
            RollbackAndReleaseCurrentSubTransaction();
            MemoryContextSwitchTo(m_context);
            CurrentResourceOwner = m_owner;
            BeginInternalSubTransaction(nullptr);
            MemoryContextSwitchTo(m_context);
        });
    }

    // Folds the subtransaction's work into the enclosing transaction and restores the saved
    // context and owner.
    void releaseSavepoint() override
    {
        pgCall([&] {
            ReleaseCurrentSubTransaction();
            MemoryContextSwitchTo(m_context);
            CurrentResourceOwner = m_owner;
        });
    }

    // Rolls back the subtransaction without opening a new one; the saved context and owner return.
    void discardSavepoint() override
    {
        pgCall([&] {
            RollbackAndReleaseCurrentSubTransaction();
            MemoryContextSwitchTo(m_context);
            CurrentResourceOwner = m_owner;
        });
    }

private:
    ServerSession &m_session;
    // Both are set by savepoint, which must run before any of the other three calls.
    MemoryContext m_context = nullptr;
    ResourceOwner m_owner = nullptr;
};

// --- the session -----------------------------------------------------------------

ServerSession::ServerSession()
{
    // The packages are registered before anything can look up a routine or variable.
    registerPlantPackages();
    m_catalog = std::make_unique<ServerCatalog>(*this);
}

ServerSession::~ServerSession() = default;

// Created on first use and never destroyed: the Session receives the ServerSession by unique_ptr,
// and the ServerSession keeps the Session in m_session, so the static pointer is the only outside
// handle.
ServerSession &ServerSession::instance()
{
    // One per server process, for as long as the process serves its connection.
    static ServerSession *session = [] {
        auto backend = std::make_unique<ServerSession>();
        ServerSession *raw = backend.get();
        raw->m_session = std::make_unique<Session>(std::move(backend));
        return raw;
    }();
    return *session;
}

// Runs its query once per process. current_database() always has its pg_database row, so row 0
// exists. The session's package variables start from the registry's initial values.
void ServerSession::ensureStarted()
{
    if (m_started)
        return;
    const auto rows = textRows("SELECT session_user::text, current_database()::text, pg_get_userbyid(d.datdba)::text, "
                               "pg_has_role(session_user, d.datdba, 'MEMBER')::text "
                               "FROM pg_database d WHERE d.datname = current_database()");
    m_user = rows.at(0).at(0).value_or("");
    m_database = rows.at(0).at(1).value_or("");
    m_owner = rows.at(0).at(2).value_or("");
    // Administrator means a member of the role that owns the current database.
    m_admin = rows.at(0).at(3).value_or("") == "true";
    for (const auto *var : Registry::instance().variables())
        m_variables[var->name] = var->initial;
    m_started = true;
}

double ServerSession::now()
{
    return sysdate();
}

double ServerSession::sysdate()
{
    // The clock sent with the current request comes first, then m_clock when set, then the
    // server's local time.
    if (m_callClock)
        return *m_callClock;
    if (m_clock)
        return m_clock();
    // The server's local time, to the second, as Oracle's SYSDATE.
    const std::time_t t = std::time(nullptr);
    std::tm lt{};
    localtime_r(&t, &lt);
    // tm fields are years since 1900 and months from 0, hence the +1900 and +1. Fractions of a
    // second are dropped.
    return encodeDateTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
}

Value ServerSession::packageVariable(const std::string &full)
{
    // The session's value first, then the registry's initial value, then NULL for an unknown name.
    if (const auto it = m_variables.find(full); it != m_variables.end())
        return it->second;
    const auto *var = Registry::instance().variable(full);
    return var ? var->initial : Value::null();
}

void ServerSession::setPackageVariable(const std::string &full, const Value &value)
{
    // Recorded in m_changed so handle returns the new value to the client.
    m_variables[full] = value;
    m_changed.insert(full);
}

// Checked on every call, because SET ROLE changes the current user. A missing plant role gives
// InvalidOid (missing_ok is true), and so no write right.
bool ServerSession::mayWrite() const
{
    if (m_admin)
        return true;
    bool member = false;
    pgCall([&] {
        const Oid role = get_role_oid(kPlantRole, true);
        member = OidIsValid(role) && has_privs_of_role(GetUserId(), role);
    });
    return member;
}

void ServerSession::requireAdministrator() const
{
    if (!m_admin)
        throw Error("ORA-01031: insufficient privileges", 1031);
}

// Not read-only, no row limit; the verb goes to pgCall together with the statement.
void ServerSession::execSql(const std::string &sql, std::string_view verb)
{
    pgCall(
        [&] {
            if (SPI_execute(sql.c_str(), false, 0) < 0)
                elog(ERROR, "SPI_execute failed");
        },
        verb);
}

// The name is trimmed and upper-cased. An invalid name, or a NULL from role_password_ok, gives
// ORA-01924; "false" gives ORA-01979.
void ServerSession::setRole(const std::string &roleName, const std::string &password)
{
    ensureStarted();
    const std::string role = upperAscii(trimmed(roleName));
    std::optional<std::string> ok;
    if (validOracleName(role)) {
        const auto rows = textRows("SELECT estacao_engine.role_password_ok($1, $2)::text", {role, password});
        if (!rows.empty())
            ok = rows.front().front();
    }
    if (!ok)
        throw Error("ORA-01924: role '" + role + "' not granted or does not exist", 1924);
    if (*ok != "true")
        throw Error("ORA-01979: missing or invalid password for role '" + role + "'", 1979);
    // SET ROLE names the roles enabled from now on. Only the plant role
    // carries grants; an administrator keeps acting as the owner.
    if (!m_admin) {
        // Only the plant role is actually set in the server. Naming any other role resets to the
        // session user.
        if (role == kPlantRole) {
            try {
                // A server failure here is reported as the Oracle error for a role that was not
                // granted.
                execSql("SET ROLE \"" + role + "\"");
            } catch (const Error &) {
                throw Error("ORA-01924: role '" + role + "' not granted or does not exist", 1924);
            }
        } else {
            execSql("RESET ROLE");
        }
    }
    // Exactly one role is enabled afterwards. Cached translations and plans are dropped, so the
    // next statements are translated and prepared again.
    m_roles.clear();
    m_roles.insert(role);
    m_cache.clear();
    m_inner.clear();
}

void ServerSession::createDeleteTrigger(const std::string &name, const std::string &table, const std::string &routine,
                                        const std::string &column)
{
    const auto dot = name.find('.');
    // The schema part of the trigger name is dropped, since a server trigger is named within its
    // table.
    const std::string trigger = dialect::postgresIdent(dot == std::string::npos ? name : name.substr(dot + 1));
    const std::string on = dialect::postgresTable(table);
    // Quotes a value as an SQL literal by doubling quotes: O'X becomes 'O''X'.
    auto literal = [](const std::string &s) {
        std::string r = "'";
        for (char c : s) {
            if (c == '\'')
                r += '\'';
            r += c;
        }
        return r + "'";
    };
    // Dropped first, so re-creating a trigger of the same name replaces it.
    execSql("DROP TRIGGER IF EXISTS " + trigger + " ON " + on);
    execSql("CREATE TRIGGER " + trigger + " BEFORE DELETE ON " + on +
            " FOR EACH ROW EXECUTE FUNCTION estacao.delete_trigger(" + literal(routine) + ", " + literal(column) + ")");
}

// Drops the catalog sets and every cached translation and plan together, because plans are keyed
// by translation.
void ServerSession::invalidate()
{
    m_catalog->invalidate();
    m_cache.clear();
    m_inner.clear();
}

// A translation failing with ORA-00942, ORA-02289 or ORA-00904 is retried once with a reloaded
// catalog; a second failure, or any other error, propagates.
std::shared_ptr<const dialect::Translation> ServerSession::translate(std::string_view sql)
{
    for (int attempt = 0;; ++attempt) {
        try {
            // Resets the once-per-translation reread on every attempt.
            m_catalog->beginTranslation();
            return std::make_shared<const dialect::Translation>(
                dialect::translate(sql, *m_catalog, dialect::Target::Postgres));
        } catch (const Error &e) {
            // Another session may have created the object since the catalog was read.
            const int code = e.oraCode();
            if (attempt == 0 && (code == 942 || code == 2289 || code == 904)) {
                m_catalog->invalidate();
                continue;
            }
            throw;
        }
    }
}

Result ServerSession::execute(std::string_view sql, const Binds &binds)
{
    ensureStarted();
    return run(sql, binds);
}

// The same path as execute, so nested statements share the caches.
Result ServerSession::executeNested(std::string_view sql, const Binds &binds)
{
    ensureStarted();
    return run(sql, binds);
}

// The cache is keyed by the exact text, so statements that differ only in blanks get separate
// entries.
Result ServerSession::run(std::string_view sql, const Binds &binds)
{
    const std::string key(sql);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        auto t = translate(sql);
        if (t->kind == dialect::Kind::SetRole) {
            // Holds a password: used once, never cached.
            struct Wipe {
                std::shared_ptr<const dialect::Translation> &t;
                // Zeroes the password when run returns or throws. This translation was never
                // cached, so nothing else still reads it.
                ~Wipe()
                {
                    auto &pwd = const_cast<std::string &>(t->rolePassword);
                    std::fill(pwd.begin(), pwd.end(), '\0');
                }
            } wipe{t};
            setRole(t->roleName, t->rolePassword);
            return {};
        }
        auto cached = std::make_unique<Cached>();
        cached->translation = std::move(t);
        it = m_cache.emplace(key, std::move(cached)).first;
    }
    // Copies the shared_ptr because DDL or SET ROLE inside runTranslation clears m_cache, which
    // would otherwise free the translation while it runs.
    const auto translation = it->second->translation;
    return runTranslation(*translation, binds);
}

Result ServerSession::runTranslation(const dialect::Translation &t, const Binds &binds)
{
    switch (t.kind) {
    case dialect::Kind::Query:
    case dialect::Kind::Dml: {
        Result r = runStatement(t, binds);
        // Only DML sets the row count; queries leave the previous value.
        if (t.kind == dialect::Kind::Dml)
            m_rowCount = r.rowsAffected;
        return r;
    }
    case dialect::Kind::Ddl:
        requireAdministrator();
        runDdl(t);
        return {};
    case dialect::Kind::CreateSequence:
        requireAdministrator();
        createSequence(t);
        return {};
    case dialect::Kind::DropSequence:
        requireAdministrator();
        dropSequence(t);
        return {};
    // Each block run gets its own host, so its saved context and owner are never shared.
    case dialect::Kind::Block: {
        ServerBlockHost host(*this);
        runBlock(host, t, binds);
        return {};
    }
    case dialect::Kind::SetRole:
        setRole(t.roleName, t.rolePassword);
        return {};
    // Commit and Rollback do nothing here: the surrounding call decides.
    case dialect::Kind::Commit:
    case dialect::Kind::Rollback:
        // Every call commits on its own; inside a block or a routine the
        // enclosing call decides.
        return {};
    }
    return {};
}

// Each bind is matched by name. The signature holds one character per bind, derived from its Type,
// so a statement run once with a number and once with text gets two plans.
Result ServerSession::runStatement(const dialect::Translation &t, const Binds &binds)
{
    // The binds, by name, and the types the server gets them as: numbers as
    // numbers and dates as timestamps; text and NULL as literals are, their
    // type taken from where they stand.
    const std::size_t n = t.bindNames.size();
    std::vector<Value> values(n);
    std::vector<Oid> types(n, UNKNOWNOID);
    std::string signature;
    for (std::size_t k = 0; k < n; ++k) {
        const Bind *found = nullptr;
        // Tries the same position first, which settles the common case where binds arrive in
        // statement order.
        if (k < binds.size() && sameName(binds[k].name, t.bindNames[k]))
            found = &binds[k];
        for (std::size_t i = 0; !found && i < binds.size(); ++i)
            if (sameName(binds[i].name, t.bindNames[k]))
                found = &binds[i];
        if (!found)
            throw Error("ORA-01008: not all variables bound", 1008);
        values[k] = found->value;
        switch (values[k].type()) {
        case Type::Integer:
            types[k] = INT8OID;
            break;
        case Type::Float:
            types[k] = NUMERICOID;
            break;
        case Type::Date:
            types[k] = TIMESTAMPOID;
            break;
        // Text and NULL stay UNKNOWNOID, so their type is inferred from where they stand.
        default:
            break;
        }
        signature += static_cast<char>('0' + static_cast<int>(values[k].type()));
    }

    // Plans go on the top-level cache entry when this is the cached translation (checked by
    // address). Translations run from blocks or routines are keyed by their address in m_inner
    // instead.
    Cached *cached = nullptr;
    if (const auto it = m_cache.find(t.sql); it != m_cache.end() && it->second->translation.get() == &t)
        cached = it->second.get();
    if (!cached) {
        auto &slot = m_inner[&t];
        if (!slot)
            slot = std::make_unique<Cached>();
        cached = slot.get();
    }
    const std::string verb = firstWord(t.sql);
    SPIPlanPtr plan = static_cast<SPIPlanPtr>(cached->plans[signature]);
    if (!plan) {
        pgCall(
            [&] {
                // Text and NULL binds take the type of where they stand, as
                // the server's own PREPARE infers them ("NOME = $1": varchar).
                inferParameterTypes(t.sql, types);
                plan = SPI_prepare(t.sql.c_str(), static_cast<int>(n), types.data());
                if (!plan)
                    elog(ERROR, "SPI_prepare failed: %s", SPI_result_code_string(SPI_result));
                // Moves the plan out of SPI's per-connection memory, so it survives SPI_finish and
                // is reused by later calls.
                SPI_keepplan(plan);
            },
            verb);
        cached->plans[signature] = plan;
    }
    // The plan's final parameter types, after inference, decide how datumOf converts each value.
    pgCall([&] {
        for (std::size_t k = 0; k < n; ++k)
            types[k] = SPI_getargtypeid(plan, static_cast<int>(k));
    });

    std::vector<Datum> datums(n);
    // SPI's null flags: ' ' for a value, 'n' for NULL.
    std::vector<char> nulls(n, ' ');
    for (std::size_t k = 0; k < n; ++k) {
        bool isNull = false;
        datums[k] = static_cast<Datum>(datumOf(values[k], types[k], isNull));
        if (isNull)
            nulls[k] = 'n';
    }
    SPITupleTable *table = nullptr;
    uint64 processed = 0;
    pgCall(
        [&] {
            const int rc = SPI_execute_plan(plan, datums.data(), nulls.data(), false, 0);
            if (rc < 0)
                elog(ERROR, "SPI_execute_plan failed: %s", SPI_result_code_string(rc));
            table = SPI_tuptable;
            processed = SPI_processed;
        },
        verb);

    Result r;
    // DML returns only its count; any rows it returned are freed unread.
    if (t.kind == dialect::Kind::Dml || !table) {
        r.rowsAffected = static_cast<std::int64_t>(processed);
        if (table)
            pgCall([&] { SPI_freetuptable(table); });
        return r;
    }
    const TupleDesc desc = table->tupdesc;
    const int ncols = desc->natts;
    // The translator's column names are used only when the select list has no star and their
    // number matches the result; otherwise the server's names are used.
    const bool lined = !t.hasStar && t.columnNames.size() == static_cast<std::size_t>(ncols);
    std::vector<Oid> colTypes(static_cast<std::size_t>(ncols));
    for (int c = 0; c < ncols; ++c) {
        const Form_pg_attribute att = TupleDescAttr(desc, c);
        colTypes[static_cast<std::size_t>(c)] = att->atttypid;
        Column col;
        col.name = lined ? t.columnNames[static_cast<std::size_t>(c)] : std::string(NameStr(att->attname));
        const Type known = lined && t.columnTypes.size() == static_cast<std::size_t>(ncols)
                               ? t.columnTypes[static_cast<std::size_t>(c)]
                               : Type::Null;
        // A type known to the translator wins; otherwise it is taken from the server's type and
        // typmod.
        col.declaredType = known != Type::Null ? known : columnType(att->atttypid, att->atttypmod);
        r.columns.push_back(std::move(col));
    }
    r.rows.reserve(processed);
    for (uint64 i = 0; i < processed; ++i) {
        auto &row = r.rows.emplace_back();
        row.reserve(static_cast<std::size_t>(ncols));
        for (int c = 1; c <= ncols; ++c) {
            bool isNull = false;
            Datum d = 0;
            pgCall([&] { d = SPI_getbinval(table->vals[i], desc, c, &isNull); });
            row.push_back(valueOf(static_cast<DatumWord>(d), isNull, colTypes[static_cast<std::size_t>(c - 1)]));
        }
    }
    pgCall([&] { SPI_freetuptable(table); });
    // For a query, rowsAffected is the number of rows fetched.
    r.rowsAffected = static_cast<std::int64_t>(processed);
    return r;
}

// An empty name or a known schema needs nothing; otherwise estacao_engine.ensure_schema is asked
// to provide it.
void ServerSession::ensureSchema(const std::string &schema)
{
    if (schema.empty() || m_catalog->isSchema(schema))
        return;
    textRows("SELECT estacao_engine.ensure_schema($1)::text", {schema});
}

void ServerSession::runDdl(const dialect::Translation &t)
{
    ensureSchema(t.ddlSchema);
    const std::string name = t.ddlTable.empty() ? std::string() : dialect::tableName(t.ddlTable);
    if (t.temporary) {
        // Oracle's name clash: another session's definition, or a permanent table.
        if (!textRows("SELECT 1 FROM estacao_engine.\"TEMP_TABLES\" WHERE \"NAME\" = $1", {name}).empty() ||
            m_catalog->resolveTable(t.ddlTable))
            throw Error("ORA-00955: name is already used by an existing object", 955);
        // The grants are part of the recorded DDL, so every copy made later gets them too.
        const std::string grants = "GRANT SELECT ON pg_temp." + dialect::postgresIdent(name) +
                                   " TO PUBLIC; GRANT INSERT, UPDATE, DELETE ON pg_temp." +
                                   dialect::postgresIdent(name) + " TO \"" + kPlantRole + "\"";
        const std::string ddl = t.sql + "; " + grants;
        execSql(ddl, "CREATE");
        // Records the name and the DDL with the grants in TEMP_TABLES, where
        // create_temporary_tables finds the table's definition.
        textRows("INSERT INTO estacao_engine.\"TEMP_TABLES\" (\"NAME\", \"DDL\") VALUES ($1, $2)", {name, ddl});
        invalidate();
        return;
    }
    const bool onTemporary = !t.ddlTable.empty() && m_catalog->isTemporary(t.ddlTable);
    // A permanent CREATE TABLE may not reuse a name registered as a global temporary table.
    if (!name.empty() && t.sql.rfind("CREATE TABLE ", 0) == 0 &&
        !textRows("SELECT 1 FROM estacao_engine.\"TEMP_TABLES\" WHERE \"NAME\" = $1", {name}).empty())
        throw Error("ORA-00955: name is already used by an existing object", 955);
    if (onTemporary && t.sql.rfind("ALTER TABLE ", 0) == 0) {
        // A rename would leave the other sessions' copies under the old name.
        if (t.sql.find(" RENAME TO ") != std::string::npos)
            throw Error("ORA-03001: unimplemented feature: RENAME of a temporary table", 3001);
        if (t.sql.find(" REFERENCES ") != std::string::npos)
            throw Error("ORA-14455: attempt to create referential integrity constraint on temporary table", 14455);
    }
    if (!t.sql.empty())
        execSql(t.sql, firstWord(t.sql));
    // After DDL on a temporary table, DROP removes its record, and any other statement is appended
    // to the recorded DDL, so later copies include the change.
    if (onTemporary) {
        if (t.sql.rfind("DROP TABLE", 0) == 0)
            textRows("DELETE FROM estacao_engine.\"TEMP_TABLES\" WHERE \"NAME\" = $1", {name});
        else
            textRows("UPDATE estacao_engine.\"TEMP_TABLES\" SET \"DDL\" = \"DDL\" || '; ' || $2 WHERE \"NAME\" = $1",
                     {name, t.sql});
    }
    // Every DDL drops the catalog and the caches, since table shapes may have changed.
    invalidate();
}

void ServerSession::createSequence(const dialect::Translation &t)
{
    // Without a schema, the sequence goes to the session user's schema.
    const std::string full =
        t.sequenceName.find('.') != std::string::npos ? t.sequenceName : m_user + "." + t.sequenceName;
    ensureSchema(full.substr(0, full.find('.')));
    const std::int64_t increment = t.sequenceIncrement == 0 ? 1 : t.sequenceIncrement;
    // Explicit bounds, because the server's defaults would reject a negative START WITH for an
    // ascending sequence.
    execSql("CREATE SEQUENCE " + dialect::postgresTable(full) + " START WITH " + std::to_string(t.sequenceStart) +
                " INCREMENT BY " + std::to_string(increment) +
                " MINVALUE -9223372036854775807 MAXVALUE 9223372036854775806",
            "CREATE");
    invalidate();
}

void ServerSession::dropSequence(const dialect::Translation &t)
{
    std::string full = t.sequenceName;
    // An unqualified name is resolved through the catalog; a qualified one is used as written.
    if (full.find('.') == std::string::npos) {
        const auto resolved = m_catalog->resolveSequence(full);
        if (!resolved)
            throw Error("ORA-02289: sequence does not exist", 2289);
        full = *resolved;
    }
    try {
        execSql("DROP SEQUENCE " + dialect::postgresTable(full), "DROP");
    } catch (const Error &e) {
        // The server reports a missing relation as ORA-00942, which is shown here as the sequence
        // error.
        if (e.oraCode() == 942)
            throw Error("ORA-02289: sequence does not exist", 2289);
        throw;
    }
    invalidate();
}

Value ServerSession::callRoutine(const std::string &name, const std::vector<Value> &args)
{
    ensureStarted();
    // The routine must be registered under this exact name after normalisation; the callers pass
    // full names.
    const Routine *r = Registry::instance().routine(name);
    if (!r)
        throw Error("ORA-06550: PLS-00201: identifier '" + name + "' must be declared", 6550);
    // Reads needs no check, Writes needs mayWrite, and Administers needs an administrator.
    switch (r->access) {
    case Routine::Access::Reads:
        break;
    case Routine::Access::Writes:
        if (!mayWrite())
            throw Error("ORA-01031: insufficient privileges", 1031);
        break;
    case Routine::Access::Administers:
        requireAdministrator();
        break;
    }
    const int argc = static_cast<int>(args.size());
    // Example: minArgs 1 and maxArgs 2 with three arguments gives ORA-06553.
    if (argc < r->minArgs || argc > r->maxArgs)
        throw Error("ORA-06553: PLS-306: wrong number or types of arguments in call to '" + r->name + "'", 6553);
    // The body gets the Session, so its own statements run on this same server session.
    Value result = r->body(*m_session, args);
    // A procedure's result is dropped, and the caller receives NULL.
    return r->isFunction ? result : Value();
}

wire::Response ServerSession::handle(const wire::Request &request)
{
    ensureStarted();
    if (request.hasClock)
        m_callClock = request.clock;
    else
        m_callClock.reset();
    // Cleared first, so the response lists only the variables set during this request.
    m_changed.clear();
    wire::Response response;
    switch (request.op) {
    case wire::Request::Op::Open:
        // Fails with ORA-01034 when the database has no estacao_engine schema.
        if (textRows("SELECT 1 FROM pg_namespace WHERE nspname = 'estacao_engine'").empty())
            throw Error("ORA-01034: ORACLE not available (the database " + m_database +
                            " holds no plant database: estacao-db init creates one)",
                        1034);
        // An administrator acts as the database owner from then on.
        if (m_admin && !m_owner.empty())
            execSql("SET ROLE " + dialect::postgresIdent(m_owner));
        // The session's own copies of the global temporary tables, empty.
        textRows("SELECT estacao_engine.create_temporary_tables()::text");
        m_catalog->invalidate();
        response.user = m_user;
        response.admin = m_admin;
        break;
    case wire::Request::Op::Execute:
        response.result = execute(request.sql, request.binds);
        break;
    case wire::Request::Op::SetVariable:
        for (const auto &[name, value] : request.variables)
            setPackageVariable(name, value);
        break;
    case wire::Request::Op::SetRole:
        setRole(request.role, request.rolePassword);
        break;
    case wire::Request::Op::Restore:
        // Restore sets the variables first and then the role, and the role only when one is named.
        for (const auto &[name, value] : request.variables)
            setPackageVariable(name, value);
        if (!request.role.empty())
            setRole(request.role, request.rolePassword);
        break;
    }
    for (const auto &name : m_changed)
        response.variables.emplace_back(name, m_variables[name]);
    response.roles.assign(m_roles.begin(), m_roles.end());
    // The request's clock applies to this request only.
    m_callClock.reset();
    return response;
}

} // namespace engine::server

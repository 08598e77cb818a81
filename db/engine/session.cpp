// Sessions: the statement caches, translation, and the public face of a
// session. Running statements is in statements.cpp, logging on in auth.cpp.
#include "db/engine/registry.h"
#include "db/engine/session_impl.h"
#include "db/engine/statistics.h"

#include <atomic>
#include <ctime>

namespace engine {

namespace {

// Counts translations by every session in the process. Relaxed ordering is enough, since it is
// only read back by translationsDone as a count.
std::atomic<std::uint64_t> g_translations{0};

// How many texts a process keeps translated per session before it starts over;
// the station uses a few hundred distinct texts.
constexpr std::size_t kMaxCachedTexts = 2000;

// Keeps count of nested runs. Caches are dropped only when the outermost run ends, since lookup
// hands out references into byText that an outer run may still be using.
struct RunningScope {
    Session::Impl &impl;
    explicit RunningScope(Session::Impl &i) : impl(i) { ++impl.running; }
    ~RunningScope()
    {
        --impl.running;
        impl.dropCachesIfIdle();
    }
};

} // namespace

std::uint64_t translationsDone()
{
    return g_translations.load(std::memory_order_relaxed);
}

// Local wall-clock time, with the nanoseconds added as a fraction of a second: 14:30:05 plus
// 250,000,000 ns is encoded with 5.25 seconds.
double systemClock()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const time_t t = ts.tv_sec;
    tm lt{};
    localtime_r(&t, &lt);
    return encodeDateTime(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min,
                          lt.tm_sec + static_cast<double>(ts.tv_nsec) / 1e9);
}

// Rolls back an open transaction, then releases the cached statements and the statement list
// before the connection they were prepared on is closed.
Session::Impl::~Impl()
{
    if (inTransaction)
        rollback();
    // Every statement goes before the connection it was prepared on.
    byText.clear();
    inner.clear();
    stmts = {};
    if (db)
        sqlite3_close_v2(db);
}

double Session::Impl::now()
{
    // A clock given through setClock takes precedence over the system clock.
    return clock ? clock() : systemClock();
}

Error Session::Impl::sqliteFailure(int rc, const dialect::Translation *t)
{
    InternalScope scope(*this);
    // The pending error from a SQL function, if any, is passed along, so an Oracle error raised
    // inside a function call is reported instead of SQLite's generic failure.
    return sqliteError(db, rc, t, pendingError ? &*pendingError : nullptr);
}

[[noreturn]] void Session::Impl::throwSqlite(int rc, const dialect::Translation *t)
{
    throw sqliteFailure(rc, t);
}

void Session::Impl::execInternal(const char *sql)
{
    InternalScope scope(*this);
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // SQLite's message is freed unused; the Error is built from the connection's state by
    // throwSqlite.
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throwSqlite(rc);
}

// Writes one row per constraint of a translated statement, with kind P, U or C, and R for any
// other kind. Columns are joined with commas, as in "A,B". OR REPLACE lets a new row replace one
// it conflicts with.
void Session::Impl::recordConstraints(const dialect::Translation &t)
{
    if (t.constraints.empty())
        return;
    InternalScope scope(*this);
    Statement s;
    int rc = s.prepare(db, "INSERT OR REPLACE INTO ENGINE_CONSTRAINTS (NAME, KIND, TABLE_NAME, COLUMNS) "
                           "VALUES (?1, ?2, ?3, ?4)");
    if (rc != SQLITE_OK)
        throwSqlite(rc);
    for (const auto &c : t.constraints) {
        const char *kind = c.kind == dialect::Constraint::Kind::PrimaryKey ? "P"
                           : c.kind == dialect::Constraint::Kind::Unique   ? "U"
                           : c.kind == dialect::Constraint::Kind::Check    ? "C"
                                                                           : "R";
        std::string columns;
        for (const auto &col : c.columns)
            columns += (columns.empty() ? "" : ",") + col;
        sqlite3_bind_text(s, 1, c.name.data(), static_cast<int>(c.name.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 2, kind, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, c.table.data(), static_cast<int>(c.table.size()), SQLITE_STATIC);
        sqlite3_bind_text(s, 4, columns.data(), static_cast<int>(columns.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(s);
        // Reset after each step so the same statement can be bound again for the next constraint;
        // rc is checked after the reset.
        sqlite3_reset(s);
        if (rc != SQLITE_DONE)
            throwSqlite(rc);
    }
}

void Session::Impl::markDdl()
{
    // The catalog is invalidated at once, but the statement caches are only marked stale, since a
    // statement may be running; dropCachesIfIdle clears them later.
    catalog->invalidate();
    cacheStale = true;
}

void Session::Impl::dropCachesIfIdle()
{
    if (running != 0)
        return;
    // Both caches are dropped together when stale or past kMaxCachedTexts: with 2001 texts cached,
    // the next idle point clears everything.
    if (cacheStale || byText.size() > kMaxCachedTexts) {
        byText.clear();
        inner.clear();
        cacheStale = false;
    }
}

// --- preparing --------------------------------------------------------------

void Session::Impl::prepare(Prepared &p)
{
    // A translation may hold several statements: each is prepared from the tail left by the one
    // before, and whitespace with no statement gives an empty handle that is skipped. If one
    // fails, the statements already prepared are dropped, so p stays unprepared.
    if (p.prepared)
        return;
    const std::string &sql = p.translation->sql;
    const char *tail = sql.c_str();
    const char *end = sql.c_str() + sql.size();
    while (tail < end) {
        Statement stmt;
        const int rc =
            stmt.prepare(db, std::string_view(tail, std::size_t(end - tail)), SQLITE_PREPARE_PERSISTENT, &tail);
        if (rc != SQLITE_OK) {
            p.stmts.clear();
            p.params.clear();
            throwSqlite(rc, p.translation.get());
        }
        if (stmt) {
            p.stmts.push_back(std::move(stmt));
            sqlite3_stmt *prepared = p.stmts.back();
            auto &used = p.params.emplace_back();
            // Records, per statement, only the parameter indexes that have a name; an unnamed "?"
            // is left out.
            const int n = sqlite3_bind_parameter_count(prepared);
            for (int i = 1; i <= n; ++i)
                if (sqlite3_bind_parameter_name(prepared, i))
                    used.push_back(i);
        }
    }
    p.prepared = true;
}

Prepared &Session::Impl::lookup(std::string_view sql, std::shared_ptr<const dialect::Translation> *uncached)
{
    // Cached by exact text, so the same statement written with different spacing is translated
    // again.
    if (const auto it = byText.find(sql); it != byText.end())
        return *it->second;

    // Not seen yet: translate it. A name the catalog does not know may have
    // been created by another session since it was loaded, so a statement
    // that names an unknown object is tried once more on a fresh catalog.
    // A temporary table that another session defined after this one opened
    // gets its copy here, before a new text can name it; not inside a
    // transaction, whose rollback would take the copy away again.
    if (!inTransaction && sqlite3_get_autocommit(db))
        createTemporaryTables(false);
    // Translation runs at most twice: ORA-00942, ORA-02289 or ORA-00904 on the first try
    // invalidates the catalog and retries, and every other error, or any error on the second try,
    // is thrown.
    for (int attempt = 0;; ++attempt) {
        try {
            auto t = std::make_shared<const dialect::Translation>(dialect::translate(sql, *catalog));
            g_translations.fetch_add(1, std::memory_order_relaxed);
            if (t->kind == dialect::Kind::SetRole) {
                // Holds a password: used once, never cached.
                *uncached = std::move(t);
                // The SET ROLE translation goes out through uncached, and the caller gets a shared
                // empty Prepared that is never filled.
                static Prepared none;
                return none;
            }
            auto p = std::make_unique<Prepared>();
            p->translation = std::move(t);
            const auto kind = p->translation->kind;
            // Only queries and DML are prepared now; other kinds are cached with their translation
            // alone.
            if (kind == dialect::Kind::Query || kind == dialect::Kind::Dml)
                prepare(*p);
            auto &slot = byText[std::string(sql)];
            slot = std::move(p);
            return *slot;
        } catch (const Error &e) {
            const int code = e.oraCode();
            if (attempt == 0 && (code == 942 || code == 2289 || code == 904)) {
                catalog->invalidate();
                continue;
            }
            throw;
        }
    }
}

// Keyed by the translation's address; the slot holds the shared_ptr, which keeps that translation
// alive while the key is in use.
Prepared &Session::Impl::innerPrepared(const std::shared_ptr<const dialect::Translation> &t, bool prepareNow)
{
    auto &slot = inner[t.get()];
    if (!slot) {
        slot = std::make_unique<Prepared>();
        slot->translation = t;
    }
    if (!prepareNow)
        return *slot;
    try {
        prepare(*slot);
    } catch (...) {
        // A slot that failed to prepare is removed, so the next call starts from a fresh Prepared.
        inner.erase(t.get());
        throw;
    }
    return *slot;
}

Result Session::Impl::run(std::string_view sql, const Binds &binds)
{
    // Only the outermost run clears the pending error and the statement's time, so nested calls
    // share the same SYSDATE.
    if (running == 0) {
        pendingError.reset();
        statementNowSet = false;
    }
    RunningScope scope(*this);
    std::shared_ptr<const dialect::Translation> once;
    Prepared &p = lookup(sql, &once);
    if (once) {
        // SET ROLE: its password is wiped from memory once checked.
        struct Wipe {
            std::shared_ptr<const dialect::Translation> &t;
            ~Wipe()
            {
                auto &pwd = const_cast<std::string &>(t->rolePassword);
                std::fill(pwd.begin(), pwd.end(), '\0');
            }
        } wipe{once};
        setRole(*once);
        return {};
    }
    return runPrepared(p, binds);
}

void Session::Impl::createDeleteTrigger(const std::string &name, const std::string &table, const std::string &routine,
                                        const std::string &column)
{
    // IF NOT EXISTS makes a second call with the same trigger name do nothing.
    const std::string sql = "CREATE TRIGGER IF NOT EXISTS " + dialect::tableName(name) + " BEFORE DELETE ON " +
                            dialect::tableName(table) + " FOR EACH ROW BEGIN SELECT " + sqliteFunctionName(routine) +
                            "(OLD." + column + "); END";
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string detail = message ? message : "";
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throw Error("ORA-04088: error during execution of trigger creation " + name + ": " + detail, 4088);
}

Value Session::Impl::packageVariable(const std::string &full)
{
    // The session's own value comes first; otherwise the registry's initial value, or null for a
    // variable the registry does not have.
    if (const auto it = packageVariables.find(full); it != packageVariables.end())
        return it->second;
    const auto *var = Registry::instance().variable(full);
    return var ? var->initial : Value::null();
}

} // namespace engine

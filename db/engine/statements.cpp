// Running translated statements: binding, stepping, reading rows, the write
// transaction of each call, and Oracle's texts for foreign-key failures.
#include "db/engine/errors.h"
#include "db/engine/session_impl.h"

#include <thread>

namespace engine {

namespace {

// Bind names are matched without regard to case and without a leading colon.
bool bindNameMatches(std::string_view given, const std::string &wanted)
{
    if (!given.empty() && given.front() == ':')
        given.remove_prefix(1);
    return equalsIgnoreCase(given, wanted);
}

// Resets a statement when the run leaves the scope, also on error.
struct ResetGuard {
    sqlite3_stmt *stmt;
    ~ResetGuard()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// A statement that is already running further up the stack (a routine running
// the text of its caller) gets a private copy for the nested run.
struct Lease {
    sqlite3_stmt *stmt = nullptr;
    Statement copy;
    Lease(Session::Impl &impl, sqlite3_stmt *cached) : stmt(cached)
    {
        if (sqlite3_stmt_busy(cached)) {
            const int rc = copy.prepare(impl.db, sqlite3_sql(cached));
            if (rc != SQLITE_OK)
                impl.throwSqlite(rc);
            stmt = copy;
        }
    }
};

// The end of the busy timeout. Reads count it from the first time a lock was
// refused, so the clock is not read on their common path, where none is.
class BusyDeadline {
public:
    // started: count from now (writes: the busy handler may already have
    // waited the whole timeout before the first refusal comes back).
    explicit BusyDeadline(int timeoutMs, bool started = false) : m_timeout(timeoutMs), m_counting(started)
    {
        if (started)
            m_since = std::chrono::steady_clock::now();
    }
    bool passed()
    {
        const auto now = std::chrono::steady_clock::now();
        if (!m_counting) {
            m_since = now;
            m_counting = true;
        }
        return now - m_since >= m_timeout;
    }

private:
    std::chrono::milliseconds m_timeout;
    bool m_counting;
    std::chrono::steady_clock::time_point m_since{};
};

} // namespace

// --- transactions -----------------------------------------------------------

void Session::Impl::beginImmediate()
{
    InternalScope scope(*this);
    BusyDeadline deadline(busyTimeoutMs, true);
    int pause = 1;
    for (;;) {
        const int rc = sqlite3_step(stmts.begin);
        sqlite3_reset(stmts.begin);
        if (rc == SQLITE_DONE)
            break;
        if ((rc & 0xff) != SQLITE_BUSY)
            throwSqlite(rc);
        // The busy handler waits on most locks; a WAL reader that must retry
        // (or a recovery in progress) comes back at once, so wait here too.
        if (deadline.passed())
            throw busyError();
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        pause = std::min(pause * 2, 50);
    }
    inTransaction = true;
    currvalUndo.clear();
}

void Session::Impl::commit()
{
    InternalScope scope(*this);
    BusyDeadline deadline(busyTimeoutMs, true);
    for (;;) {
        const int rc = sqlite3_step(stmts.commit);
        sqlite3_reset(stmts.commit);
        if (rc == SQLITE_DONE)
            break;
        if ((rc & 0xff) != SQLITE_BUSY || deadline.passed()) {
            Error e = (rc & 0xff) == SQLITE_BUSY ? busyError() : sqliteError(db, rc, nullptr, nullptr);
            rollback();
            throw e;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    inTransaction = false;
    currvalUndo.clear();
}

void Session::Impl::rollback()
{
    InternalScope scope(*this);
    if (!sqlite3_get_autocommit(db)) {
        sqlite3_step(stmts.rollback);
        sqlite3_reset(stmts.rollback);
    }
    inTransaction = false;
    // What the failed transaction drew was never seen: CURRVAL goes back too.
    for (auto it = currvalUndo.rbegin(); it != currvalUndo.rend(); ++it) {
        if (it->second)
            currval[it->first] = *it->second;
        else
            currval.erase(it->first);
    }
    currvalUndo.clear();
}

template<typename F>
auto Session::Impl::inWriteTransaction(F &&f) -> decltype(f())
{
    beginImmediate();
    try {
        auto r = f();
        commit();
        return r;
    } catch (...) {
        rollback();
        throw;
    }
}

// --- running ----------------------------------------------------------------

void Session::Impl::bindAll(sqlite3_stmt *stmt, const dialect::Translation &t, const Binds &binds,
                            const std::vector<int> *params)
{
    std::vector<int> own;
    if (!params) {
        const int n = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= n; ++i)
            if (sqlite3_bind_parameter_name(stmt, i))
                own.push_back(i);
        params = &own;
    }
    for (const int i : *params) {
        // ?N takes bindNames[N-1].
        const auto k = static_cast<std::size_t>(i - 1);
        if (k >= t.bindNames.size())
            continue;
        const std::string &name = t.bindNames[k];
        // Callers usually pass the binds in the statement's order: try the
        // same position first.
        const Bind *found = nullptr;
        if (k < binds.size() && bindNameMatches(binds[k].name, name)) {
            found = &binds[k];
        } else {
            for (const auto &b : binds) {
                if (bindNameMatches(b.name, name)) {
                    found = &b;
                    break;
                }
            }
        }
        if (!found)
            throw Error("ORA-01008: not all variables bound", 1008);
        const Value &v = found->value;
        int rc = SQLITE_OK;
        switch (v.type()) {
        case Type::Null:
            rc = sqlite3_bind_null(stmt, i);
            break;
        case Type::Integer:
            rc = sqlite3_bind_int64(stmt, i, v.asInteger());
            break;
        case Type::Float:
        case Type::Date:
            rc = sqlite3_bind_double(stmt, i, v.asFloat());
            break;
        case Type::Text: {
            const std::string s = v.asText();
            rc = sqlite3_bind_text(stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throwSqlite(rc, &t);
    }
}

namespace {

void describeColumns(Prepared &p, sqlite3_stmt *s)
{
    const int n = sqlite3_column_count(s);
    const auto &t = *p.translation;
    // The translation knows names and types of the select items; with a star
    // in the list they no longer line up with the columns and SQLite's own
    // names (which carry the aliases) and declarations apply.
    const bool lined = !t.hasStar && t.columnNames.size() == static_cast<std::size_t>(n);
    const bool typed = lined && t.columnTypes.size() == static_cast<std::size_t>(n);
    p.columns.clear();
    p.dateColumn.clear();
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Column c;
        c.name = lined ? t.columnNames[k] : std::string(sqlite3_column_name(s, i));
        c.declaredType = typed && t.columnTypes[k] != Type::Null ? t.columnTypes[k]
                                                                 : typeFromDeclaration(sqlite3_column_decltype(s, i));
        p.dateColumn.push_back(c.declaredType == Type::Date);
        p.columns.push_back(std::move(c));
    }
    p.columnsKnown = true;
}

Value columnValue(sqlite3_stmt *s, int i, bool dateHint)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        if (dateHint || sqlite3_value_subtype(sqlite3_column_value(s, i)) == kDateSubtype)
            return Value::date(static_cast<double>(sqlite3_column_int64(s, i)));
        return Value::integer(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT:
        if (dateHint || sqlite3_value_subtype(sqlite3_column_value(s, i)) == kDateSubtype)
            return Value::date(sqlite3_column_double(s, i));
        return Value::real(sqlite3_column_double(s, i));
    case SQLITE_TEXT: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
        const int n = sqlite3_column_bytes(s, i);
        if (!p || n == 0)
            return Value::null();
        return Value::text(std::string(p, static_cast<std::size_t>(n)));
    }
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(s, i));
        const int n = sqlite3_column_bytes(s, i);
        if (!p || n == 0)
            return Value::null();
        return Value::text(std::string(p, static_cast<std::size_t>(n)));
    }
    default:
        return Value::null();
    }
}

} // namespace

Result Session::Impl::runQuery(Prepared &p, const Binds &binds, std::int64_t *rowsSeen)
{
    Result r;
    // A text of several statements: all but the last run for their effect.
    for (std::size_t k = 0; k + 1 < p.stmts.size(); ++k) {
        Lease lease(*this, p.stmts[k]);
        ResetGuard guard{lease.stmt};
        bindAll(lease.stmt, *p.translation, binds, &p.params[k]);
        int rc;
        while ((rc = sqlite3_step(lease.stmt)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE)
            throwSqlite(rc, p.translation.get());
    }
    if (p.stmts.empty())
        return r;
    Lease lease(*this, p.stmts.back());
    sqlite3_stmt *s = lease.stmt;
    ResetGuard guard{s};
    bindAll(s, *p.translation, binds, &p.params.back());
    if (!p.columnsKnown)
        describeColumns(p, s);
    r.columns = p.columns;
    const int n = static_cast<int>(p.columns.size());
    const bool autocommit = !inTransaction && sqlite3_get_autocommit(db);
    BusyDeadline deadline(busyTimeoutMs);
    int rc;
    for (;;) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            auto &row = r.rows.emplace_back();
            row.reserve(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                row.push_back(columnValue(s, i, p.dateColumn[static_cast<std::size_t>(i)]));
            continue;
        }
        // A read outside a transaction that meets a lock before its first
        // row (a WAL recovery, a checkpoint) starts over.
        if ((rc & 0xff) == SQLITE_BUSY && autocommit && r.rows.empty() && !deadline.passed()) {
            sqlite3_reset(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        break;
    }
    if (rc != SQLITE_DONE)
        throwSqlite(rc, p.translation.get());
    if (rowsSeen)
        *rowsSeen = static_cast<std::int64_t>(r.rows.size());
    return r;
}

std::int64_t Session::Impl::runDml(Prepared &p, const Binds &binds)
{
    std::int64_t changes = 0;
    for (std::size_t k = 0; k < p.stmts.size(); ++k) {
        Lease lease(*this, p.stmts[k]);
        ResetGuard guard{lease.stmt};
        bindAll(lease.stmt, *p.translation, binds, &p.params[k]);
        int rc;
        while ((rc = sqlite3_step(lease.stmt)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) {
            if (rc == SQLITE_CONSTRAINT_FOREIGNKEY && pendingError == std::nullopt)
                throw foreignKeyError(lease.stmt, p, binds);
            throwSqlite(rc, p.translation.get());
        }
        changes += sqlite3_changes64(db);
    }
    return changes;
}

// SQLite says only that some foreign key failed. Which one (and whether a
// parent is missing or a child remains) is found by running the statement
// again with the check deferred and asking which rows break a key; the run is
// rolled back to a savepoint at once.
Error Session::Impl::foreignKeyError(sqlite3_stmt *stmt, Prepared &p, const Binds &binds)
{
    Error fallback = [&] {
        InternalScope scope(*this);
        return sqliteError(db, SQLITE_CONSTRAINT_FOREIGNKEY, p.translation.get(), nullptr);
    }();
    // Only for plain DML inside a transaction of ours: a statement that calls
    // routines or draws numbers is not run twice.
    if (!inTransaction || p.translation->writes)
        return fallback;
    const std::string target = targetTable(p.translation->sql);
    const std::string verb = statementVerb(p.translation->sql);
    std::string violatingTable;
    int fkid = -1;
    try {
        execInternal("SAVEPOINT ENGINE_FK_CHECK");
        execInternal("PRAGMA defer_foreign_keys = ON");
        sqlite3_reset(stmt);
        bindAll(stmt, *p.translation, binds);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
        sqlite3_reset(stmt);
        if (rc == SQLITE_DONE) {
            InternalScope scope(*this);
            Statement check;
            if (check.prepare(db, "SELECT \"table\", fkid FROM pragma_foreign_key_check") == SQLITE_OK) {
                // Prefer a violation in the written table (a missing parent).
                while (sqlite3_step(check) == SQLITE_ROW) {
                    const auto *tbl = reinterpret_cast<const char *>(sqlite3_column_text(check, 0));
                    const std::string table = tbl ? tbl : "";
                    if (violatingTable.empty() || (equalsIgnoreCase(table, target) && verb != "DELETE")) {
                        violatingTable = table;
                        fkid = sqlite3_column_int(check, 1);
                    }
                }
            }
        }
    } catch (const Error &) {}
    try {
        execInternal("ROLLBACK TO ENGINE_FK_CHECK");
        execInternal("RELEASE ENGINE_FK_CHECK");
        execInternal("PRAGMA defer_foreign_keys = OFF");
    } catch (const Error &) {}
    if (violatingTable.empty())
        return fallback;
    InternalScope scope(*this);
    const std::string name = foreignKeyName(db, violatingTable, fkid);
    if (equalsIgnoreCase(violatingTable, target) && verb != "DELETE")
        return Error("ORA-02291: integrity constraint (" + name + ") violated - parent key not found", 2291);
    return Error("ORA-02292: integrity constraint (" + name + ") violated - child record found", 2292);
}

Value Session::Impl::scalar(Prepared &p, const Binds &binds)
{
    std::int64_t seen = 0;
    Result r = runQuery(p, binds, &seen);
    if (r.rows.empty() || r.rows.front().empty())
        return Value::null();
    return r.rows.front().front();
}

Result Session::Impl::runPrepared(Prepared &p, const Binds &binds)
{
    const dialect::Translation &t = *p.translation;
    const bool own = !inTransaction; // top-level call outside a script: a transaction of its own
    switch (t.kind) {
    case dialect::Kind::Query:
        if (t.writes && own)
            return inWriteTransaction([&] { return runQuery(p, binds); });
        return runQuery(p, binds);
    case dialect::Kind::Dml: {
        auto body = [&] {
            Result r;
            r.rowsAffected = runDml(p, binds);
            rowCount = r.rowsAffected;
            return r;
        };
        return own ? inWriteTransaction(body) : body();
    }
    case dialect::Kind::Ddl: {
        requireAdministrator();
        auto body = [&] {
            DefinitionScope definitions(*this);
            if (!t.ddlTable.empty())
                checkTemporaryDdl(t);
            // Run one by one: a later statement of the text may need what an
            // earlier one created.
            const char *tail = t.sql.c_str();
            const char *end = tail + t.sql.size();
            while (tail < end) {
                Statement stmt;
                int rc = stmt.prepare(db, std::string_view(tail, std::size_t(end - tail)), 0, &tail);
                if (rc != SQLITE_OK)
                    throwSqlite(rc, &t);
                if (!stmt)
                    continue;
                bindAll(stmt, t, binds);
                while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
                if (rc != SQLITE_DONE)
                    throwSqlite(rc, &t);
            }
            recordConstraints(t);
            if (!t.ddlTable.empty())
                recordTemporaryTable(t);
            markDdl();
            return Result{};
        };
        return own ? inWriteTransaction(body) : body();
    }
    case dialect::Kind::CreateSequence: {
        requireAdministrator();
        auto body = [&] {
            createSequence(t);
            markDdl();
            return Result{};
        };
        return own ? inWriteTransaction(body) : body();
    }
    case dialect::Kind::Block: {
        auto body = [&] {
            runBlock(t, binds);
            return Result{};
        };
        return own ? inWriteTransaction(body) : body();
    }
    case dialect::Kind::DropSequence: {
        requireAdministrator();
        auto body = [&] {
            dropSequence(t);
            markDdl();
            return Result{};
        };
        return own ? inWriteTransaction(body) : body();
    }
    case dialect::Kind::SetRole:
        setRole(t);
        return {};
    case dialect::Kind::Commit:
    case dialect::Kind::Rollback:
        // Every call commits on its own; inside a script or a routine the
        // enclosing call decides.
        return {};
    }
    return {};
}

} // namespace engine

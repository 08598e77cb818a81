#pragma once

// The inside of a Session, shared by the engine's own sources (session.cpp,
// block_runner.cpp, sequences.cpp, auth.cpp, session_functions.cpp,
// temporary_tables.cpp). Nothing outside db/engine includes this header.

#include "db/engine/backend.h"
#include "db/engine/catalog.h"
#include "db/engine/dialect/translate.h"
#include "db/engine/engine.h"
#include "db/engine/functions/sql_support.h"
#include "db/engine/statement.h"
#include "db/engine/text.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// One translated statement with its prepared SQLite statements (a DDL text may
// hold several), kept for as long as its text is cached.
struct Prepared {
    std::shared_ptr<const dialect::Translation> translation;
    std::vector<Statement> stmts; // prepared on first use
    // Per statement: the ?N it uses (asking SQLite for parameter names is
    // linear in their number, too slow for every call).
    std::vector<std::vector<int>> params;
    bool prepared = false;
    // Query: reported columns and which of them hold dates, worked out on the
    // first run and reused.
    bool columnsKnown = false;
    std::vector<Column> columns;
    std::vector<unsigned char> dateColumn;
};

// An error raised by a function called from inside an SQLite statement. SQLite
// carries only its text; the engine keeps the Oracle code beside it.
struct PendingError {
    std::string message;
    int code = 0;
};

struct Session::Impl : Session::Backend {
    sqlite3 *db = nullptr;
    std::string file;
    std::string userName;
    std::int64_t userId = 0;
    bool admin = false; // the user owns the plant schemas
    Clock clock;
    int busyTimeoutMs = 10000;

    std::unique_ptr<SessionCatalog> catalog;

    // Translations by statement text, and the prepared statements of the
    // statements inside blocks (keyed by their translation).
    std::unordered_map<std::string, std::unique_ptr<Prepared>, StringHash, std::equal_to<>> byText;
    std::unordered_map<const dialect::Translation *, std::unique_ptr<Prepared>> inner;
    bool cacheStale = false; // DDL ran: drop the caches once no statement is running
    int running = 0;         // statements on the stack (nested calls from functions)
    int internal = 0;        // > 0 while the engine runs its own statements
    int definition = 0;      // > 0 while an administrator's DDL runs (SQLite's catalogue is written)

    // Transaction of the current top-level call.
    bool inTransaction = false;
    int savepoints = 0;

    // Package state of this session.
    std::unordered_map<std::string, Value> packageVariables;
    std::unordered_map<std::string, std::int64_t> currval;
    std::vector<std::pair<std::string, std::optional<std::int64_t>>> currvalUndo;
    std::unordered_set<std::string> roles;
    std::int64_t rowCount = 0; // SQL%ROWCOUNT of the running block

    // SYSDATE is fixed for the duration of one statement, as in Oracle.
    double statementNow = 0;
    bool statementNowSet = false;

    std::optional<PendingError> pendingError;

    // Engine statements prepared once.
    struct Internal {
        Statement begin;
        Statement commit;
        Statement rollback;
        Statement nextval;
    } stmts;

    ~Impl() override;

    // --- Session::Backend
    Result execute(std::string_view sql, const Binds &binds) override { return run(sql, binds); }
    Result executeNested(std::string_view sql, const Binds &binds) override { return run(sql, binds); }
    std::string user() const override { return userName; }
    std::string target() const override { return file; }
    void setClock(Clock c) override { clock = std::move(c); }
    double now() override;
    Value packageVariable(const std::string &full) override;
    void setPackageVariable(const std::string &full, const Value &value) override { packageVariables[full] = value; }
    bool hasRole(const std::string &role) const override { return roles.count(role) > 0; }
    void setRole(const std::string &role, const std::string &password) override
    {
        setRole(role, std::string_view(password));
    }
    bool isAdministrator() const override { return admin; }
    sqlite3 *handle() const override { return db; }
    void beginScript() override;
    void endScript(bool commit) override;
    void createDeleteTrigger(const std::string &name, const std::string &table, const std::string &routine,
                             const std::string &column) override;
    bool ownScript = false;

    // --- session.cpp
    Result run(std::string_view sql, const Binds &binds);
    Prepared &lookup(std::string_view sql, std::shared_ptr<const dialect::Translation> *uncached);
    Prepared &innerPrepared(const std::shared_ptr<const dialect::Translation> &t, bool prepareNow = true);
    void prepare(Prepared &p);
    Result runPrepared(Prepared &p, const Binds &binds);
    Result runQuery(Prepared &p, const Binds &binds, std::int64_t *rowsSeen = nullptr);
    std::int64_t runDml(Prepared &p, const Binds &binds);
    Error foreignKeyError(sqlite3_stmt *stmt, Prepared &p, const Binds &binds);
    Value scalar(Prepared &p, const Binds &binds);
    void bindAll(sqlite3_stmt *stmt, const dialect::Translation &t, const Binds &binds,
                 const std::vector<int> *params = nullptr);
    void markDdl();
    // Keeps the constraint names a DDL declared, for the error texts (errors.cpp).
    void recordConstraints(const dialect::Translation &t);
    void dropCachesIfIdle();

    template<typename F>
    auto inWriteTransaction(F &&f) -> decltype(f());
    void beginImmediate();
    void commit();
    void rollback();

    // Runs one of the engine's own statements (fully prepared text, no translation).
    void execInternal(const char *sql);
    [[noreturn]] void throwSqlite(int rc, const dialect::Translation *t = nullptr);
    // The Oracle error of an SQLite failure (reads the engine's constraint names).
    Error sqliteFailure(int rc, const dialect::Translation *t);

    // --- block_runner.cpp
    void runBlock(const dialect::Translation &t, const Binds &binds);

    // --- sequences.cpp
    std::int64_t nextval(const std::string &name);
    std::int64_t currvalOf(const std::string &name);
    void createSequence(const dialect::Translation &t);
    void dropSequence(const dialect::Translation &t);
    std::string sequenceFullName(const std::string &written) const;
    std::string resolveSequence(const std::string &written);

    // --- auth.cpp
    void setRole(const dialect::Translation &t);
    void setRole(const std::string &roleName, std::string_view password);
    // The session may change plant data: an administrator, or the plant role enabled.
    bool mayWrite() const { return admin || roles.count(kPlantRole) > 0; }
    // ORA-01031 unless the session may write / is an administrator's.
    void requireWrite() const;
    void requireAdministrator() const;

    // --- temporary_tables.cpp
    // Refuses what a DDL naming a table may not do to or beside a temporary
    // table (a second object of its name, a rename, a foreign key).
    void checkTemporaryDdl(const dialect::Translation &t);
    // After such a DDL: keeps ENGINE_TEMP_TABLES in step with the table's
    // definition in this connection (created, indexed, altered, dropped).
    void recordTemporaryTable(const dialect::Translation &t);
    // Creates this connection's copy of every recorded temporary table it
    // lacks. strict: a failure is an error; otherwise the table stays missing.
    void createTemporaryTables(bool strict);

    // --- session_functions.cpp
    void registerFunctions();
};

// RAII marker for an administrator's definitions: SQLite reads and writes its
// catalogue on their behalf, which no other statement may touch.
struct DefinitionScope {
    explicit DefinitionScope(Session::Impl &i) : impl(i) { ++impl.definition; }
    ~DefinitionScope() { --impl.definition; }
    Session::Impl &impl;
};

// RAII marker for the engine's own statements: the authorizer lets them reach
// the engine tables, which user statements never see.
struct InternalScope {
    explicit InternalScope(Session::Impl &i) : impl(i) { ++impl.internal; }
    ~InternalScope() { --impl.internal; }
    Session::Impl &impl;
};

// Errors (errors.cpp).
// The Oracle text of an SQLite failure on `db` (rc = extended result code).
Error sqliteError(sqlite3 *db, int rc, const dialect::Translation *t, const PendingError *pending);
// "ORA-00054: ..." when a lock could not be had within the busy timeout.
Error busyError();

// Names compared as Oracle compares unquoted ones (upperAscii: db/engine/text.h).
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// Engine type of an SQLite declared column type ("DATE", "NUMBER(10)", "VARCHAR2(30)").
Type typeFromDeclaration(const char *decl);

// Reading a column or a function argument into a Value and writing a result,
// as the Oracle functions do (functions/sql_support.h); a number carrying the
// subtype 'D' is a date.
using oracle::kDateSubtype;
using oracle::sql::resultFromValue;
using oracle::sql::valueFromSqlite;

// Database files (database.cpp).
// The file and its journal, write-ahead log and shared-memory index removed.
void removeDatabaseFiles(const std::string &file);
// Builds a database file beside `file` (named `file` + suffix + the process
// id) with `build`, and moves it into place when complete (over an old one
// only with `overwrite`): a failure leaves neither a half-made database nor a
// lost old one (a file system's failure is ORA-01119).
void buildDatabaseFile(const std::string &file, const std::string &suffix, bool overwrite,
                       const std::function<void(const std::string &building)> &build);

// Password hashing (auth.cpp).
std::string hashPassword(std::string_view password);
bool verifyPassword(const std::string &hash, std::string_view password);

// A session on a database file (Session::open for a file target).
std::unique_ptr<Session> openFileSession(const std::string &file, const std::string &user, const std::string &password,
                                         const OpenOptions &options);

// Low-level helpers for administration on a raw connection.
sqlite3 *openRaw(const std::string &file, bool create);
void execRaw(sqlite3 *db, const char *sql);
// Keeps user statements away from the engine tables (ENGINE_*) and SQLite's
// catalogue, and within the rights of the session's user and roles.
void installAuthorizer(Session::Impl &impl);
// Files made before users had levels get the column: their first user (the
// one who created the database) becomes its administrator.
void upgradeUserLevels(sqlite3 *db);
// A database shared with a group: the -wal and -shm files this process made
// go to the database file's group too, or the other accounts cannot open them.
void keepCompanionsWithDatabase(const std::string &file);

} // namespace engine

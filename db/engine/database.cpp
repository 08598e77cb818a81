// Creating plant databases and administering their users and roles, and the
// guard that keeps user statements away from the engine's own tables.
#include "db/engine/postgres/client.h"
#include "db/engine/schema.h"
#include "db/engine/session_impl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The engine's own tables. USERNAME and ROLE are upper case; hashes are
// crypto_pwhash_str strings (algorithm, cost and salt included); IS_ADMIN 1
// marks the administrators (owners of the plant schemas). Sequence and
// constraint names are "SCHEMA.NAME"; KIND is Oracle's constraint type (P
// primary key, U unique, C check, R foreign key), COLUMNS the key's columns
// in order, separated by commas. ENGINE_TEMP_TABLES holds the definitions of
// the session-private tables (temporary_tables.cpp): the SQLite table name
// and the statements that create it and its indexes in a session's TEMP schema.
const char *kEngineTables = R"sql(
CREATE TABLE ENGINE_USERS (
    USER_ID       INTEGER PRIMARY KEY,
    USERNAME      TEXT NOT NULL UNIQUE,
    PASSWORD_HASH TEXT NOT NULL,
    CREATED       DATE NOT NULL,
    IS_ADMIN      INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE ENGINE_ROLES (
    ROLE          TEXT PRIMARY KEY,
    PASSWORD_HASH TEXT NOT NULL
);
CREATE TABLE ENGINE_SEQUENCES (
    NAME          TEXT PRIMARY KEY,
    LAST_VALUE    INTEGER NOT NULL,
    INCREMENT_BY  INTEGER NOT NULL,
    START_WITH    INTEGER NOT NULL
);
CREATE TABLE ENGINE_CONSTRAINTS (
    NAME          TEXT PRIMARY KEY,
    KIND          TEXT NOT NULL,
    TABLE_NAME    TEXT NOT NULL,
    COLUMNS       TEXT
);
CREATE TABLE ENGINE_TEMP_TABLES (
    NAME          TEXT PRIMARY KEY,
    DDL           TEXT NOT NULL
);
CREATE VIEW SYS__ALL_USERS AS SELECT USERNAME, USER_ID, CREATED FROM ENGINE_USERS;
)sql";

std::string checkedName(const std::string &name, const char *what)
{
    if (!validOracleName(name))
        throw Error(std::string("ORA-01935: missing user or role name (invalid ") + what + " name)", 1935);
    return upperAscii(name);
}

void checkPassword(const std::string &password)
{
    if (password.empty())
        throw Error("ORA-00988: missing or invalid password(s)", 988);
}

// A raw administration connection with the engine's write lock.
struct AdminConnection {
    sqlite3 *db;
    explicit AdminConnection(const std::string &file) : db(openRaw(file, false))
    {
        sqlite3_busy_timeout(db, 10000);
        try {
            execRaw(db, "BEGIN IMMEDIATE");
            upgradeUserLevels(db);
        } catch (...) {
            sqlite3_close_v2(db);
            throw;
        }
    }
    ~AdminConnection()
    {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    void commit() { execRaw(db, "COMMIT"); }
};

void step(sqlite3 *db, const Statement &s)
{
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw sqliteError(db, rc, nullptr, nullptr);
}

Statement prepareRaw(sqlite3 *db, const char *sql)
{
    Statement s;
    const int rc = s.prepare(db, sql);
    if (rc != SQLITE_OK)
        throw sqliteError(db, rc, nullptr, nullptr);
    return s;
}

// A new user gets the level asked for; an existing one gets its new password
// and is promoted when asked, never demoted by a password change.
void upsertUser(sqlite3 *db, const std::string &name, const std::string &hash, bool admin)
{
    const Statement s =
        prepareRaw(db, "INSERT INTO ENGINE_USERS (USER_ID, USERNAME, PASSWORD_HASH, CREATED, IS_ADMIN) "
                       "VALUES ((SELECT IFNULL(MAX(USER_ID), 0) + 1 FROM ENGINE_USERS), ?1, ?2, ?3, ?4) "
                       "ON CONFLICT (USERNAME) DO UPDATE SET PASSWORD_HASH = excluded.PASSWORD_HASH, "
                       "IS_ADMIN = MAX(IS_ADMIN, excluded.IS_ADMIN)");
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(s, 3, systemClock());
    sqlite3_bind_int(s, 4, admin ? 1 : 0);
    step(db, s);
}

void addUserWithLevel(const std::string &file, const std::string &user, const std::string &password, bool admin)
{
    const std::string name = checkedName(user, "user");
    checkPassword(password);
    const std::string hash = hashPassword(password);
    AdminConnection c(file);
    upsertUser(c.db, name, hash, admin);
    c.commit();
}

// The mode and group a new database file gets.
struct FileAccess {
    mode_t mode = 0600;
    gid_t group = static_cast<gid_t>(-1); // -1: the creating process's
};

FileAccess fileAccess(const std::string &file, const std::string &group)
{
    FileAccess a;
    if (group.empty())
        return a;
    a.mode = 0660;
    if (group.size() <= 9 && group.find_first_not_of("0123456789") == std::string::npos) {
        a.group = static_cast<gid_t>(std::stoul(group));
        return a;
    }
    std::vector<char> buffer(16384);
    ::group entry{};
    ::group *found = nullptr;
    int rc;
    while ((rc = getgrnam_r(group.c_str(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc != 0 || !found)
        throw Error("ORA-01119: error in creating database file '" + file + "': unknown group " + group, 1119);
    a.group = found->gr_gid;
    return a;
}

// Creates the empty file SQLite will fill, with its final rights from the
// first moment: no other account ever sees the data or the password hashes.
void createEmptyFile(const std::string &file, const std::string &target, const FileAccess &access)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Error("ORA-01119: error in creating database file '" + target + "': " + std::strerror(errno), 1119);
    std::string failure;
    if (access.group != static_cast<gid_t>(-1) && ::fchown(fd, static_cast<uid_t>(-1), access.group) != 0)
        failure = std::string("cannot give it to the group: ") + std::strerror(errno);
    else if (::fchmod(fd, access.mode) != 0) // the umask never narrows the group's rights
        failure = std::strerror(errno);
    ::close(fd);
    if (!failure.empty())
        throw Error("ORA-01119: error in creating database file '" + target + "': " + failure, 1119);
}

bool startsWithNoCase(const char *name, const char *prefix)
{
    return name && strncasecmp(name, prefix, std::strlen(prefix)) == 0;
}

// The engine's own tables: ENGINE_USERS, ENGINE_ROLES, ENGINE_SEQUENCES, ...
bool engineTable(const char *name)
{
    return startsWithNoCase(name, "ENGINE_");
}

// SQLite's catalogue and bookkeeping: sqlite_master, sqlite_schema,
// sqlite_temp_master, sqlite_sequence, sqlite_stat1, ...
bool sqliteTable(const char *name)
{
    return startsWithNoCase(name, "sqlite_");
}

// A denial, and the Oracle error the statement then fails with.
int deny(Session::Impl &impl, const char *message, int code)
{
    impl.pendingError = PendingError{message, code};
    return SQLITE_DENY;
}

int hidden(Session::Impl &impl)
{
    return deny(impl, "ORA-00942: table or view does not exist", 942);
}

int insufficient(Session::Impl &impl)
{
    return deny(impl, "ORA-01031: insufficient privileges", 1031);
}

// Runs while SQLite prepares the statements of Session::execute (the
// engine's own statements, and C++ code using the handle outside a call, pass
// unchecked). Statements are prepared again when the session's roles change
// (the session drops its cached statements), so a right that changed never
// lingers in a prepared statement.
int authorize(void *data, int action, const char *a, const char *b, const char *, const char *inner)
{
    auto &impl = *static_cast<Session::Impl *>(data);
    if (impl.internal > 0 || impl.running == 0)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_READ:
        if (sqliteTable(a))
            return impl.definition > 0 ? SQLITE_OK : hidden(impl);
        if (!engineTable(a))
            return SQLITE_OK;
        // ALL_USERS shows names, ids and creation dates; never the hashes.
        if (inner && strcasecmp(inner, "SYS__ALL_USERS") == 0 && strcasecmp(a, "ENGINE_USERS") == 0 && b &&
            strcasecmp(b, "PASSWORD_HASH") != 0 && strcasecmp(b, "IS_ADMIN") != 0)
            return SQLITE_OK;
        return hidden(impl);
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        if (engineTable(a))
            return hidden(impl);
        if (sqliteTable(a))
            return impl.definition > 0 ? SQLITE_OK : hidden(impl);
        return impl.mayWrite() ? SQLITE_OK : insufficient(impl);
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
        return insufficient(impl);
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        // Definitions: tables, views, indexes, triggers, ALTER, ANALYZE, REINDEX.
        if (engineTable(a) || engineTable(b))
            return hidden(impl);
        return impl.admin ? SQLITE_OK : insufficient(impl);
    }
}

} // namespace

void removeDatabaseFiles(const std::string &file)
{
    std::error_code ec;
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(file + suffix, ec);
}

void buildDatabaseFile(const std::string &file, const std::string &suffix, bool overwrite,
                       const std::function<void(const std::string &building)> &build)
{
    const std::string building = file + suffix + std::to_string(getpid());
    removeDatabaseFiles(building);
    try {
        build(building);
        if (overwrite)
            removeDatabaseFiles(file);
        fs::rename(building, file);
        removeDatabaseFiles(building);
    } catch (const fs::filesystem_error &e) {
        removeDatabaseFiles(building);
        throw Error(std::string("ORA-01119: error in creating database file '") + file + "': " + e.what(), 1119);
    } catch (...) {
        removeDatabaseFiles(building);
        throw;
    }
}

sqlite3 *openRaw(const std::string &file, bool create)
{
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw Error("ORA-01034: ORACLE not available (cannot open " + file + ")", 1034);
    }
    sqlite3_extended_result_codes(db, 1);
    // Double quotes name identifiers only: a misspelt quoted column must be an
    // error, not silently a text literal as SQLite's compatibility mode has it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    return db;
}

void execRaw(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throw sqliteError(db, rc, nullptr, nullptr);
}

void installAuthorizer(Session::Impl &impl)
{
    sqlite3_set_authorizer(impl.db, authorize, &impl);
}

void upgradeUserLevels(sqlite3 *db)
{
    auto hasColumn = [db] {
        const Statement s = prepareRaw(db, "SELECT 1 FROM pragma_table_info('ENGINE_USERS') WHERE name = 'IS_ADMIN'");
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw sqliteError(db, rc, nullptr, nullptr);
        return rc == SQLITE_ROW;
    };
    if (hasColumn())
        return;
    const bool own = sqlite3_get_autocommit(db) != 0;
    if (own)
        execRaw(db, "BEGIN IMMEDIATE");
    try {
        if (!hasColumn()) { // another process may have been first
            execRaw(db, "ALTER TABLE ENGINE_USERS ADD COLUMN IS_ADMIN INTEGER NOT NULL DEFAULT 0");
            execRaw(db, "UPDATE ENGINE_USERS SET IS_ADMIN = 1 WHERE USER_ID = (SELECT MIN(USER_ID) FROM ENGINE_USERS)");
        }
        if (own)
            execRaw(db, "COMMIT");
    } catch (...) {
        if (own)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void keepCompanionsWithDatabase(const std::string &file)
{
    struct stat database {};
    if (::stat(file.c_str(), &database) != 0 || (database.st_mode & S_IRWXG) == 0)
        return; // not shared with a group
    for (const char *suffix : {"-wal", "-shm"}) {
        const std::string companion = file + suffix;
        struct stat st {};
        // Failures are left to SQLite to report to whoever cannot open the file;
        // a folder with the group and its setgid bit avoids them altogether.
        if (::lstat(companion.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            st.st_gid != database.st_gid)
            (void)::lchown(companion.c_str(), static_cast<uid_t>(-1), database.st_gid);
    }
}

void createDatabase(const std::string &file, const std::string &adminUser, const std::string &adminPassword,
                    bool overwrite)
{
    createDatabaseWithSchema(file, adminUser, adminPassword, plantSchemaSql(), CreateOptions{overwrite, {}});
}

void createDatabase(const std::string &file, const std::string &adminUser, const std::string &adminPassword,
                    const CreateOptions &options)
{
    createDatabaseWithSchema(file, adminUser, adminPassword, plantSchemaSql(), options);
}

void createDatabaseWithSchema(const std::string &file, const std::string &adminUser, const std::string &adminPassword,
                              std::string_view schemaScript, bool overwrite)
{
    createDatabaseWithSchema(file, adminUser, adminPassword, schemaScript, CreateOptions{overwrite, {}});
}

void createDatabaseWithSchema(const std::string &file, const std::string &adminUser, const std::string &adminPassword,
                              std::string_view schemaScript, const CreateOptions &options)
{
    if (isServerTarget(file)) {
        postgres::createDatabase(file, adminUser, adminPassword, schemaScript, options);
        return;
    }
    const std::string admin = checkedName(adminUser, "user");
    checkPassword(adminPassword);
    if (fs::exists(file) && !options.overwrite)
        throw Error("ORA-01119: error in creating database file '" + file + "': the file exists", 1119);
    const FileAccess access = fileAccess(file, options.group);

    buildDatabaseFile(file, ".creating-", options.overwrite, [&](const std::string &building) {
        createEmptyFile(building, file, access);
        {
            sqlite3 *db = openRaw(building, true);
            try {
                execRaw(db, "PRAGMA journal_mode = WAL");
                execRaw(db, "BEGIN IMMEDIATE");
                execRaw(db, kEngineTables);
                upsertUser(db, admin, hashPassword(adminPassword), true);
                execRaw(db, "COMMIT");
            } catch (...) {
                sqlite3_close_v2(db);
                throw;
            }
            sqlite3_close_v2(db);
        }
        auto session = Session::open(building, admin, adminPassword);
        runScript(*session, schemaScript);
        // Everything into the main file, so it can be copied on its own.
        sqlite3_wal_checkpoint_v2(session->handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    });
}

void addUser(const std::string &file, const std::string &user, const std::string &password, const ServerLogin &admin)
{
    if (isServerTarget(file))
        return postgres::addUser(file, user, password, false, admin);
    addUserWithLevel(file, user, password, false);
}

void addAdministrator(const std::string &file, const std::string &user, const std::string &password,
                      const ServerLogin &admin)
{
    if (isServerTarget(file))
        return postgres::addUser(file, user, password, true, admin);
    addUserWithLevel(file, user, password, true);
}

void setRolePassword(const std::string &file, const std::string &role, const std::string &password,
                     const ServerLogin &admin)
{
    if (isServerTarget(file))
        return postgres::setRolePassword(file, role, password, admin);
    const std::string name = checkedName(role, "role");
    checkPassword(password);
    const std::string hash = hashPassword(password);
    AdminConnection c(file);
    const Statement s = prepareRaw(c.db, "INSERT INTO ENGINE_ROLES (ROLE, PASSWORD_HASH) VALUES (?1, ?2) "
                                         "ON CONFLICT (ROLE) DO UPDATE SET PASSWORD_HASH = excluded.PASSWORD_HASH");
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
    step(c.db, s);
    c.commit();
}

} // namespace engine

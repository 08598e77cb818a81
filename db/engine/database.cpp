// Creating plant databases and administering their users and roles, and the
// guard that keeps user statements away from the engine's own tables.
#include "db/engine/schema.h"
#include "db/engine/session_impl.h"

#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The engine's own tables. USERNAME and ROLE are upper case; hashes are
// crypto_pwhash_str strings (algorithm, cost and salt included). Sequence and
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
    CREATED       DATE NOT NULL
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

void removeDatabaseFiles(const std::string &file)
{
    std::error_code ec;
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(file + suffix, ec);
}

// A raw administration connection with the engine's write lock.
struct AdminConnection {
    sqlite3 *db;
    explicit AdminConnection(const std::string &file) : db(openRaw(file, false))
    {
        sqlite3_busy_timeout(db, 10000);
        try {
            execRaw(db, "BEGIN IMMEDIATE");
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

void upsertUser(sqlite3 *db, const std::string &name, const std::string &hash)
{
    const Statement s = prepareRaw(db, "INSERT INTO ENGINE_USERS (USER_ID, USERNAME, PASSWORD_HASH, CREATED) "
                                     "VALUES ((SELECT IFNULL(MAX(USER_ID), 0) + 1 FROM ENGINE_USERS), ?1, ?2, ?3) "
                                     "ON CONFLICT (USERNAME) DO UPDATE SET PASSWORD_HASH = excluded.PASSWORD_HASH");
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, hash.data(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(s, 3, systemClock());
    step(db, s);
}

int authorize(void *data, int action, const char *a, const char *b, const char *, const char *inner)
{
    const auto &impl = *static_cast<const Session::Impl *>(data);
    if (impl.internal > 0)
        return SQLITE_OK;
    auto engineTable = [](const char *n) { return n && strncasecmp(n, "ENGINE_", 7) == 0; };
    switch (action) {
    case SQLITE_READ:
        // Sequences and constraint names are public, as in Oracle's catalog
        // views; users and roles are not.
        if (!engineTable(a) || (strcasecmp(a, "ENGINE_USERS") != 0 && strcasecmp(a, "ENGINE_ROLES") != 0))
            return SQLITE_OK;
        // ALL_USERS shows names, ids and creation dates; never the hashes.
        if (inner && strcasecmp(inner, "SYS__ALL_USERS") == 0 && strcasecmp(a, "ENGINE_USERS") == 0 && b &&
            strcasecmp(b, "PASSWORD_HASH") != 0)
            return SQLITE_OK;
        return SQLITE_DENY;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
        return SQLITE_DENY;
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return engineTable(a) || engineTable(b) ? SQLITE_DENY : SQLITE_OK;
    }
}

} // namespace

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

void createDatabase(const std::string &file, const std::string &adminUser, const std::string &adminPassword,
                    bool overwrite)
{
    createDatabaseWithSchema(file, adminUser, adminPassword, plantSchemaSql(), overwrite);
}

void createDatabaseWithSchema(const std::string &file, const std::string &adminUser, const std::string &adminPassword,
                              std::string_view schemaScript, bool overwrite)
{
    const std::string admin = checkedName(adminUser, "user");
    checkPassword(adminPassword);
    if (fs::exists(file) && !overwrite)
        throw Error("ORA-01119: error in creating database file '" + file + "': the file exists", 1119);

    // Built beside the target and moved into place when complete, so that a
    // failure leaves neither a half-made database nor a lost old one.
    const std::string building = file + ".creating-" + std::to_string(getpid());
    removeDatabaseFiles(building);
    try {
        {
            sqlite3 *db = openRaw(building, true);
            try {
                execRaw(db, "PRAGMA journal_mode = WAL");
                execRaw(db, "BEGIN IMMEDIATE");
                execRaw(db, kEngineTables);
                upsertUser(db, admin, hashPassword(adminPassword));
                execRaw(db, "COMMIT");
            } catch (...) {
                sqlite3_close_v2(db);
                throw;
            }
            sqlite3_close_v2(db);
        }
        {
            auto session = Session::open(building, admin, adminPassword);
            runScript(*session, schemaScript);
            // Everything into the main file, so it can be copied on its own.
            sqlite3_wal_checkpoint_v2(session->handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        }
        if (overwrite)
            removeDatabaseFiles(file);
        fs::rename(building, file);
    } catch (const fs::filesystem_error &e) {
        removeDatabaseFiles(building);
        throw Error(std::string("ORA-01119: error in creating database file '") + file + "': " + e.what(), 1119);
    } catch (...) {
        removeDatabaseFiles(building);
        throw;
    }
}

void addUser(const std::string &file, const std::string &user, const std::string &password)
{
    const std::string name = checkedName(user, "user");
    checkPassword(password);
    const std::string hash = hashPassword(password);
    AdminConnection c(file);
    upsertUser(c.db, name, hash);
    c.commit();
}

void setRolePassword(const std::string &file, const std::string &role, const std::string &password)
{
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

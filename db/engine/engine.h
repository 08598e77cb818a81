#pragma once

// The embedded plant database: Oracle SQL on top of SQLite.
//
// A Session is one database session of one user on one database file, like an
// Oracle connection: it has its user (USER), its package variables (among them
// the company context of ORVEK.PKG_ORVEK) and its enabled role. Several
// sessions, in one process or in several, may use the same file at once.
//
// Threading: a Session is not thread-safe; the access layer (db/) serialises
// the calls it makes on one session.

#include "db/engine/value.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

// The role whose grants let a plant user write: the application enables it
// with a password the operator never sees (SET ROLE ORVEK_USER IDENTIFIED BY ...).
inline constexpr const char *kPlantRole = "ORVEK_USER";

// Every failure of the engine. The text reads like the Oracle server's
// ("ORA-00001: unique constraint (ORVEK_PCP.UK_LOTE_ENTRADA_CAIXA) violated"),
// so that the server-side error translation and the operators see the same
// texts as in production. oraCode() is the number after "ORA-" (0 if none).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string &message, int oraCode = 0) : std::runtime_error(message), m_code(oraCode) {}
    int oraCode() const { return m_code; }

private:
    int m_code;
};

// A named bind value. Names are matched without regard to case and without
// the leading colon ("empresa" binds :EMPRESA).
struct Bind {
    std::string name;
    Value value;
};
using Binds = std::vector<Bind>;

struct Column {
    std::string name;  // as Oracle reports it: unquoted names in upper case
    Type declaredType; // from the column's declaration or the expression (Null = unknown)
};

struct Result {
    std::vector<Column> columns; // empty for statements that return no rows
    std::vector<std::vector<Value>> rows;
    std::int64_t rowsAffected = 0; // DML: rows inserted/updated/deleted
};

// The clock behind SYSDATE, in days since 30 Dec 1899, local time.
using Clock = std::function<double()>;
double systemClock();

struct OpenOptions {
    Clock clock;               // empty = system clock
    int busyTimeoutMs = 10000; // how long to wait for another session's write lock
};

class Session {
public:
    // Opens a session on an existing database file. A wrong user and a wrong
    // password give the same error (ORA-01017), with no hint which was wrong.
    static std::unique_ptr<Session> open(const std::string &file, const std::string &user, const std::string &password,
                                         const OpenOptions &options = {});
    ~Session();

    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Runs one statement or anonymous block written in Oracle SQL. Each call
    // commits on its own (auto-commit); a block runs atomically.
    Result execute(std::string_view sql, const Binds &binds = {});

    // The bind parameter names a statement declares, upper case, in order of
    // first appearance (what a query component would list as its parameters).
    std::vector<std::string> parameterNames(std::string_view sql);

    std::string user() const; // upper case
    std::string file() const;

    void setClock(Clock clock);
    double now() const; // SYSDATE

    // Package variables of this session ("ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO").
    Value packageVariable(const std::string &name) const;
    void setPackageVariable(const std::string &name, const Value &value);

    // Enabled roles (SET ROLE).
    bool hasRole(const std::string &role) const;
    // Enables a password-protected role, as SET ROLE role IDENTIFIED BY password
    // does (same checks and errors), without the password in a statement text.
    void setRole(const std::string &role, const std::string &password);

    // Three levels of rights:
    // - an administrator owns the plant schemas: DDL and every statement;
    // - any other user reads the plant tables and calls the routines that only
    //   read; writing (DML, sequence draws, routines that write) needs the role
    //   kPlantRole enabled in the session; DDL never (ORA-01031).
    // The engine's own tables and SQLite's catalogue are out of every user's
    // reach (ORA-00942, as for an unknown table).
    bool isAdministrator() const;

    // For server-side routines: runs a statement inside the caller's current
    // statement or block (same transaction, no commit of its own).
    Result executeNested(std::string_view sql, const Binds &binds = {});

    // The SQLite connection of a session on a database file (nullptr on a server).
    sqlite3 *handle() const;

    // The database a session runs on: a SQLite file (Impl) or a PostgreSQL
    // server (db/engine/postgres and, inside the server, db/engine/server).
    class Backend;
    struct Impl;
    explicit Session(std::unique_ptr<Backend> backend);
    Backend &backend() const { return *d; }
    friend void runScript(Session &session, std::string_view script);

private:
    std::unique_ptr<Backend> d;
};

// A target names a PostgreSQL server rather than a database file:
// "postgresql://[user@]host[:port]/dbname", "postgres://...", or libpq's
// "key=value" form ("host=... dbname=...").
bool isServerTarget(std::string_view target);

// The login that administers a server's plant database (PostgreSQL targets):
// empty user and password take the user named in the target and libpq's own
// sources (PGPASSWORD, ~/.pgpass). Database files need none: whoever may
// write the file administers it.
struct ServerLogin {
    std::string user;
    std::string password;
};

// Cost of the password hashes (libsodium crypto_pwhash_str) written from now on
// in this process. Real databases use Interactive; test fixtures use Minimum so
// that creating and opening their databases stays fast. Verification reads the
// cost from the stored hash, so both kinds verify everywhere.
enum class HashCost {
    Interactive,
    Minimum
};
void setPasswordHashCost(HashCost cost);

// Administration (estacao-db and the tests).
struct CreateOptions {
    bool overwrite = false; // replace an existing file
    // Who may open the file. Empty: its owner only (0600). A group name (or
    // number): its owner and that group (0660), for stations that run under
    // several accounts. The -wal and -shm files follow the database file.
    std::string group;
};
// Creates a new plant database with its first user, an administrator, and the
// plant schema. Refuses an existing file unless overwrite.
void createDatabase(const std::string &file, const std::string &adminUser, const std::string &adminPassword,
                    bool overwrite = false);
void createDatabase(const std::string &file, const std::string &adminUser, const std::string &adminPassword,
                    const CreateOptions &options);
// The same with another script in place of the plant schema (an empty text
// gives a database with its users and no plant tables; tests use it).
void createDatabaseWithSchema(const std::string &file, const std::string &adminUser, const std::string &adminPassword,
                              std::string_view schemaScript, bool overwrite = false);
void createDatabaseWithSchema(const std::string &file, const std::string &adminUser, const std::string &adminPassword,
                              std::string_view schemaScript, const CreateOptions &options);
// Adds a plant user (or changes a user's password when it exists; an
// administrator stays one).
void addUser(const std::string &file, const std::string &user, const std::string &password,
             const ServerLogin &admin = {});
// Adds an administrator, or makes an existing user one (and sets its password).
void addAdministrator(const std::string &file, const std::string &user, const std::string &password,
                      const ServerLogin &admin = {});
// Sets a role's password (stored hashed).
void setRolePassword(const std::string &file, const std::string &role, const std::string &password,
                     const ServerLogin &admin = {});

// Runs a script of Oracle statements on a session, all in one transaction
// (nothing of it stays when a statement fails; the error names the statement's
// line). A statement ends with ";" at the end of a line; a PL/SQL block
// (BEGIN/DECLARE/CREATE ... TRIGGER|PROCEDURE|FUNCTION|PACKAGE) ends at a line
// holding only "/". Comments and quoted texts may span lines.
void runScript(Session &session, std::string_view script);

// The statements of a script, split as runScript does.
struct ScriptStatement {
    std::string text;
    int line = 0;       // first line of the statement (1-based, in `source` when named)
    std::string source; // the file a "-- name.sql" line before it named, if any
};
std::vector<ScriptStatement> splitScript(std::string_view script);

} // namespace engine

// Logging on and enabling roles. Passwords are checked against libsodium
// crypto_pwhash_str hashes; a password is never kept, logged or put into an
// error text, and a wrong user cannot be told from a wrong password.
#include "db/engine/registry.h"
#include "db/engine/session_impl.h"

#include <sodium.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace engine {

namespace {

std::atomic<HashCost> g_cost{HashCost::Interactive};

void initSodium()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw Error("ORA-00600: internal error code, arguments: [libsodium]", 600);
    });
}

const char *kLogonDenied = "ORA-01017: invalid username/password; logon denied";

// A hash to verify against when the user does not exist, so that the answer
// takes as long as for a wrong password. Made with the cost of this process.
const std::string &dummyHash()
{
    static std::mutex mutex;
    static std::string hashes[2];
    const auto cost = g_cost.load();
    std::lock_guard lock(mutex);
    auto &h = hashes[cost == HashCost::Interactive ? 0 : 1];
    if (h.empty()) {
        unsigned char random[24];
        randombytes_buf(random, sizeof random);
        h = hashPassword(std::string_view(reinterpret_cast<const char *>(random), sizeof random));
    }
    return h;
}

// Reads one text column of the first row of an engine-table query.
std::optional<std::string> lookupText(Session::Impl &impl, const char *sql, const std::string &key,
                                      std::int64_t *idOut = nullptr)
{
    InternalScope scope(impl);
    Statement s;
    int rc = s.prepare(impl.db, sql);
    if (rc != SQLITE_OK)
        impl.throwSqlite(rc);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> out;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        out = p ? std::string(p) : std::string();
        if (idOut && sqlite3_column_count(s) > 1)
            *idOut = sqlite3_column_int64(s, 1);
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        impl.throwSqlite(rc);
    return out;
}

void authenticate(Session::Impl &impl, const std::string &user, const std::string &password)
{
    const std::string name = upperAscii(trimmed(user));
    std::int64_t id = 0;
    std::optional<std::string> hash;
    if (validOracleName(name))
        hash = lookupText(impl, "SELECT PASSWORD_HASH, USER_ID FROM ENGINE_USERS WHERE USERNAME = ?1", name, &id);
    // An unknown user costs one verification too: the answer takes the same time.
    const bool ok = verifyPassword(hash ? *hash : dummyHash(), password) && hash.has_value();
    if (!ok)
        throw Error(kLogonDenied, 1017);
    impl.userName = name;
    impl.userId = id;
    impl.admin = lookupText(impl, "SELECT 1 FROM ENGINE_USERS WHERE USERNAME = ?1 AND IS_ADMIN = 1", name).has_value();
}

[[noreturn]] void insufficientPrivileges()
{
    throw Error("ORA-01031: insufficient privileges", 1031);
}

} // namespace

void setPasswordHashCost(HashCost cost)
{
    g_cost.store(cost);
}

std::string hashPassword(std::string_view password)
{
    initSodium();
    const bool interactive = g_cost.load() == HashCost::Interactive;
    const unsigned long long ops = interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN;
    const std::size_t mem = interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), ops, mem) != 0)
        throw Error("ORA-04030: out of process memory when trying to hash a password", 4030);
    return std::string(out);
}

bool verifyPassword(const std::string &hash, std::string_view password)
{
    initSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void Session::Impl::setRole(const dialect::Translation &t)
{
    setRole(t.roleName, t.rolePassword);
}

void Session::Impl::setRole(const std::string &roleName, std::string_view password)
{
    const std::string role = upperAscii(trimmed(roleName));
    std::optional<std::string> hash;
    if (validOracleName(role))
        hash = lookupText(*this, "SELECT PASSWORD_HASH FROM ENGINE_ROLES WHERE ROLE = ?1", role);
    const bool ok = verifyPassword(hash ? *hash : dummyHash(), password) && hash.has_value();
    if (!hash)
        throw Error("ORA-01924: role '" + role + "' not granted or does not exist", 1924);
    if (!ok)
        throw Error("ORA-01979: missing or invalid password for role '" + role + "'", 1979);
    // SET ROLE names the roles that are enabled from now on. The statements
    // this session has prepared were checked against the old rights: they are
    // dropped and prepared again when next used.
    roles.clear();
    roles.insert(role);
    cacheStale = true;
    dropCachesIfIdle();
}

void Session::Impl::requireWrite() const
{
    if (!mayWrite())
        insufficientPrivileges();
}

void Session::Impl::requireAdministrator() const
{
    if (!admin)
        insufficientPrivileges();
}

std::unique_ptr<Session> openFileSession(const std::string &file, const std::string &user, const std::string &password,
                                         const OpenOptions &options)
{
    registerPlantPackages();
    auto impl = std::make_unique<Session::Impl>();
    impl->file = file;
    impl->clock = options.clock;
    impl->busyTimeoutMs = options.busyTimeoutMs;
    impl->db = openRaw(file, false);
    sqlite3_busy_timeout(impl->db, options.busyTimeoutMs);

    // journal_mode is kept in the file; asking again is cheap, and needs the
    // lock retry like any write.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.busyTimeoutMs);
    for (const char *pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL", "PRAGMA foreign_keys = ON",
                               "PRAGMA case_sensitive_like = ON"}) {
        for (;;) {
            const int rc = sqlite3_exec(impl->db, pragma, nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK)
                break;
            if ((rc & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            if ((rc & 0xff) == SQLITE_NOTADB)
                throw Error("ORA-01034: ORACLE not available (" + file + " is not a plant database)", 1034);
            impl->throwSqlite(rc);
        }
    }
    {
        InternalScope scope(*impl);
        if (!lookupText(*impl, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1", "ENGINE_USERS"))
            throw Error("ORA-01034: ORACLE not available (" + file + " is not a plant database)", 1034);
    }
    upgradeUserLevels(impl->db);
    keepCompanionsWithDatabase(file);
    authenticate(*impl, user, password);

    installAuthorizer(*impl);
    for (auto [sql, stmt] : {std::pair{"BEGIN IMMEDIATE", &impl->stmts.begin}, std::pair{"COMMIT", &impl->stmts.commit},
                             std::pair{"ROLLBACK", &impl->stmts.rollback}}) {
        const int rc = stmt->prepare(impl->db, sql, SQLITE_PREPARE_PERSISTENT);
        if (rc != SQLITE_OK)
            impl->throwSqlite(rc);
    }
    impl->catalog = std::make_unique<SessionCatalog>(*impl);
    impl->registerFunctions();
    for (const auto *var : Registry::instance().variables())
        impl->packageVariables[var->name] = var->initial;
    // The session's own copies of the global temporary tables, empty.
    impl->createTemporaryTables(true);
    return std::make_unique<Session>(std::move(impl));
}

} // namespace engine

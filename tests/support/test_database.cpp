/*
 * Gives an engine test a throwaway database: a file in a temporary folder, or a new database on
 * the shared PostgreSQL test cluster. The constructor picks the target. create, createWithSchema
 * and createDemo prepare the administrator first and then build the database. The user and role
 * helpers then act with that administrator's login. Other helpers run raw SQL on the cluster, hold
 * a lock for as long as the returned object lives, and search the stored files for given texts.
 * The destructor drops the server database and removes the folder.
 */
#include "tests/support/test_database.h"

#include "bench/pg_cluster_client.h"
#include "db/engine/demo.h"
#include "db/engine/text.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <unistd.h>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

using pgcluster::sqlQuoted;

// The cluster that ctest started for the label "postgres" (ESTACAO_PG_CLUSTER
// names its state file), read once.
const pgcluster::State &cluster()
{
    // The state file is read once, by this static's initializer; every later caller gets the same
    // State, reason included.
    static const pgcluster::State c = [] {
        pgcluster::State r;
        const char *file = std::getenv("ESTACAO_PG_CLUSTER");
        if (!file || !*file) {
            r.unavailable = "ESTACAO_PG_CLUSTER is not set (run the tests through ctest -L postgres)";
            return r;
        }
        const auto state = pgcluster::readState(file);
        if (!state) {
            r.unavailable = std::string("no cluster state in ") + file;
            return r;
        }
        r = *state;
        // A state that gives no reason of its own but lacks fields gets one here.
        if (r.unavailable.empty() && !r.complete())
            r.unavailable = std::string("incomplete cluster state in ") + file;
        return r;
    }();
    return c;
}

std::string runAsSuperuser(const std::string &database, const std::function<std::string(PGconn *)> &sql,
                           std::string *value = nullptr)
{
    return pgcluster::runAsSuperuser(cluster(), database, sql, value);
}

std::string runAsSuperuser(const std::string &database, const std::string &sql, std::string *value = nullptr)
{
    return pgcluster::runAsSuperuser(cluster(), database, sql, value);
}

// Shared by every TestDatabase in the process. With the pid it gives names such as
// estacao_test_4242_0, then estacao_test_4242_1, distinct across test programs run at once.
std::atomic<int> g_counter{0};

} // namespace

TestDatabase::TestDatabase(bool server) : m_server(server)
{
    engine::setPasswordHashCost(engine::HashCost::Minimum);
    std::string pattern = (fs::temp_directory_path() / "enginetest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        m_unavailable = "cannot create a temporary folder";
        return;
    }
    m_folder = pattern;
    // A file target needs only its path; the file itself is made later by create or createDemo.
    if (!onServer()) {
        m_target = m_folder + "/plant.db";
        return;
    }
    const pgcluster::State &c = cluster();
    if (!c.unavailable.empty()) {
        m_unavailable = c.unavailable;
        return;
    }
    m_database = "estacao_test_" + std::to_string(getpid()) + "_" + std::to_string(g_counter++);
    const std::string error = runAsSuperuser("postgres", "CREATE DATABASE " + sqlQuoted(m_database, '"'));
    if (!error.empty()) {
        m_failure = "cannot create a database on the test cluster: " + error;
        return;
    }
    m_target = "postgresql://127.0.0.1:" + c.port + "/" + m_database;
}

TestDatabase::~TestDatabase()
{
    // FORCE ends any sessions still connected, which a plain DROP DATABASE would refuse.
    if (!m_database.empty())
        runAsSuperuser("postgres", "DROP DATABASE IF EXISTS " + sqlQuoted(m_database, '"') + " WITH (FORCE)");
    if (!m_folder.empty()) {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
}

void TestDatabase::prepareAdmin(const std::string &admin, const std::string &password)
{
    // The login is kept for later addUser, addAdministrator and setRolePassword calls, on either
    // kind of target.
    m_admin = engine::ServerLogin{admin, password};
    if (!onServer())
        return;
    // On the server the login is made in upper-case ASCII and given ownership of the test
    // database. A failure is recorded on the running test but does not stop it.
    const std::string name = engine::upperAscii(admin);
    const std::string error = runAsSuperuser("postgres", [&](PGconn *conn) {
        return pgcluster::ownerLoginSql(conn, name, password) + "; ALTER DATABASE " + sqlQuoted(m_database, '"') +
               " OWNER TO " + sqlQuoted(name, '"');
    });
    if (!error.empty())
        ADD_FAILURE() << "cannot prepare the administrator " << admin << ": " << error;
}

void TestDatabase::create(const std::string &admin, const std::string &password, bool overwrite)
{
    prepareAdmin(admin, password);
    engine::createDatabase(m_target, admin, password, overwrite);
}

void TestDatabase::createWithSchema(const std::string &admin, const std::string &password, std::string_view schema,
                                    bool overwrite)
{
    prepareAdmin(admin, password);
    engine::createDatabaseWithSchema(m_target, admin, password, schema, overwrite);
}

namespace {

// The demo plant as a file, made once per test program and copied for each
// test that asks for one.
class DemoTemplate {
public:
    const std::string &file()
    {
        // The demo is built on the first request only; if it throws, call_once lets the next
        // request try again.
        std::call_once(m_once, [this] {
            std::string pattern = (fs::temp_directory_path() / "enginetest-demo-XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                throw engine::Error("cannot create a temporary folder for the demo plant");
            m_folder = pattern;
            m_file = m_folder + "/demo.db";
            engine::demo::createDemoDatabase(m_file, true);
        });
        return m_file;
    }
    // The template's folder goes when g_demo is destroyed at program exit.
    ~DemoTemplate()
    {
        std::error_code ec;
        if (!m_folder.empty())
            fs::remove_all(m_folder, ec);
    }

private:
    std::once_flag m_once;
    std::string m_folder;
    std::string m_file;
};

DemoTemplate g_demo;

} // namespace

void TestDatabase::createDemo()
{
    prepareAdmin(engine::demo::kErpUser, engine::demo::kErpPassword);
    // On the server the demo is built afresh each time; only file targets copy the template.
    if (onServer()) {
        engine::demo::createDemoDatabase(m_target, true);
        return;
    }
    fs::copy_file(g_demo.file(), m_target, fs::copy_options::overwrite_existing);
    fs::permissions(m_target, fs::perms::owner_read | fs::perms::owner_write);
}

void TestDatabase::addUser(const std::string &user, const std::string &password)
{
    engine::addUser(m_target, user, password, m_admin);
}

void TestDatabase::addAdministrator(const std::string &user, const std::string &password)
{
    engine::addAdministrator(m_target, user, password, m_admin);
}

void TestDatabase::setRolePassword(const std::string &role, const std::string &password)
{
    engine::setRolePassword(m_target, role, password, m_admin);
}

std::string TestDatabase::superuser(const std::string &sql) const
{
    std::string value;
    // Without a database of its own, as with a file target, the statement runs on the cluster's
    // postgres database. An error becomes a test failure.
    const std::string error = runAsSuperuser(m_database.empty() ? "postgres" : m_database, sql, &value);
    if (!error.empty())
        ADD_FAILURE() << sql << ": " << error;
    return value;
}

std::string TestDatabase::asLogin(const std::string &user, const std::string &password, const std::string &sql) const
{
    const pgcluster::State &c = cluster();
    // Keys and values are matched by position and end at the null entries;
    // client_min_messages=warning asks the server not to send notices.
    const char *keys[] = {"host", "port", "user", "password", "dbname", "options", nullptr};
    const char *values[] = {"127.0.0.1",      c.port.c_str(),     user.c_str(),
                            password.c_str(), m_database.c_str(), "-c client_min_messages=warning",
                            nullptr};
    PGconn *conn = PQconnectdbParams(keys, values, 0);
    std::string error;
    // Returns an empty string on success, else the connection's error message; the connection is
    // finished either way.
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        PGresult *res = PQexec(conn, sql.c_str());
        if (PQresultStatus(res) != PGRES_COMMAND_OK && PQresultStatus(res) != PGRES_TUPLES_OK)
            error = PQerrorMessage(conn);
        PQclear(res);
    }
    PQfinish(conn);
    return error;
}

namespace {

class FileLock : public TestDatabase::HeldLock {
public:
    explicit FileLock(const std::string &file)
    {
        // BEGIN IMMEDIATE takes the file's write lock at once. Other writers are held off until
        // the destructor rolls back.
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot lock " << file << ": " << sqlite3_errmsg(m_db);
    }
    ~FileLock() override
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }

private:
    sqlite3 *m_db = nullptr;
};

class ServerLock : public TestDatabase::HeldLock {
public:
    ServerLock(const std::string &database, const std::string &sql)
        : m_conn(pgcluster::superuserConnection(cluster(), database))
    {
        // The statement runs inside an open transaction, so any lock it takes is held until the
        // destructor's ROLLBACK.
        PGresult *res = PQexec(m_conn, ("BEGIN; " + sql).c_str());
        if (PQresultStatus(res) != PGRES_COMMAND_OK && PQresultStatus(res) != PGRES_TUPLES_OK)
            ADD_FAILURE() << sql << ": " << PQerrorMessage(m_conn);
        PQclear(res);
    }
    ~ServerLock() override
    {
        PQclear(PQexec(m_conn, "ROLLBACK"));
        PQfinish(m_conn);
    }

private:
    PGconn *m_conn;
};

} // namespace

std::unique_ptr<TestDatabase::HeldLock> TestDatabase::holdLock(const std::string &nativeSql) const
{
    // For a file target nativeSql is not used, and the whole file is locked.
    if (!onServer())
        return std::make_unique<FileLock>(m_target);
    return std::make_unique<ServerLock>(m_database, nativeSql);
}

std::vector<std::string> TestDatabase::secretsStored(const std::vector<std::string> &secrets) const
{
    std::vector<fs::path> files;
    if (!onServer()) {
        // The main file, plus a WAL or rollback journal where one exists.
        for (const char *suffix : {"", "-wal", "-journal"})
            if (fs::exists(m_target + suffix))
                files.emplace_back(m_target + suffix);
    } else {
        // What the server holds in memory reaches its files.
        superuser("CHECKPOINT");
        // The database's own folder under base is named by its oid.
        const std::string oid = superuser("SELECT oid FROM pg_database WHERE datname = current_database()");
        const fs::path data = fs::path(cluster().dir) / "data";
        // Only WAL segments written since m_created, less 2 s of slack, are searched. The elapsed
        // system-clock time is subtracted from the file clock's now.
        const auto since =
            fs::file_time_type::clock::now() -
            std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::system_clock::now() - m_created) -
            std::chrono::seconds(2);
        std::error_code ec;
        for (const fs::path &dir : {data / "base" / oid, data / "global", data / "pg_wal"})
            for (const auto &entry : fs::directory_iterator(dir, ec))
                if (entry.is_regular_file() && (dir.filename() != "pg_wal" || entry.last_write_time() >= since))
                    files.push_back(entry.path());
        files.push_back(fs::path(cluster().dir) / "server.log");
        if (files.size() < 4)
            ADD_FAILURE() << "the cluster's files were not found under " << data;
    }
    std::vector<std::string> hits;
    std::size_t longest = 0;
    for (const auto &secret : secrets)
        longest = std::max(longest, secret.size());
    // Read in pieces that overlap by the longest secret, so a secret across
    // two pieces is still found.
    std::vector<char> piece(1 << 20);
    std::string window;
    for (const auto &file : files) {
        std::ifstream in(file, std::ios::binary);
        window.clear();
        std::vector<bool> found(secrets.size(), false);
        // With a longest secret of 10 bytes, the window keeps only its last 10 bytes after each
        // piece. A secret split between two pieces is therefore whole in the next window.
        while (in) {
            in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
            window.append(piece.data(), static_cast<std::size_t>(in.gcount()));
            for (std::size_t i = 0; i < secrets.size(); ++i)
                if (!found[i] && window.find(secrets[i]) != std::string::npos) {
                    found[i] = true;
                    hits.push_back(file.string() + ": " + secrets[i]);
                }
            if (window.size() > longest)
                window.erase(0, window.size() - longest);
        }
    }
    return hits;
}

} // namespace testsupport

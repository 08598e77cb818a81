#include "tests/support/test_database.h"

#include "db/engine/demo.h"
#include "db/engine/text.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

struct Cluster {
    std::string unavailable;
    std::string port;
    std::string socket;
    std::string superuser;
};

const Cluster &cluster()
{
    static const Cluster c = [] {
        Cluster r;
        const char *file = std::getenv("ESTACAO_PG_CLUSTER");
        if (!file || !*file) {
            r.unavailable = "ESTACAO_PG_CLUSTER is not set (run the tests through ctest -L postgres)";
            return r;
        }
        std::ifstream in(file);
        if (!in) {
            r.unavailable = std::string("no cluster state in ") + file;
            return r;
        }
        std::map<std::string, std::string> kv;
        std::string line;
        while (std::getline(in, line)) {
            const auto eq = line.find('=');
            if (eq != std::string::npos)
                kv[line.substr(0, eq)] = line.substr(eq + 1);
        }
        r.unavailable = kv["unavailable"];
        r.port = kv["port"];
        r.socket = kv["socket"];
        r.superuser = kv["superuser"];
        if (r.unavailable.empty() && (r.port.empty() || r.socket.empty()))
            r.unavailable = std::string("incomplete cluster state in ") + file;
        return r;
    }();
    return c;
}

// Runs statements as the cluster's superuser on `database`.
std::string runAsSuperuser(const std::string &database, const std::string &sql)
{
    const Cluster &c = cluster();
    const char *keys[] = {"host", "port", "user", "dbname", "options", nullptr};
    const char *values[] = {c.socket.c_str(), c.port.c_str(), c.superuser.c_str(), database.c_str(),
                            "-c client_min_messages=warning", nullptr};
    PGconn *conn = PQconnectdbParams(keys, values, 0);
    std::string error;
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

std::string sqlQuoted(const std::string &s, char q)
{
    std::string r(1, q);
    for (char ch : s) {
        if (ch == q)
            r += q;
        r += ch;
    }
    return r + q;
}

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
    if (!onServer()) {
        m_target = m_folder + "/plant.db";
        return;
    }
    const Cluster &c = cluster();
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
    if (!m_database.empty())
        runAsSuperuser("postgres", "DROP DATABASE IF EXISTS " + sqlQuoted(m_database, '"') + " WITH (FORCE)");
    if (!m_folder.empty()) {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
}

void TestDatabase::prepareAdmin(const std::string &admin, const std::string &password)
{
    m_admin = engine::ServerLogin{admin, password};
    if (!onServer())
        return;
    const std::string name = engine::upperAscii(admin);
    const std::string role = sqlQuoted(name, '"');
    const std::string sql = "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = " + sqlQuoted(name, '\'') +
                            ") THEN CREATE ROLE " + role + " LOGIN CREATEROLE; END IF; END $$; ALTER ROLE " + role +
                            " WITH LOGIN CREATEROLE INHERIT PASSWORD " + sqlQuoted(password, '\'') + "; ALTER DATABASE " +
                            sqlQuoted(m_database, '"') + " OWNER TO " + role;
    const std::string error = runAsSuperuser("postgres", sql);
    if (!error.empty())
        ADD_FAILURE() << "cannot prepare the administrator " << admin << ": " << error;
}

void TestDatabase::create(const std::string &admin, const std::string &password, bool overwrite)
{
    prepareAdmin(admin, password);
    engine::createDatabase(m_target, admin, password, overwrite);
}

void TestDatabase::createWithSchema(const std::string &admin, const std::string &password, std::string_view schema)
{
    prepareAdmin(admin, password);
    engine::createDatabaseWithSchema(m_target, admin, password, schema);
}

void TestDatabase::createDemo()
{
    prepareAdmin(engine::demo::kErpUser, engine::demo::kErpPassword);
    engine::demo::createDemoDatabase(m_target, true);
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

void TestDatabase::superuser(const std::string &sql) const
{
    const std::string error = runAsSuperuser(m_database.empty() ? "postgres" : m_database, sql);
    if (!error.empty())
        ADD_FAILURE() << sql << ": " << error;
}

} // namespace testsupport

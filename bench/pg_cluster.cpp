#include "bench/pg_cluster.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace bench {

namespace {

namespace fs = std::filesystem;

std::string sourceDir()
{
    const char *s = std::getenv("ESTACAO_SOURCE_DIR");
    return s && *s ? s : ESTACAO_SOURCE_DIR_DEFAULT;
}

// Runs the cluster script with its output kept off the benchmark's table.
int runScript(std::vector<std::string> args)
{
    args.insert(args.begin(), {"bash", sourceDir() + "/scripts/pg-test-cluster.sh"});
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, "bash", &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

std::string quoted(const std::string &s, char q)
{
    std::string r(1, q);
    for (char c : s) {
        if (c == q)
            r += q;
        r += c;
    }
    return r + q;
}

} // namespace

PgCluster::PgCluster()
{
    std::string pattern = (fs::temp_directory_path() / "bench-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        m_unavailable = "cannot create a temporary folder";
        return;
    }
    m_folder = pattern;
    m_state = m_folder + "/cluster.state";
    runScript({"start", m_state, ESTACAO_PG_MODULE_DIR});
    std::ifstream in(m_state);
    std::map<std::string, std::string> kv;
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            kv[line.substr(0, eq)] = line.substr(eq + 1);
    }
    m_unavailable = kv["unavailable"];
    m_port = kv["port"];
    m_socket = kv["socket"];
    m_superuser = kv["superuser"];
    if (m_unavailable.empty() && (m_port.empty() || m_socket.empty()))
        m_unavailable = "the cluster did not start (no state written)";
}

PgCluster::~PgCluster()
{
    if (!m_state.empty())
        runScript({"stop", m_state});
    std::error_code ec;
    if (!m_folder.empty())
        fs::remove_all(m_folder, ec);
}

void PgCluster::superuser(const std::string &database, const std::string &sql) const
{
    const char *keys[] = {"host", "port", "user", "dbname", "options", nullptr};
    const char *values[] = {
        m_socket.c_str(), m_port.c_str(), m_superuser.c_str(), database.c_str(), "-c client_min_messages=warning",
        nullptr};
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
    if (!error.empty())
        throw std::runtime_error(error);
}

std::string PgCluster::createDatabase(const std::string &name, const std::string &owner, const std::string &password)
{
    const std::string role = quoted(owner, '"');
    superuser("postgres", "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = " + quoted(owner, '\'') +
                              ") THEN CREATE ROLE " + role + " LOGIN CREATEROLE; END IF; END $$; ALTER ROLE " + role +
                              " WITH LOGIN CREATEROLE INHERIT PASSWORD " + quoted(password, '\''));
    superuser("postgres", "CREATE DATABASE " + quoted(name, '"') + " OWNER " + role);
    return "postgresql://127.0.0.1:" + m_port + "/" + name;
}

} // namespace bench

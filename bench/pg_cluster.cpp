/*
 * Starts a throwaway PostgreSQL cluster for the benchmarks by running a shell script against a
 * fresh temporary folder, then reads the state file the script writes. On destruction it stops the
 * cluster and removes the folder. The constructor records why the cluster is unavailable instead
 * of throwing. createDatabase and superuser throw the error text returned by the superuser helper.
 * createDatabase sets up the owner's login first, then creates the database owned by it, and
 * returns its connection URL.
 */
#include "bench/pg_cluster.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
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
    // A set, non-empty environment variable wins over the build-time default.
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
    // Only standard output goes to /dev/null, so the script's errors still reach stderr.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Stays -1 when the spawn itself fails.
    int status = -1;
    if (posix_spawnp(&pid, "bash", &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

} // namespace

PgCluster::PgCluster()
{
    std::string pattern = (fs::temp_directory_path() / "bench-pg-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, which is why the path is a mutable string.
    if (!mkdtemp(pattern.data())) {
        m_unavailable = "cannot create a temporary folder";
        return;
    }
    m_folder = pattern;
    m_state = m_folder + "/cluster.state";
    runScript({"start", m_state, ESTACAO_PG_MODULE_DIR});
    // A missing or unreadable state file yields an empty State, which the complete() check below
    // reports.
    m_cluster = pgcluster::readState(m_state).value_or(pgcluster::State{});
    m_unavailable = m_cluster.unavailable;
    if (m_unavailable.empty() && !m_cluster.complete())
        m_unavailable = "the cluster did not start (no state written)";
}

PgCluster::~PgCluster()
{
    // A state path is set only after the folder was created, so there is nothing to stop
    // otherwise.
    if (!m_state.empty())
        runScript({"stop", m_state});
    std::error_code ec;
    if (!m_folder.empty())
        fs::remove_all(m_folder, ec);
}

void PgCluster::superuser(const std::string &database, const std::string &sql) const
{
    const std::string error = pgcluster::runAsSuperuser(m_cluster, database, sql);
    if (!error.empty())
        throw std::runtime_error(error);
}

std::string PgCluster::createDatabase(const std::string &name, const std::string &owner, const std::string &password)
{
    const std::string error = pgcluster::runAsSuperuser(
        m_cluster, "postgres", [&](PGconn *conn) { return pgcluster::ownerLoginSql(conn, owner, password); });
    if (!error.empty())
        throw std::runtime_error(error);
    superuser("postgres",
              "CREATE DATABASE " + pgcluster::sqlQuoted(name, '"') + " OWNER " + pgcluster::sqlQuoted(owner, '"'));
    return "postgresql://127.0.0.1:" + m_cluster.port + "/" + name;
}

} // namespace bench

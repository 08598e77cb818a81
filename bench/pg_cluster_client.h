#pragma once

// The client of the throwaway PostgreSQL cluster that scripts/pg-test-cluster.sh
// starts for the tests (ctest -L postgres) and for the benchmarks' server half:
// what its state file says, and statements run as the cluster's superuser.
// One copy for both: the tests' databases (tests/support/test_database.h) and
// the benchmarks' cluster (bench/pg_cluster.h). It lives here because a bench
// may not include a test's header; it is no part of the station.

#include <libpq-fe.h>

#include <functional>
#include <optional>
#include <string>

namespace pgcluster {

// What `pg-test-cluster.sh start` wrote in its state file.
struct State {
    std::string unavailable; // why no cluster runs; empty when it runs
    std::string dir;         // the cluster's folder (data/, server.log)
    std::string port;
    std::string socket; // the folder of its Unix socket
    std::string superuser;

    // Whether it names the port and the socket of a running cluster.
    bool complete() const { return !port.empty() && !socket.empty(); }
};

// The state in `file`; nothing when the file cannot be read.
std::optional<State> readState(const std::string &file);

// `s` between the quotes `q`, each `q` inside doubled: a literal ('), a name (").
std::string sqlQuoted(const std::string &s, char q);

// A connection to `database` as the cluster's superuser, through its socket;
// the caller checks its status and PQfinish-es it.
PGconn *superuserConnection(const State &cluster, const std::string &database);

// Runs statements as the cluster's superuser on `database`: the error, or
// empty and the first value of the last result in `value`. `sql` may be made
// on the connection (quoting, password verifiers).
std::string runAsSuperuser(const State &cluster, const std::string &database,
                           const std::function<std::string(PGconn *)> &sql, std::string *value = nullptr);
std::string runAsSuperuser(const State &cluster, const std::string &database, const std::string &sql,
                           std::string *value = nullptr);

// The statement, made on a superuser's connection, that makes `name` a login
// that may create roles, with `password`. The server gets a SCRAM verifier,
// never the password: not even a failed statement's line in its log holds it.
std::string ownerLoginSql(PGconn *conn, const std::string &name, const std::string &password);

} // namespace pgcluster

/*
 * Reads the key=value state file that the cluster script writes, and runs statements on that
 * cluster as its superuser through libpq. readState turns the file into a State, and
 * superuserConnection connects through the socket folder and port it names. runAsSuperuser opens a
 * connection, builds the SQL on it, runs it, keeps the first value and closes the connection
 * again. ownerLoginSql needs a live connection to compute the password verifier, which is why
 * runAsSuperuser takes a function of the connection.
 */
#include "bench/pg_cluster_client.h"

#include <fstream>
#include <map>

namespace pgcluster {

std::optional<State> readState(const std::string &file)
{
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    std::map<std::string, std::string> kv;
    std::string line;
    // Each line is split at its first '=', so values may hold '=' ("dir=/a=b" gives dir "/a=b").
    // Lines without '=' are skipped, and a repeated key keeps its last value.
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            kv[line.substr(0, eq)] = line.substr(eq + 1);
    }
    State s;
    // operator[] yields empty text for keys the file lacks, so a partial file still gives a State;
    // complete() tells whether it names a cluster.
    s.unavailable = kv["unavailable"];
    s.dir = kv["dir"];
    s.port = kv["port"];
    s.socket = kv["socket"];
    s.superuser = kv["superuser"];
    return s;
}

std::string sqlQuoted(const std::string &s, char q)
{
    // Doubling the quote inside escapes it: sqlQuoted("O'Neil", '\'') gives 'O''Neil'.
    std::string r(1, q);
    for (char ch : s) {
        if (ch == q)
            r += q;
        r += ch;
    }
    return r + q;
}

PGconn *superuserConnection(const State &cluster, const std::string &database)
{
    const char *keys[] = {"host", "port", "user", "dbname", "options", nullptr};
    const char *values[] = {cluster.socket.c_str(),           cluster.port.c_str(),
                            cluster.superuser.c_str(),        database.c_str(),
                            "-c client_min_messages=warning", nullptr};
    // With expand_dbname 0, the database name is taken as a plain name, never parsed as a
    // connection string.
    return PQconnectdbParams(keys, values, 0);
}

std::string runAsSuperuser(const State &cluster, const std::string &database,
                           const std::function<std::string(PGconn *)> &sql, std::string *value)
{
    PGconn *conn = superuserConnection(cluster, database);
    std::string error;
    // A failed connection is still finished below; its message becomes the returned error.
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        // sql(conn) is built only on a working connection; with several statements, PQexec returns
        // the last one's result.
        PGresult *res = PQexec(conn, sql(conn).c_str());
        if (PQresultStatus(res) != PGRES_COMMAND_OK && PQresultStatus(res) != PGRES_TUPLES_OK)
            error = PQerrorMessage(conn);
        else if (value && PQntuples(res) > 0 && PQnfields(res) > 0)
            *value = PQgetvalue(res, 0, 0);
        PQclear(res);
    }
    PQfinish(conn);
    return error;
}

std::string runAsSuperuser(const State &cluster, const std::string &database, const std::string &sql,
                           std::string *value)
{
    return runAsSuperuser(
        cluster, database, [&](PGconn *) { return sql; }, value);
}

std::string ownerLoginSql(PGconn *conn, const std::string &name, const std::string &password)
{
    char *verifier = PQencryptPasswordConn(conn, password.c_str(), name.c_str(), "scram-sha-256");
    const std::string stored = verifier ? verifier : "";
    PQfreemem(verifier);
    const std::string role = sqlQuoted(name, '"');
    // The DO block creates the role only when it is missing; the ALTER then sets its rights and
    // password either way, so the statement also works for an existing role.
    return "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = " + sqlQuoted(name, '\'') +
           ") THEN CREATE ROLE " + role + " LOGIN CREATEROLE; END IF; END $$; ALTER ROLE " + role +
           " WITH LOGIN CREATEROLE INHERIT PASSWORD " + sqlQuoted(stored, '\'');
}

} // namespace pgcluster

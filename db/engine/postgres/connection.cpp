/*
 * Opens one libpq connection with the session settings and turns each libpq failure into an
 * ORA-coded Error. execute() sends a whole encoded request as one binary bytea parameter to
 * estacao.execute and returns the bytea answer. command() and query() serve transaction control
 * and administration, and the quoting and verifier helpers build statements that cannot take
 * parameters. Every failed result goes through fail(), which decides between a plain Error and a
 * Retry the caller may repeat.
 */
#include "db/engine/postgres/connection.h"

#include "db/engine/postgres/client.h"
#include "db/engine/text.h"

#include <libpq-fe.h>

#include <memory>

namespace engine::postgres {

namespace {

// The PostgreSQL type OID of bytea, given so the parameter is not inferred as text.
constexpr unsigned kByteaOid = 17;

// Null text gives an empty string. Only the first line is kept, trimmed, because libpq messages
// may continue with detail lines.
std::string firstLine(const char *text)
{
    std::string s = text ? text : "";
    const auto nl = s.find('\n');
    return std::string(trimmed(nl == std::string::npos ? s : s.substr(0, nl)));
}

// Clears the result when the scope ends, including when fail() throws.
struct ResultGuard {
    PGresult *res;
    ~ResultGuard() { PQclear(res); }
};

// A password written into the target ("user:secret@host", "password=...").
bool carriesPassword(const std::string &target)
{
    // Lower-cases the ASCII letters of a copy, so "PASSWORD=" is found as well.
    std::string t(trimmed(target));
    for (char &c : t)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (t.find("password=") != std::string::npos)
        return true;
    // Only the URI form can carry "user:secret@"; without "://" a target holds a password only
    // through password=.
    const auto scheme = t.find("://");
    if (scheme == std::string::npos)
        return false;
    const std::string authority = t.substr(scheme + 3, t.find('/', scheme + 3) - (scheme + 3));
    const auto at = authority.rfind('@');
    return at != std::string::npos && authority.substr(0, at).find(':') != std::string::npos;
}

} // namespace

std::string displayTarget(const std::string &target)
{
    // A password has no place in a target: it is refused before connecting,
    // so what is shown never holds one.
    return std::string(trimmed(target));
}

Connection::Connection(const std::string &target, const std::string &user, const std::string &password,
                       int lockTimeoutMs)
    : m_shown(displayTarget(target))
{
    // Checked before libpq sees the target, so a password in it never reaches the server.
    if (carriesPassword(target))
        throw Error("ORA-12154: TNS:could not resolve the connect identifier specified (a password does not belong "
                    "in the database target)",
                    12154);
    // Every call of a session is one transaction; serialisable, so that two
    // stations' calls take effect as if one ran after the other, as the
    // embedded engine's writers do. The engine's functions and operators
    // (Oracle's date arithmetic in days, text compared with numbers) come
    // before the server's own.
    const std::string options = "-c lock_timeout=" + std::to_string(lockTimeoutMs) +
                                " -c default_transaction_isolation=serializable -c client_min_messages=warning"
                                " -c search_path=estacao,pg_catalog";
    // Both arrays end in nullptr and pair by position. An empty user or password is passed as
    // nullptr so that libpq falls back to its own defaults.
    const char *keys[] = {"dbname",          "user", "password", "options", "application_name", "client_encoding",
                          "connect_timeout", nullptr};
    const char *values[] = {target.c_str(),
                            user.empty() ? nullptr : user.c_str(),
                            password.empty() ? nullptr : password.c_str(),
                            options.c_str(),
                            "estacao",
                            "UTF8",
                            "10",
                            nullptr};
    // A nonzero expand_dbname lets the target be a full connection string or URI, not only a
    // database name.
    m_conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(m_conn) == CONNECTION_OK)
        return;
    const std::string message = firstLine(PQerrorMessage(m_conn));
    // Freed and nulled at once, so the destructor does not free it again.
    PQfinish(m_conn);
    m_conn = nullptr;
    // Matched on the server's message text: a failed or missing password, or an unknown role, all
    // read as a refused login.
    if (message.find("password authentication failed") != std::string::npos ||
        message.find("no password supplied") != std::string::npos || message.find("role \"") != std::string::npos)
        throw Error("ORA-01017: invalid username/password; logon denied (database server " + m_shown + ")", 1017);
    if (message.find("database \"") != std::string::npos && message.find("does not exist") != std::string::npos)
        throw Error("ORA-12514: TNS:listener does not currently know of service requested in connect descriptor (" +
                        m_shown + ": " + message + ")",
                    12514);
    throw Error("ORA-12541: TNS:no listener (cannot reach the database server " + m_shown + ": " + message + ")",
                12541);
}

Connection::~Connection()
{
    if (m_conn)
        PQfinish(m_conn);
}

// Also false when a failed constructor left m_conn null, or after libpq found the connection
// dropped.
bool Connection::ok() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

// Checked first: once the connection is down, any error is reported as ORA-03113, and
// ensureConnected() reconnects on the next call.
void Connection::fail(PGresult *res, const std::string &what)
{
    if (!ok())
        throw Error("ORA-03113: end-of-file on communication channel (the connection to " + m_shown +
                        " was lost; the next statement connects again)",
                    3113);
    const char *state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    const std::string message =
        res ? firstLine(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY)) : firstLine(PQerrorMessage(m_conn));
    const std::string sqlstate = state ? state : "";
    // A message that already carries an ORA code was raised by the server-side engine and is
    // passed on unchanged. It is still a Retry when the SQLSTATE is serialisation failure (40001)
    // or deadlock (40P01).
    if (oraCodeOf(message) != 0) {
        Error e(message, oraCodeOf(message));
        if (sqlstate == "40001" || sqlstate == "40P01")
            throw Retry{e};
        throw e;
    }
    if (sqlstate == "40001")
        throw Retry{Error("ORA-08177: can't serialize access for this transaction", 8177)};
    if (sqlstate == "40P01")
        throw Retry{Error("ORA-00060: deadlock detected while waiting for resource", 60)};
    if (sqlstate == "55P03")
        throw Error("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired", 54);
    // An undefined function (42883) from execute means estacao.execute itself is missing; from
    // command or query it falls through to ORA-00600.
    if (sqlstate == "42883" && what == "execute")
        throw Error("ORA-01034: ORACLE not available (" + m_shown +
                        " is not a plant database: the server functions of the estacao extension are missing)",
                    1034);
    if (sqlstate == "42501")
        throw Error("ORA-01031: insufficient privileges (" + message + ")", 1031);
    // SQLSTATE classes 08 (connection exception) and 57P (operator intervention, such as a server
    // shutdown) mean the link is gone.
    if (sqlstate.rfind("08", 0) == 0 || sqlstate.rfind("57P", 0) == 0)
        throw Error("ORA-03113: end-of-file on communication channel (" + message + ")", 3113);
    throw Error("ORA-00600: internal error code, arguments: [" + sqlstate + "], [" + message + "]", 600);
}

// Parameter and result are both binary (format 1), so the bytea travels as raw bytes with an
// explicit length and may contain zero bytes. The answer must be exactly one row.
std::string Connection::execute(const std::string &request)
{
    const char *values[] = {request.data()};
    const int lengths[] = {static_cast<int>(request.size())};
    const int formats[] = {1};
    const unsigned types[] = {kByteaOid};
    ResultGuard g{PQexecParams(m_conn, "SELECT estacao.execute($1)", 1, types, values, lengths, formats, 1)};
    if (PQresultStatus(g.res) != PGRES_TUPLES_OK || PQntuples(g.res) != 1)
        fail(g.res, "execute");
    return std::string(PQgetvalue(g.res, 0, 0), static_cast<std::size_t>(PQgetlength(g.res, 0, 0)));
}

// Accepts either status, so a statement that returns rows also passes; its rows are discarded.
void Connection::command(const std::string &sql)
{
    ResultGuard g{PQexec(m_conn, sql.c_str())};
    if (PQresultStatus(g.res) != PGRES_COMMAND_OK && PQresultStatus(g.res) != PGRES_TUPLES_OK)
        fail(g.res, "command");
}

// Parameter types are left to the server (types is nullptr) and results come back as text. A
// nullopt parameter is sent as SQL NULL.
Connection::Rows Connection::query(const std::string &sql, const std::vector<std::optional<std::string>> &params)
{
    std::vector<const char *> values;
    for (const auto &p : params)
        values.push_back(p ? p->c_str() : nullptr);
    ResultGuard g{PQexecParams(m_conn, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0)};
    const auto status = PQresultStatus(g.res);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        fail(g.res, "query");
    Rows rows;
    for (int r = 0; r < PQntuples(g.res); ++r) {
        auto &row = rows.emplace_back();
        for (int c = 0; c < PQnfields(g.res); ++c)
            row.push_back(PQgetisnull(g.res, r, c) ? std::nullopt
                                                   : std::optional<std::string>(PQgetvalue(g.res, r, c)));
    }
    return rows;
}

std::string Connection::ident(const std::string &name) const
{
    // libpq returns null on failure, for example for text invalid in the connection's encoding.
    // The copy is taken before PQfreemem releases libpq's buffer.
    char *q = PQescapeIdentifier(m_conn, name.c_str(), name.size());
    if (!q)
        throw Error("ORA-00904: invalid identifier", 904);
    std::string r(q);
    PQfreemem(q);
    return r;
}

std::string Connection::literal(const std::string &text) const
{
    char *q = PQescapeLiteral(m_conn, text.c_str(), text.size());
    if (!q)
        throw Error("ORA-01756: quoted string not properly terminated", 1756);
    std::string r(q);
    PQfreemem(q);
    return r;
}

// Computed on the client for this connection, so CREATE ROLE can carry the verifier in place of
// the plain password.
std::string Connection::passwordVerifier(const std::string &user, const std::string &password) const
{
    char *v = PQencryptPasswordConn(m_conn, password.c_str(), user.c_str(), "scram-sha-256");
    if (!v)
        throw Error("ORA-00988: missing or invalid password(s)", 988);
    std::string r(v);
    PQfreemem(v);
    return r;
}

} // namespace engine::postgres

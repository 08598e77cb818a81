// A session on a PostgreSQL server (client.h): one libpq connection, each
// call one request to estacao.execute().
#include "db/engine/postgres/client.h"

#include "db/engine/backend.h"
#include "db/engine/postgres/connection.h"
#include "db/engine/postgres/wire.h"
#include "db/engine/registry.h"
#include "db/engine/text.h"

#include <cmath>
#include <map>
#include <set>
#include <thread>

namespace engine::postgres {

namespace {

// Adapts the Session backend interface to the server engine. Each statement, variable change and
// role change becomes one wire request sent through call(), and its response refreshes the cached
// package variables and roles. Only BEGIN, COMMIT and ROLLBACK go as plain commands.
class ClientSession : public Session::Backend {
public:
    // Constructing connects at once, so a bad target or a refused login throws from here. The
    // login is trimmed and upper-cased before it reaches the server.
    ClientSession(std::string target, std::string user, std::string password, const OpenOptions &options)
        : m_target(std::move(target))
        , m_login(upperAscii(trimmed(user)))
        , m_password(std::move(password))
        , m_clock(options.clock)
        , m_lockTimeoutMs(options.busyTimeoutMs)
    {
        registerPlantPackages();
        connect();
    }

    // Zeroes both held passwords so their bytes do not stay in freed memory.
    ~ClientSession() override
    {
        std::fill(m_password.begin(), m_password.end(), '\0');
        std::fill(m_rolePassword.begin(), m_rolePassword.end(), '\0');
    }

    Result execute(std::string_view sql, const Binds &binds) override
    {
        wire::Request r;
        r.op = wire::Request::Op::Execute;
        r.sql = std::string(sql);
        r.binds = binds;
        return call(r).result;
    }

    // Nested statements take the same path as top-level ones, since the server runs routines
    // itself.
    Result executeNested(std::string_view sql, const Binds &binds) override { return execute(sql, binds); }

    std::string user() const override { return m_user; }
    std::string target() const override { return m_target; }
    void setClock(Clock clock) override { m_clock = std::move(clock); }
    double now() override { return m_clock ? m_clock() : systemClock(); }

    // Answers without a server round trip: the value the server last reported, else the registry's
    // initial value, else null.
    Value packageVariable(const std::string &full) override
    {
        if (const auto it = m_variables.find(full); it != m_variables.end())
            return it->second;
        const auto *var = Registry::instance().variable(full);
        return var ? var->initial : Value::null();
    }

    // Nothing is stored locally here; the new value comes back in the response and absorb()
    // records it.
    void setPackageVariable(const std::string &full, const Value &value) override
    {
        wire::Request r;
        r.op = wire::Request::Op::SetVariable;
        r.variables.emplace_back(full, value);
        call(r);
    }

    bool hasRole(const std::string &role) const override { return m_roles.count(role) > 0; }

    // The role is remembered only after the call succeeds, so a refused role leaves m_role and
    // m_rolePassword as they were.
    void setRole(const std::string &role, const std::string &password) override
    {
        wire::Request r;
        r.op = wire::Request::Op::SetRole;
        r.role = upperAscii(trimmed(role));
        r.rolePassword = password;
        // Zeroes the request's copy of the password when the method leaves, also when call()
        // throws.
        struct Wipe {
            std::string &s;
            ~Wipe() { std::fill(s.begin(), s.end(), '\0'); }
        } wipe{r.rolePassword};
        call(r);
        // Kept for as long as the session lives, to enable the role again on
        // a new connection after the server was lost.
        std::fill(m_rolePassword.begin(), m_rolePassword.end(), '\0');
        m_role = r.role;
        m_rolePassword = password;
    }

    bool isAdministrator() const override { return m_admin; }

    // BEGIN bypasses call(), so it is never retried. While m_inScript is set, call() rethrows a
    // serialisation failure instead of repeating one statement of a transaction the server already
    // rolled back.
    void beginScript() override
    {
        ensureConnected();
        m_connection->command("BEGIN");
        m_inScript = true;
    }

    // On a lost connection nothing is sent, because the open transaction went with the connection.
    void endScript(bool commit) override
    {
        if (!m_inScript)
            return;
        m_inScript = false;
        if (m_connection && m_connection->ok())
            m_connection->command(commit ? "COMMIT" : "ROLLBACK");
    }

    void createDeleteTrigger(const std::string &, const std::string &, const std::string &,
                             const std::string &) override
    {
        // Routines run inside the server, never on the client.
        throw Error("ORA-06550: the routine runs only inside the database server", 6550);
    }

private:
    // Resetting first closes the old connection before the new one opens. If the Connection
    // constructor throws, m_connection stays empty and the next ensureConnected() tries again.
    void connect()
    {
        m_connection.reset();
        auto connection = std::make_unique<Connection>(m_target, m_login, m_password, m_lockTimeoutMs);
        m_connection = std::move(connection);
        wire::Request open;
        open.op = wire::Request::Op::Open;
        const wire::Response r = send(open);
        m_user = r.user;
        m_admin = r.admin;
        // At the first connect both are empty, so only the Open request is sent.
        if (m_variables.empty() && m_role.empty())
            return;
        // A new connection after the old one was lost: the session's state
        // as the station left it (its company, the role it enabled).
        wire::Request restore;
        restore.op = wire::Request::Op::Restore;
        for (const auto &[name, value] : m_variables)
            restore.variables.emplace_back(name, value);
        restore.role = m_role;
        restore.rolePassword = m_rolePassword;
        struct Wipe {
            std::string &s;
            ~Wipe() { std::fill(s.begin(), s.end(), '\0'); }
        } wipe{restore.rolePassword};
        // The restore response goes through absorb(), so the cached roles and variables match the
        // new connection.
        absorb(send(restore));
    }

    void ensureConnected()
    {
        if (!m_connection || !m_connection->ok())
            connect();
    }

    // When a clock is set, every request except Open carries its current value, so the server's
    // SYSDATE follows the session clock.
    wire::Response send(const wire::Request &request)
    {
        wire::Request r = request;
        if (m_clock && r.op != wire::Request::Op::Open) {
            r.hasClock = true;
            r.clock = m_clock();
        }
        std::string data = wire::encode(r);
        // The encoded bytes can hold a role password, so they are zeroed once the call returns or
        // throws.
        struct Wipe {
            std::string &s;
            ~Wipe() { std::fill(s.begin(), s.end(), '\0'); }
        } wipe{data};
        return wire::decodeResponse(m_connection->execute(data));
    }

    // Variables are merged, since a response lists only those the call changed; the role set is
    // replaced whole.
    void absorb(const wire::Response &r)
    {
        for (const auto &[name, value] : r.variables)
            m_variables[name] = value;
        m_roles = std::set<std::string>(r.roles.begin(), r.roles.end());
    }

    // Only Retry is repeated; any other Error propagates at once. Delays grow by 3 ms: 2 ms after
    // the first failure and 59 ms after the twentieth, about 0.6 s in all. The twenty-first
    // failure is then thrown. Reconnection is checked only before the first attempt.
    wire::Response call(const wire::Request &request)
    {
        ensureConnected();
        // A call the server could not serialise with another station's was
        // rolled back whole: it runs again, as SQLite's writers wait their turn.
        for (int attempt = 0;; ++attempt) {
            try {
                wire::Response r = send(request);
                absorb(r);
                return r;
            } catch (const Retry &retry) {
                if (m_inScript || attempt >= 20)
                    throw retry.error;
                std::this_thread::sleep_for(std::chrono::milliseconds(2 + attempt * 3));
            }
        }
    }

    std::string m_target;
    std::string m_login;
    std::string m_password;
    Clock m_clock;
    int m_lockTimeoutMs;
    std::unique_ptr<Connection> m_connection;
    std::string m_user;
    bool m_admin = false;
    bool m_inScript = false;
    std::map<std::string, Value> m_variables;
    std::set<std::string> m_roles;
    std::string m_role;
    std::string m_rolePassword;
};

} // namespace

// The Session takes ownership of the backend; an error from connecting propagates before any
// Session exists.
std::unique_ptr<Session> openSession(const std::string &target, const std::string &user, const std::string &password,
                                     const OpenOptions &options)
{
    return std::make_unique<Session>(std::make_unique<ClientSession>(target, user, password, options));
}

} // namespace engine::postgres

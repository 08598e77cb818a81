#pragma once

// The engine inside a PostgreSQL server: one session per server process (a
// server process serves one connection). It translates Oracle statements for
// PostgreSQL with the dialect layer, runs them through SPI, keeps the
// session's package variables, SQL%ROWCOUNT and enabled roles, and runs the
// plant's server-side routines (db/engine/packages) with their statements in
// the caller's transaction. The client's requests (estacao.execute), the
// routines called from SQL and the delete trigger all arrive here.

#include "db/engine/backend.h"
#include "db/engine/dialect/translate.h"
#include "db/engine/engine.h"
#include "db/engine/postgres/wire.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::server {

class ServerCatalog;

class ServerSession : public Session::Backend {
public:
    ServerSession();
    ~ServerSession() override;

    // The session of this server process.
    static ServerSession &instance();
    Session &session() { return *m_session; }

    // --- requests of a client (estacao.execute)
    wire::Response handle(const wire::Request &request);

    // --- Session::Backend
    Result execute(std::string_view sql, const Binds &binds) override;
    Result executeNested(std::string_view sql, const Binds &binds) override;
    std::string user() const override { return m_user; }
    std::string target() const override { return m_database; }
    void setClock(Clock clock) override { m_clock = std::move(clock); }
    double now() override;
    Value packageVariable(const std::string &full) override;
    void setPackageVariable(const std::string &full, const Value &value) override;
    bool hasRole(const std::string &role) const override { return m_roles.count(role) > 0; }
    void setRole(const std::string &role, const std::string &password) override;
    bool isAdministrator() const override { return m_admin; }
    void beginScript() override {}
    void endScript(bool) override {}
    void createDeleteTrigger(const std::string &name, const std::string &table, const std::string &routine,
                             const std::string &column) override;

    // --- what the SQL functions of the extension ask
    Value callRoutine(const std::string &name, const std::vector<Value> &args);
    std::int64_t rowCount() const { return m_rowCount; }
    std::int64_t &rowCountRef() { return m_rowCount; }
    bool mayWrite() const;
    // SYSDATE: the client's clock for its call, else the server's (to the second).
    double sysdate();

    // Statements of blocks (server/block_host.cpp).
    Result runTranslation(const dialect::Translation &t, const Binds &binds);

private:
    struct Cached {
        std::shared_ptr<const dialect::Translation> translation;
        std::unordered_map<std::string, void *> plans; // by the binds' types
    };

    void ensureStarted();
    Result run(std::string_view sql, const Binds &binds);
    std::shared_ptr<const dialect::Translation> translate(std::string_view sql);
    Result runStatement(const dialect::Translation &t, const Binds &binds);
    void runDdl(const dialect::Translation &t);
    void createSequence(const dialect::Translation &t);
    void dropSequence(const dialect::Translation &t);
    void ensureSchema(const std::string &schema);
    void invalidate();
    void execSql(const std::string &sql, std::string_view verb = {});
    void requireAdministrator() const;

    std::unique_ptr<Session> m_session;
    std::unique_ptr<ServerCatalog> m_catalog;
    bool m_started = false;
    std::string m_user;
    std::string m_database;
    std::string m_owner;
    bool m_admin = false;
    Clock m_clock;
    std::optional<double> m_callClock;
    std::map<std::string, Value> m_variables;
    std::set<std::string> m_changed;
    std::set<std::string> m_roles;
    std::int64_t m_rowCount = 0;
    std::unordered_map<std::string, std::unique_ptr<Cached>> m_cache;
    std::unordered_map<const dialect::Translation *, std::unique_ptr<Cached>> m_inner;
    friend class ServerBlockHost;
};

} // namespace engine::server

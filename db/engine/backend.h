#pragma once

// What a Session asks of the database it runs on. Internal to db/engine: the
// embedded SQLite engine (Session::Impl, session_impl.h), the client of a
// PostgreSQL server (postgres/) and, inside that server, the session the
// server-side routines run on (server/) each implement it.

#include "db/engine/engine.h"

#include <string>
#include <string_view>

namespace engine {

class Session::Backend {
public:
    virtual ~Backend() = default;

    Session *self = nullptr; // the Session that owns this backend

    virtual Result execute(std::string_view sql, const Binds &binds) = 0;
    // Inside the caller's statement or block (a server-side routine's own statements).
    virtual Result executeNested(std::string_view sql, const Binds &binds) = 0;
    virtual std::string user() const = 0;
    virtual std::string target() const = 0;
    virtual void setClock(Clock clock) = 0;
    virtual double now() = 0;
    // Full names ("ORVEK.PKG_ORVEK.V_EMPRESA"), already resolved.
    virtual Value packageVariable(const std::string &full) = 0;
    virtual void setPackageVariable(const std::string &full, const Value &value) = 0;
    virtual bool hasRole(const std::string &role) const = 0;
    virtual void setRole(const std::string &role, const std::string &password) = 0;
    virtual bool isAdministrator() const = 0;
    virtual sqlite3 *handle() const { return nullptr; }

    // A script: every statement in one transaction, all or nothing.
    virtual void beginScript() = 0;
    virtual void endScript(bool commit) = 0;
    virtual Result runScriptStatement(std::string_view sql) { return execute(sql, {}); }

    // A row trigger that hands each deleted row of `table` ("SCHEMA.NAME") to
    // the routine `routine` with the value of `column` (the cancellation
    // audit of ORVEK_PCP.LOTE_ENTRADA).
    virtual void createDeleteTrigger(const std::string &name, const std::string &table, const std::string &routine,
                                     const std::string &column) = 0;
};

} // namespace engine

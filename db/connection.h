#pragma once

// A named connection to the plant database ("Data_Base"): a parameter list of
// name=value lines, its own session opened with user and password, or a
// session adopted from the host (DBSync), each statement committed on its own.
//
// Threading: one connection is used from the user-interface thread and from
// the label worker; every call on the session is serialised by the connection.

#include "db/engine/engine.h"
#include "db/error.h"
#include "db/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace db {

class Query;

// The clock behind SYSDATE in the sessions that connections open (days since
// 30 Dec 1899; empty: the system clock). It is read at every SYSDATE, so a new
// clock reaches the sessions already open. The environment (env/) sets it.
void setSessionClock(std::function<double()> clock);

class Connection {
public:
    // Registers the connection under its name (case-insensitive) for Query::DatabaseName.
    // A second live connection of the same name is refused (db::Error); an
    // empty name registers nothing.
    explicit Connection(const QString &name);
    ~Connection();

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    static Connection *byName(const QString &name); // nullptr when none

    QString name() const;

    // Parameter list, one "NAME=value" per line. Names are matched without regard to case.
    QStringList params() const;
    void setParams(const QStringList &lines);
    QString param(const QString &name) const; // "" when missing
    void setParam(const QString &name, const QString &value);

    // Every failure is a db::Error (db/error.h).
    //
    // Opens a session of its own with "SERVER NAME" (the database file),
    // "USER NAME" and "PASSWORD", then runs the after-connect steps. Does
    // nothing when the connection is already open. When an after-connect step
    // fails, the new session is closed again and the error propagates.
    void open();
    // Opens with explicit credentials (second connections that check a supervisor's password).
    // An open connection is closed first, so the outcome always reflects these credentials.
    // The password is used for this call only; it is kept nowhere.
    void open(const QString &file, const QString &user, const QString &password);
    // Takes over a session owned by someone else (the host). No after-connect steps.
    // A session of its own is closed first.
    void adopt(engine::Session *handle);
    // Forgets an adopted session without closing it (a session of its own is closed).
    void release();
    // Closes every dataset that uses this connection, then the session (if owned).
    void close();
    bool connected() const;
    // The session in use (nullptr when closed). Calls made on it directly are
    // not serialised: hold a lease() for them.
    engine::Session *handle() const;

    // Exclusive use of the session for a sequence of direct calls (package
    // variables, several statements that another thread must not interleave).
    // Other callers of this connection wait until the lease ends; the same
    // thread may still use the connection meanwhile.
    class Lease {
    public:
        engine::Session *session() const { return m_session; }
        engine::Session *operator->() const { return m_session; }
        explicit operator bool() const { return m_session != nullptr; }

    private:
        friend class Connection;
        Lease(std::unique_lock<std::recursive_mutex> lock, engine::Session *s) : m_lock(std::move(lock)), m_session(s)
        {}
        std::unique_lock<std::recursive_mutex> m_lock;
        engine::Session *m_session;
    };
    Lease lease();

    // Steps run each time the connection completes a connection of its own.
    std::function<void(Connection &)> afterConnect;

    // Runs a statement (serialised with every other caller). Throws db::Error.
    engine::Result execute(std::string_view sql, const engine::Binds &binds = {});
    std::vector<std::string> parameterNames(std::string_view sql);

    // Datasets register themselves so that close() can close them.
    void attach(Query *q);
    void detach(Query *q);
    void closeDatasets();

private:
    void openSession(const QString &file, const QString &user, const QString &password);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace db

/*
 * Exercises db::Connection: its registry of live connections looked up by name without regard to
 * case, its NAME=VALUE parameter list, and, against the database from DbFixture, opening,
 * adopting, releasing and closing sessions. Queries run through a connection, so closing it closes
 * their datasets first, and destroying it leaves them closed. The afterConnect step runs once per
 * real open and can refuse the open by throwing. The last test drives one connection from two
 * threads at once and checks every row written and read back.
 */
#include "db/connection.h"
#include "db/query.h"

#include "tests/db/db_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using db::Connection;
using db::Query;
using db::Value;

// A connection stays registered only while the object lives: once the inner scope destroys c, the
// name lookup returns null again.
TEST(ConnectionRegistry, FoundByNameWithoutRegardToCase)
{
    {
        Connection c(QStringLiteral("Data_Base"));
        EXPECT_EQ(Connection::byName(QStringLiteral("DATA_BASE")), &c);
        EXPECT_EQ(Connection::byName(QStringLiteral("data_base")), &c);
        EXPECT_EQ(Connection::byName(QStringLiteral("Other")), nullptr);
        // A second connection whose name differs only in case collides with the registered one and
        // is refused at construction.
        EXPECT_THROW(Connection(QStringLiteral("data_BASE")), db::Error);
        // An empty name is allowed but never registered, so it cannot be found and does not
        // collide with anything.
        Connection unnamed{QString()};
        EXPECT_EQ(Connection::byName(QString()), nullptr);
        EXPECT_FALSE(c.connected());
    }
    EXPECT_EQ(Connection::byName(QStringLiteral("Data_Base")), nullptr);
}

TEST(ConnectionParams, NameValueLines)
{
    Connection c(QStringLiteral("P"));
    // Each entry splits at its first '=', so "EXTRA=a=b" keeps "a=b" as its value; the trailing
    // empty string is dropped, leaving four entries.
    c.setParams({QStringLiteral("SERVER NAME=plant.db"), QStringLiteral("USER NAME=orvek"),
                 QStringLiteral("LANGUAGE=3"), QStringLiteral("EXTRA=a=b"), QString()});
    EXPECT_EQ(c.params().size(), 4);
    EXPECT_EQ(c.param(QStringLiteral("server name")), QStringLiteral("plant.db"));
    EXPECT_EQ(c.param(QStringLiteral("EXTRA")), QStringLiteral("a=b"));
    // A name absent from the list reads as an empty string rather than throwing.
    EXPECT_EQ(c.param(QStringLiteral("DEFAULT COMPANY")), QString());

    c.setParam(QStringLiteral("User Name"), QStringLiteral("operador")); // replaced in place
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("2"));  // appended
    // The replaced line takes the spelling of the name given to setParam, but keeps its position
    // in the list.
    EXPECT_EQ(c.params(), (QStringList{"SERVER NAME=plant.db", "User Name=operador", "LANGUAGE=3", "EXTRA=a=b",
                                       "DEFAULT COMPANY=2"}));
    c.setParams({});
    EXPECT_TRUE(c.params().isEmpty());
}

using ConnectionDb = dbtest::DbFixture;

TEST_F(ConnectionDb, OpenRunsAfterConnectAndItsStatements)
{
    Connection c(QStringLiteral("Data_Base"));
    c.setParams(params());
    int steps = 0;
    // afterConnect receives the connection itself, so its statements run through the session being
    // opened, before open returns.
    c.afterConnect = [&](Connection &self) {
        ++steps;
        // A step runs statements through the connection it belongs to.
        const auto r = self.execute("SELECT USER U FROM DUAL");
        EXPECT_EQ(r.rows.at(0).at(0), Value::text(dbtest::kUser));
    };
    c.open();
    EXPECT_TRUE(c.connected());
    EXPECT_EQ(steps, 1);
    c.open(); // already open: nothing happens
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(c.handle()->user(), dbtest::kUser);

    // While a lease is held, the same thread still runs statements (no self-deadlock).
    auto lease = c.lease();
    ASSERT_TRUE(lease);
    EXPECT_EQ(lease->user(), dbtest::kUser);
    EXPECT_NO_THROW(c.execute("SELECT 1 FROM DUAL"));
}

TEST_F(ConnectionDb, FailedOpenLeavesItClosed)
{
    Connection c(QStringLiteral("Data_Base"));
    c.setParams(params());
    // A throwing step aborts open, and the connection stays closed even though the login itself
    // succeeded.
    c.afterConnect = [](Connection &) { throw db::Error::fromDatabase(1924, "ORA-01924: role not granted"); };
    EXPECT_THROW(c.open(), db::Error);
    EXPECT_FALSE(c.connected());

    // What the database refuses carries its code and text; the layer's own refusals carry none.
    c.afterConnect = nullptr;
    // Overriding only the password keeps the other parameters, so this open reaches the database
    // and is refused there.
    c.setParam(QStringLiteral("PASSWORD"), QStringLiteral("wrong"));
    try {
        c.open();
        ADD_FAILURE() << "a wrong password opened the connection";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.raisedByDatabase());
        EXPECT_EQ(e.oraCode(), 1017);
        EXPECT_TRUE(e.oracleText().startsWith(QStringLiteral("ORA-01017"))) << e.what();
    }
    EXPECT_FALSE(c.connected());
    try {
        c.execute("SELECT 1 FROM DUAL");
        ADD_FAILURE() << "a closed connection ran a statement";
    } catch (const db::Error &e) {
        EXPECT_FALSE(e.raisedByDatabase());
        EXPECT_EQ(e.oraCode(), 0);
        EXPECT_TRUE(e.oracleText().isEmpty());
    }

    // With no parameters at all, open has nothing to log in with and throws.
    c.setParams({});
    EXPECT_THROW(c.open(), db::Error);

    // Explicit credentials always make a new session, so a second check can fail.
    c.open(file, QLatin1String(dbtest::kUser), QLatin1String(dbtest::kPassword));
    EXPECT_TRUE(c.connected());
    // A failed second open drops the session opened just before, so connected() turns false.
    EXPECT_THROW(c.open(file, QLatin1String(dbtest::kUser), QStringLiteral("wrong")), db::Error);
    EXPECT_FALSE(c.connected());
    EXPECT_TRUE(c.params().isEmpty()); // credentials given to open() are kept nowhere
}

TEST_F(ConnectionDb, AdoptedSessionStaysTheOwners)
{
    // The session is opened directly through the engine and stays owned by host; the connection
    // only holds its pointer.
    auto host = engine::Session::open(file.toStdString(), dbtest::kUser, dbtest::kPassword);
    Connection c(QStringLiteral("Data_Base"));
    int steps = 0;
    c.afterConnect = [&](Connection &) { ++steps; };
    // Adopting an existing session does not run afterConnect, as steps stays zero.
    c.adopt(host.get());
    EXPECT_TRUE(c.connected());
    EXPECT_EQ(c.handle(), host.get());
    EXPECT_EQ(steps, 0);

    // This query sets no DatabaseName and still runs through c, the connection adopted just above.
    Query q;
    q.SQL.Add(QStringLiteral("SELECT USER U FROM DUAL"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("U")).AsString(), QLatin1String(dbtest::kUser));

    c.release();
    EXPECT_FALSE(c.connected());
    EXPECT_TRUE(q.Active()); // release forgets the handle only
    EXPECT_NO_THROW(host->execute("SELECT 1 FROM DUAL"));

    c.adopt(host.get());
    // Close on an adopted connection closes its queries but leaves host's session usable, as the
    // statement below shows.
    c.close();
    EXPECT_FALSE(q.Active());
    EXPECT_NO_THROW(host->execute("SELECT 1 FROM DUAL"));
}

TEST_F(ConnectionDb, CloseClosesDatasetsFirst)
{
    auto c = connect();
    // memory is built with AddField and CreateDataSet and never runs SQL, so it is not tied to the
    // connection.
    Query a, b, memory;
    a.SQL.Add(QStringLiteral("SELECT 1 N FROM DUAL"));
    b.SQL.Add(QStringLiteral("SELECT 2 N FROM DUAL"));
    bool sawOpenConnection = false;
    // AfterClose of a runs inside c->close and records connected(), which proves the datasets
    // close before the session does.
    a.AfterClose = [&](Query &) { sawOpenConnection = c->connected(); };
    a.Open();
    b.Open();
    memory.AddField(QStringLiteral("X"), db::Type::Integer);
    memory.CreateDataSet();
    c->close();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    EXPECT_TRUE(memory.Active()); // not a dataset of the connection
    EXPECT_TRUE(sawOpenConnection);
    EXPECT_FALSE(c->connected());
    // A query cannot reopen while its connection is closed.
    EXPECT_THROW(a.Open(), db::Error);

    // A query outliving its connection is left closed and harmless.
    a.AfterClose = nullptr;
    c->open();
    a.Open();
    // Destroying the connection closes the queries still bound to it.
    c.reset();
    EXPECT_FALSE(a.Active());
}

TEST_F(ConnectionDb, TwoThreadsShareOneConnection)
{
    auto c = connect();
    // Each thread writes and reads back 40 rows in its own id range, 1000 to 1039 and 2000 to
    // 2039, so the ranges never clash and the final count must be 80.
    constexpr int kPerThread = 40;
    std::atomic<int> failures{0};
    // failures is atomic because both threads increment it; an exception ends that thread's loop
    // and counts as one failure.
    auto work = [&](int base) {
        try {
            Query ins, sel;
            ins.SQL.Add(QStringLiteral("INSERT INTO ORVEK.DB_TESTE (ID, NOME) VALUES (:ID, :NOME)"));
            sel.SQL.Add(QStringLiteral("SELECT NOME FROM ORVEK.DB_TESTE WHERE ID = :ID"));
            for (int i = 0; i < kPerThread; ++i) {
                ins.ParamByName(QStringLiteral("ID")).setAsInteger(base + i);
                ins.ParamByName(QStringLiteral("NOME")).setAsString(QStringLiteral("row %1").arg(base + i));
                ins.ExecSQL();
                // sel is closed before its parameter changes, because Open on a query that is
                // already active does nothing.
                sel.Close();
                sel.ParamByName(QStringLiteral("ID")).setAsInteger(base + i);
                sel.Open();
                if (sel.FieldByName(QStringLiteral("NOME")).AsString() != QStringLiteral("row %1").arg(base + i))
                    ++failures;
            }
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
            ++failures;
        }
    };
    std::thread t1(work, 1000);
    std::thread t2(work, 2000);
    t1.join();
    t2.join();
    EXPECT_EQ(failures.load(), 0);
    const auto r = c->execute("SELECT COUNT(*) N FROM ORVEK.DB_TESTE");
    EXPECT_EQ(r.rows.at(0).at(0).asInteger(), 2 * kPerThread);
}

} // namespace

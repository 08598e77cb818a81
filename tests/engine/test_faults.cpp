// What goes wrong between a station and its database: another station's lock
// held too long, the connection to the server lost (the next statement fails
// in Oracle's words, the one after it connects again, through the engine and
// through the access layer), a statement in flight when the connection
// drops, a server that cannot be reached.
#include "db/connection.h"
#include "db/engine/engine.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

using engine::Error;
using engine::Session;
using engine::Value;

const char *const kSchema = R"sql(
CREATE TABLE ORVEK_FIN.SALDO (
    ID     NUMBER(10) NOT NULL,
    QTDE   NUMBER(10) NOT NULL,
    CONSTRAINT PK_SALDO PRIMARY KEY (ID)
);
INSERT INTO ORVEK_FIN.SALDO (ID, QTDE) VALUES (1, 10);
)sql";

const char *const kServerOnly = "a connection to a database server: PostgreSQL only";
const std::string kUserPassword = "Operador-Faltas-5512";
const std::string kRolePassword = "ROLEFALTAS2026";

// The Oracle code a call fails with, 0 when it runs.
template<class F>
int codeOf(F &&run)
{
    try {
        run();
        return 0;
    } catch (const Error &e) {
        return e.oraCode();
    } catch (const db::Error &e) {
        return e.oraCode();
    }
}

class Faults : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::setPasswordHashCost(engine::HashCost::Minimum); }

    void SetUp() override
    {
        ESTACAO_REQUIRE_DATABASE(db);
        db.createWithSchema("ADMIN", "admin-pw", kSchema);
        db.addUser("OPERADOR", kUserPassword);
        db.setRolePassword(engine::kPlantRole, kRolePassword);
    }

    std::unique_ptr<Session> station(int lockTimeoutMs = 10000)
    {
        engine::OpenOptions options;
        options.busyTimeoutMs = lockTimeoutMs;
        auto s = Session::open(db.target(), "OPERADOR", kUserPassword, options);
        s->setRole(engine::kPlantRole, kRolePassword);
        return s;
    }

    std::int64_t quantity(Session &s, int id)
    {
        const auto r = s.execute("SELECT QTDE FROM ORVEK_FIN.SALDO WHERE ID = :ID", {{"ID", Value::integer(id)}});
        return r.rows.empty() ? -1 : r.rows.front().front().asInteger();
    }

    // The row ID 1, locked by another transaction until the object goes.
    std::unique_ptr<testsupport::TestDatabase::HeldLock> lockRow()
    {
        return db.holdLock("SELECT 1 FROM \"ORVEK_FIN\".\"SALDO\" WHERE \"ID\" = 1 FOR UPDATE");
    }

    // Ends the station's server connections from the server's side, as a
    // restarted server or a broken network would.
    void dropStationConnections()
    {
        EXPECT_EQ(db.superuser("SELECT count(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
                               "WHERE datname = current_database() AND usename = 'OPERADOR'"),
                  "1");
    }

    testsupport::TestDatabase db;
};

// Past the lock timeout the writer gets Oracle's "resource busy" and nothing
// of its statement stays; once the lock is gone it writes.
TEST_F(Faults, ALockHeldLongerThanTheTimeoutIsResourceBusy)
{
    auto s = station(300);
    {
        const auto lock = lockRow();
        try {
            s->execute("UPDATE ORVEK_FIN.SALDO SET QTDE = QTDE + 1 WHERE ID = 1");
            ADD_FAILURE() << "the locked row was written";
        } catch (const Error &e) {
            EXPECT_STREQ(e.what(), "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
            EXPECT_EQ(e.oraCode(), 54);
        }
    }
    EXPECT_EQ(quantity(*s, 1), 10);
    s->execute("UPDATE ORVEK_FIN.SALDO SET QTDE = QTDE + 1 WHERE ID = 1");
    EXPECT_EQ(quantity(*s, 1), 11);
}

// The connection lost: the next statement fails with an Oracle error the
// station shows; the one after it connects again, on the same Session, with
// the session's package variables and its enabled role.
TEST_F(Faults, ALostConnectionFailsOneStatementAndTheNextReconnects)
{
    if (!db.onServer())
        GTEST_SKIP() << kServerOnly;
    auto s = station();
    s->execute("BEGIN ORVEK_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO := '03-Queda'; END;");
    dropStationConnections();

    try {
        s->execute("UPDATE ORVEK_FIN.SALDO SET QTDE = 20 WHERE ID = 1");
        ADD_FAILURE() << "a statement ran on a lost connection";
    } catch (const Error &e) {
        EXPECT_TRUE(e.oraCode() == 3113 || e.oraCode() == 3114) << e.what();
        EXPECT_EQ(std::string(e.what()).find(kUserPassword), std::string::npos) << e.what();
    }
    s->execute("UPDATE ORVEK_FIN.SALDO SET QTDE = 20 WHERE ID = 1"); // the role is back
    EXPECT_EQ(quantity(*s, 1), 20);
    EXPECT_EQ(s->execute("SELECT ORVEK_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO FROM DUAL").rows.at(0).at(0),
              Value::text("03-Queda"));
    EXPECT_TRUE(s->hasRole(engine::kPlantRole));
}

// The same through the access layer, as the station's "Data_Base" sees it:
// a db::Error raised by the database (what the module's handler shows),
// then the connection works again without being opened anew.
TEST_F(Faults, TheAccessLayerReportsTheLossAndGoesOn)
{
    if (!db.onServer())
        GTEST_SKIP() << kServerOnly;
    db::Connection connection(QStringLiteral("Data_Base"));
    connection.setParams({QStringLiteral("SERVER NAME=") + QString::fromStdString(db.target()),
                          QStringLiteral("USER NAME=OPERADOR"),
                          QStringLiteral("PASSWORD=") + QString::fromStdString(kUserPassword)});
    connection.afterConnect = [](db::Connection &c) { c.lease()->setRole(engine::kPlantRole, kRolePassword); };
    connection.open();
    dropStationConnections();

    try {
        connection.execute("SELECT QTDE FROM ORVEK_FIN.SALDO WHERE ID = 1");
        ADD_FAILURE() << "a statement ran on a lost connection";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.raisedByDatabase());
        EXPECT_TRUE(e.oraCode() == 3113 || e.oraCode() == 3114) << e.what();
    }
    EXPECT_TRUE(connection.connected());
    EXPECT_EQ(connection.execute("UPDATE ORVEK_FIN.SALDO SET QTDE = 30 WHERE ID = 1").rowsAffected, 1);
}

// A block in flight when its connection drops (here while it waits for
// another station's lock) leaves nothing behind: its first insert went with it.
TEST_F(Faults, AStatementInFlightWhenTheConnectionDropsIsNotApplied)
{
    if (!db.onServer())
        GTEST_SKIP() << kServerOnly;
    auto s = station();
    auto lock = lockRow();
    auto inFlight = std::async(std::launch::async, [&] {
        return codeOf([&] {
            s->execute("BEGIN\n"
                       "  INSERT INTO ORVEK_FIN.SALDO (ID, QTDE) VALUES (2, 1);\n"
                       "  UPDATE ORVEK_FIN.SALDO SET QTDE = QTDE - 1 WHERE ID = 1;\n"
                       "END;");
        });
    });
    // The block has written its first row and waits for the lock.
    bool waiting = false;
    for (int i = 0; i < 200 && !waiting; ++i) {
        waiting = db.superuser("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                               "AND usename = 'OPERADOR' AND wait_event_type = 'Lock'") == "1";
        if (!waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(waiting) << "the block never waited for the lock";
    dropStationConnections();
    const int code = inFlight.get();
    EXPECT_TRUE(code == 3113 || code == 3114) << code;
    lock.reset();

    EXPECT_EQ(quantity(*s, 2), -1);
    EXPECT_EQ(quantity(*s, 1), 10);
}

// A server nobody answers on: the error names the server and never the
// password; a password written into the target is refused unshown.
TEST_F(Faults, AnUnreachableServerIsNamedWithoutThePassword)
{
    if (!db.onServer())
        GTEST_SKIP() << kServerOnly;
    // A local port nothing listens on.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len), 0);
    ::close(fd);
    const std::string server = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));

    try {
        Session::open("postgresql://" + server + "/plant", "OPERADOR", kUserPassword);
        ADD_FAILURE() << "a session on nothing";
    } catch (const Error &e) {
        EXPECT_EQ(e.oraCode(), 12541) << e.what();
        EXPECT_NE(std::string(e.what()).find(server), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find(kUserPassword), std::string::npos) << e.what();
    }
    try {
        Session::open("postgresql://OPERADOR:" + kUserPassword + "@" + server + "/plant", "OPERADOR", "");
        ADD_FAILURE() << "a password in the target was taken";
    } catch (const Error &e) {
        EXPECT_EQ(e.oraCode(), 12154) << e.what();
        EXPECT_EQ(std::string(e.what()).find(kUserPassword), std::string::npos) << e.what();
    }

    // The access layer hands the same on.
    db::Connection connection(QStringLiteral("Data_Base"));
    connection.setParams(
        {QStringLiteral("SERVER NAME=postgresql://") + QString::fromStdString(server) + QStringLiteral("/plant"),
         QStringLiteral("USER NAME=OPERADOR"), QStringLiteral("PASSWORD=") + QString::fromStdString(kUserPassword)});
    EXPECT_EQ(codeOf([&] { connection.open(); }), 12541);
    EXPECT_FALSE(connection.connected());
}

} // namespace

// Sequences: numbering that never repeats across sessions and processes, and
// concurrent writers that wait for each other instead of failing.
#include "db/engine/engine.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Error;
using engine::Session;
using engine::Value;

namespace {

// Each test gets a fresh database with a sequence that starts at 10 and grows by 5, plus a table
// whose ID is filled from it.
class SequenceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::setPasswordHashCost(engine::HashCost::Minimum); }

    void SetUp() override
    {
        ESTACAO_REQUIRE_DATABASE(db);
        // The folder that holds the database. The multi-process test also writes its per-thread
        // draw and error files there.
        dir = db.folder();
        file = db.target();
        db.createWithSchema("ADMIN", "pw", R"sql(
CREATE SEQUENCE ORVEK_FIN.SQ_CAIXA START WITH 10 INCREMENT BY 5;
CREATE TABLE ORVEK_FIN.CAIXA (
    ID    NUMBER(10) NOT NULL,
    NOME  VARCHAR2(20) NOT NULL,
    CONSTRAINT PK_CAIXA PRIMARY KEY (ID)
);
)sql");
    }

    // A member, so every test gets its own database rather than one shared by the suite.
    testsupport::TestDatabase db;
    std::string dir;
    std::string file;
};

// Draws one value with NEXTVAL from the given session and returns it as an integer.
std::int64_t draw(Session &s)
{
    return s.execute("SELECT ORVEK_FIN.SQ_CAIXA.NEXTVAL N FROM DUAL").rows.at(0).at(0).asInteger();
}

TEST_F(SequenceTest, NextvalCurrvalAndFailedStatements)
{
    auto s = Session::open(file, "ADMIN", "pw");
    // CURRVAL is read before this session has drawn anything, which must fail with 8002.
    try {
        s->execute("SELECT ORVEK_FIN.SQ_CAIXA.CURRVAL FROM DUAL");
        FAIL() << "CURRVAL before NEXTVAL";
    } catch (const Error &e) {
        EXPECT_EQ(e.oraCode(), 8002);
    }
    // START WITH 10 INCREMENT BY 5 gives 10 and then 15.
    EXPECT_EQ(draw(*s), 10);
    EXPECT_EQ(draw(*s), 15);

    // A statement that fails takes its draw back on a database file: nothing
    // it drew was seen. A server's sequences, like Oracle's, stand outside
    // transactions: the draw stays drawn and the next value skips it.
    const std::int64_t lost = db.onServer() ? 5 : 0;
    // NOME is NOT NULL, so the insert fails after NEXTVAL has drawn 20. On a file CURRVAL falls
    // back to 15 and the next insert gets 20. On a server 20 is spent, so CURRVAL reads 20 and the
    // next insert gets 25.
    EXPECT_THROW(s->execute("INSERT INTO ORVEK_FIN.CAIXA (ID, NOME) VALUES (ORVEK_FIN.SQ_CAIXA.NEXTVAL, NULL)"), Error);
    // The unqualified SQ_CAIXA resolves to the same sequence.
    EXPECT_EQ(s->execute("SELECT SQ_CAIXA.CURRVAL FROM DUAL").rows.at(0).at(0), Value::integer(15 + lost));
    s->execute("INSERT INTO ORVEK_FIN.CAIXA (ID, NOME) VALUES (ORVEK_FIN.SQ_CAIXA.NEXTVAL, 'a')");
    EXPECT_EQ(s->execute("SELECT ID FROM ORVEK_FIN.CAIXA").rows.at(0).at(0), Value::integer(20 + lost));

    // CURRVAL is per session.
    auto other = Session::open(file, "ADMIN", "pw");
    // The new session has not drawn yet, so it has no CURRVAL, even though the sequence has been
    // used.
    EXPECT_THROW(other->execute("SELECT ORVEK_FIN.SQ_CAIXA.CURRVAL FROM DUAL"), Error);
    // The counter is shared, so the other session's first draw continues after s's last one: 25,
    // or 30 on a server.
    EXPECT_EQ(draw(*other), 25 + lost);
    // Each session keeps its own CURRVAL, so the draw by the other session does not move s's
    // value.
    EXPECT_EQ(s->execute("SELECT ORVEK_FIN.SQ_CAIXA.CURRVAL FROM DUAL").rows.at(0).at(0), Value::integer(20 + lost));

    try {
        s->execute("SELECT ORVEK_FIN.SQ_NAO_EXISTE.NEXTVAL FROM DUAL");
        FAIL() << "unknown sequence";
    } catch (const Error &e) {
        EXPECT_EQ(e.oraCode(), 2289);
    }
}

// Four processes with two sessions each draw from one sequence at once.
TEST_F(SequenceTest, ValuesNeverRepeatAcrossProcesses)
{
    constexpr int kProcesses = 4;
    constexpr int kSessions = 2;
    // 4 processes × 2 sessions × 250 draws = 2,000 values.
    constexpr int kDraws = 250; // per session: 2,000 in all
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        // Each child runs its sessions on threads and reports only through files and its exit
        // code, since gtest failures inside a child never reach the parent.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // SIGALRM kills a stuck child, and the parent then sees an exit that is not normal.
            alarm(120); // a hung child must not hang the test
            std::atomic<int> failures{0};
            std::vector<std::thread> threads;
            for (int t = 0; t < kSessions; ++t) {
                // Every thread opens its own session and writes its draws, one per line, to a file
                // named after its process and thread.
                threads.emplace_back([&, t] {
                    try {
                        auto s = Session::open(file, "ADMIN", "pw");
                        std::ofstream out(dir + "/draws-" + std::to_string(p) + "-" + std::to_string(t));
                        for (int i = 0; i < kDraws; ++i)
                            out << draw(*s) << '\n';
                    } catch (const std::exception &e) {
                        // The message is kept for the parent, which reports each error- file as a
                        // failure.
                        std::ofstream(dir + "/error-" + std::to_string(p) + "-" + std::to_string(t)) << e.what();
                        ++failures;
                    }
                });
            }
            for (auto &th : threads)
                th.join();
            // _exit leaves the child without running the test framework's exit handling that was
            // copied from the parent; an exit code of 1 means at least one thread failed.
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        // Every child is reaped, including the ones whose status is checked after a failed
        // predecessor.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << pid << " status " << status;
    }
    for (const auto &entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("error-", 0) == 0) {
            std::ifstream in(entry.path());
            ADD_FAILURE() << std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    }
    // All draw files are read back. The total must be 2,000, and a set of the same size means no
    // value came out twice.
    std::set<std::int64_t> seen;
    std::size_t total = 0;
    for (int p = 0; p < kProcesses; ++p)
        for (int t = 0; t < kSessions; ++t) {
            std::ifstream in(dir + "/draws-" + std::to_string(p) + "-" + std::to_string(t));
            std::int64_t v;
            while (in >> v) {
                ++total;
                seen.insert(v);
            }
        }
    EXPECT_EQ(total, std::size_t{kProcesses * kSessions * kDraws});
    EXPECT_EQ(seen.size(), total);
    // No gaps either: every value drawn was handed out exactly once.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(*seen.begin(), 10);
    // With 2,000 distinct values, the lowest 10 and the highest 10 + 5 × 1999 = 10005, every step
    // of the sequence between them was handed out.
    EXPECT_EQ(*seen.rbegin(), 10 + 5 * (static_cast<std::int64_t>(total) - 1));
}

// Two sessions writing at once wait for each other's lock; no "database is
// locked" reaches them.
TEST_F(SequenceTest, ConcurrentWritersWaitForEachOther)
{
    // Each of the two threads writes 200 rows, so 400 rows in all.
    constexpr int kRows = 200;
    std::vector<std::string> errors(2);
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        // Each thread uses its own session, so the two compete for the database lock.
        threads.emplace_back([&, t] {
            try {
                auto s = Session::open(file, "ADMIN", "pw");
                for (int i = 0; i < kRows; ++i) {
                    // Even iterations run a single insert. Odd ones run a block whose insert and
                    // update must hold the lock together. CURRVAL is per session, so the update
                    // always hits the row this thread just inserted.
                    if (i % 2 == 0) {
                        s->execute("INSERT INTO ORVEK_FIN.CAIXA (ID, NOME) VALUES (ORVEK_FIN.SQ_CAIXA.NEXTVAL, :N)",
                                   {{"N", Value::text("t" + std::to_string(t))}});
                    } else {
                        s->execute("BEGIN\n"
                                   "  INSERT INTO ORVEK_FIN.CAIXA (ID, NOME) VALUES (ORVEK_FIN.SQ_CAIXA.NEXTVAL, :N);\n"
                                   "  UPDATE ORVEK_FIN.CAIXA SET NOME = :N WHERE ID = ORVEK_FIN.SQ_CAIXA.CURRVAL;\n"
                                   "END;",
                                   {{"N", Value::text("t" + std::to_string(t))}});
                    }
                    // A read between writes mixes shared and exclusive access in the same session.
                    s->execute("SELECT COUNT(*) FROM ORVEK_FIN.CAIXA WHERE NOME = :N",
                               {{"N", Value::text("t" + std::to_string(t))}});
                }
            } catch (const std::exception &e) {
                // The vector was sized to 2 before the threads started, so each thread writes only
                // its own slot and nothing reallocates.
                errors[static_cast<std::size_t>(t)] = e.what();
            }
        });
    }
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    auto s = Session::open(file, "ADMIN", "pw");
    // The final count is 2 × 200 = 400, so no write was lost or doubled.
    EXPECT_EQ(s->execute("SELECT COUNT(*) FROM ORVEK_FIN.CAIXA").rows.at(0).at(0), Value::integer(2 * kRows));
}

} // namespace

// Oracle behaviour of the engine, end to end through Session::execute.
#include "db/engine/engine.h"
#include "db/engine/registry.h"
#include "db/engine/statistics.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Bind;
using engine::Error;
using engine::Session;
using engine::Type;
using engine::Value;

namespace {

// The sessions' clock: 15 Mar 2024 10:30.
double fixedNow()
{
    // The value is given to Session::open as the session clock, so SYSDATE always returns this
    // moment.
    return engine::encodeDateTime(2024, 3, 15, 10, 30, 0);
}

class SessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::setPasswordHashCost(engine::HashCost::Minimum); }

    void SetUp() override
    {
        ESTACAO_REQUIRE_DATABASE(db);
        file = db.target();
        // CLIENTE carries a primary key, a unique name and a check on LIMITE. TITULO references
        // CLIENTE, so the error translations below can be tested.
        db.createWithSchema("admin", "admin-pw", R"sql(
CREATE TABLE ORVEK_FIN.CLIENTE (
    ID      NUMBER(10) NOT NULL,
    NOME    VARCHAR2(40),
    LIMITE  NUMBER(12,2),
    DESDE   DATE,
    CONSTRAINT PK_CLIENTE PRIMARY KEY (ID),
    CONSTRAINT UK_CLIENTE_NOME UNIQUE (NOME),
    CONSTRAINT CK_CLIENTE_LIMITE CHECK (LIMITE >= 0)
);
CREATE TABLE ORVEK_FIN.TITULO (
    ID          NUMBER(10) NOT NULL,
    ID_CLIENTE  NUMBER(10) NOT NULL,
    VALOR       NUMBER(12,2) NOT NULL,
    CONSTRAINT PK_TITULO PRIMARY KEY (ID),
    CONSTRAINT FK_TITULO_CLIENTE FOREIGN KEY (ID_CLIENTE) REFERENCES ORVEK_FIN.CLIENTE (ID)
);
)sql");
        // The clock is passed here, so SYSDATE in every statement of this session returns
        // fixedNow().
        s = Session::open(file, "admin", "admin-pw", {fixedNow});
    }

    // Closes the session before the fixture, and with it the test database, is torn down.
    void TearDown() override { s.reset(); }

    void insertCliente(std::int64_t id, const std::string &nome)
    {
        // LIMITE is always 10 and DESDE is always SYSDATE, that is fixedNow().
        s->execute("INSERT INTO ORVEK_FIN.CLIENTE (ID, NOME, LIMITE, DESDE) VALUES (:id, :nome, 10, SYSDATE)",
                   {{"id", Value::integer(id)}, {"nome", Value::text(nome)}});
    }

    std::int64_t count(const std::string &table)
    {
        return s->execute("SELECT COUNT(*) FROM " + table).rows.at(0).at(0).asInteger();
    }

    // Returns the message of the engine Error raised, or "no error" when the statement succeeds.
    // Other exception types are not caught.
    std::string errorOf(const std::string &sql, const engine::Binds &binds = {})
    {
        try {
            s->execute(sql, binds);
        } catch (const Error &e) {
            return e.what();
        }
        return "no error";
    }

    testsupport::TestDatabase db;
    std::string file;
    std::unique_ptr<Session> s;
};

TEST_F(SessionTest, ReportsColumnsAsOracleDoes)
{
    insertCliente(1, "Frigorifico Sul");
    // Unquoted names and aliases come back in upper case, and the quoted alias "Nome" keeps its
    // case, as Oracle reports them.
    const auto r = s->execute("select id, nome \"Nome\", desde, limite * 2 dobro from orvek_fin.cliente");
    ASSERT_EQ(r.columns.size(), 4u);
    EXPECT_EQ(r.columns[0].name, "ID");
    EXPECT_EQ(r.columns[1].name, "Nome");
    EXPECT_EQ(r.columns[2].name, "DESDE");
    EXPECT_EQ(r.columns[3].name, "DOBRO");
    EXPECT_EQ(r.columns[2].declaredType, Type::Date);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0], Value::integer(1));
    EXPECT_EQ(r.rows[0][1], Value::text("Frigorifico Sul"));
    EXPECT_EQ(r.rows[0][2], Value::date(fixedNow()));
    // The computed column is LIMITE 10 × 2 = 20.
    EXPECT_DOUBLE_EQ(r.rows[0][3].asFloat(), 20.0);
}

TEST_F(SessionTest, DatesComeBackAsDates)
{
    insertCliente(1, "A");
    // DESDE + 1 adds one day. TRUNC drops the time, so 10:30 on 15 Mar 2024 becomes midnight of
    // that day.
    const auto r = s->execute("SELECT SYSDATE AGORA, DESDE + 1 AMANHA, TRUNC(SYSDATE) HOJE FROM ORVEK_FIN.CLIENTE");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].type(), Type::Date);
    EXPECT_DOUBLE_EQ(r.rows[0][0].asDate(), fixedNow());
    EXPECT_EQ(r.rows[0][1].type(), Type::Date);
    EXPECT_DOUBLE_EQ(r.rows[0][1].asDate(), fixedNow() + 1);
    EXPECT_EQ(r.rows[0][2].type(), Type::Date);
    EXPECT_DOUBLE_EQ(r.rows[0][2].asDate(), engine::encodeDateTime(2024, 3, 15));

    // A date bound as a parameter is stored and read back as a date.
    const double d = engine::encodeDateTime(2023, 12, 31, 23, 59, 58);
    // The bind is named "D" while the statement says :d, which also exercises case-insensitive
    // binding.
    s->execute("UPDATE ORVEK_FIN.CLIENTE SET DESDE = :d WHERE ID = 1", {{"D", Value::date(d)}});
    // 23:59:58 on 31 Dec 2023 is earlier than the fixed clock, so the row qualifies.
    const auto back = s->execute("SELECT DESDE FROM ORVEK_FIN.CLIENTE WHERE DESDE < SYSDATE");
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0][0], Value::date(d));
}

TEST_F(SessionTest, EmptyTextIsNull)
{
    // The empty name is stored as NULL, so it matches IS NULL and NVL replaces it with 'vazio'.
    insertCliente(1, "");
    const auto r = s->execute("SELECT NOME, NVL(NOME, 'vazio') N FROM ORVEK_FIN.CLIENTE WHERE NOME IS NULL");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_TRUE(r.rows[0][0].isNull());
    EXPECT_EQ(r.rows[0][1], Value::text("vazio"));
    EXPECT_TRUE(s->execute("SELECT '' X FROM DUAL").rows.at(0).at(0).isNull());
}

TEST_F(SessionTest, RowLimits)
{
    for (int i = 1; i <= 5; ++i)
        insertCliente(i, "C" + std::to_string(i));
    // Five rows exist: FETCH FIRST 2 keeps two, ROWNUM <= 3 keeps three, and the descending order
    // puts id 5 first.
    EXPECT_EQ(s->execute("SELECT ID FROM ORVEK_FIN.CLIENTE ORDER BY ID DESC FETCH FIRST 2 ROWS ONLY").rows.size(), 2u);
    const auto r = s->execute("SELECT ID FROM ORVEK_FIN.CLIENTE WHERE ROWNUM <= 3");
    EXPECT_EQ(r.rows.size(), 3u);
    const auto first = s->execute("SELECT ID FROM ORVEK_FIN.CLIENTE ORDER BY ID DESC FETCH FIRST 1 ROWS ONLY");
    EXPECT_EQ(first.rows.at(0).at(0), Value::integer(5));
}

TEST_F(SessionTest, BindsByNameWithoutRegardToCaseOrColon)
{
    insertCliente(7, "Sete");
    // ":id" in the binds matches :Id in the text regardless of colon or case. The unused "extra"
    // bind is ignored rather than rejected.
    const auto r =
        s->execute("SELECT NOME FROM ORVEK_FIN.CLIENTE WHERE ID = :Id AND NOME = :NOME",
                   {{":id", Value::integer(7)}, {"nome", Value::text("Sete")}, {"extra", Value::integer(1)}});
    EXPECT_EQ(r.rows.size(), 1u);
    try {
        // NOME has no bind, so the statement fails with ORA-01008.
        s->execute("SELECT NOME FROM ORVEK_FIN.CLIENTE WHERE ID = :ID AND NOME = :NOME", {{"ID", Value::integer(7)}});
        FAIL() << "missing bind accepted";
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "ORA-01008: not all variables bound");
        EXPECT_EQ(e.oraCode(), 1008);
    }
}

TEST_F(SessionTest, ConstraintViolationsInOracleWords)
{
    // Client 1 and its title 1 are in place first, which makes the duplicate, foreign-key and
    // child-record cases fail as listed.
    insertCliente(1, "Um");
    s->execute("INSERT INTO ORVEK_FIN.TITULO (ID, ID_CLIENTE, VALOR) VALUES (1, 1, 5)");
    struct Case {
        const char *sql;
        const char *error;
    } cases[] = {
        {"INSERT INTO ORVEK_FIN.CLIENTE (ID, NOME) VALUES (1, 'Outro')",
         "ORA-00001: unique constraint (ORVEK_FIN.PK_CLIENTE) violated"},
        {"INSERT INTO ORVEK_FIN.CLIENTE (ID, NOME) VALUES (2, 'Um')",
         "ORA-00001: unique constraint (ORVEK_FIN.UK_CLIENTE_NOME) violated"},
        {"INSERT INTO ORVEK_FIN.CLIENTE (NOME) VALUES ('Dois')",
         "ORA-01400: cannot insert NULL into (\"ORVEK_FIN\".\"CLIENTE\".\"ID\")"},
        {"UPDATE ORVEK_FIN.CLIENTE SET LIMITE = -1 WHERE ID = 1",
         "ORA-02290: check constraint (ORVEK_FIN.CK_CLIENTE_LIMITE) violated"},
        {"INSERT INTO ORVEK_FIN.TITULO (ID, ID_CLIENTE, VALOR) VALUES (2, 99, 5)",
         "ORA-02291: integrity constraint (ORVEK_FIN.FK_TITULO_CLIENTE) violated - parent key not found"},
        {"DELETE ORVEK_FIN.CLIENTE WHERE ID = 1",
         "ORA-02292: integrity constraint (ORVEK_FIN.FK_TITULO_CLIENTE) violated - child record found"},
        {"SELECT * FROM ORVEK_FIN.NAO_EXISTE", "ORA-00942: table or view does not exist"},
    };
    // errorOf compares the full message text, so any change in wording fails this test.
    for (const auto &c : cases)
        EXPECT_EQ(errorOf(c.sql), c.error) << c.sql;
    // Nothing of the failed statements stayed.
    EXPECT_EQ(count("ORVEK_FIN.CLIENTE"), 1);
    EXPECT_EQ(count("ORVEK_FIN.TITULO"), 1);
}

// The first execution translates the SQL. The five repeats below must all reuse that translation,
// so the global counter does not move.
TEST_F(SessionTest, TranslatesEachTextOnce)
{
    insertCliente(1, "Um");
    const std::string sql = "SELECT NOME FROM ORVEK_FIN.CLIENTE WHERE ID = :ID";
    s->execute(sql, {{"ID", Value::integer(1)}});
    const auto before = engine::translationsDone();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s->execute(sql, {{"ID", Value::integer(1)}}).rows.size(), 1u);
    EXPECT_EQ(engine::translationsDone(), before);
}

TEST_F(SessionTest, EngineTablesAreOutOfReach)
{
    // The only user is the one created as "admin", reported in upper case as ADMIN, also through
    // the SYS. prefix and USER.
    const auto users = s->execute("SELECT USERNAME FROM ALL_USERS");
    ASSERT_EQ(users.rows.size(), 1u);
    EXPECT_EQ(users.rows[0][0], Value::text("ADMIN"));
    EXPECT_EQ(s->execute("SELECT USERNAME, USER_ID, CREATED FROM SYS.ALL_USERS").rows.size(), 1u);
    EXPECT_EQ(s->execute("SELECT USER FROM DUAL").rows.at(0).at(0), Value::text("ADMIN"));
    // Every statement on an engine table, whether read, write or drop, must raise some error; only
    // "no error" fails the test.
    for (const char *sql : {"SELECT PASSWORD_HASH FROM ENGINE_USERS", "SELECT * FROM ENGINE_ROLES",
                            "UPDATE ENGINE_SEQUENCES SET LAST_VALUE = 0", "DROP TABLE ENGINE_USERS"})
        EXPECT_NE(errorOf(sql), "no error") << sql;
}

// A routine of the registry, called from SQL, that writes through
// executeNested and fails on request with an application error.
TEST_F(SessionTest, RoutinesRunInsideTheCallersStatement)
{
    if (db.onServer())
        GTEST_SKIP() << "a routine registered in the test's own process runs on a database file only; on a server "
                        "the routines run inside the server";
    // The callback inserts through executeNested, the nested path, then throws ORA-20001 for a
    // negative id and otherwise returns twice the id.
    engine::Registry::instance().add(engine::Routine{
        "ORVEK_FIN.PKG_TESTE.REGISTRA", 2, 2, true, [](Session &session, const std::vector<Value> &args) {
            session.executeNested("INSERT INTO ORVEK_FIN.CLIENTE (ID, NOME) VALUES (:ID, :NOME)",
                                  {{"ID", args[0]}, {"NOME", args[1]}});
            if (args[0].asInteger() < 0)
                throw Error("ORA-20001: codigo negativo", 20001);
            return Value::integer(args[0].asInteger() * 2);
        }});
    // The session from SetUp is replaced by one opened after the routine was added.
    s = Session::open(file, "admin", "admin-pw", {fixedNow});

    // 21 gives 42, and the nested insert leaves exactly one client.
    const auto r = s->execute("SELECT ORVEK_FIN.PKG_TESTE.REGISTRA(21, 'Vinte e um') R FROM DUAL");
    EXPECT_EQ(r.rows.at(0).at(0), Value::integer(42));
    EXPECT_EQ(count("ORVEK_FIN.CLIENTE"), 1);

    try {
        // The unqualified PKG_TESTE name also resolves. The -1 row is inserted and then undone
        // together with the failed call, and the routine's error passes through unchanged.
        s->execute("SELECT PKG_TESTE.REGISTRA(-1, 'Negativo') FROM DUAL");
        FAIL() << "error swallowed";
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "ORA-20001: codigo negativo");
        EXPECT_EQ(e.oraCode(), 20001);
    }
    // The insert made by the failed call went with it.
    EXPECT_EQ(count("ORVEK_FIN.CLIENTE"), 1);
}

// A writer that cannot get the lock within its busy timeout gets Oracle's
// "resource busy", never SQLite's "database is locked". The lock is held by
// a statement of another session that is still running (it calls the routine
// that makes the attempt), so no timing is involved.
TEST_F(SessionTest, LockNotGrantedInTimeIsResourceBusy)
{
    if (db.onServer())
        GTEST_SKIP() << "the second session is opened by a routine of the test's own process: database file only "
                        "(on the server: Faults.ALockHeldLongerThanTheTimeoutIsResourceBusy)";
    // The values are static because the routine's lambda captures nothing. path is set before the
    // call that reads it.
    static std::string seen;
    static std::string path;
    path = file;
    engine::Registry::instance().add(
        engine::Routine{"ORVEK_FIN.PKG_TESTE.OUTRA_SESSAO", 0, 0, true, [](Session &, const std::vector<Value> &) {
                            engine::OpenOptions quick;
                            // With a 50 ms busy timeout, the inner session gives up quickly while
                            // the outer statement holds the lock.
                            quick.busyTimeoutMs = 50;
                            auto other = Session::open(path, "ADMIN", "admin-pw", quick);
                            try {
                                other->execute("INSERT INTO ORVEK_FIN.CLIENTE (ID, NOME) VALUES (2, 'Dois')");
                                seen = "no error";
                            } catch (const Error &e) {
                                seen = e.what();
                            }
                            // The return value becomes NOME for the outer insert. The routine
                            // takes no arguments, so it is called without parentheses.
                            return Value::integer(1);
                        }});
    s = Session::open(file, "admin", "admin-pw", {fixedNow});
    // The insert by s is still running while the routine tries its own insert, so ID 2 is refused.
    // Only ID 1 is stored, and the count is 1.
    s->execute("INSERT INTO ORVEK_FIN.CLIENTE (ID, NOME) VALUES (1, ORVEK_FIN.PKG_TESTE.OUTRA_SESSAO)");
    EXPECT_EQ(seen, "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
    EXPECT_EQ(count("ORVEK_FIN.CLIENTE"), 1);
}

TEST_F(SessionTest, SeesTablesOtherSessionsCreate)
{
    auto other = Session::open(file, "ADMIN", "admin-pw");
    EXPECT_EQ(count("ORVEK_FIN.CLIENTE"), 0); // loads this session's catalog
    // The table is created after s has loaded its catalog, so s must notice the change to count
    // the new row.
    other->execute("CREATE TABLE ORVEK_FIN.NOVA (ID NUMBER(10))");
    other->execute("INSERT INTO ORVEK_FIN.NOVA (ID) VALUES (1)");
    EXPECT_EQ(count("ORVEK_FIN.NOVA"), 1);
    // The unqualified NOVA resolves to the same table as ORVEK_FIN.NOVA.
    EXPECT_EQ(count("NOVA"), 1);
}

} // namespace

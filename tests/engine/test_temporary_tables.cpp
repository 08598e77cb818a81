// Global temporary tables: every session has its own rows of ORVEK.CLAUSULA_IN
// and ORVEK.ORVEK_SESSION, so that stations on one database file never fill,
// read or empty each other's key lists.
#include "db/engine/engine.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Error;
using engine::Session;
using engine::Value;

namespace {

class TemporaryTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::setPasswordHashCost(engine::HashCost::Minimum); }

    void SetUp() override
    {
        ESTACAO_REQUIRE_DATABASE(db);
        file = db.target();
    }

    std::unique_ptr<Session> open() { return Session::open(file, "admin", "admin-pw"); }

    // InsereClausulaIn's statement.
    static void fill(Session &s, int chave, std::vector<int> numeros)
    {
        for (const int n : numeros)
            s.execute("INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:Chave, :Numero)",
                      {{"Chave", Value::integer(chave)}, {"Numero", Value::integer(n)}});
    }

    static std::vector<std::int64_t> numbers(Session &s, int chave)
    {
        std::vector<std::int64_t> out;
        for (const auto &row : s.execute("SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = :c ORDER BY NUMERO",
                                         {{"c", Value::integer(chave)}})
                                   .rows)
            out.push_back(row.at(0).asInteger());
        return out;
    }

    static std::int64_t scalar(Session &s, const std::string &sql)
    {
        return s.execute(sql).rows.at(0).at(0).asInteger();
    }

    static std::string errorOf(Session &s, const std::string &sql)
    {
        try {
            s.execute(sql);
        } catch (const Error &e) {
            return e.what();
        }
        return "no error";
    }

    // The SQLite objects of a session's own TEMP schema (database files).
    static std::vector<std::string> tempObjects(Session &s)
    {
        std::vector<std::string> names;
        sqlite3_stmt *stmt = nullptr;
        const char *sql = "SELECT name FROM sqlite_temp_master WHERE name NOT LIKE 'sqlite%' ORDER BY name";
        EXPECT_EQ(sqlite3_prepare_v2(s.handle(), sql, -1, &stmt, nullptr), SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return names;
    }

    testsupport::TestDatabase db;
    std::string file;
};

TEST_F(TemporaryTablesTest, EachSessionHasItsOwnKeyLists)
{
    db.create("admin", "admin-pw");
    auto a = open();
    auto b = open(); // the same user: rows belong to the session, not to the user

    // Both stations build the candidate orders under key 9.
    fill(*a, 9, {101, 102});
    fill(*b, 9, {201});
    b->execute("INSERT INTO ORVEK.ORVEK_SESSION (NAME, C_VALUE) VALUES ('*BDE*USER NAME', 'B')");

    // Each auto-committed statement keeps the session's rows, and each session sees only its own.
    EXPECT_EQ(numbers(*a, 9), (std::vector<std::int64_t>{101, 102}));
    EXPECT_EQ(numbers(*b, 9), (std::vector<std::int64_t>{201}));
    EXPECT_EQ(scalar(*a, "SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION"), 0);
    EXPECT_EQ(scalar(*b, "SELECT COUNT(*) FROM orvek_session"), 1);

    // A empties its list between B's fill and B's query: B's list stays whole.
    a->execute("DELETE ORVEK.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Value::integer(9)}});
    const std::string inList = "SELECT COUNT(*) FROM DUAL WHERE 201 IN (SELECT NUMERO FROM ORVEK.CLAUSULA_IN "
                               "WHERE CHAVE = 9)";
    EXPECT_EQ(scalar(*b, inList), 1);
    EXPECT_EQ(scalar(*a, inList), 0);
    EXPECT_TRUE(numbers(*a, 9).empty());

    // A session opened later starts empty, with the index too.
    auto c = open();
    EXPECT_EQ(scalar(*c, "SELECT COUNT(*) FROM ORVEK.CLAUSULA_IN"), 0);
    EXPECT_EQ(scalar(*c, "SELECT COUNT(*) FROM ORVEK.ORVEK_SESSION"), 0);
    if (!db.onServer()) {
        EXPECT_EQ(tempObjects(*c), (std::vector<std::string>{"ORVEK__CLAUSULA_IN", "ORVEK__IX_CLAUSULA_IN_CHAVE",
                                                             "ORVEK__ORVEK_SESSION"}));
    }

    // Nothing of it lives in the file: a session that ends takes its rows along.
    b.reset();
    auto d = open();
    EXPECT_TRUE(numbers(*d, 9).empty());
}

TEST_F(TemporaryTablesTest, AFailedBlockTakesItsTemporaryRowsBack)
{
    db.create("admin", "admin-pw");
    auto s = open();
    fill(*s, 0, {1});
    EXPECT_THROW(s->execute("BEGIN\n"
                            "  INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 2);\n"
                            "  DELETE ORVEK.CLAUSULA_IN WHERE NUMERO = 1;\n"
                            "  RAISE_APPLICATION_ERROR(-20001, 'falhou');\n"
                            "END;"),
                 Error);
    EXPECT_EQ(numbers(*s, 0), (std::vector<std::int64_t>{1}));

    s->execute("BEGIN INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 3); END;");
    EXPECT_EQ(numbers(*s, 0), (std::vector<std::int64_t>{1, 3}));
}

TEST_F(TemporaryTablesTest, DefinitionsReachEverySessionAndFollowTheirDdl)
{
    db.createWithSchema("admin", "admin-pw", "");
    auto early = open();
    EXPECT_EQ(scalar(*early, "SELECT COUNT(*) FROM DUAL"), 1); // its catalog is loaded

    auto owner = open();
    owner->execute("CREATE GLOBAL TEMPORARY TABLE ORVEK.LISTA_T (ID NUMBER(10), NOME VARCHAR2(20), "
                   "CONSTRAINT PK_LISTA_T PRIMARY KEY (ID)) ON COMMIT PRESERVE ROWS");
    owner->execute("CREATE INDEX ORVEK.IX_LISTA_T_NOME ON ORVEK.LISTA_T (NOME)");
    owner->execute("ALTER TABLE ORVEK.LISTA_T ADD (DATA DATE)");
    owner->execute("INSERT INTO ORVEK.LISTA_T (ID, NOME, DATA) VALUES (1, 'um', SYSDATE)");
    EXPECT_EQ(errorOf(*owner, "INSERT INTO ORVEK.LISTA_T (ID) VALUES (1)"),
              "ORA-00001: unique constraint (ORVEK.PK_LISTA_T) violated");

    // A session open before the table existed gets its copy when it first names it.
    EXPECT_EQ(scalar(*early, "SELECT COUNT(*) FROM ORVEK.LISTA_T"), 0);
    early->execute("INSERT INTO lista_t (ID, NOME, DATA) VALUES (1, 'outro', NULL)");
    EXPECT_EQ(scalar(*owner, "SELECT COUNT(*) FROM ORVEK.LISTA_T WHERE NOME = 'um'"), 1);

    // A later session has the whole definition: columns added and the index.
    auto later = open();
    later->execute("INSERT INTO ORVEK.LISTA_T (ID, NOME, DATA) VALUES (7, 'sete', SYSDATE)");
    if (!db.onServer()) {
        EXPECT_EQ(tempObjects(*later), (std::vector<std::string>{"ORVEK__IX_LISTA_T_NOME", "ORVEK__LISTA_T"}));
    }

    // Its name is taken, and what cannot hold for every session's copy is refused.
    for (const auto *sql : {"CREATE GLOBAL TEMPORARY TABLE ORVEK.LISTA_T (ID NUMBER) ON COMMIT PRESERVE ROWS",
                            "CREATE TABLE ORVEK.LISTA_T (ID NUMBER)"}) {
        EXPECT_EQ(errorOf(*later, sql), "ORA-00955: name is already used by an existing object") << sql;
    }
    later->execute("CREATE TABLE ORVEK.PERMANENTE (ID NUMBER(10) PRIMARY KEY)");
    EXPECT_EQ(errorOf(*later, "CREATE GLOBAL TEMPORARY TABLE ORVEK.PERMANENTE (ID NUMBER) ON COMMIT PRESERVE ROWS"),
              "ORA-00955: name is already used by an existing object");
    EXPECT_NE(
        errorOf(*later, "ALTER TABLE ORVEK.LISTA_T ADD (ID_P NUMBER REFERENCES ORVEK.PERMANENTE)").find("ORA-14455"),
        std::string::npos);
    EXPECT_NE(errorOf(*later, "ALTER TABLE ORVEK.LISTA_T RENAME TO LISTA_U").find("ORA-03001"), std::string::npos);

    // Dropped: sessions opened from now on no longer have it.
    owner->execute("DROP TABLE ORVEK.LISTA_T");
    EXPECT_NE(errorOf(*owner, "SELECT COUNT(*) FROM ORVEK.LISTA_T").find("ORA-00942"), std::string::npos);
    auto after = open();
    EXPECT_NE(errorOf(*after, "SELECT COUNT(*) FROM ORVEK.LISTA_T").find("ORA-00942"), std::string::npos);
    if (!db.onServer()) {
        EXPECT_TRUE(tempObjects(*after).empty());
    }
}

TEST_F(TemporaryTablesTest, AnOlderFileGetsItsRegistryOnTheFirstDefinition)
{
    if (db.onServer())
        GTEST_SKIP() << "a database file made before the registry of temporary tables: files only";
    db.createWithSchema("admin", "admin-pw", "CREATE TABLE ORVEK.FIXA (ID NUMBER);");
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "DROP TABLE ENGINE_TEMP_TABLES", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    auto s = open();
    EXPECT_EQ(scalar(*s, "SELECT COUNT(*) FROM ORVEK.FIXA"), 0);
    s->execute("DROP TABLE ORVEK.FIXA");
    s->execute("CREATE GLOBAL TEMPORARY TABLE ORVEK.LISTA (ID NUMBER) ON COMMIT PRESERVE ROWS");
    s->execute("INSERT INTO ORVEK.LISTA (ID) VALUES (1)");

    auto other = open();
    EXPECT_EQ(scalar(*other, "SELECT COUNT(*) FROM ORVEK.LISTA"), 0);
    EXPECT_EQ(scalar(*s, "SELECT COUNT(*) FROM ORVEK.LISTA"), 1);
}

} // namespace

// Who may change the plant database: administrators own the schemas, plant
// users read, and write only with the role ORVEK_USER enabled; the engine's
// own tables and SQLite's catalogue are out of everyone's reach; the files
// are the owner's (and a chosen group's) only.

#include "db/engine/demo.h"
#include "db/engine/engine.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace demo = engine::demo;
using engine::Error;
using engine::Session;

// The Oracle code a statement fails with, 0 when it runs.
int codeOf(const std::function<void()> &run)
{
    try {
        run();
        return 0;
    } catch (const Error &e) {
        return e.oraCode();
    }
}

class Privileges : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::setPasswordHashCost(engine::HashCost::Minimum); }

    void SetUp() override
    {
        m_databases.push_back(std::make_unique<testsupport::TestDatabase>());
        ESTACAO_REQUIRE_DATABASE(*m_databases.back());
    }

    bool onServer() const { return m_databases.front()->onServer(); }

    // A fresh demo plant; the first one is the fixture's.
    testsupport::TestDatabase &freshDemo()
    {
        if (m_used == m_databases.size())
            m_databases.push_back(std::make_unique<testsupport::TestDatabase>());
        testsupport::TestDatabase &db = *m_databases[m_used++];
        db.createDemo();
        return db;
    }

    // A database of the fixture's without anything in it yet.
    testsupport::TestDatabase &emptyDatabase()
    {
        if (m_used == m_databases.size())
            m_databases.push_back(std::make_unique<testsupport::TestDatabase>());
        return *m_databases[m_used++];
    }

    static std::unique_ptr<Session> operador(const testsupport::TestDatabase &db, bool role)
    {
        auto s = Session::open(db.target(), demo::kOperator, demo::kOperatorPassword);
        if (role)
            s->execute(std::string("SET ROLE ORVEK_USER IDENTIFIED BY ") + demo::kRolePassword);
        return s;
    }

    static std::unique_ptr<Session> erp(const testsupport::TestDatabase &db)
    {
        return Session::open(db.target(), demo::kErpUser, demo::kErpPassword);
    }

private:
    std::vector<std::unique_ptr<testsupport::TestDatabase>> m_databases;
    std::size_t m_used = 0;
};

// The three levels against every kind of statement, each level on a fresh demo.
TEST_F(Privileges, ThreeLevelsOnTheDemoPlant)
{
    const struct {
        const char *what;
        const char *sql;
        bool admin, plain, role; // allowed?
    } cases[] = {
        {"SELECT", "SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA", true, true, true},
        {"read-only function",
         "SELECT ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(1), ORVEK.PKG_ORVEK.GET_EMPRESA FROM DUAL",
         true, true, true},
        {"session context", "BEGIN ORVEK.SET_NLS_PARAMETERS; ORVEK.PKG_ORVEK.SET_EMPRESA(1); END;", true, true, true},
        {"INSERT", "INSERT INTO ORVEK.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('PRIV_TESTE', 1)", true, false,
         true},
        {"UPDATE", "UPDATE ORVEK_PCP.LOTE_ENTRADA SET PESO = 99 WHERE NUMERO_CAIXA = '000000101'", true, false, true},
        {"DML in a block", "BEGIN UPDATE ORVEK_PCP.LOTE_ENTRADA SET PESO = 98 WHERE NUMERO_CAIXA = '000000102'; END;",
         true, false, true},
        {"DELETE", "DELETE ORVEK.USUARIO_EMPRESA WHERE USUARIO = 'PRIV_TESTE'", true, false, true},
        {"NEXTVAL", "SELECT ORVEK_PCP.SQ_NUMERO_CAIXA.NEXTVAL FROM DUAL", true, false, true},
        {"writing package call", "BEGIN ORVEK_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO(1); END;", true, false, true},
        {"CREATE", "CREATE TABLE ORVEK_PCP.PRIV_TESTE (ID NUMBER(10))", true, false, false},
        {"CREATE SEQUENCE", "CREATE SEQUENCE ORVEK_PCP.SQ_PRIV_TESTE", true, false, false},
        {"TRUNCATE", "TRUNCATE TABLE ORVEK_PCP.PRIV_TESTE", true, false, false},
        {"DROP", "DROP TABLE ORVEK_PCP.PRIV_TESTE", true, false, false},
        {"schema procedure", "BEGIN ORVEK_PCP.PKG_LOTE_ENTRADA.CRIA_GATILHO_EXCLUSAO; END;", true, false, false},
    };
    enum Level {
        Admin,
        Plain,
        WithRole
    };
    for (const Level level : {Admin, Plain, WithRole}) {
        const char *name[] = {"administrator", "plant user", "plant user with the role"};
        SCOPED_TRACE(name[level]);
        const auto &db = freshDemo();
        auto s = level == Admin ? erp(db) : operador(db, level == WithRole);
        EXPECT_EQ(s->isAdministrator(), level == Admin);
        for (const auto &c : cases) {
            const bool allowed = level == Admin ? c.admin : level == Plain ? c.plain : c.role;
            EXPECT_EQ(codeOf([&] { s->execute(c.sql); }), allowed ? 0 : 1031) << c.what;
        }
        if (level != Admin) {
            // The production table of the report that started this: still there, weights intact.
            EXPECT_EQ(codeOf([&] { s->execute("DROP TABLE ORVEK_PCP.LOTE_ENTRADA"); }), 1031);
            const auto peso = s->execute("SELECT PESO FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '000000101'");
            EXPECT_DOUBLE_EQ(peso.rows.at(0).at(0).asFloat(), level == Plain ? 18.45 : 99);
        }
    }
}

// The role changes no rule of the plant: a box leaves production only through
// a cancelled print, which keeps its copy.
TEST_F(Privileges, TheRoleStillMeetsTheCancellationAudit)
{
    auto s = operador(freshDemo(), true);
    EXPECT_EQ(codeOf([&] { s->execute("DELETE ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '000000102'"); }), 20101);
    s->execute("BEGIN ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO := 1; "
               "ORVEK_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO := '01-Falha na impressora'; "
               "DELETE ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '000000102'; "
               "ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO := 0; END;");
    const auto copy = s->execute("SELECT USUARIO, MOTIVO FROM ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO "
                                 "WHERE NUMERO_CAIXA = '000000102'");
    ASSERT_EQ(copy.rows.size(), 1u);
    EXPECT_EQ(copy.rows[0][0].asText(), demo::kOperator);
}

// Rights belong to one session: a wrong password enables nothing, and a role
// enabled in one session does not reach another, nor statements prepared earlier.
TEST_F(Privileges, RolesStayInTheirSession)
{
    auto &db = freshDemo();
    const std::string insert = "INSERT INTO ORVEK.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, 1)";
    auto a = operador(db, false);
    EXPECT_EQ(codeOf([&] { a->execute(insert, {{"U", engine::Value::text("A1")}}); }), 1031);
    EXPECT_EQ(codeOf([&] { a->execute("SET ROLE ORVEK_USER IDENTIFIED BY ERRADA0000"); }), 1979);
    EXPECT_EQ(codeOf([&] { a->setRole("ORVEK_USER", std::string(demo::kRolePassword) + "X"); }), 1979);
    EXPECT_FALSE(a->hasRole(demo::kRole));
    EXPECT_EQ(codeOf([&] { a->execute(insert, {{"U", engine::Value::text("A2")}}); }), 1031);

    auto b = operador(db, false);
    b->setRole(demo::kRole, demo::kRolePassword);
    EXPECT_EQ(codeOf([&] { b->execute(insert, {{"U", engine::Value::text("B1")}}); }), 0);
    EXPECT_EQ(codeOf([&] { a->execute(insert, {{"U", engine::Value::text("A3")}}); }), 1031);

    // Another role (without grants) in place of ORVEK_USER: what b prepared
    // with the old rights is checked again.
    db.setRolePassword("CONSULTA", "consulta-2026");
    b->execute("SET ROLE CONSULTA IDENTIFIED BY \"consulta-2026\"");
    EXPECT_EQ(codeOf([&] { b->execute(insert, {{"U", engine::Value::text("B2")}}); }), 1031);
    EXPECT_EQ(b->execute("SELECT COUNT(*) FROM ORVEK.USUARIO_EMPRESA WHERE USUARIO LIKE 'A%' OR USUARIO LIKE 'B%'")
                  .rows.at(0)
                  .at(0)
                  .asInteger(),
              1);
}

// On a server a plant login could bypass the engine (psql): the server's own
// grants keep the same promise, and the role is no login of its own.
TEST_F(Privileges, APlantLoginWithoutTheEngineMeetsTheServersGrants)
{
    if (!onServer())
        GTEST_SKIP() << "the server's own grants: PostgreSQL only";
    const auto &db = freshDemo();
    const auto as = [&](const char *sql) { return db.asLogin(demo::kOperator, demo::kOperatorPassword, sql); };
    EXPECT_EQ(as("SELECT count(*) FROM \"ORVEK_PCP\".\"LOTE_ENTRADA\""), "");
    for (const char *sql : {
             "UPDATE \"ORVEK_PCP\".\"LOTE_ENTRADA\" SET \"PESO\" = 0",
             "DELETE FROM \"ORVEK_PCP\".\"LOTE_ENTRADA\"",
             "INSERT INTO \"ORVEK\".\"USUARIO_EMPRESA\" (\"USUARIO\", \"CODIGO_EMPRESA\") VALUES ('X', 1)",
             "SELECT nextval('\"ORVEK_PCP\".\"SQ_NUMERO_CAIXA\"')",
             "TRUNCATE \"ORVEK_PCP\".\"LOTE_ENTRADA\" CASCADE",
             "DROP TABLE \"ORVEK_PCP\".\"LOTE_ENTRADA\" CASCADE",
             "CREATE TABLE \"ORVEK_PCP\".\"OUTRA\" (id int)",
             "SELECT * FROM estacao_engine.\"ROLES\"",
             "SELECT rolpassword FROM pg_authid",
         })
        EXPECT_NE(as(sql), "") << sql;
    EXPECT_NE(db.asLogin(demo::kRole, demo::kRolePassword, "SELECT 1"), "");

    auto s = erp(db);
    EXPECT_DOUBLE_EQ(s->execute("SELECT PESO FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '000000101'")
                         .rows.at(0)
                         .at(0)
                         .asFloat(),
                     18.45);
}

// Administrators are made by adduser --admin, on a file and on a server; a
// new password keeps a user's level.
TEST_F(Privileges, AdministratorsAreAddedAndKeepTheirLevel)
{
    auto &db = emptyDatabase();
    db.createWithSchema("DONO", "dono-pw", "");
    db.addUser("OUTRO", "outro-pw");
    auto outro = Session::open(db.target(), "OUTRO", "outro-pw");
    EXPECT_FALSE(outro->isAdministrator());
    EXPECT_EQ(codeOf([&] { outro->execute("CREATE TABLE ORVEK.DO_OUTRO (ID NUMBER(10))"); }), 1031);
    EXPECT_TRUE(Session::open(db.target(), "DONO", "dono-pw")->isAdministrator());

    db.addAdministrator("OUTRO", "outro-pw");
    outro = Session::open(db.target(), "OUTRO", "outro-pw");
    EXPECT_TRUE(outro->isAdministrator());
    EXPECT_EQ(codeOf([&] { outro->execute("CREATE TABLE ORVEK.DO_OUTRO (ID NUMBER(10))"); }), 0);
    // What one administrator made, another may change.
    EXPECT_EQ(codeOf([&] { Session::open(db.target(), "DONO", "dono-pw")->execute("DROP TABLE ORVEK.DO_OUTRO"); }), 0);

    db.addUser("OUTRO", "nova-senha");
    EXPECT_TRUE(Session::open(db.target(), "OUTRO", "nova-senha")->isAdministrator());
    EXPECT_EQ(codeOf([&] { Session::open(db.target(), "OUTRO", "outro-pw"); }), 1017);
}

// The engine's tables and SQLite's catalogue answer as unknown tables, for
// every level; ALL_USERS shows names, never hashes.
TEST_F(Privileges, EngineObjectsAreInvisible)
{
    const auto &db = freshDemo();
    auto admin = erp(db);
    auto role = operador(db, true);
    const char *statements[] = {
        "SELECT * FROM sqlite_master",
        "SELECT name FROM SQLITE_SCHEMA",
        "SELECT * FROM sqlite_temp_master",
        "SELECT PASSWORD_HASH FROM ENGINE_USERS",
        "SELECT * FROM ENGINE_ROLES",
        "SELECT * FROM ENGINE_SEQUENCES",
        "SELECT * FROM ENGINE_CONSTRAINTS",
        "SELECT * FROM ENGINE_TEMP_TABLES",
        "UPDATE ENGINE_SEQUENCES SET LAST_VALUE = 0",
        "DELETE FROM ENGINE_USERS",
        "INSERT INTO ENGINE_ROLES (ROLE, PASSWORD_HASH) VALUES ('X', 'Y')",
        // the server's: the engine's schema and the catalogue of logins
        "SELECT * FROM \"estacao_engine\".\"ROLES\"",
        "SELECT * FROM ESTACAO_ENGINE.TEMP_TABLES",
        "SELECT ROLPASSWORD FROM PG_AUTHID",
        "SELECT * FROM \"pg_catalog\".\"pg_authid\"",
    };
    for (const char *sql : statements) {
        EXPECT_EQ(codeOf([&] { admin->execute(sql); }), 942) << "administrator: " << sql;
        EXPECT_EQ(codeOf([&] { role->execute(sql); }), 942) << "plant user: " << sql;
    }
    EXPECT_EQ(codeOf([&] { admin->execute("DROP TABLE ENGINE_USERS"); }), 942);
    // Not through a view of the administrator's either.
    codeOf([&] { admin->execute("CREATE VIEW ORVEK.V_SENHAS AS SELECT USERNAME, PASSWORD_HASH FROM ENGINE_USERS"); });
    EXPECT_EQ(codeOf([&] { role->execute("SELECT * FROM ORVEK.V_SENHAS"); }), 942);

    const auto users = role->execute("SELECT * FROM ALL_USERS ORDER BY USER_ID");
    ASSERT_EQ(users.columns.size(), 3u);
    std::set<std::string> names;
    for (const auto &row : users.rows)
        names.insert(row.at(0).asText());
    for (const char *user : {demo::kErpUser, demo::kOperator, demo::kOperatorNoReversal, demo::kSupervisor})
        EXPECT_TRUE(names.count(user)) << user;
}

// Files made before users had levels: their first user becomes the administrator.
TEST_F(Privileges, OlderFilesGetTheirAdministrator)
{
    if (onServer())
        GTEST_SKIP() << "a file made by an older version: database files only";
    const std::string file = emptyDatabase().target();
    engine::createDatabaseWithSchema(file, "DONO", "dono-pw", "", true);
    engine::addUser(file, "OUTRO", "outro-pw");
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE ENGINE_USERS DROP COLUMN IS_ADMIN", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    EXPECT_FALSE(Session::open(file, "OUTRO", "outro-pw")->isAdministrator());
    EXPECT_TRUE(Session::open(file, "DONO", "dono-pw")->isAdministrator());
    engine::addUser(file, "DONO", "nova-senha"); // a new password keeps the level
    EXPECT_TRUE(Session::open(file, "DONO", "nova-senha")->isAdministrator());
    engine::addAdministrator(file, "OUTRO", "outro-pw");
    EXPECT_TRUE(Session::open(file, "OUTRO", "outro-pw")->isAdministrator());
}

// The database and its companions are created for their owner only, or for a
// group named at creation.
TEST_F(Privileges, FilesAreTheOwnersOrTheGroups)
{
    if (onServer())
        GTEST_SKIP() << "the rights of database files; a server's access is its roles'";
    const std::string dir = emptyDatabase().folder();
    auto modes = [](const std::string &file) {
        std::vector<unsigned> out;
        for (const char *suffix : {"", "-wal", "-shm"}) {
            struct stat st {};
            out.push_back(::stat((file + suffix).c_str(), &st) == 0 ? st.st_mode & 07777 : 0u);
        }
        return out;
    };
    const std::string own = dir + "/own.db";
    engine::createDatabase(own, "DONO", "dono-pw", true);
    {
        auto s = Session::open(own, "DONO", "dono-pw");
        s->execute("INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')");
        EXPECT_EQ(modes(own), (std::vector<unsigned>{0600, 0600, 0600}));
    }

    const ::group *g = getgrgid(getegid());
    ASSERT_NE(g, nullptr);
    const std::string shared = dir + "/shared.db";
    engine::createDatabaseWithSchema(shared, "DONO", "dono-pw", "", engine::CreateOptions{true, g->gr_name});
    {
        auto s = Session::open(shared, "DONO", "dono-pw");
        s->execute("CREATE TABLE ORVEK.T (ID NUMBER)");
        EXPECT_EQ(modes(shared), (std::vector<unsigned>{0660, 0660, 0660}));
        struct stat st {};
        ASSERT_EQ(::stat(shared.c_str(), &st), 0);
        EXPECT_EQ(st.st_gid, getegid());
    }

    const std::string none = dir + "/none.db";
    EXPECT_EQ(codeOf([&] {
                  engine::createDatabaseWithSchema(none, "DONO", "dono-pw", "",
                                                   engine::CreateOptions{false, "no-such-group-orvek"});
              }),
              1119);
    EXPECT_FALSE(fs::exists(none));
}

} // namespace

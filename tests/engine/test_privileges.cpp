// Who may change the plant database: administrators own the schemas, plant
// users read, and write only with the role ORVEK_USER enabled; the engine's
// own tables and SQLite's catalogue are out of everyone's reach; the files
// are the owner's (and a chosen group's) only.

#include "db/engine/demo.h"
#include "db/engine/engine.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
    static void SetUpTestSuite()
    {
        engine::setPasswordHashCost(engine::HashCost::Minimum);
        std::string pattern = (fs::temp_directory_path() / "privileges-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        s_dir = pattern;
        demo::createDemoDatabase(s_dir + "/demo.db");
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        fs::remove_all(s_dir, ec);
    }

    // A fresh copy of the demo plant for one test.
    std::string freshDemo()
    {
        const std::string copy = s_dir + "/demo-" + std::to_string(++s_copies) + ".db";
        fs::copy_file(s_dir + "/demo.db", copy);
        return copy;
    }

    static std::unique_ptr<Session> operador(const std::string &file, bool role)
    {
        auto s = Session::open(file, demo::kOperator, demo::kOperatorPassword);
        if (role)
            s->execute(std::string("SET ROLE ORVEK_USER IDENTIFIED BY ") + demo::kRolePassword);
        return s;
    }

    static std::string s_dir;
    static int s_copies;
};

std::string Privileges::s_dir;
int Privileges::s_copies = 0;

// The three levels against every kind of statement, each level on a fresh demo.
TEST_F(Privileges, ThreeLevelsOnTheDemoPlant)
{
    const struct {
        const char *what;
        const char *sql;
        bool admin, plain, role;   // allowed?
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
    enum Level { Admin, Plain, WithRole };
    for (const Level level : {Admin, Plain, WithRole}) {
        const char *name[] = {"administrator", "plant user", "plant user with the role"};
        SCOPED_TRACE(name[level]);
        const std::string file = freshDemo();
        auto s = level == Admin ? Session::open(file, demo::kErpUser, demo::kErpPassword)
                                : operador(file, level == WithRole);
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
    const std::string file = freshDemo();
    const std::string insert = "INSERT INTO ORVEK.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, 1)";
    auto a = operador(file, false);
    EXPECT_EQ(codeOf([&] { a->execute(insert, {{"U", engine::Value::text("A1")}}); }), 1031);
    EXPECT_EQ(codeOf([&] { a->execute("SET ROLE ORVEK_USER IDENTIFIED BY ERRADA0000"); }), 1979);
    EXPECT_EQ(codeOf([&] { a->setRole("ORVEK_USER", std::string(demo::kRolePassword) + "X"); }), 1979);
    EXPECT_FALSE(a->hasRole(demo::kRole));
    EXPECT_EQ(codeOf([&] { a->execute(insert, {{"U", engine::Value::text("A2")}}); }), 1031);

    auto b = operador(file, false);
    b->setRole(demo::kRole, demo::kRolePassword);
    EXPECT_EQ(codeOf([&] { b->execute(insert, {{"U", engine::Value::text("B1")}}); }), 0);
    EXPECT_EQ(codeOf([&] { a->execute(insert, {{"U", engine::Value::text("A3")}}); }), 1031);

    // Another role (without grants) in place of ORVEK_USER: what b prepared
    // with the old rights is checked again.
    engine::setRolePassword(file, "CONSULTA", "consulta-2026");
    b->execute("SET ROLE CONSULTA IDENTIFIED BY \"consulta-2026\"");
    EXPECT_EQ(codeOf([&] { b->execute(insert, {{"U", engine::Value::text("B2")}}); }), 1031);
    EXPECT_EQ(b->execute("SELECT COUNT(*) FROM ORVEK.USUARIO_EMPRESA WHERE USUARIO LIKE 'A%' OR USUARIO LIKE 'B%'")
                  .rows.at(0).at(0).asInteger(),
              1);
}

// The engine's tables and SQLite's catalogue answer as unknown tables, for
// every level; ALL_USERS shows names, never hashes.
TEST_F(Privileges, EngineObjectsAreInvisible)
{
    const std::string file = freshDemo();
    auto admin = Session::open(file, demo::kErpUser, demo::kErpPassword);
    auto role = operador(file, true);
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
    EXPECT_EQ(users.rows.at(0).at(0).asText(), demo::kErpUser);
}

// Files made before users had levels: their first user becomes the administrator.
TEST_F(Privileges, OlderFilesGetTheirAdministrator)
{
    const std::string file = s_dir + "/old.db";
    engine::createDatabaseWithSchema(file, "DONO", "dono-pw", "", true);
    engine::addUser(file, "OUTRO", "outro-pw");
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE ENGINE_USERS DROP COLUMN IS_ADMIN", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    EXPECT_FALSE(Session::open(file, "OUTRO", "outro-pw")->isAdministrator());
    EXPECT_TRUE(Session::open(file, "DONO", "dono-pw")->isAdministrator());
    engine::addUser(file, "DONO", "nova-senha");   // a new password keeps the level
    EXPECT_TRUE(Session::open(file, "DONO", "nova-senha")->isAdministrator());
    engine::addAdministrator(file, "OUTRO", "outro-pw");
    EXPECT_TRUE(Session::open(file, "OUTRO", "outro-pw")->isAdministrator());
}

// The database and its companions are created for their owner only, or for a
// group named at creation.
TEST_F(Privileges, FilesAreTheOwnersOrTheGroups)
{
    auto modes = [](const std::string &file) {
        std::vector<unsigned> out;
        for (const char *suffix : {"", "-wal", "-shm"}) {
            struct stat st {};
            out.push_back(::stat((file + suffix).c_str(), &st) == 0 ? st.st_mode & 07777 : 0u);
        }
        return out;
    };
    const std::string own = s_dir + "/own.db";
    engine::createDatabase(own, "DONO", "dono-pw", true);
    {
        auto s = Session::open(own, "DONO", "dono-pw");
        s->execute("INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')");
        EXPECT_EQ(modes(own), (std::vector<unsigned>{0600, 0600, 0600}));
    }

    const ::group *g = getgrgid(getegid());
    ASSERT_NE(g, nullptr);
    const std::string shared = s_dir + "/shared.db";
    engine::createDatabaseWithSchema(shared, "DONO", "dono-pw", "", engine::CreateOptions{true, g->gr_name});
    {
        auto s = Session::open(shared, "DONO", "dono-pw");
        s->execute("CREATE TABLE ORVEK.T (ID NUMBER)");
        EXPECT_EQ(modes(shared), (std::vector<unsigned>{0660, 0660, 0660}));
        struct stat st {};
        ASSERT_EQ(::stat(shared.c_str(), &st), 0);
        EXPECT_EQ(st.st_gid, getegid());
    }

    const std::string none = s_dir + "/none.db";
    EXPECT_EQ(codeOf([&] {
                  engine::createDatabaseWithSchema(none, "DONO", "dono-pw", "",
                                                   engine::CreateOptions{false, "no-such-group-orvek"});
              }),
              1119);
    EXPECT_FALSE(fs::exists(none));
}

} // namespace

// estacao-db, run as a separate program the way an administrator runs it, on
// a database file (tools_estacao_db) and on a PostgreSQL server's database
// (postgres_tools_estacao_db): one set of cases, two backends.
#include "db/engine/demo.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class EstacaoDbTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        ESTACAO_REQUIRE_DATABASE(db);
        // The tools are built beside the test programs (build/bin).
        const char *bin = std::getenv("ESTACAO_BIN_DIR");
        const fs::path binDir = bin && *bin ? fs::path(bin) : fs::read_symlink("/proc/self/exe").parent_path();
        tool = (binDir / "estacao-db").string();
        ASSERT_TRUE(fs::exists(tool)) << tool;
        dir = db.folder();
        file = db.target();
    }

    bool server() const { return db.onServer(); }

    // On a server the database exists, empty, owned by the login that runs
    // init; a file needs nobody beforehand.
    void owns(const std::string &admin, const std::string &password) { db.prepareAdmin(admin, password); }

    // Runs the tool with `input` on its standard input; env entries are added
    // to the environment.
    ToolRun run(const std::vector<std::string> &args, const std::string &input = "",
                const std::vector<std::string> &env = {})
    {
        const std::string in = dir + "/stdin", out = dir + "/stdout", err = dir + "/stderr";
        std::ofstream(in, std::ios::binary) << input;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char *> argv{tool.data()};
        std::vector<std::string> copies = args;
        for (auto &a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envCopies;
        for (char **e = environ; *e; ++e)
            if (std::string(*e).rfind("ESTACAO_DB_PASSWORD=", 0) != 0 &&
                std::string(*e).rfind("ESTACAO_ROLE_PASSWORD=", 0) != 0 && std::string(*e).rfind("PG", 0) != 0)
                envCopies.emplace_back(*e);
        for (const auto &e : env)
            envCopies.push_back(e);
        std::vector<char *> envp;
        for (auto &e : envCopies)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        ToolRun r;
        if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    ToolRun sql(const std::vector<std::string> &extra)
    {
        std::vector<std::string> args = {"sql", file, "admin"};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args, "", {"ESTACAO_DB_PASSWORD=Segredo-Adm-1"});
    }

    // adduser / rolepassword (`command`): on a server an administrator logs
    // in for it, its password read first.
    ToolRun administer(const std::string &command, std::vector<std::string> args, const std::string &password,
                       const std::string &admin, const std::string &adminPassword)
    {
        args.insert(args.begin(), {command, file});
        std::string input = password + "\n";
        if (server()) {
            args.insert(args.end(), {"--as", admin});
            input = adminPassword + "\n" + input;
        }
        return run(args, input);
    }

    testsupport::TestDatabase db;
    std::string tool;
    std::string dir;
    std::string file;
};

TEST_F(EstacaoDbTool, CreatesADatabaseAndRunsStatements)
{
    owns("admin", "Segredo-Adm-1");
    ToolRun r = run({"init", file, "--admin", "admin"}, "Segredo-Adm-1\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (!server()) {
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }

    ASSERT_EQ(sql({"CREATE TABLE ORVEK_FIN.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), PESO NUMBER(10,3), "
                   "DATA DATE)"})
                  .exitCode,
              0);
    r = sql({"INSERT INTO ORVEK_FIN.ITEM (ID, NOME, PESO, DATA) VALUES (:id, :nome, :peso, :data)", "id=1",
             "nome=Paleta suina", "peso=12.345", "data=@2024-03-15T10:30:00"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find('1'), std::string::npos) << r.err;
    r = sql({"INSERT INTO ORVEK_FIN.ITEM (ID, NOME) VALUES (2, :nome)", "nome=a\tb"});
    EXPECT_EQ(r.exitCode, 0) << r.err;

    r = sql({"select id, nome, peso, data, peso * 2 dobro from orvek_fin.item order by id"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "ID\tNOME\tPESO\tDATA\tDOBRO\n"
                     "1\tPaleta suina\t12.345\t2024-03-15 10:30:00\t24.69\n"
                     "2\ta\\tb\t\t\t\n");

    // A query without rows still names its columns.
    r = sql({"SELECT NOME FROM ORVEK_FIN.ITEM WHERE ID = :ID", "ID=99"});
    EXPECT_EQ(r.out, "NOME\n");

    // Errors: the Oracle text on stderr, exit status 1.
    r = sql({"INSERT INTO ORVEK_FIN.ITEM (ID) VALUES (1)"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ORA-00001"), std::string::npos) << r.err;
    r = sql({"SELECT * FROM ORVEK_FIN.ITEM WHERE DATA = :d", "d=@2024-13-01T00:00:00"});
    EXPECT_EQ(r.exitCode, 1);
    r = run({"sql", file, "admin", "SELECT 1 FROM DUAL"}, "errada\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ORA-01017"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("errada"), std::string::npos) << r.err;
    if (server()) { // which server refused the login
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    }
    EXPECT_EQ(run({"frobnicate"}).exitCode, 1);
}

TEST_F(EstacaoDbTool, KeepsExistingDatabasesAndAddsUsers)
{
    owns("admin", "Segredo-Adm-1");
    ASSERT_EQ(run({"init", file, "--admin", "admin"}, "Segredo-Adm-1\n").exitCode, 0);
    ToolRun r = run({"init", file, "--admin", "admin"}, "Segredo-Adm-1\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ORA-01119"), std::string::npos) << r.err;

    ASSERT_EQ(administer("adduser", {"operador"}, "Oper-Segredo-2", "admin", "Segredo-Adm-1").exitCode, 0);
    r = run({"sql", file, "OPERADOR", "SELECT USER U FROM DUAL"}, "Oper-Segredo-2\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "U\nOPERADOR\n");
    // A password is never an argument and never printed.
    EXPECT_EQ(r.err.find("Oper-Segredo-2"), std::string::npos);
    // Adding an existing user changes its password.
    ASSERT_EQ(administer("adduser", {"operador"}, "Oper-Segredo-3", "admin", "Segredo-Adm-1").exitCode, 0);
    EXPECT_EQ(run({"sql", file, "OPERADOR", "SELECT 1 FROM DUAL"}, "Oper-Segredo-2\n").exitCode, 1);
    EXPECT_EQ(run({"sql", file, "OPERADOR", "SELECT 1 FROM DUAL"}, "Oper-Segredo-3\n").exitCode, 0);
    // Only an administrator adds users.
    if (server()) {
        r = administer("adduser", {"intruso"}, "Intruso-1", "operador", "Oper-Segredo-3");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("ORA-01031"), std::string::npos) << r.err;
    }

    // --force replaces the plant: what was in it is gone.
    ASSERT_EQ(sql({"CREATE TABLE ORVEK_FIN.NOTAS (ID NUMBER)"}).exitCode, 0);
    if (server()) {
        ASSERT_EQ(run({"init", file, "--admin", "admin", "--force"}, "Segredo-Adm-1\n").exitCode, 0);
    } else {
        // A new file: the users of the old one are gone with it.
        ASSERT_EQ(run({"init", file, "--admin", "novo", "--force"}, "Novo-Segredo-3\n").exitCode, 0);
        EXPECT_EQ(run({"sql", file, "OPERADOR", "SELECT 1 FROM DUAL"}, "Oper-Segredo-3\n").exitCode, 1);
        EXPECT_EQ(run({"sql", file, "novo", "SELECT 1 FROM DUAL"}, "Novo-Segredo-3\n").exitCode, 0);
        EXPECT_EQ(run({"adduser", file, "admin", "--admin"}, "Segredo-Adm-1\n").exitCode, 0);
        // A file has no administrator's login to give.
        r = run({"adduser", file, "outro", "--as", "admin"}, "x\n");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("--as is for a server"), std::string::npos) << r.err;
    }
    r = sql({"SELECT COUNT(*) N FROM ORVEK_FIN.NOTAS"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ORA-00942"), std::string::npos) << r.err;
}

TEST_F(EstacaoDbTool, CreatesTheDemoPlant)
{
    owns("chefe", "Chefe-Segredo-4");
    ToolRun r = run({"init", file, "--demo", "--admin", "chefe"}, "Chefe-Segredo-4\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = run({"sql", file, engine::demo::kOperator, "SELECT USERNAME FROM ALL_USERS WHERE USERNAME = 'CHEFE'"},
            std::string(engine::demo::kOperatorPassword) + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "USERNAME\nCHEFE\n");
    // The administrator of yours owns the schemas like the demo's own.
    r = run({"sql", file, "chefe", "CREATE TABLE ORVEK_PCP.NOTAS (ID NUMBER)"}, "Chefe-Segredo-4\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = run({"sql", file, engine::demo::kErpUser, "SELECT COUNT(*) N FROM ORVEK_PCP.NOTAS"},
            std::string(engine::demo::kErpPassword) + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "N\n0\n");
}

// A plant user writes only with the role, whose password comes from the
// environment or standard input; DDL belongs to the administrators.
TEST_F(EstacaoDbTool, PlantUsersWriteOnlyWithTheRole)
{
    owns(engine::demo::kErpUser, engine::demo::kErpPassword);
    ASSERT_EQ(run({"init", file, "--demo"}).exitCode, 0);
    const std::string user = std::string("ESTACAO_DB_PASSWORD=") + engine::demo::kOperatorPassword;
    const std::string role = std::string("ESTACAO_ROLE_PASSWORD=") + engine::demo::kRolePassword;
    const std::string update = "UPDATE ORVEK_PCP.LOTE_ENTRADA SET PESO = :p WHERE NUMERO_CAIXA = '000000101'";

    ToolRun r = run({"sql", file, engine::demo::kOperator, update, "p=1.5"}, "", {user});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ORA-01031: insufficient privileges"), std::string::npos) << r.err;
    r = run({"sql", file, engine::demo::kOperator, "DROP TABLE ORVEK_PCP.LOTE_ENTRADA", "--role", "ORVEK_USER"}, "",
            {user, role});
    EXPECT_NE(r.err.find("ORA-01031"), std::string::npos) << r.err;

    r = run({"sql", file, engine::demo::kOperator, update, "--role", "ORVEK_USER", "p=2.5"}, "", {user, role});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Both passwords on standard input, the user's first.
    r = run({"sql", file, engine::demo::kOperator, "--role", "orvek_user", update, "p=3.5"},
            std::string(engine::demo::kOperatorPassword) + "\n" + engine::demo::kRolePassword + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = run({"sql", file, engine::demo::kOperator, update, "p=4.5", "--role", "ORVEK_USER"}, "",
            {user, "ESTACAO_ROLE_PASSWORD=errada"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ORA-01979"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("errada"), std::string::npos) << r.err;

    r = run({"sql", file, engine::demo::kOperator,
             "SELECT PESO FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '000000101'"},
            "", {user});
    EXPECT_EQ(r.out, "PESO\n3.5\n");

    // rolepassword: the new password enables the role, the old one no more.
    ASSERT_EQ(administer("rolepassword", {"ORVEK_USER"}, "Nova-Senha-Papel-6", engine::demo::kErpUser,
                         engine::demo::kErpPassword)
                  .exitCode,
              0);
    r = run({"sql", file, engine::demo::kOperator, update, "p=5.5", "--role", "ORVEK_USER"}, "", {user, role});
    EXPECT_NE(r.err.find("ORA-01979"), std::string::npos) << r.err;
    r = run({"sql", file, engine::demo::kOperator, update, "p=5.5", "--role", "ORVEK_USER"}, "",
            {user, "ESTACAO_ROLE_PASSWORD=Nova-Senha-Papel-6"});
    EXPECT_EQ(r.exitCode, 0) << r.err;

    // adduser --admin: a user of the plant's own becomes an administrator.
    ASSERT_EQ(
        administer("adduser", {"dba", "--admin"}, "Dba-Segredo-5", engine::demo::kErpUser, engine::demo::kErpPassword)
            .exitCode,
        0);
    r = run({"sql", file, "dba", "CREATE TABLE ORVEK_PCP.NOTAS (ID NUMBER)"}, "Dba-Segredo-5\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

#if ESTACAO_TEST_SERVER
// A port on this machine where nothing listens.
int closedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

// What goes wrong on the way to a server says which server and why, and
// never shows a password.
TEST_F(EstacaoDbTool, ServerFaultsNameTheServerNeverThePassword)
{
    owns("admin", "Segredo-Adm-1");
    const std::string database = file.substr(file.rfind('/') + 1);
    const std::string nowhere = "postgresql://127.0.0.1:" + std::to_string(closedPort()) + "/" + database;
    const std::string port = file.substr(0, file.rfind('/')).substr(file.rfind(':') + 1);
    const std::string missing = "postgresql://127.0.0.1:" + port + "/nao_existe";
    const std::string withPassword = "postgresql://admin:Segredo-Adm-1@127.0.0.1:" + port + "/" + database;
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string error;
        std::string names;
    } cases[] = {
        {{"init", nowhere, "--admin", "admin"}, "Segredo-Adm-1\n", "ORA-12541", nowhere},
        {{"sql", nowhere, "admin", "SELECT 1 FROM DUAL"}, "Segredo-Adm-1\n", "ORA-12541", nowhere},
        {{"sql", missing, "admin", "SELECT 1 FROM DUAL"}, "Segredo-Adm-1\n", "ORA-12514", missing},
        {{"init", file, "--admin", "admin"}, "Outra-Senha\n", "ORA-01017", file},
        {{"sql", withPassword, "admin", "SELECT 1 FROM DUAL"}, "Segredo-Adm-1\n", "ORA-12154", ""},
        {{"adduser", file, "novo", "--as", "admin"}, "Segredo-Adm-1\n\n", "ORA-00988", ""},
        // The database's owner alone creates the plant in it.
        {{"init", file, "--admin", "nao_dono"}, "Outro-Segredo\n", "ORA-01031", ""},
    };
    // A login that does not own the database (logins are the whole server's: a name no other test uses).
    db.superuser("CREATE ROLE \"NAO_DONO\" LOGIN PASSWORD 'Outro-Segredo'");
    for (const Case &c : cases) {
        const ToolRun r = run(c.args, c.input);
        EXPECT_EQ(r.exitCode, 1) << c.args[1];
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args[1] << ": " << r.err;
        if (!c.names.empty()) {
            EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
        }
        EXPECT_EQ(r.err.find("Segredo"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Outra-Senha"), std::string::npos) << r.err;
    }
}
#endif

} // namespace

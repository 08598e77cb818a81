// estacao-db, run as a separate program the way an administrator runs it.
#include "db/engine/demo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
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
        // The tools are built beside the test programs (build/bin).
        const char *bin = std::getenv("ESTACAO_BIN_DIR");
        const fs::path binDir = bin && *bin ? fs::path(bin) : fs::read_symlink("/proc/self/exe").parent_path();
        tool = (binDir / "estacao-db").string();
        ASSERT_TRUE(fs::exists(tool)) << tool;
        std::string pattern = (fs::temp_directory_path() / "estacao-db-tool-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir + "/plant.db";
    }

    void TearDown() override { fs::remove_all(dir); }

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
                std::string(*e).rfind("ESTACAO_ROLE_PASSWORD=", 0) != 0)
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

    std::string tool;
    std::string dir;
    std::string file;
};

TEST_F(EstacaoDbTool, CreatesADatabaseAndRunsStatements)
{
    ToolRun r = run({"init", file, "--admin", "admin"}, "Segredo-Adm-1\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(sql({"CREATE TABLE ORVEK_FIN.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), PESO NUMBER(10,3), "
                   "DATA DATE)"}).exitCode,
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
    EXPECT_EQ(run({"frobnicate"}).exitCode, 1);
}

TEST_F(EstacaoDbTool, KeepsExistingDatabasesAndAddsUsers)
{
    ASSERT_EQ(run({"init", file, "--admin", "admin"}, "Segredo-Adm-1\n").exitCode, 0);
    ToolRun r = run({"init", file, "--admin", "outro"}, "x\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("exists"), std::string::npos) << r.err;

    ASSERT_EQ(run({"adduser", file, "operador"}, "Oper-Segredo-2\n").exitCode, 0);
    r = run({"sql", file, "OPERADOR", "SELECT USER U FROM DUAL"}, "Oper-Segredo-2\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "U\nOPERADOR\n");
    // A password is never an argument and never printed.
    EXPECT_EQ(r.err.find("Oper-Segredo-2"), std::string::npos);

    ASSERT_EQ(run({"init", file, "--admin", "novo", "--force"}, "Novo-Segredo-3\n").exitCode, 0);
    EXPECT_EQ(run({"sql", file, "OPERADOR", "SELECT 1 FROM DUAL"}, "Oper-Segredo-2\n").exitCode, 1);
    EXPECT_EQ(run({"sql", file, "novo", "SELECT 1 FROM DUAL"}, "Novo-Segredo-3\n").exitCode, 0);
}

TEST_F(EstacaoDbTool, CreatesTheDemoPlant)
{
    ToolRun r = run({"init", file, "--demo", "--admin", "chefe"}, "Chefe-Segredo-4\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = run({"sql", file, engine::demo::kOperator, "SELECT USERNAME FROM ALL_USERS WHERE USERNAME = 'CHEFE'"},
            std::string(engine::demo::kOperatorPassword) + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "USERNAME\nCHEFE\n");
    // The administrator of yours owns the schemas like the demo's own.
    r = run({"sql", file, "chefe", "CREATE TABLE ORVEK_PCP.NOTAS (ID NUMBER)"}, "Chefe-Segredo-4\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// A plant user writes only with the role, whose password comes from the
// environment or standard input; DDL belongs to the administrators.
TEST_F(EstacaoDbTool, PlantUsersWriteOnlyWithTheRole)
{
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

    r = run({"sql", file, engine::demo::kOperator, "SELECT PESO FROM ORVEK_PCP.LOTE_ENTRADA WHERE NUMERO_CAIXA = '000000101'"},
            "", {user});
    EXPECT_EQ(r.out, "PESO\n3.5\n");

    // adduser --admin: a user of the plant's own becomes an administrator.
    ASSERT_EQ(run({"adduser", file, "dba", "--admin"}, "Dba-Segredo-5\n").exitCode, 0);
    r = run({"sql", file, "dba", "CREATE TABLE ORVEK_PCP.NOTAS (ID NUMBER)"}, "Dba-Segredo-5\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

} // namespace

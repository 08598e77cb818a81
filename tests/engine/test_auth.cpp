// Users, passwords and roles.
#include "db/engine/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Error;
using engine::Session;

namespace {

const std::string kAdminPassword = "Adm1n-Segredo-7731";
const std::string kUserPassword = "0per-Segredo-4410";
const std::string kRolePassword = "ROLEPW2026SEGREDO0000XYZ12345";

class AuthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::setPasswordHashCost(engine::HashCost::Minimum); }

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "engine-auth-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = (fs::path(dir) / "plant.db").string();
        engine::createDatabaseWithSchema(file, "ADMIN", kAdminPassword, "");
        engine::addUser(file, "operador", kUserPassword);
        engine::setRolePassword(file, "ORVEK_USER", kRolePassword);
    }

    void TearDown() override { fs::remove_all(dir); }

    static std::string logonError(const std::string &file, const std::string &user, const std::string &password)
    {
        try {
            Session::open(file, user, password);
        } catch (const Error &e) {
            return std::to_string(e.oraCode()) + " " + e.what();
        }
        return "logged on";
    }

    std::string dir;
    std::string file;
};

TEST_F(AuthTest, LogsOnWithTheRightPasswordOnly)
{
    auto s = Session::open(file, "Operador", kUserPassword);
    EXPECT_EQ(s->user(), "OPERADOR");

    const std::string denied = "1017 ORA-01017: invalid username/password; logon denied";
    EXPECT_EQ(logonError(file, "OPERADOR", kAdminPassword), denied);     // wrong password
    EXPECT_EQ(logonError(file, "OPERADOR", ""), denied);
    EXPECT_EQ(logonError(file, "NINGUEM", kUserPassword), denied);       // unknown user
    EXPECT_EQ(logonError(file, "x'; DROP", kUserPassword), denied);      // not even a name
    EXPECT_EQ(logonError(file, "OPERADOR", "0PER-SEGREDO-4410"), denied); // passwords keep their case

    // A new password replaces the old one.
    engine::addUser(file, "OPERADOR", "outra-senha");
    EXPECT_EQ(logonError(file, "OPERADOR", kUserPassword), denied);
    EXPECT_EQ(logonError(file, "OPERADOR", "outra-senha"), "logged on");
}

TEST_F(AuthTest, RefusesWhatIsNotAPlantDatabase)
{
    EXPECT_EQ(logonError((fs::path(dir) / "nao-existe.db").string(), "ADMIN", kAdminPassword).substr(0, 14),
              "1034 ORA-01034");
    const auto other = (fs::path(dir) / "texto.db").string();
    std::ofstream(other) << "isto nao e um banco de dados, apenas um texto qualquer com tamanho suficiente";
    EXPECT_EQ(logonError(other, "ADMIN", kAdminPassword).substr(0, 14), "1034 ORA-01034");

    // createDatabase keeps an existing file unless told to replace it.
    EXPECT_THROW(engine::createDatabaseWithSchema(file, "ADMIN", "x", ""), Error);
    EXPECT_EQ(logonError(file, "OPERADOR", kUserPassword), "logged on");
    engine::createDatabaseWithSchema(file, "ADMIN", "nova", "", true);
    EXPECT_NE(logonError(file, "OPERADOR", kUserPassword), "logged on");
    EXPECT_EQ(logonError(file, "ADMIN", "nova"), "logged on");
}

TEST_F(AuthTest, SetRoleChecksTheRolePassword)
{
    auto s = Session::open(file, "OPERADOR", kUserPassword);
    EXPECT_FALSE(s->hasRole("ORVEK_USER"));
    try {
        s->execute("SET ROLE ORVEK_USER IDENTIFIED BY ERRADA");
        FAIL() << "wrong role password accepted";
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "ORA-01979: missing or invalid password for role 'ORVEK_USER'");
        EXPECT_EQ(e.oraCode(), 1979);
    }
    EXPECT_FALSE(s->hasRole("ORVEK_USER"));
    s->execute("SET ROLE ORVEK_USER IDENTIFIED BY " + kRolePassword);
    EXPECT_TRUE(s->hasRole("orvek_user"));
}

TEST_F(AuthTest, NoPasswordReachesTheFileInClear)
{
    std::vector<std::string> secrets = {kAdminPassword, kUserPassword, kRolePassword};
    auto scan = [&](const char *when) {
        for (const char *suffix : {"", "-wal"}) {
            std::ifstream in(file + suffix, std::ios::binary);
            if (!in)
                continue;
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const auto &secret : secrets)
                EXPECT_EQ(bytes.find(secret), std::string::npos) << when << ": " << file + suffix;
        }
    };
    {
        auto s = Session::open(file, "OPERADOR", kUserPassword);
        s->execute("SET ROLE ORVEK_USER IDENTIFIED BY " + kRolePassword);
        try {
            s->execute("SET ROLE ORVEK_USER IDENTIFIED BY " + kUserPassword);
        } catch (const Error &e) {
            EXPECT_EQ(std::string(e.what()).find(kUserPassword), std::string::npos);
        }
        engine::addUser(file, "SUPERVISOR", "Superv-Segredo-0091");
        secrets.push_back("Superv-Segredo-0091");
        scan("while open");
    }
    scan("after close");
}

} // namespace

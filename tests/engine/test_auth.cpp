// Users, passwords and roles.
#include "db/engine/engine.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using engine::Error;
using engine::Session;

namespace {

const std::string kAdminPassword = "Adm1n-Segredo-7731";
const std::string kUserPassword = "0per-Segredo-4410";
const std::string kRolePassword = "ROLEPW2026SEGREDO0000XYZ12345";

class AuthTest : public ::testing::Test {
protected:
    // Lowering the password hash cost is an engine-wide setting, so it is done once, before any
    // SetUp hashes the users' passwords.
    static void SetUpTestSuite() { engine::setPasswordHashCost(engine::HashCost::Minimum); }

    void SetUp() override
    {
        // Every later step of SetUp writes through db, so the database check comes before them.
        ESTACAO_REQUIRE_DATABASE(db);
        file = db.target();
        // An empty schema leaves only the administrator; the two calls after it add the ordinary
        // user and give the role its password.
        db.createWithSchema("ADMIN", kAdminPassword, "");
        db.addUser("operador", kUserPassword);
        db.setRolePassword("ORVEK_USER", kRolePassword);
    }

    // Turns a logon attempt into comparable text: the ORA code, a space and the message when
    // Session::open throws, or "logged on" when it succeeds. Comparing whole strings lets a test
    // require that different refusals look exactly alike. An opened session is discarded at once.
    static std::string logonError(const std::string &file, const std::string &user, const std::string &password)
    {
        try {
            Session::open(file, user, password);
        } catch (const Error &e) {
            return std::to_string(e.oraCode()) + " " + e.what();
        }
        return "logged on";
    }

    testsupport::TestDatabase db;
    std::string file;
};

TEST_F(AuthTest, LogsOnWithTheRightPasswordOnly)
{
    // The user name is matched without regard to case and reported in upper case.
    auto s = Session::open(file, "Operador", kUserPassword);
    EXPECT_EQ(s->user(), "OPERADOR");

    // One answer for every refusal (a server's adds which server it is).
    const std::string denied = logonError(file, "OPERADOR", kAdminPassword); // wrong password
    // rfind at position 0 only checks that the text starts with this, leaving room for a server's
    // suffix; the later refusals must then equal this exact string.
    EXPECT_EQ(denied.rfind("1017 ORA-01017: invalid username/password; logon denied", 0), 0u) << denied;
    EXPECT_EQ(logonError(file, "OPERADOR", ""), denied);
    EXPECT_EQ(logonError(file, "NINGUEM", kUserPassword), denied);        // unknown user
    EXPECT_EQ(logonError(file, "x'; DROP", kUserPassword), denied);       // not even a name
    EXPECT_EQ(logonError(file, "OPERADOR", "0PER-SEGREDO-4410"), denied); // passwords keep their case

    // A new password replaces the old one.
    db.addUser("OPERADOR", "outra-senha");
    // addUser on an existing name replaces its password, so the old one is refused.
    EXPECT_EQ(logonError(file, "OPERADOR", kUserPassword), denied);
    EXPECT_EQ(logonError(file, "OPERADOR", "outra-senha"), "logged on");
}

TEST_F(AuthTest, RefusesWhatIsNotAPlantDatabase)
{
    if (!db.onServer()) {
        // substr(0, 14) keeps "1034 ORA-01034", the code and its ORA number, and ignores the rest
        // of the message.
        EXPECT_EQ(logonError(db.folder() + "/nao-existe.db", "ADMIN", kAdminPassword).substr(0, 14), "1034 ORA-01034");
        const auto other = db.folder() + "/texto.db";
        std::ofstream(other) << "isto nao e um banco de dados, apenas um texto qualquer com tamanho suficiente";
        EXPECT_EQ(logonError(other, "ADMIN", kAdminPassword).substr(0, 14), "1034 ORA-01034");
    } else {
        // A database the server does not have, and one that holds no plant.
        const std::string missing = file.substr(0, file.rfind('/') + 1) + "nao_existe";
        // The path up to and including the last '/' is kept and a database name the server does
        // not have is appended.
        const std::string error = logonError(missing, "ADMIN", kAdminPassword);
        // Fourteen characters of "12514 ORA-12514" end at "ORA-1251"; the message must also name
        // the missing target.
        EXPECT_EQ(error.substr(0, 14), "12514 ORA-1251") << error;
        EXPECT_NE(error.find(missing), std::string::npos) << error;
        // A second TestDatabase given no schema exists but holds no plant, which gives ORA-01034
        // instead of 12514.
        testsupport::TestDatabase empty;
        const std::string bare = logonError(empty.target(), "ADMIN", kAdminPassword);
        EXPECT_EQ(bare.substr(0, 14), "1034 ORA-01034") << bare;
    }

    // createDatabase keeps an existing database unless told to replace it;
    // a replaced one starts with its administrator alone.
    EXPECT_THROW(db.createWithSchema("ADMIN", kAdminPassword, ""), Error);
    // The refused create left the existing users in place.
    EXPECT_EQ(logonError(file, "OPERADOR", kUserPassword), "logged on");
    // Passing true replaces the database, after which only ADMIN with the new password can log on.
    db.createWithSchema("ADMIN", "nova", "", true);
    EXPECT_NE(logonError(file, "OPERADOR", kUserPassword), "logged on");
    EXPECT_EQ(logonError(file, "ADMIN", "nova"), "logged on");
}

TEST_F(AuthTest, SetRoleChecksTheRolePassword)
{
    auto s = Session::open(file, "OPERADOR", kUserPassword);
    // Setting a role password does not grant the role; it is enabled only by SET ROLE.
    EXPECT_FALSE(s->hasRole("ORVEK_USER"));
    try {
        s->execute("SET ROLE ORVEK_USER IDENTIFIED BY ERRADA");
        FAIL() << "wrong role password accepted";
    } catch (const Error &e) {
        // The message names the role but not the password that was tried.
        EXPECT_STREQ(e.what(), "ORA-01979: missing or invalid password for role 'ORVEK_USER'");
        EXPECT_EQ(e.oraCode(), 1979);
    }
    EXPECT_FALSE(s->hasRole("ORVEK_USER"));
    s->execute("SET ROLE ORVEK_USER IDENTIFIED BY " + kRolePassword);
    // hasRole matches the role name without regard to case.
    EXPECT_TRUE(s->hasRole("orvek_user"));
}

// Neither the database file nor a server's files and log hold a password in
// clear, also after a role password was tried wrongly.
TEST_F(AuthTest, NoPasswordIsStoredInClear)
{
    // The fourth secret is given to a user added while a session is open, so the scan also covers
    // a password written during a session.
    const std::vector<std::string> secrets = {kAdminPassword, kUserPassword, kRolePassword, "Superv-Segredo-0091"};
    {
        auto s = Session::open(file, "OPERADOR", kUserPassword);
        s->execute("SET ROLE ORVEK_USER IDENTIFIED BY " + kRolePassword);
        try {
            // A logon password tried as the role password; if the call throws, its message must
            // not repeat the password.
            s->execute("SET ROLE ORVEK_USER IDENTIFIED BY " + kUserPassword);
        } catch (const Error &e) {
            EXPECT_EQ(std::string(e.what()).find(kUserPassword), std::string::npos);
        }
        db.addUser("SUPERVISOR", "Superv-Segredo-0091");
        // secretsStored returns those of the given strings it finds in clear, so an empty vector
        // means none; checked again after the session closes at the end of the block.
        EXPECT_EQ(db.secretsStored(secrets), std::vector<std::string>{}) << "while open";
    }
    EXPECT_EQ(db.secretsStored(secrets), std::vector<std::string>{}) << "after close";
}

} // namespace

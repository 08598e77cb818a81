// Anonymous blocks: atomic, with SQL%ROWCOUNT, exception handlers, RAISE,
// package variables and procedure calls.
#include "db/engine/engine.h"
#include "db/engine/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Error;
using engine::Session;
using engine::Value;

namespace {

class BlockTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        engine::setPasswordHashCost(engine::HashCost::Minimum);
        auto &reg = engine::Registry::instance();
        reg.add(engine::PackageVariable{"ORVEK_FIN.PKG_TESTE.V_CANCELANDO", Value::integer(0)});
        reg.add(engine::PackageVariable{"ORVEK_FIN.PKG_TESTE.V_MOTIVO", Value::null()});
        // A procedure that logs its argument, as the plant's packages do.
        reg.add(engine::Routine{"ORVEK_FIN.PKG_TESTE.LOGA", 1, 1, false,
                                [](Session &session, const std::vector<Value> &args) {
                                    session.executeNested("INSERT INTO ORVEK_FIN.LOG (TEXTO) VALUES (:T)",
                                                          {{"T", args[0]}});
                                    return Value();
                                }});
    }

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "engine-blocks-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = (fs::path(dir) / "plant.db").string();
        engine::createDatabaseWithSchema(file, "ADMIN", "pw", R"sql(
CREATE TABLE ORVEK_FIN.SALDO (
    ID     NUMBER(10) NOT NULL,
    QTDE   NUMBER(10) NOT NULL,
    CONSTRAINT PK_SALDO PRIMARY KEY (ID)
);
CREATE TABLE ORVEK_FIN.LOG (TEXTO VARCHAR2(200));
)sql");
        s = Session::open(file, "ADMIN", "pw");
    }

    void TearDown() override
    {
        s.reset();
        fs::remove_all(dir);
    }

    std::vector<std::vector<Value>> rows(const std::string &sql) { return s->execute(sql).rows; }

    std::string dir;
    std::string file;
    std::unique_ptr<Session> s;
};

TEST_F(BlockTest, FailingBlockLeavesNothingBehind)
{
    try {
        s->execute("BEGIN\n"
                   "  INSERT INTO ORVEK_FIN.SALDO (ID, QTDE) VALUES (1, 10);\n"
                   "  ORVEK_FIN.PKG_TESTE.LOGA('antes');\n"
                   "  COMMIT;\n"
                   "  INSERT INTO ORVEK_FIN.SALDO (ID, QTDE) VALUES (1, 20);\n"
                   "END;");
        FAIL() << "duplicate accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.oraCode(), 1);
        EXPECT_STREQ(e.what(), "ORA-00001: unique constraint (ORVEK_FIN.PK_SALDO) violated");
    }
    EXPECT_TRUE(rows("SELECT * FROM ORVEK_FIN.SALDO").empty());
    EXPECT_TRUE(rows("SELECT * FROM ORVEK_FIN.LOG").empty());
}

TEST_F(BlockTest, HandlerRunsOnACleanSlateAndRaiseRethrows)
{
    // WHEN OTHERS: the block's own work is undone, the handler's stays.
    s->execute("BEGIN\n"
               "  INSERT INTO ORVEK_FIN.SALDO (ID, QTDE) VALUES (1, 10);\n"
               "  INSERT INTO ORVEK_FIN.SALDO (ID, QTDE) VALUES (1, 20);\n"
               "EXCEPTION WHEN OTHERS THEN\n"
               "  INSERT INTO ORVEK_FIN.LOG (TEXTO) VALUES ('falhou');\n"
               "END;");
    EXPECT_TRUE(rows("SELECT * FROM ORVEK_FIN.SALDO").empty());
    EXPECT_EQ(rows("SELECT TEXTO FROM ORVEK_FIN.LOG").size(), 1u);

    // ... and RAISE hands the original error on, undoing the handler too.
    try {
        s->execute("BEGIN\n"
                   "  ORVEK_FIN.PKG_TESTE.V_CANCELANDO ::= 1;\n"
                   "  INSERT INTO ORVEK_FIN.SALDO (ID) VALUES (2);\n"
                   "EXCEPTION\n"
                   "  WHEN OTHERS THEN\n"
                   "    ORVEK_FIN.PKG_TESTE.V_CANCELANDO ::= 0;\n"
                   "    INSERT INTO ORVEK_FIN.LOG (TEXTO) VALUES ('de novo');\n"
                   "    RAISE;\n"
                   "END;");
        FAIL() << "RAISE swallowed";
    } catch (const Error &e) {
        EXPECT_EQ(e.oraCode(), 1400);
    }
    EXPECT_EQ(rows("SELECT TEXTO FROM ORVEK_FIN.LOG").size(), 1u);
    EXPECT_EQ(s->packageVariable("ORVEK_FIN.PKG_TESTE.V_CANCELANDO"), Value::integer(0));
}

TEST_F(BlockTest, RowcountDecidesBetweenUpdateAndInsert)
{
    const std::string block = "BEGIN\n"
                              "  UPDATE ORVEK_FIN.SALDO SET QTDE = QTDE + :QTDE WHERE ID = :ID;\n"
                              "  IF SQL%ROWCOUNT = 0 THEN\n"
                              "    INSERT INTO ORVEK_FIN.SALDO (ID, QTDE) VALUES (:ID, :QTDE);\n"
                              "  END IF;\n"
                              "END;";
    for (int q : {3, 4, 5})
        s->execute(block, {{"ID", Value::integer(7)}, {"QTDE", Value::integer(q)}});
    const auto r = rows("SELECT ID, QTDE FROM ORVEK_FIN.SALDO");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][1], Value::integer(12));
}

TEST_F(BlockTest, PackageVariablesBelongToTheSession)
{
    s->execute("BEGIN ORVEK_FIN.PKG_TESTE.V_MOTIVO ::= :motivo; PKG_TESTE.V_CANCELANDO := 1; END;",
               {{"motivo", Value::text("02-Falha de impressao")}});
    EXPECT_EQ(s->packageVariable("ORVEK_FIN.PKG_TESTE.V_MOTIVO"), Value::text("02-Falha de impressao"));
    EXPECT_EQ(s->packageVariable("pkg_teste.v_cancelando"), Value::integer(1));

    auto other = Session::open(file, "ADMIN", "pw");
    EXPECT_EQ(other->packageVariable("ORVEK_FIN.PKG_TESTE.V_CANCELANDO"), Value::integer(0));
    EXPECT_TRUE(other->packageVariable("ORVEK_FIN.PKG_TESTE.V_MOTIVO").isNull());
}

TEST_F(BlockTest, RaiseApplicationErrorKeepsCodeAndText)
{
    try {
        s->execute("BEGIN\n"
                   "  INSERT INTO ORVEK_FIN.LOG (TEXTO) VALUES ('x');\n"
                   "  RAISE_APPLICATION_ERROR(-20005, 'Caixa ja estornada');\n"
                   "END;");
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "ORA-20005: Caixa ja estornada");
        EXPECT_EQ(e.oraCode(), 20005);
    }
    EXPECT_TRUE(rows("SELECT * FROM ORVEK_FIN.LOG").empty());
}

} // namespace

// Anonymous blocks: atomic, with SQL%ROWCOUNT, exception handlers, RAISE,
// package variables and procedure calls.
#include "db/engine/engine.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Error;
using engine::Session;
using engine::Value;

namespace {

// A small schema of the administrator's, and the plant's accounting log: the
// routine ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA
// writes into it, as every writing package does, inside the caller's block.
const char *const kSchema = R"sql(
CREATE TABLE ORVEK_FIN.SALDO (
    ID     NUMBER(10) NOT NULL,
    QTDE   NUMBER(10) NOT NULL,
    CONSTRAINT PK_SALDO PRIMARY KEY (ID)
);
CREATE TABLE ORVEK_FIN.LOG (TEXTO VARCHAR2(200));
CREATE TABLE ORVEK_FIS.INCONSISTENCIA_PENDENTE (
  ID_INCONSISTENCIA_PENDENTE  NUMBER(12)     NOT NULL PRIMARY KEY,
  USUARIO                     VARCHAR2(30)   NOT NULL,
  CODIGO_EMPRESA              NUMBER(6)      NOT NULL,
  DATA                        DATE           NOT NULL,
  CHAVE                       VARCHAR2(100),
  ESPECIE                     VARCHAR2(30),
  DOCUMENTO                   VARCHAR2(60),
  DESCRICAO_ERRO              VARCHAR2(4000) NOT NULL
);
CREATE SEQUENCE ORVEK_FIS.SQ_INCONSISTENCIA_PENDENTE;
)sql";

// The package variables of the label worker's cancellation.
const char *const kCancelando = "ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO";
// These are the full names packageVariable takes; the blocks below reach the same variables with
// and without the schema prefix.
const char *const kMotivo = "ORVEK_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO";

class BlockTest : public ::testing::Test {
protected:
    // A process-wide setting, lowered once so that creating the administrator in each SetUp stays
    // fast.
    static void SetUpTestSuite() { engine::setPasswordHashCost(engine::HashCost::Minimum); }

    void SetUp() override
    {
        ESTACAO_REQUIRE_DATABASE(db);
        // Each test starts from a fresh database with kSchema, and s is the administrator's
        // session on it.
        db.createWithSchema("ADMIN", "pw", kSchema);
        s = open();
    }

    // Releases the session at the end of each test, before the fixture's db goes away.
    void TearDown() override { s.reset(); }

    // Each call opens a new, independent session on the same target, which is how per-session
    // state is compared.
    std::unique_ptr<Session> open() { return Session::open(db.target(), "ADMIN", "pw"); }

    // Only the rows of the result; an error still propagates as engine::Error.
    std::vector<std::vector<Value>> rows(const std::string &sql) { return s->execute(sql).rows; }

    testsupport::TestDatabase db;
    std::unique_ptr<Session> s;
};

TEST_F(BlockTest, FailingBlockLeavesNothingBehind)
{
    try {
        // The block inserts, writes an inconsistency row through the package routine, commits,
        // then inserts a duplicate key. Neither the first insert nor the routine's row may
        // survive, so the COMMIT inside the block does not make its earlier work permanent once a
        // later statement fails.
        s->execute("BEGIN\n"
                   "  INSERT INTO ORVEK_FIN.SALDO (ID, QTDE) VALUES (1, 10);\n"
                   "  ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, 'k', 'E', 'D', 'antes');\n"
                   "  COMMIT;\n"
                   "  INSERT INTO ORVEK_FIN.SALDO (ID, QTDE) VALUES (1, 20);\n"
                   "END;");
        FAIL() << "duplicate accepted";
    } catch (const Error &e) {
        // ORA-00001 is reported by oraCode as the plain integer 1.
        EXPECT_EQ(e.oraCode(), 1);
        EXPECT_STREQ(e.what(), "ORA-00001: unique constraint (ORVEK_FIN.PK_SALDO) violated");
    }
    EXPECT_TRUE(rows("SELECT * FROM ORVEK_FIN.SALDO").empty());
    EXPECT_TRUE(rows("SELECT * FROM ORVEK_FIS.INCONSISTENCIA_PENDENTE").empty());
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
    // Both SALDO inserts are undone while the handler's LOG row stays.
    EXPECT_TRUE(rows("SELECT * FROM ORVEK_FIN.SALDO").empty());
    EXPECT_EQ(rows("SELECT TEXTO FROM ORVEK_FIN.LOG").size(), 1u);

    // ... and RAISE hands the original error on, undoing the handler too.
    try {
        // The insert omits QTDE, which is NOT NULL, so it fails with ORA-01400 after the package
        // variable was set to 1; the handler sets it back to 0, logs and re-raises.
        s->execute("BEGIN\n"
                   "  ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO ::= 1;\n"
                   "  INSERT INTO ORVEK_FIN.SALDO (ID) VALUES (2);\n"
                   "EXCEPTION\n"
                   "  WHEN OTHERS THEN\n"
                   "    ORVEK_PCP.PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO ::= 0;\n"
                   "    INSERT INTO ORVEK_FIN.LOG (TEXTO) VALUES ('de novo');\n"
                   "    RAISE;\n"
                   "END;");
        FAIL() << "RAISE swallowed";
    } catch (const Error &e) {
        // RAISE hands on the original code, 1400.
        EXPECT_EQ(e.oraCode(), 1400);
    }
    // Still only the first test's LOG row: the second handler's insert was undone when RAISE left
    // the block.
    EXPECT_EQ(rows("SELECT TEXTO FROM ORVEK_FIN.LOG").size(), 1u);
    // The variable keeps the 0 the handler gave it, so package variables are not rolled back
    // together with the block's rows.
    EXPECT_EQ(s->packageVariable(kCancelando), Value::integer(0));
}

TEST_F(BlockTest, RowcountDecidesBetweenUpdateAndInsert)
{
    // SQL%ROWCOUNT after the UPDATE tells whether a row for :ID already exists; 0 means it must be
    // inserted. Each bind is used twice and supplied once by name.
    const std::string block = "BEGIN\n"
                              "  UPDATE ORVEK_FIN.SALDO SET QTDE = QTDE + :QTDE WHERE ID = :ID;\n"
                              "  IF SQL%ROWCOUNT = 0 THEN\n"
                              "    INSERT INTO ORVEK_FIN.SALDO (ID, QTDE) VALUES (:ID, :QTDE);\n"
                              "  END IF;\n"
                              "END;";
    // The first run inserts 3 and the next two add 4 and 5, leaving one row with 3 + 4 + 5 = 12.
    for (int q : {3, 4, 5})
        s->execute(block, {{"ID", Value::integer(7)}, {"QTDE", Value::integer(q)}});
    const auto r = rows("SELECT ID, QTDE FROM ORVEK_FIN.SALDO");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][1], Value::integer(12));
}

TEST_F(BlockTest, PackageVariablesBelongToTheSession)
{
    // The bind name is given in lower case, and the second assignment names the package without
    // its schema; both still reach the ORVEK_PCP variables read below, also by a lower-case,
    // schema-less name.
    s->execute("BEGIN ORVEK_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO ::= :motivo; "
               "PKG_LOTE_ENTRADA.V_CANCELANDO_IMPRESSAO := 1; END;",
               {{"motivo", Value::text("02-Falha de impressao")}});
    EXPECT_EQ(s->packageVariable(kMotivo), Value::text("02-Falha de impressao"));
    EXPECT_EQ(s->packageVariable("pkg_lote_entrada.v_cancelando_impressao"), Value::integer(1));
    // A statement of the same session reads them.
    EXPECT_EQ(rows("SELECT ORVEK_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO FROM DUAL").at(0).at(0),
              Value::text("02-Falha de impressao"));

    // A second session sees the integer variable at 0 and the text one as NULL, through
    // packageVariable and through SQL alike, so values set in s are not shared.
    auto other = open();
    EXPECT_EQ(other->packageVariable(kCancelando), Value::integer(0));
    EXPECT_TRUE(other->packageVariable(kMotivo).isNull());
    EXPECT_TRUE(
        other->execute("SELECT ORVEK_PCP.PKG_LOTE_ENTRADA.V_MOTIVO_NAO_IMPRESSAO FROM DUAL").rows.at(0).at(0).isNull());
}

TEST_F(BlockTest, RaiseApplicationErrorKeepsCodeAndText)
{
    try {
        // The LOG insert before RAISE_APPLICATION_ERROR is undone, and the negative code -20005
        // comes back as oraCode 20005 with the message as written.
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

// The demo plant: its users and role, the plant that every operation of the
// station can be tried in, and its label layouts.

#include "db/engine/demo.h"
#include "db/engine/engine.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace demo = engine::demo;
using engine::Session;
using engine::Value;

// Tests on one demo plant created once for the suite; each test opens its own sessions on it.
class DemoTest : public ::testing::Test {
protected:
    // One demo plant for the suite: on a database file, or on the server.
    static void SetUpTestSuite()
    {
        // Set before createDemo, which hashes the demo users' passwords.
        engine::setPasswordHashCost(engine::HashCost::Minimum);
        // One database for the whole suite, so a test that writes must leave the plant as later
        // tests expect it, as the DELETE after the storage scan does.
        s_db = std::make_unique<testsupport::TestDatabase>();
        // With no database to use, creation is skipped; SetUp then applies
        // ESTACAO_REQUIRE_DATABASE to each test.
        if (!s_db->unavailable().empty() || !s_db->failure().empty())
            return;
        try {
            // An error from createDemo is kept in s_failure instead of escaping SetUpTestSuite,
            // and every test then reports it from SetUp.
            s_db->createDemo();
        } catch (const engine::Error &e) {
            s_failure = e.what();
        }
    }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override
    {
        // The database check comes before the failure check, so a missing database is not reported
        // as a failed creation.
        ESTACAO_REQUIRE_DATABASE(*s_db);
        ASSERT_EQ(s_failure, "") << "the demo plant was not created";
    }

    // A new session as the demo ERP user on each call; the caller owns it.
    static std::unique_ptr<Session> erp() { return Session::open(s_db->target(), demo::kErpUser, demo::kErpPassword); }

    // NULL becomes an empty string, so any column can be compared or concatenated without checking
    // for NULL first.
    static std::string text(const Value &v) { return v.isNull() ? std::string() : v.asText(); }

    static std::unique_ptr<testsupport::TestDatabase> s_db;
    static std::string s_failure;
};

std::unique_ptr<testsupport::TestDatabase> DemoTest::s_db;
std::string DemoTest::s_failure;

// The GS1 check-digit rule: at least 8 characters, all digits. Going right to left from the digit
// before the check digit, weights alternate 3, 1, 3, and so on; the check digit is (10 - sum % 10)
// % 10. For 7891234501011 the weighted sum of 789123450101 is 79, giving (10 - 9) % 10 = 1, which
// matches the last digit.
bool validGtin(const std::string &code)
{
    if (code.size() < 8 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int sum = 0;
    for (std::size_t i = 0; i + 1 < code.size(); ++i) {
        const int digit = code[code.size() - 2 - i] - '0';
        sum += digit * (i % 2 == 0 ? 3 : 1);
    }
    // The outer % 10 turns a sum that is already a multiple of 10 into check digit 0 rather than
    // 10.
    return (10 - sum % 10) % 10 == code.back() - '0';
}

TEST(DemoGtin, CheckDigitRule)
{
    EXPECT_TRUE(validGtin("7891234501011"));
    // A 14-digit code: the weighted sum of 1789123450101 is 82, so the check digit is 8.
    EXPECT_TRUE(validGtin("17891234501018"));
    // Same digits as the first code but with the last one off by one.
    EXPECT_FALSE(validGtin("7891234501012"));
    EXPECT_FALSE(validGtin("789123450101A"));
}

TEST_F(DemoTest, UsersOpenSessionsWithTheirPasswords)
{
    // The four demo users with their passwords, each checked the same way below.
    const struct {
        const char *user;
        const char *password;
    } users[] = {
        {demo::kErpUser, demo::kErpPassword},
        {demo::kOperator, demo::kOperatorPassword},
        {demo::kOperatorNoReversal, demo::kOperatorNoReversalPassword},
        {demo::kSupervisor, demo::kSupervisorPassword},
    };
    for (const auto &u : users) {
        SCOPED_TRACE(u.user);
        auto s = Session::open(s_db->target(), u.user, u.password);
        // USER must equal the constant exactly as written.
        EXPECT_EQ(text(s->execute("SELECT USER FROM DUAL").rows.at(0).at(0)), u.user);
        // Every demo user works for the demo company and has an employee row.
        EXPECT_EQ(s->execute("SELECT ORVEK.PERMISSAO_EMPRESA(1) FROM DUAL").rows.at(0).at(0).asInteger(), 1);
        // USERNAME = USER ties the count to the session's own user, so each user must have exactly
        // one employee row.
        EXPECT_EQ(
            s->execute("SELECT COUNT(*) FROM ORVEK_RH.FUNCIONARIO WHERE USERNAME = USER").rows.at(0).at(0).asInteger(),
            1);
        try {
            // Appending one character gives a near-miss password, which must be refused with 1017
            // like any other.
            Session::open(s_db->target(), u.user, std::string(u.password) + "x");
            ADD_FAILURE() << "a wrong password opened a session";
        } catch (const engine::Error &e) {
            EXPECT_EQ(e.oraCode(), 1017);
        }
    }
    auto s = erp();
    // The ERP user can enable the demo role with its password.
    EXPECT_NO_THROW(s->execute(std::string("SET ROLE ORVEK_USER IDENTIFIED BY ") + demo::kRolePassword));
    EXPECT_TRUE(s->hasRole(demo::kRole));
}

// Neither the database (its file and write-ahead log, or the server's files
// and log) holds a password or the role password in clear, also while a
// session is writing.
TEST_F(DemoTest, NoPasswordIsStoredInClear)
{
    auto s = erp();
    // A pending write makes the scan also cover what the session is writing.
    s->execute("INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, CARACTER) VALUES (0, 'D')");
    EXPECT_EQ(s_db->secretsStored({demo::kErpPassword, demo::kOperatorPassword, demo::kOperatorNoReversalPassword,
                                   demo::kSupervisorPassword, demo::kRolePassword}),
              std::vector<std::string>{});
    // The row is removed so the shared plant is left as it was.
    s->execute("DELETE ORVEK.CLAUSULA_IN WHERE CHAVE = 0");
}

// Lines of every kind, each with a production order the login accepts (an
// open order with an open production period) and every demo user allowed.
TEST_F(DemoTest, EveryKindOfLineCanBeLoggedInto)
{
    auto s = erp();
    std::set<std::string> kinds;
    // Active lines of company 1 only; each one is checked below.
    const auto lines = s->execute("SELECT ID_LINHA_PRODUCAO, TIPO_PROCESSO FROM ORVEK_PCP.LINHA_PRODUCAO "
                                  "WHERE CODIGO_EMPRESA = 1 AND ATIVA = 1");
    for (const auto &row : lines.rows) {
        kinds.insert(text(row[1]));
        SCOPED_TRACE("line " + text(row[0]));
        // An order counts as open when the table has no closing date and has an hours record in
        // situation 'A' or 'S' with no end date.
        const auto active = s->execute("SELECT DISTINCT H.ID_TABELA_PCP "
                                       "FROM ORVEK_PCP.HISTORICO_HORAS_TABELA_PCP H, ORVEK_PCP.TABELA_PCP T "
                                       "WHERE T.ID_TABELA_PCP = H.ID_TABELA_PCP AND H.SITUACAO IN ('A','S') "
                                       "AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO "
                                       "AND T.DATA_ENCERRAMENTO IS NULL AND H.DATA_FIM IS NULL",
                                       {{"ID_LINHA_PRODUCAO", row[0]}});
        EXPECT_FALSE(active.rows.empty());
        // Four allowed users per line, as many as in the users table of the test above.
        EXPECT_EQ(s->execute("SELECT COUNT(*) FROM ORVEK_PCP.USUARIO_LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :L",
                             {{"L", row[0]}})
                      .rows.at(0)
                      .at(0)
                      .asInteger(),
                  4);
    }
    // The kinds found must be exactly these five, with none missing and none extra.
    EXPECT_EQ(kinds, (std::set<std::string>{"D", "E", "I", "M", "T"}));

    // The WHERE text is concatenated, which is only done here with the test's own fixed fragments.
    const auto count = [&](const std::string &where) {
        return s->execute("SELECT COUNT(*) FROM ORVEK_PCP.LINHA_PRODUCAO WHERE " + where).rows.at(0).at(0).asInteger();
    };
    // At least one active line must exist in each of these three configurations.
    EXPECT_GE(count("LOCALIZA_OP_SAID_PROD_CODBARRA = 1"), 1);
    EXPECT_GE(count("IDENTIFICA_PRODUTO_PRODUZIR = 'B' AND LOCALIZA_OP_SAID_PROD_CODBARRA = 0"), 1);
    EXPECT_GE(count("POSSUI_ETAPAS_PRODUCAO = 1 AND EXISTS (SELECT 1 FROM ORVEK_PCP.LINHA_PRODUCAO_PROCESSO P "
                    "WHERE P.ID_LINHA_PRODUCAO = LINHA_PRODUCAO.ID_LINHA_PRODUCAO AND P.PESAGEM_SAIDA = 'M')"),
              1);

    // Orders are programmed for today, whatever day the demo is created on,
    // so the station lists every one of them.
    EXPECT_GE(s->execute("SELECT COUNT(*) FROM ORVEK_PCP.TABELA_PCP WHERE DATA_PROGRAMACAO = TRUNC(SYSDATE)")
                  .rows.at(0)
                  .at(0)
                  .asInteger(),
              10);
    // Every order has a programming date, since the station lists orders by that date.
    EXPECT_EQ(s->execute("SELECT COUNT(*) FROM ORVEK_PCP.TABELA_PCP WHERE DATA_PROGRAMACAO IS NULL")
                  .rows.at(0)
                  .at(0)
                  .asInteger(),
              0);
}

TEST_F(DemoTest, ProductsHaveValidGtins)
{
    auto s = erp();
    // Every EAN row joined to its product; the product code goes into the trace.
    const auto eans = s->execute("SELECT E.PADRAO, E.CODIGO_EAN, P.CODIGO_PRODUTO FROM ORVEK_VEN.PRODUTO_EAN E "
                                 "JOIN ORVEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO");
    ASSERT_FALSE(eans.rows.empty());
    for (const auto &row : eans.rows) {
        const std::string code = text(row[1]);
        SCOPED_TRACE("product " + text(row[2]) + " " + code);
        EXPECT_TRUE(validGtin(code));
        // PADRAO "13" marks a 13-digit code; any other value must have 14 digits.
        EXPECT_EQ(code.size(), text(row[0]) == "13" ? 13u : 14u);
    }
    // Every product has its GTIN-13 and its box's GTIN-14 for the company.
    EXPECT_EQ(s->execute("SELECT COUNT(*) FROM ORVEK_VEN.PRODUTO P WHERE 2 <> (SELECT COUNT(*) "
                         "FROM ORVEK_VEN.PRODUTO_EAN E WHERE E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO "
                         "AND E.CODIGO_EMPRESA = 1)")
                  .rows.at(0)
                  .at(0)
                  .asInteger(),
              0);
}

// Each ZPL layout's statement, run for a demo box (or pallet), returns one row
// whose columns are every token of its three templates.
TEST_F(DemoTest, LayoutStatementsYieldTheirTemplatesTokens)
{
    auto s = erp();
    // Pallet 1 and the two boxes attached to it give layouts bound by ID_PALLET a row to return.
    s->execute("INSERT INTO ORVEK_PCP.PALLET (ID_PALLET, SEQUENCIAL_PRODUTO, USUARIO_ABERTURA, SITUACAO, "
               "ID_ITEM_TABELA_PCP, ORIGEM, NOME_TERMINAL) VALUES (1, 14, 'OPERADOR', 'C', 7, 'P', 'ESTACAO01')");
    s->execute("UPDATE ORVEK_PCP.LOTE_ENTRADA SET ID_PALLET = 1 WHERE NUMERO_CAIXA IN ('000000101', '000000102')");

    const auto layouts =
        s->execute("SELECT ID_LAYOUT_EXP, SQL, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, "
                   "LAYOUT_ETIQUETA_600DPI FROM ORVEK_VEN.LAYOUT_EXP WHERE NOVO_LAYOUT = 1 AND ATIVO = 1");
    // At least three active layouts in the new format are expected.
    ASSERT_GE(layouts.rows.size(), 3u);
    // Group 1 is an optional "UNICODE " prefix and group 2 the token's name, the part that must be
    // a column.
    const std::regex token("<<(UNICODE )?([A-Z0-9_]+)>>");
    for (const auto &row : layouts.rows) {
        SCOPED_TRACE("layout " + text(row[0]));
        const std::string sql = text(row[1]);
        engine::Binds binds;
        // Only NUMERO_CAIXA and ID_PALLET are known parameters; box 000000101 is on pallet 1, so
        // either binding finds the same box.
        for (const auto &name : s->parameterNames(sql)) {
            if (name == "NUMERO_CAIXA")
                binds.push_back({name, Value::text("000000101")});
            else if (name == "ID_PALLET")
                binds.push_back({name, Value::real(1)});
            else
                ADD_FAILURE() << "unexpected parameter " << name;
        }
        const auto r = s->execute(sql, binds);
        // Exactly one row, so that every token has one value to take.
        ASSERT_EQ(r.rows.size(), 1u);
        std::set<std::string> columns;
        for (const auto &c : r.columns)
            columns.insert(c.name);
        // Columns 2 to 4 of the layout row are the three templates: the base one, the 300 dpi one
        // and the 600 dpi one.
        for (int dpi = 2; dpi <= 4; ++dpi) {
            const std::string zpl = text(row[dpi]);
            // A ZPL label starts with ^XA and is closed by ^XZ.
            EXPECT_EQ(zpl.rfind("^XA", 0), 0u);
            EXPECT_NE(zpl.find("^XZ"), std::string::npos);
            int tokens = 0;
            // Each match increments tokens and must name a column of the statement's result.
            for (auto it = std::sregex_iterator(zpl.begin(), zpl.end(), token); it != std::sregex_iterator();
                 ++it, ++tokens)
                EXPECT_TRUE(columns.count((*it)[2].str())) << (*it)[0].str();
            // A template with no tokens would pass the column check trivially, so at least one is
            // required.
            EXPECT_GT(tokens, 0);
        }
    }

    // The GS1-128 data of a box: AI 01 with the box's GTIN-14, 3102 the net
    // weight, 13 the packaging date, 10 the lot, FNC1, 21 the box number.
    const auto gs1 = s->execute("SELECT GS1_DADOS, GS1_TEXTO, PESO_LIQUIDO, GTIN14 FROM ORVEK_PCP.VW_ETIQUETA_CAIXA "
                                "WHERE NUMERO_CAIXA = '000000101'");
    ASSERT_EQ(gs1.rows.size(), 1u);
    const std::string dados = text(gs1.rows[0][0]);
    std::smatch m;
    // Group 1 is the 14-digit GTIN after AI 01, group 2 the six digits after 3102, group 3 the
    // date after 13, group 4 the lot after 10, and group 5 the ten digits after AI 21.
    ASSERT_TRUE(std::regex_match(dados, m, std::regex(R"(>;>801(\d{14})3102(\d{6})13(\d{6})10(\d{6})>821(\d{10}))")))
        << dados;
    EXPECT_EQ(m[1].str(), text(gs1.rows[0][3]));
    EXPECT_TRUE(validGtin(m[1].str()));
    // AI 3102 carries the weight with two implied decimals in six digits, so this value reads
    // 18.45.
    EXPECT_EQ(m[2].str(), "001845");
    // The nine-character box number 000000101 is padded to ten digits.
    EXPECT_EQ(m[5].str(), "0000000101");
    // The printable text repeats the same data with each AI in parentheses.
    EXPECT_EQ(text(gs1.rows[0][1]).rfind("(01)" + m[1].str() + "(3102)001845(13)", 0), 0u);
}

// The field-list layout names only columns of its own statement.
TEST_F(DemoTest, FieldListLayoutNamesItsStatementsColumns)
{
    auto s = erp();
    const auto layout =
        s->execute("SELECT ID_LAYOUT_EXP, SQL FROM ORVEK_VEN.LAYOUT_EXP WHERE NVL(NOVO_LAYOUT, 0) <> 1");
    ASSERT_EQ(layout.rows.size(), 1u);
    // This statement takes only the box number.
    const auto r = s->execute(text(layout.rows[0][1]), {{"NUMERO_CAIXA", Value::text("000000101")}});
    ASSERT_EQ(r.rows.size(), 1u);
    std::set<std::string> columns;
    for (const auto &c : r.columns)
        columns.insert(c.name);
    // Fields of kind 'V' and 'U' hold column names, and each must be among the statement's
    // columns.
    const auto fields =
        s->execute("SELECT C.CONTEUDO FROM ORVEK_VEN.LAYOUT_EXP_CAMPO C "
                   "JOIN ORVEK_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = C.ID_LAYOUT_EXP_REGISTRO "
                   "WHERE R.ID_LAYOUT_EXP = :ID AND C.TIPO IN ('V', 'U')",
                   {{"ID", layout.rows[0][0]}});
    ASSERT_FALSE(fields.rows.empty());
    for (const auto &f : fields.rows)
        EXPECT_TRUE(columns.count(text(f[0]))) << text(f[0]);
}

TEST_F(DemoTest, RefusesAnExistingDatabaseUnlessOverwriting)
{
    // A file of something else, or on a server the demo plant itself.
    const std::string other = s_db->onServer() ? s_db->target() : s_db->folder() + "/other.db";
    if (!s_db->onServer())
        std::ofstream(other) << "keep";
    try {
        // Without the overwrite flag, creation over an existing database fails with ORA-01119.
        demo::createDemoDatabase(other);
        ADD_FAILURE() << "an existing database was replaced";
    } catch (const engine::Error &e) {
        EXPECT_EQ(e.oraCode(), 1119);
    }
    if (s_db->onServer()) {
        // The demo plant still holds its nine boxes.
        EXPECT_EQ(erp()->execute("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA").rows.at(0).at(0).asInteger(), 9);
        return; // replacing it is createDemo's every run
    }
    std::ifstream in(other);
    // The file is unchanged, byte for byte.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep");

    // With true the file is replaced by a working demo plant that the operator can log on to.
    demo::createDemoDatabase(other, true);
    auto s = Session::open(other, demo::kOperator, demo::kOperatorPassword);
    EXPECT_EQ(s->execute("SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA").rows.at(0).at(0).asInteger(), 9);
}

} // namespace

// Scripts: splitting into statements and running them as one unit.
#include "db/engine/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Error;
using engine::Session;

namespace {

// Keeps only the text of each statement that splitScript returns, so cases compare as plain
// strings.
std::vector<std::string> texts(std::string_view script)
{
    std::vector<std::string> out;
    for (const auto &st : engine::splitScript(script))
        out.push_back(st.text);
    return out;
}

TEST(ScriptSplit, StatementsBlocksStringsAndComments)
{
    struct Case {
        const char *script;
        std::vector<std::string> statements;
    } cases[] = {
        {"SELECT 1 FROM DUAL;\nSELECT 2\n  FROM DUAL;\n", {"SELECT 1 FROM DUAL", "SELECT 2\n  FROM DUAL"}},
        // ";" inside text, comments and mid-line does not end a statement.
        {"INSERT INTO T VALUES ('a;\nb;');\n", {"INSERT INTO T VALUES ('a;\nb;')"}},
        {"INSERT INTO T VALUES ('it''s;') ; -- done;\n", {"INSERT INTO T VALUES ('it''s;')"}},
        {"/* a; b;\n c; */ SELECT 1 FROM DUAL; SELECT 2 FROM DUAL;\n", {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL"}},
        {"-- leading comment;\nSELECT 1 FROM DUAL;\n", {"SELECT 1 FROM DUAL"}},
        // Blocks run to the "/" line.
        {"BEGIN\n  X;\n  Y;\nEND;\n/\nSELECT 1 FROM DUAL;\n", {"BEGIN\n  X;\n  Y;\nEND;", "SELECT 1 FROM DUAL"}},
        {"create or replace trigger t\nbefore insert on x\nbegin\n null;\nend;\n  /  \n",
         {"create or replace trigger t\nbefore insert on x\nbegin\n null;\nend;"}},
        // A "/" after an ended statement, blank lines, no final ";".
        {"SELECT 1 FROM DUAL;\n/\n\n\nSELECT 2 FROM DUAL", {"SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL"}},
        {"\n  -- only comments\n/* here */\n", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(texts(c.script), c.statements) << c.script;

    // A string that is never closed makes splitScript throw rather than return a partial
    // statement.
    EXPECT_THROW(engine::splitScript("INSERT INTO T VALUES ('open;\n"), Error);
}

TEST(ScriptSplit, KnowsWhereEachStatementStarts)
{
    const auto st = engine::splitScript("-- 10_base.sql\nSELECT 1 FROM DUAL;\n\nSELECT 2\nFROM DUAL;\n"
                                        "-- 20_more.sql\n\nSELECT 3 FROM DUAL;\n");
    ASSERT_EQ(st.size(), 3u);
    EXPECT_EQ(st[0].source, "10_base.sql");
    EXPECT_EQ(st[0].line, 1);
    EXPECT_EQ(st[1].line, 3);
    EXPECT_EQ(st[2].source, "20_more.sql");
    EXPECT_EQ(st[2].line, 2);
}

TEST(ScriptRun, AllOrNothing)
{
    engine::setPasswordHashCost(engine::HashCost::Minimum);
    std::string pattern = (fs::temp_directory_path() / "engine-script-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of pattern in place, so pattern becomes the folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string file = pattern + "/plant.db";
    engine::createDatabaseWithSchema(file, "ADMIN", "pw", "CREATE TABLE ORVEK_FIN.T (ID NUMBER(10) PRIMARY KEY);\n");
    auto s = Session::open(file, "ADMIN", "pw");
    try {
        engine::runScript(*s, "-- dados.sql\nINSERT INTO ORVEK_FIN.T (ID) VALUES (1);\n"
                              "INSERT INTO ORVEK_FIN.T (ID) VALUES (2);\nINSERT INTO ORVEK_FIN.T (ID) VALUES (1);\n");
        FAIL() << "duplicate accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.oraCode(), 1);
        EXPECT_NE(std::string(e.what()).find("dados.sql line 3"), std::string::npos) << e.what();
    }
    // A count of 0 shows that the two inserts that succeeded were undone with the failing one.
    EXPECT_EQ(s->execute("SELECT COUNT(*) FROM ORVEK_FIN.T").rows.at(0).at(0).asInteger(), 0);
    // A plain statement and a "/"-ended block run together, and both rows stay.
    engine::runScript(*s, "INSERT INTO ORVEK_FIN.T (ID) VALUES (1);\nBEGIN\n"
                          "  INSERT INTO ORVEK_FIN.T (ID) VALUES (2);\nEND;\n/\n");
    EXPECT_EQ(s->execute("SELECT COUNT(*) FROM ORVEK_FIN.T").rows.at(0).at(0).asInteger(), 2);
    // The session is closed before its folder is removed.
    s.reset();
    fs::remove_all(pattern);
}

} // namespace

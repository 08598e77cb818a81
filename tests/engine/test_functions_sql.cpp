// The Oracle functions as statements call them (SELECT f(...) FROM DUAL),
// through a session, on a database file and on the PostgreSQL server: one
// table of cases for both. Expected values follow Oracle's documented
// behaviour (the examples of its SQL reference where there is one).

#include "db/engine/engine.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using engine::Type;
using engine::Value;

// Each test gets a fresh database with an ADMIN schema and one session whose clock returns m_now,
// so SYSDATE and every clock-derived default stay fixed until setNow moves them.
class OracleFunctions : public ::testing::Test {
protected:
    // Lowers the password hash cost once for the whole suite, before any SetUp creates or opens
    // the account.
    static void SetUpTestSuite() { engine::setPasswordHashCost(engine::HashCost::Minimum); }

    void SetUp() override
    {
        ESTACAO_REQUIRE_DATABASE(m_db);
        m_db.createWithSchema("ADMIN", "funcoes-pw", "");
        engine::OpenOptions options;
        // The lambda captures this and reads m_now on every call, so setNow affects the next
        // statement without reopening the session; the session must therefore not outlive the
        // fixture.
        options.clock = [this] { return m_now; };
        // Uses the same user and password the schema was just created with; a mismatch would fail
        // every test in SetUp.
        m_session = engine::Session::open(m_db.target(), "ADMIN", "funcoes-pw", options);
    }

    // Ends the session at the end of each test, before the fixture's members are destroyed.
    void TearDown() override { m_session.reset(); }

    // SYSDATE from now on.
    void setNow(double now) { m_now = now; }

    // The first column of SELECT <expression> FROM DUAL.
    Value cell(const std::string &expression)
    {
        // The expression is pasted into the statement unescaped, so each case must be a complete
        // SQL expression and its quotes are SQL quoting.
        const engine::Result r = m_session->execute("SELECT " + expression + " FROM DUAL");
        // Guards against a result with no row or no column, so front() is never called on an empty
        // vector; the failure is non-fatal and the test goes on.
        if (r.rows.size() != 1 || r.rows.front().empty()) {
            ADD_FAILURE() << expression << ": " << r.rows.size() << " rows";
            return {};
        }
        return r.rows.front().front();
    }

    // The value as text (dates as "YYYY-MM-DD HH:MM:SS"), or nullopt for NULL;
    // an error comes back as "error: <message>".
    std::optional<std::string> value(const std::string &expression)
    {
        try {
            const Value v = cell(expression);
            // NULL maps to nullopt so cases can expect NUL; any other value is compared through
            // the engine's text form, which is why numbers read as TO_CHAR shows them (".5", not
            // "0.5").
            return v.isNull() ? std::nullopt : std::optional<std::string>(v.asText());
        } catch (const engine::Error &e) {
            // Engine errors are turned into an ordinary string, so one failing expression in a
            // check list does not stop the remaining cases.
            return std::string("error: ") + e.what();
        }
    }

    // For expressions that must fail: a success comes back as a string that cannot equal an ORA
    // message, so the EXPECT_EQ fails and shows the value that was obtained.
    std::string error(const std::string &expression)
    {
        try {
            const Value v = cell(expression);
            return "no error, got " + (v.isNull() ? std::string("NULL") : v.asText());
        } catch (const engine::Error &e) {
            return e.what();
        }
    }

    // An empty expected means the expression must yield SQL NULL.
    struct Case {
        const char *expression;
        std::optional<std::string> expected;
    };
    void check(std::initializer_list<Case> cases)
    {
        // Each case is checked on its own with EXPECT_EQ, and the expression is streamed with it
        // so a failure names the case.
        for (const auto &c : cases)
            EXPECT_EQ(value(c.expression), c.expected) << c.expression;
    }

private:
    testsupport::TestDatabase m_db;
    // Default SYSDATE of every test, in the encoding encodeDateTime produces.
    double m_now = engine::encodeDateTime(2024, 6, 10, 9, 0, 0);
    std::unique_ptr<engine::Session> m_session;
};

// A named nullopt, so brace-initialised Case entries can write NUL for an expected NULL.
const std::nullopt_t NUL = std::nullopt;

} // namespace

TEST_F(OracleFunctions, NullsAndTheEmptyString)
{
    // The empty literal counts as NULL everywhere here, so UPPER(''), LENGTH('') and an all-blank
    // TRIM give NULL and not an empty text. DECODE converts each search to the first search's
    // type: 1.0 against '1' compares as text. NULL matches NULL.
    check({
        {"NVL(NULL, 'x')", "x"},
        {"NVL('', 'x')", "x"}, // '' is NULL
        {"NVL('a', 'x')", "a"},
        {"NVL(NULL, '')", NUL},
        {"NVL2(NULL, 'a', 'b')", "b"},
        {"NVL2(0, 'a', 'b')", "a"},
        {"DECODE(NULL, NULL, 'null matches null', 'other')", "null matches null"},
        {"DECODE(NULL, 1, 'one')", NUL},
        {"DECODE(3, 1, 'one', 2, 'two', 'other')", "other"},
        {"DECODE(2, 1, 'one', 2, 'two', 'other')", "two"},
        {"DECODE('B', 'A', 1, 'B', 2)", "2"},
        {"DECODE(1.0, '1', 'as text')", "as text"}, // first search is text: 1.0 becomes '1'
        {"DECODE('1.50', 1.5, 'as number')", "as number"},
        {"DECODE('', NULL, 'empty is null')", "empty is null"},
        {"UPPER('')", NUL},
        {"TRIM('   ')", NUL},
        {"LENGTH('')", NUL},
        {"SUBSTR('abc', 4)", NUL},
        {"REPLACE('aa', 'a')", NUL},
        {"'a' || NULL || '' || 'b'", "ab"},
        {"NULL || ''", NUL},
        {"'n=' || 0.5 || ' ' || 10 || ' ' || -1.25 || ' ' || 100.0", "n=.5 10 -1.25 100"},
    });
    // With a numeric first search, the text 'x' must become a number, so this fails with ORA-01722
    // instead of simply finding no match.
    EXPECT_EQ(error("DECODE('x', 1, 'a')"), "ORA-01722: invalid number");
}

TEST_F(OracleFunctions, SubstrPositions)
{
    // Position 0 acts as 1. Negative positions count from the end: -5 in seven characters starts
    // at C. A start beyond either end, a length of zero or less, or a NULL argument gives NULL,
    // and positions count UTF-8 characters.
    check({
        {"SUBSTR('ABCDEFG', 3, 4)", "CDEF"},
        {"SUBSTR('ABCDEFG', -5, 4)", "CDEF"},
        {"SUBSTR('ABCDEFG', 0, 2)", "AB"}, // position 0 is 1
        {"SUBSTR('ABCDEFG', 1, 2)", "AB"},
        {"SUBSTR('ABCDEFG', -1)", "G"},
        {"SUBSTR('ABCDEFG', 6, 10)", "FG"},
        {"SUBSTR('ABCDEFG', -8)", NUL},
        {"SUBSTR('ABCDEFG', 8)", NUL},
        {"SUBSTR('ABCDEFG', 2, 0)", NUL},
        {"SUBSTR('ABCDEFG', 2, -1)", NUL},
        {"SUBSTR('ABCDEFG', 2.9, 1.9)", "B"}, // positions and lengths are truncated
        {"SUBSTR('ABCDEFG', NULL)", NUL},
        {"SUBSTR('ação', 2, 2)", "çã"}, // characters, not bytes
        {"SUBSTR('ação', -1)", "o"},
        {"SUBSTR(12345, 2, 3)", "234"},
    });
}

TEST_F(OracleFunctions, PaddingAndTrimming)
{
    // Padding repeats the pad text and cuts it to fit: 15 minus the 6 characters of 'Page 1'
    // leaves nine, '*.*.*.*.*'. A longer input is cut to the length, and a length of zero or less
    // or a NULL pad gives NULL. Trim sets remove only the listed characters, from the chosen end.
    check({
        {"LPAD('Page 1', 15, '*.')", "*.*.*.*.*Page 1"},
        {"RPAD('ab', 5, 'xy')", "abxyx"},
        {"LPAD('abc', 5)", "  abc"},
        {"LPAD('abc', 2)", "ab"}, // a longer text is cut to the length
        {"RPAD('abc', 2)", "ab"},
        {"LPAD(7, 3, '0')", "007"},
        {"LPAD('abc', 0)", NUL},
        {"LPAD('abc', -1)", NUL},
        {"LPAD('abc', NULL)", NUL},
        {"RPAD('abc', 5, NULL)", NUL},
        {"RPAD('ção', 5, '*')", "ção**"},
        {"LPAD('ab', 4, 'çã')", "çãab"},
        {"LTRIM('<=====>BROWNING<=====>', '<>=')", "BROWNING<=====>"},
        {"RTRIM('<=====>BROWNING<=====>', '<>=')", "<=====>BROWNING"},
        {"TRIM('  x y  ')", "x y"},
        {"TRIM('x' FROM 'xxaxx')", "a"},
        {"TRIM(LEADING '0' FROM '00120')", "120"},
        {"TRIM(TRAILING '0' FROM '00120')", "0012"},
        {"TRIM(BOTH FROM '  x  ')", "x"},
        {"LTRIM('  x ')", "x "},
        {"RTRIM('  x ')", "  x"},
        {"TRIM('ã' FROM 'ããaçã')", "aç"},
    });
}

TEST_F(OracleFunctions, InstrReplaceCaseLength)
{
    // A negative start searches backwards. From position 13 of 'CORPORATE FLOOR', the 'OR'
    // occurrences starting at or before it are at 5 and 2, so the second one found is 2.
    check({
        {"INSTR('CORPORATE FLOOR', 'OR', 3, 2)", "14"},
        {"INSTR('CORPORATE FLOOR', 'OR', -3, 2)", "2"},
        {"INSTR('banana', 'a')", "2"},
        {"INSTR('banana', 'ana', 1, 2)", "4"}, // occurrences may overlap
        {"INSTR('banana', 'x')", "0"},
        {"INSTR('banana', 'a', 0)", "0"},
        {"INSTR('ação', 'ã')", "3"},
        {"INSTR('banana', NULL)", NUL},
        {"REPLACE('JACK and JUE', 'J', 'BL')", "BLACK and BLUE"},
        {"REPLACE('abc', NULL, 'x')", "abc"},
        {"REPLACE('abcb', 'b')", "ac"},
        {"UPPER('ação é útil')", "AÇÃO É ÚTIL"},
        {"LOWER('ÁGUA ÇÕES')", "água ções"},
        {"LENGTH('CANDIDE')", "7"},
        {"LENGTH('ação')", "4"},
        {"LENGTH(0.5)", "2"}, // the number's text is ".5"
    });
    // An occurrence count of 0 is refused with ORA-01428, naming the bad value, instead of
    // returning 0.
    EXPECT_EQ(error("INSTR('abc', 'b', 1, 0)"), "ORA-01428: argument '0' is out of range");
}

TEST_F(OracleFunctions, GreatestLeastTakeTheFirstArgumentsKind)
{
    // The first argument's type decides the comparison. LEAST(2, '10') converts '10' to a number
    // and returns 2, while GREATEST('2', '10') compares text, where '2' sorts after '10'. Any
    // NULL, including '', makes the result NULL.
    check({
        {"GREATEST('HARRY', 'HARRIOT', 'HAROLD')", "HARRY"},
        {"LEAST('HARRY', 'HARRIOT', 'HAROLD')", "HAROLD"},
        {"GREATEST(1, 5, 3)", "5"},
        {"LEAST(2, '10')", "2"},      // compared as numbers
        {"GREATEST('2', '10')", "2"}, // compared as text
        {"GREATEST(1, NULL, 3)", NUL},
        {"LEAST('a', '')", NUL},
    });
}

TEST_F(OracleFunctions, NumbersRoundHalfAwayFromZero)
{
    // Halves move away from zero on both sides, and ROUND(1.005, 2) must give 1.01 although the
    // binary double nearest 1.005 lies below it. MOD keeps the dividend's sign and returns the
    // dividend for a zero divisor.
    check({
        {"ROUND(2.5)", "3"},
        {"ROUND(-2.5)", "-3"},
        {"ROUND(15.193, 1)", "15.2"},
        {"ROUND(15.193, -1)", "20"},
        {"ROUND(1.005, 2)", "1.01"},
        {"TRUNC(15.79)", "15"},
        {"TRUNC(-15.79)", "-15"},
        {"TRUNC(15.79, 1)", "15.7"},
        {"TRUNC(15.79, -1)", "10"},
        {"MOD(11, 4)", "3"},
        {"MOD(-11, 4)", "-3"},
        {"MOD(11, 0)", "11"},
        {"SIGN(-3.2)", "-1"},
        {"ABS('-2.5')", "2.5"},
        {"FLOOR(-1.5)", "-2"},
        {"CEIL(1.2)", "2"},
        {"ROUND(NULL, 1)", NUL},
        {"TO_NUMBER('1.234,56', '9G999D99', 'NLS_NUMERIC_CHARACTERS='',.''')", "1234.56"},
        {"TO_NUMBER(' 12.5 ')", "12.5"},
        {"TO_NUMBER('')", NUL},
        {"TO_CHAR(1234.5, 'FM9G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')", "1.234,50"},
        {"TO_CHAR(12.5, '9990.00')", "   12.50"},
        {"TO_CHAR('12.5', '990.0')", "  12.5"},
        {"TO_CHAR(0.5)", ".5"},
        {"TO_CHAR(-0.5)", "-.5"},
        {"TO_CHAR(0.0000001)", ".0000001"},
        {"TO_CHAR(100)", "100"},
        {"TO_CHAR('text')", "text"},
        {"TO_CHAR(5, NULL)", NUL},
    });
    // Whole results come back as integers ("3", not "3.0").
    EXPECT_EQ(cell("ROUND(2.5)").type(), Type::Integer);
    // 2.25 rounds half away from zero to 2.3, which keeps a fraction, so the type stays Float;
    // whole results alone become Integer.
    EXPECT_EQ(cell("ROUND(2.25, 1)").type(), Type::Float);
}

TEST_F(OracleFunctions, DatesKeepTheirMarkThroughFunctions)
{
    // The date mark survives NVL, DECODE, GREATEST, TRUNC, ROUND and arithmetic, so TO_CHAR and ||
    // format with DD/MM/RR. ADD_MONTHS clamps to the month's last day (31 January plus one month
    // gives 29). Adding 1 adds a day and keeps the time. One minute's difference times 86400 is
    // 60.
    check({
        {"TO_CHAR(TO_DATE('2024-01-31'))", "31/01/24"}, // default format DD/MM/RR
        {"TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), 1), 'DD/MM/YYYY')", "29/02/2024"},
        {"TO_CHAR(NVL(NULL, LAST_DAY(TO_DATE('2024-02-10'))))", "29/02/24"},
        {"TO_CHAR(DECODE(1, 1, TO_DATE('2024-03-05')))", "05/03/24"},
        {"TO_CHAR(GREATEST(TO_DATE('2024-03-05'), TO_DATE('2024-03-07')))", "07/03/24"},
        {"'Data: ' || TRUNC(TO_DATE('2024-05-17 14:47:31'))", "Data: 17/05/24"},
        {"TO_CHAR(TRUNC(TO_DATE('2024-05-17 14:47:31'), 'MM'), 'YYYY-MM-DD')", "2024-05-01"},
        {"TO_CHAR(ROUND(TO_DATE('2024-05-17 14:47:31')), 'YYYY-MM-DD HH24:MI')", "2024-05-18 00:00"},
        {"TO_CHAR(TO_DATE('2024-05-17 14:47:31'), 'HH24:MI')", "14:47"},
        {"TO_CHAR(TO_DATE('2024-02-28') + 1)", "29/02/24"},
        {"TO_CHAR(TO_DATE('2024-02-28 23:30:00') + 1, 'YYYY-MM-DD HH24:MI')", "2024-02-29 23:30"},
        {"TO_CHAR(NVL(TO_DATE('2024-03-01') - 1, SYSDATE))", "29/02/24"},
        {"TO_CHAR(45351)", "45351"}, // a number without the mark stays a number
        {"TO_CHAR('2024-01-15 10:00:00', 'DD/MM/YYYY')", "15/01/2024"},
        {"ROUND((TO_DATE('2024-01-01 00:01:00') - TO_DATE('2024-01-01 00:00:00')) * 86400)", "60"},
        {"MONTHS_BETWEEN(TO_DATE('1995-02-02'), TO_DATE('1995-01-01'))", "1.03225806451613"},
        {"TO_DATE('2024-02-29')", "2024-02-29 00:00:00"},
        {"TO_DATE(NULL)", NUL},
        {"TO_CHAR(TO_DATE('15/01/2024'), NULL)", NUL},
    });
}

TEST_F(OracleFunctions, TwoDigitYearsAndDefaultsFollowTheSessionClock)
{
    // Two-digit years follow the RR window of the session clock, whose own two-digit year is below
    // 50 here: 99 goes to the previous century (1999) and 15 stays in the current one (2015).
    EXPECT_EQ(value("TO_CHAR(TO_DATE('15/01/99'), 'YYYY')"), "1999");
    EXPECT_EQ(value("TO_CHAR(TO_DATE('15/01/15'), 'YYYY')"), "2015");
    // Parts missing from the format are filled from the clock: year and month come from it and the
    // day becomes 1.
    EXPECT_EQ(value("TO_CHAR(TO_DATE('10:30', 'HH24:MI'), 'YYYY-MM-DD HH24:MI')"), "2024-06-01 10:30");
    // The clock's two-digit year is now 60, at or above 50, so 15 moves to the next century (2115)
    // while 99 stays in the current one (2099).
    setNow(engine::encodeDateTime(2060, 3, 1));
    EXPECT_EQ(value("TO_CHAR(TO_DATE('15/01/99'), 'YYYY')"), "2099");
    EXPECT_EQ(value("TO_CHAR(TO_DATE('15/01/15'), 'YYYY')"), "2115");
    // encodeDateTime without time parts gives midnight, and SYSDATE reads exactly that clock
    // value.
    EXPECT_EQ(value("TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI')"), "01/03/2060 00:00");
}

TEST_F(OracleFunctions, FailuresCarryTheOracleText)
{
    // Each failure is compared as the full text, so both the ORA code and its wording must match
    // exactly. ABS('1,5') fails because a comma is not read as a decimal separator in an implicit
    // conversion.
    EXPECT_EQ(error("TO_NUMBER('abc')"), "ORA-01722: invalid number");
    EXPECT_EQ(error("ABS('1,5')"), "ORA-01722: invalid number");
    EXPECT_EQ(error("TO_DATE('32/01/2024', 'DD/MM/YYYY')"),
              "ORA-01847: day of month must be between 1 and last day of month");
    EXPECT_EQ(error("TO_DATE('x')"), "ORA-01858: a non-numeric character was found where a numeric was expected");
    EXPECT_EQ(error("TO_CHAR(1, '9.9.9')"), "ORA-01481: invalid number format model");
    EXPECT_EQ(error("TO_CHAR(TO_DATE('2024-01-01'), 'DD/XX')"), "ORA-01821: date format not recognized");
    EXPECT_EQ(error("TRUNC(TO_DATE('2024-01-01'), 'SS')"), "ORA-01821: date format not recognized");
    EXPECT_EQ(error("TO_CHAR(1, '9', 'NLS_NUMERIC_CHARACTERS=''x''')"),
              "ORA-12702: invalid NLS parameter string used in SQL function");
    // An argument count the function does not take, never a meaning made up for it.
    for (const char *call : {"SUBSTR('a')", "NVL(1)", "TO_CHAR(1, '9', 'x', 'y')"})
        EXPECT_EQ(error(call), "ORA-00909: invalid number of arguments") << call;
}

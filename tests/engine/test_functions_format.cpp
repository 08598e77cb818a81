// Format models and date/number arithmetic through the C++ cores. Expected
// texts follow Oracle's documented rules (and the examples of its SQL
// reference where there is one).

#include "db/engine/functions/oracle_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace o = engine::oracle;
using engine::encodeDateTime;
using engine::formatDateTime;

namespace {

// NLS text that makes the comma the decimal character and the period the group character, so
// "FM9G990D00" renders 1234.5 as "1.234,50".
const char *kBrazil = "NLS_NUMERIC_CHARACTERS=',.'";

// Runs f and returns the Oracle error text it throws ("" when none).
std::string errorOf(const std::function<void()> &f)
{
    // Only engine::Error is caught. Any other exception escapes and fails the test through gtest.
    // A call that throws nothing returns the empty text, so an expected error that never comes
    // shows up as a mismatch against the expected message.
    try {
        f();
    } catch (const engine::Error &e) {
        return e.what();
    }
    return {};
}

} // namespace

// Each case gives a value, a model, an NLS text ("" keeps the defaults) and the exact expected
// text, leading blanks included. For example, 1234.5 under "9990.00" rounds to 1234.50, and one
// leading position stays for the sign, giving " 1234.50", eight characters.
TEST(ToCharNumber, ModelsAsOracleDocumentsThem)
{
    // The value is a double, so cases like 1.005 check that rounding follows the decimal value and
    // not its binary approximation.
    const struct {
        double value;
        const char *model;
        const char *nls;
        const char *expected;
    } cases[] = {
        // The SQL reference's table of number conversions.
        {0, "99.99", "", "   .00"},
        {0.1, "99.99", "", "   .10"},
        {-0.2, "99.99", "", "  -.20"},
        {0, "90.99", "", "  0.00"},
        {0.1, "90.99", "", "  0.10"},
        {-0.2, "90.99", "", " -0.20"},
        {0, "9999", "", "    0"},
        {1, "9999", "", "    1"},
        {123.456, "999.999", "", " 123.456"},
        {-123.456, "999.999", "", "-123.456"},
        {123.456, "FM999.009", "", "123.456"},
        {123.45, "FM999.009", "", "123.45"},
        {123.0, "FM999.009", "", "123.00"},
        {1234567890, "9999999999S", "", "1234567890+"},
        {-1234567890, "9999999999S", "", "1234567890-"},
        // The leading blank stands for the sign.
        {1234.5, "9990.00", "", " 1234.50"},
        {12.5, "9990.00", "", "   12.50"},
        {-12.5, "9990.00", "", "  -12.50"},
        // Group and decimal characters: ',' '.' fixed, G D from NLS.
        {1234.5, "9G990D00", "", " 1,234.50"},
        {1234.5, "FM9G990D00", kBrazil, "1.234,50"},
        {-1234567.891, "9,999,999.99", "", "-1,234,567.89"},
        {5, "9,999", "", "     5"}, // a group among the leading blanks is a blank
        {5, "000", "", " 005"},
        {-5, "000", "", "-005"},
        {5, "9099", "", "  005"}, // zeros from the leftmost 0 on
        // Sign elements.
        {5, "S999", "", "  +5"},
        {-5, "S999", "", "  -5"},
        {-5, "999S", "", "  5-"},
        {5, "999MI", "", "  5 "},
        {-5, "999MI", "", "  5-"},
        {5, "FM999MI", "", "5"},
        {-5, "FM999MI", "", "5-"},
        {-5, "999PR", "", "  <5>"},
        {5, "999PR", "", "   5 "},
        {-5, "FM999PR", "", "<5>"},
        // Too wide for the model: '#' over the whole width.
        {12345, "999", "", "####"},
        {10000, "9,999.99", "", "#########"},
        {99.996, "99.99", "", "######"}, // overflows only after rounding
        // Rounding half away from zero on the decimal value.
        {2.345, "9.99", "", " 2.35"},
        {-2.345, "9.99", "", "-2.35"},
        {1.005, "0.00", "", " 1.01"},
        {-0.001, "990.00", "", "   0.00"}, // rounds to zero: no sign left
        // FM drops blanks and the zeros only '9' asked for.
        {1, "FM9.99", "", "1."},
        {0.5, "FM990.00", "", "0.50"},
        {0.5, "FM999.99", "", ".5"},
        {7, "FM000", "", "007"},
    };
    // The value and the model are streamed into the failure message, because many cases share a
    // value or a model.
    for (const auto &c : cases)
        EXPECT_EQ(o::toCharNumber(c.value, c.model, c.nls), c.expected) << c.value << " '" << c.model << "'";
}

// Misplaced or repeated elements all give ORA-01481. These include two decimal points, a leading
// group, mixed ',' with 'D' or 'G' with '.', a sign element in the middle, and FM or S with no
// digits.
TEST(ToCharNumber, InvalidModelsAndNlsTexts)
{
    for (const char *model : {"9.9.9", ",999", "9G999.99", "9,999D99", "99S9", "9MI9", "FM", "S"})
        EXPECT_EQ(errorOf([&] { o::toCharNumber(1, model); }), "ORA-01481: invalid number format model") << model;
    // Only the first ten characters, the code and its colon, are compared, so the message text
    // after ORA-03001 is left open.
    EXPECT_EQ(errorOf([] { o::toCharNumber(1, "9.99EEEE"); }).substr(0, 10), "ORA-03001:");
    // A repeated character, three characters, an unknown parameter and a parameter without a value
    // each give ORA-12702.
    for (const char *nls :
         {"NLS_NUMERIC_CHARACTERS='..'", "NLS_NUMERIC_CHARACTERS=',.x'", "NLS_SORT='x'", "NLS_NUMERIC_CHARACTERS"})
        EXPECT_EQ(errorOf([&] { o::toCharNumber(1, "9D9", nls); }),
                  "ORA-12702: invalid NLS parameter string used in SQL function")
            << nls;
}

// Without a model the text has no leading zero before the point and never an exponent, even for
// 1e-7 or 1e20. 0.1 + 0.2 must print ".3", so no binary residue reaches the text.
TEST(NumberText, OraclePlainTextWithoutModel)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.5, ".5"},        {-0.5, "-.5"},     {100, "100"},
        {1e-7, ".0000001"}, {0, "0"},          {-1.25, "-1.25"},
        {1234.5, "1234.5"}, {0.1 + 0.2, ".3"}, {1e20, "100000000000000000000"},
    };
    // The value is streamed into the failure message so the failing case can be identified.
    for (const auto &c : cases)
        EXPECT_EQ(o::numberText(c.value), c.text) << c.value;
}

// Texts are parsed with no model, with a model, and with the comma-decimal NLS. Trailing and
// angle-bracket signs are read back as negatives, so "5-" and "<5>" both give -5.
TEST(ToNumber, TextWithAndWithoutModel)
{
    const struct {
        const char *text;
        const char *model;
        const char *nls;
        double expected;
    } cases[] = {
        {"12.5", "", "", 12.5},
        {" -7 ", "", "", -7},
        {"1e3", "", "", 1000},
        {"1,234.50", "9G999D99", "", 1234.5},
        {"1.234,56", "9G999D99", kBrazil, 1234.56},
        {"1234", "9G999", "", 1234},
        {"5-", "999MI", "", -5},
        {"<5>", "999PR", "", -5},
        {"+5", "S999", "", 5},
        {"007", "000", "", 7},
        {"-12.3", "99.99", "", -12.3},
    };
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so 1234.56 parsed from "1.234,56"
    // need not be bit-exact.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(o::toNumber(c.text, c.model, c.nls), c.expected) << c.text << " '" << c.model << "'";

    // Every entry must give ORA-01722. "12,5" has no model to accept the comma, "12345" has more
    // digits than "999", "1.234" has more decimals than "9.99", and "1,234" has a comma where
    // "9D999" has no group.
    const struct {
        const char *text;
        const char *model;
    } invalid[] = {{"12,5", ""}, {"abc", ""}, {"", ""}, {"12345", "999"}, {"1.234", "9.99"}, {"1,234", "9D999"}};
    for (const auto &c : invalid)
        EXPECT_EQ(errorOf([&] { o::toNumber(c.text, c.model); }), "ORA-01722: invalid number") << c.text;
}

TEST(ToCharDate, DateElements)
{
    // Every model below formats this one instant. For example, SSSSS is 13*3600 + 5*60 + 9 = 47109
    // seconds past midnight, and D is 2 because Sunday counts as 1.
    const double monday = encodeDateTime(2024, 1, 15, 13, 5, 9);
    const struct {
        const char *model;
        const char *expected;
    } cases[] = {
        {o::kDefaultDateFormat, "15/01/24"},
        {"DD/MM/YYYY", "15/01/2024"},
        {"YYYY-MM-DD HH24:MI:SS", "2024-01-15 13:05:09"},
        {"HH:MI:SS AM", "01:05:09 PM"},
        {"HH12 A.M.", "01 P.M."},
        {"MON", "JAN"},
        {"Mon", "Jan"},
        {"MONTH", "JANUARY  "}, // names are padded to the longest one
        {"FMMonth", "January"},
        {"DAY", "MONDAY   "},
        {"day", "monday   "},
        {"Dy", "Mon"},
        {"D", "2"}, // Sunday is day 1
        {"DDD", "015"},
        {"Q", "1"},
        {"YY", "24"},
        {"RR", "24"},
        {"Y,YYY", "2,024"},
        {"J", "2460325"},
        {"WW", "03"},
        {"IW", "03"},
        {"W", "3"},
        {"CC", "21"},
        {"SSSSS", "47109"},
        {"RM", "I   "},
        {"FMDD/MM/YYYY", "15/1/2024"},
        {"FMDD \"de\" Month FMYYYY", "15 de January 2024"}, // FM toggles
        {"DDTH", "15TH"},
        {"DDth", "15th"},
        {"DD.MM.YYYY;HH24", "15.01.2024;13"},
    };
    // The model is streamed into the failure message, since the instant is the same for every
    // case.
    for (const auto &c : cases)
        EXPECT_EQ(o::toCharDate(monday, c.model), c.expected) << c.model;

    // The 12-hour clock has no hour 0: midnight shows as 12 AM and noon as 12 PM.
    EXPECT_EQ(o::toCharDate(encodeDateTime(2024, 1, 15, 0, 30), "HH:MI AM"), "12:30 AM");
    EXPECT_EQ(o::toCharDate(encodeDateTime(2024, 1, 15, 12, 0), "HH12 PM"), "12 PM");
    // 1 January 2024 is fourteen days before the Monday above, so it is itself a Monday and starts
    // ISO week 1 of 2024. 3 January 2021 still belongs to week 53 of 2020.
    EXPECT_EQ(o::toCharDate(encodeDateTime(2024, 1, 1), "DDTH"), "01ST");
    EXPECT_EQ(o::toCharDate(encodeDateTime(2024, 1, 1), "IW IYYY"), "01 2024");
    EXPECT_EQ(o::toCharDate(encodeDateTime(2021, 1, 3), "IW IYYY"), "53 2020"); // ISO week of the year before

    // An unknown element and an unclosed quoted literal both give ORA-01821.
    EXPECT_EQ(errorOf([&] { o::toCharDate(monday, "DD/XX/YYYY"); }), "ORA-01821: date format not recognized");
    EXPECT_EQ(errorOf([&] { o::toCharDate(monday, "\"open"); }), "ORA-01821: date format not recognized");
}

TEST(ToDate, TextsAndModels)
{
    // "now" supplies only the parts a model leaves unset. "12:15 AM" takes its year and month from
    // it and its day as the 1st, giving 2024-06-01.
    const double now = encodeDateTime(2024, 6, 10, 9, 0, 0);
    const struct {
        const char *text;
        const char *model;
        const char *expected;
    } cases[] = {
        {"15/01/2024", "DD/MM/YYYY", "2024-01-15 00:00:00"},
        {"15/01/24", "", "2024-01-15 00:00:00"},   // the default DD/MM/RR
        {"15/01/99", "", "1999-01-15 00:00:00"},   // RR: nearest century
        {"15/01/2024", "", "2024-01-15 00:00:00"}, // RR also reads four digits
        {"2024-01-15 13:05:09", "", "2024-01-15 13:05:09"},
        {"2024-01-15", "", "2024-01-15 00:00:00"},
        {"January 15, 1989, 11:00 A.M.", "Month dd, YYYY, HH:MI A.M.", "1989-01-15 11:00:00"},
        {"15-jan-2024 01:30 PM", "DD-MON-YYYY HH:MI AM", "2024-01-15 13:30:00"},
        {"15-JANUARY-2024", "DD-MON-YYYY", "2024-01-15 00:00:00"},
        {"12:15 AM", "HH:MI AM", "2024-06-01 00:15:00"}, // current month, first day
        {"20240115", "YYYYMMDD", "2024-01-15 00:00:00"},
        {"240115", "YYMMDD", "2024-01-15 00:00:00"},
        {"15.01.2024", "DD/MM/YYYY", "2024-01-15 00:00:00"}, // any punctuation will do
        {"5/1/2024", "DD/MM/YYYY", "2024-01-05 00:00:00"},
        {"2024 032", "YYYY DDD", "2024-02-01 00:00:00"},
        {"2460325", "J", "2024-01-15 00:00:00"},
        {"29/02/2024 23:59:59", "DD/MM/YYYY HH24:MI:SS", "2024-02-29 23:59:59"},
    };
    // formatDateTime renders the result as YYYY-MM-DD HH:MM:SS, so whole dates are compared as
    // text.
    for (const auto &c : cases)
        EXPECT_EQ(formatDateTime(o::toDate(c.text, c.model, now)), c.expected) << c.text << " '" << c.model << "'";
}

TEST(ToDate, InvalidTextsGiveOracleErrors)
{
    // The instant is fixed so that no case depends on the day the test runs.
    const double now = encodeDateTime(2024, 6, 10);
    const struct {
        const char *text;
        const char *model;
        const char *error;
    } cases[] = {
        {"32/01/2024", "DD/MM/YYYY", "ORA-01847: day of month must be between 1 and last day of month"},
        {"29/02/2023", "DD/MM/YYYY", "ORA-01847: day of month must be between 1 and last day of month"},
        {"15/13/2024", "DD/MM/YYYY", "ORA-01843: not a valid month"},
        {"15-XYZ-2024", "DD-MON-YYYY", "ORA-01843: not a valid month"},
        {"ab/01/2024", "DD/MM/YYYY", "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"2024-13-01", "", "ORA-01843: not a valid month"},
        {"15/01/2024 24:00", "DD/MM/YYYY HH24:MI", "ORA-01850: hour must be between 0 and 23"},
        {"15/01/2024 10:60", "DD/MM/YYYY HH24:MI", "ORA-01851: minutes must be between 0 and 59"},
        {"13:00 PM", "HH:MI PM", "ORA-01849: hour must be between 1 and 12"},
        {"15/01/2024 x", "DD/MM/YYYY", "ORA-01830: date format picture ends before converting entire input string"},
        {"2024x01", "YYYY\"-\"MM", "ORA-01861: literal does not match format string"},
        {"0000", "YYYY", "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"15 1", "DD Q", "ORA-01820: format code cannot appear in date input format"},
        {"15 15", "DD DD", "ORA-01810: format code appears twice"},
    };
    // Each invalid text must give one exact message. For example, 29/02/2023 fails as a day out of
    // range because 2023 has no 29 February.
    for (const auto &c : cases)
        EXPECT_EQ(errorOf([&] { o::toDate(c.text, c.model, now); }), c.error) << c.text << " '" << c.model << "'";
}

TEST(DateRounding, TruncAndRoundByFormat)
{
    // Both TRUNC and ROUND are checked on this instant for each format. Under MM the 17th is past
    // the 16th, so ROUND goes to 1 June, while TRUNC goes to 1 May.
    const double friday = encodeDateTime(2024, 5, 17, 14, 47, 31);
    const struct {
        const char *fmt;
        const char *trunc;
        const char *round;
    } cases[] = {
        {"DD", "2024-05-17 00:00:00", "2024-05-18 00:00:00"}, // rounds up from noon
        {"MM", "2024-05-01 00:00:00", "2024-06-01 00:00:00"}, // rounds up from the 16th
        {"MON", "2024-05-01 00:00:00", "2024-06-01 00:00:00"},
        {"Month", "2024-05-01 00:00:00", "2024-06-01 00:00:00"},
        {"YYYY", "2024-01-01 00:00:00", "2024-01-01 00:00:00"}, // rounds up from July
        {"YEAR", "2024-01-01 00:00:00", "2024-01-01 00:00:00"},
        {"Q", "2024-04-01 00:00:00", "2024-07-01 00:00:00"}, // 16th of the quarter's 2nd month
        {"HH24", "2024-05-17 14:00:00", "2024-05-17 15:00:00"},
        {"HH", "2024-05-17 14:00:00", "2024-05-17 15:00:00"},
        {"MI", "2024-05-17 14:47:00", "2024-05-17 14:48:00"},
        {"D", "2024-05-12 00:00:00", "2024-05-19 00:00:00"}, // weeks start on Sunday
        {"DAY", "2024-05-12 00:00:00", "2024-05-19 00:00:00"},
        {"IW", "2024-05-13 00:00:00", "2024-05-20 00:00:00"}, // ISO weeks on Monday
        {"WW", "2024-05-13 00:00:00", "2024-05-20 00:00:00"}, // weekday of 1 January (a Monday)
        {"W", "2024-05-15 00:00:00", "2024-05-15 00:00:00"},  // weekday of the 1st of the month
        {"CC", "2001-01-01 00:00:00", "2001-01-01 00:00:00"},
    };
    // D truncates to Sunday 12 May. Friday is five days past it and two days before Sunday 19 May,
    // so ROUND takes the 19th. W works the same way from Wednesday the 15th.
    for (const auto &c : cases) {
        EXPECT_EQ(formatDateTime(o::truncDate(friday, c.fmt)), c.trunc) << "TRUNC " << c.fmt;
        EXPECT_EQ(formatDateTime(o::roundDate(friday, c.fmt)), c.round) << "ROUND " << c.fmt;
    }
    // The reference's example: ROUND(27-OCT-2000, 'YEAR') = 01-JAN-2001.
    EXPECT_EQ(formatDateTime(o::roundDate(encodeDateTime(2000, 10, 27), "YEAR")), "2001-01-01 00:00:00");
    // 11:59:59 on the 15th is before the 16th, so MM rounds down. Without a format the rounding is
    // by day, and before noon it keeps the same day.
    EXPECT_EQ(formatDateTime(o::roundDate(encodeDateTime(2024, 5, 15, 11, 59, 59), "MM")), "2024-05-01 00:00:00");
    EXPECT_EQ(formatDateTime(o::roundDate(encodeDateTime(2024, 5, 15, 11, 59, 59))), "2024-05-15 00:00:00");
    // SS is not an accepted rounding format, so truncDate raises ORA-01821.
    EXPECT_EQ(errorOf([&] { o::truncDate(friday, "SS"); }), "ORA-01821: date format not recognized");
}

TEST(NumberArithmetic, RoundTruncModFloorCeil)
{
    // Negative digits round to the left of the point. For example, 15.193 at -1 rounds to 20 and
    // truncates to 10. 50 at -2 rounds up to 100, while 49 goes to 0.
    const struct {
        double x;
        int digits;
        double round, trunc;
    } cases[] = {
        {15.193, 1, 15.2, 15.1},
        {15.193, -1, 20, 10},
        {15.79, 1, 15.8, 15.7},
        {15.79, -1, 20, 10},
        {2.5, 0, 3, 2},
        {-2.5, 0, -3, -2}, // half away from zero, also below zero
        {0.5, 0, 1, 0},
        {-0.4, 0, 0, 0},
        {1.005, 2, 1.01, 1},
        {-4.535, 2, -4.54, -4.53},
        {0.29, 2, 0.29, 0.29}, // no binary 0.28999...
        {1234.5678, -2, 1200, 1200},
        {50, -2, 100, 0},
        {49, -2, 0, 0},
        {999.5, 0, 1000, 999},
    };
    for (const auto &c : cases) {
        // 1.005 is stored just below 1.005 in binary, yet ROUND(1.005, 2) must give 1.01, so the
        // expected results follow the decimal value.
        EXPECT_DOUBLE_EQ(o::roundNumber(c.x, c.digits), c.round) << "ROUND(" << c.x << ", " << c.digits << ")";
        EXPECT_DOUBLE_EQ(o::truncNumber(c.x, c.digits), c.trunc) << "TRUNC(" << c.x << ", " << c.digits << ")";
    }

    const struct {
        double m, n, mod;
    } mods[] = {{11, 4, 3}, {-11, 4, -3},  {11, -4, 3},    {-11, -4, -3},
                {5, 0, 5},  {5.5, 1.1, 0}, {10.5, 3, 1.5}, {0.3, 0.1, 0}};
    for (const auto &c : mods)
        EXPECT_DOUBLE_EQ(o::modNumber(c.m, c.n), c.mod) << "MOD(" << c.m << ", " << c.n << ")";

    // floorNumber and ceilNumber round toward minus and plus infinity, so -1.5 goes to -2 and -1
    // respectively.
    EXPECT_DOUBLE_EQ(o::floorNumber(-1.5), -2);
    EXPECT_DOUBLE_EQ(o::floorNumber(2), 2);
    EXPECT_DOUBLE_EQ(o::ceilNumber(-1.5), -1);
    EXPECT_DOUBLE_EQ(o::ceilNumber(2.1), 3);
    EXPECT_DOUBLE_EQ(o::ceilNumber(0.1 * 3 * 10), 3); // binary 3.0000000000000004 is 3 in decimal
}

TEST(DateArithmetic, AddMonthsLastDayMonthsBetween)
{
    // addMonths keeps the time of day. A day past the target month's end is clamped, so 31 January
    // plus one month gives 29 February 2024.
    const struct {
        double from;
        int months;
        const char *expected;
    } cases[] = {
        {encodeDateTime(2024, 1, 31), 1, "2024-02-29 00:00:00"},
        {encodeDateTime(2024, 2, 29), 12, "2025-02-28 00:00:00"},
        {encodeDateTime(2024, 2, 29), 1, "2024-03-31 00:00:00"}, // last day stays the last day
        {encodeDateTime(2023, 2, 28), 1, "2023-03-31 00:00:00"},
        {encodeDateTime(2024, 3, 15, 10, 30), -3, "2023-12-15 10:30:00"},
        {encodeDateTime(2024, 1, 10), 0, "2024-01-10 00:00:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDateTime(o::addMonths(c.from, c.months)), c.expected) << formatDateTime(c.from);

    // lastDay moves only the date to the month's last day and keeps the time, here 13:00.
    EXPECT_EQ(formatDateTime(o::lastDay(encodeDateTime(2024, 2, 10, 13, 0))), "2024-02-29 13:00:00");
    EXPECT_EQ(formatDateTime(o::lastDay(encodeDateTime(2023, 2, 10))), "2023-02-28 00:00:00");
    EXPECT_EQ(formatDateTime(o::lastDay(encodeDateTime(2023, 12, 31))), "2023-12-31 00:00:00");

    // The later date comes first for a positive result. One month plus one day is 1 + 1/31 ≈
    // 1.0322580645, checked to within 1e-8.
    EXPECT_NEAR(o::monthsBetween(encodeDateTime(1995, 2, 2), encodeDateTime(1995, 1, 1)), 1.03225806, 1e-8);
    // Both dates are last days of their months, so the result is a whole 1 with no fraction.
    EXPECT_DOUBLE_EQ(o::monthsBetween(encodeDateTime(2024, 3, 31), encodeDateTime(2024, 2, 29)), 1);
    // When the days of the month match, the result is whole and the 10:00 time part is ignored,
    // giving exactly -2.
    EXPECT_DOUBLE_EQ(o::monthsBetween(encodeDateTime(2024, 1, 15, 10), encodeDateTime(2024, 3, 15)), -2);
}

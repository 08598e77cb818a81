/*
 * Checks the engine's value layer: numbers printed as plain decimals of at most fifteen
 * significant digits, date-times held as day counts from 1899-12-30 with the time as the fraction
 * of a day, and the conversions of Value between text, numbers and dates. Text that does not read
 * as a number fails with ORA-01722. The tests are table-driven: each case holds an input and its
 * expected result, and the loops check every case.
 */
#include "db/engine/engine.h"
#include "db/engine/value.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Value;

TEST(FormatNumber, PlainDecimalWithFifteenSignificantDigits)
{
    // Each case pairs a double with its printed text. 123456789012345678 keeps fifteen significant
    // digits, 123456789012346, and pads the rest with zeros, and 1e20 is also printed in full, so
    // the output never uses an exponent.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"}, // never "-0"
        {100, "100"},
        {12.34, "12.34"},
        {-0.5, "-0.5"},
        {1e-7, "0.0000001"},
        {0.1 + 0.2, "0.3"}, // binary noise past 15 digits is not shown
        {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "123456789012346000"},
        {1e20, "100000000000000000000"},
        {-2.5e-10, "-0.00000000025"},
        {1234.5, "1234.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(engine::formatNumber(c.value), c.text) << c.value;
}

TEST(DateTime, DayNumbersFollowTheCivilCalendar)
{
    // Day 0 is 1899-12-30. Counting on, 1900-01-01 is day 2, Jan 31 is 32 and Feb 28 is 60, so
    // 1900-03-01 is 61 because there is no Feb 29 in 1900. Days before the start are negative:
    // 1899-12-01 is -29.
    const struct {
        int y, m, d;
        double days;
    } cases[] = {
        {1899, 12, 30, 0},    {1899, 12, 31, 1},   {1900, 1, 1, 2}, {1900, 3, 1, 61}, // 1900 is not a leap year
        {2000, 1, 1, 36526},  {2000, 3, 1, 36586},                                    // 2000 is one
        {2024, 2, 29, 45351}, {1899, 12, 1, -29},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(engine::encodeDateTime(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        int y, m, d, hh, mi, ss;
        // Each day count must also decode back to its year, month and day, and format as
        // YYYY-MM-DD with zero-padded month and day.
        engine::decodeDateTime(c.days, y, m, d, hh, mi, ss);
        EXPECT_EQ(engine::formatDateTime(c.days).substr(0, 10),
                  (std::to_string(c.y) + "-" + (c.m < 10 ? "0" : "") + std::to_string(c.m) + "-" +
                   (c.d < 10 ? "0" : "") + std::to_string(c.d)));
        // Packing the parts as, for example, 20240229 compares all three in one check.
        EXPECT_EQ((y * 100 + m) * 100 + d, (c.y * 100 + c.m) * 100 + c.d);
        // A whole-day count decodes to midnight, so hours, minutes and seconds are all zero.
        EXPECT_EQ(hh + mi + ss, 0);
    }
}

TEST(DateTime, ArithmeticOnDaysHoldsAcrossMonthsAndTimes)
{
    const double feb28 = engine::encodeDateTime(2024, 2, 28, 23, 30, 0);
    EXPECT_EQ(engine::formatDateTime(feb28 + 1), "2024-02-29 23:30:00");
    EXPECT_EQ(engine::formatDateTime(feb28 + 2), "2024-03-01 23:30:00");
    // 1/48 of a day is 30 minutes, so 23:30 plus 1/48 lands exactly on midnight of the next day.
    EXPECT_EQ(engine::formatDateTime(feb28 + 1.0 / 48), "2024-02-29 00:00:00");

    const double a = engine::encodeDateTime(2024, 12, 31, 23, 59, 30);
    const double b = engine::encodeDateTime(2025, 1, 1, 0, 0, 15);
    // From 23:59:30 to 00:00:15 is 45 seconds. Multiplying the difference in days by 86400 gives
    // seconds, and the small tolerance absorbs floating-point error.
    EXPECT_NEAR((b - a) * 86400, 45, 1e-6);

    // A value a hair under midnight is midnight, not 23:59:59 of the day before.
    EXPECT_EQ(engine::formatDateTime(engine::encodeDateTime(2024, 3, 1) - 1e-9), "2024-03-01 00:00:00");
    // Months past 12 roll into the next year.
    EXPECT_EQ(engine::formatDateTime(engine::encodeDateTime(2024, 14, 1)), "2025-02-01 00:00:00");
}

TEST(ValueConversion, TextNumbersAndDates)
{
    // Empty text is a null Value, while a null Value reads as "" and as 0.
    EXPECT_TRUE(Value::text("").isNull());
    EXPECT_EQ(Value::integer(42).asText(), "42");
    EXPECT_EQ(Value::real(2.50).asText(), "2.5");
    EXPECT_EQ(Value::date(engine::encodeDateTime(2024, 5, 6, 7, 8, 9)).asText(), "2024-05-06 07:08:09");
    EXPECT_EQ(Value::date(engine::encodeDateTime(2024, 5, 6)).asText(), "2024-05-06 00:00:00");
    EXPECT_EQ(Value().asText(), "");

    EXPECT_DOUBLE_EQ(Value::text(" -12.75 ").asFloat(), -12.75);
    EXPECT_DOUBLE_EQ(Value::text("+.5").asFloat(), 0.5);
    EXPECT_DOUBLE_EQ(Value::text("1e3").asFloat(), 1000);
    EXPECT_DOUBLE_EQ(Value().asFloat(), 0);
    // A date written as asText writes it reads back as the same date.
    EXPECT_DOUBLE_EQ(Value::text("2024-05-06 07:08:09").asDate(), engine::encodeDateTime(2024, 5, 6, 7, 8, 9));

    EXPECT_EQ(Value::real(2.5).asInteger(), 3); // Oracle rounds into integers
    EXPECT_EQ(Value::real(-2.5).asInteger(), -3);
    EXPECT_EQ(Value::text("17").asInteger(), 17);
}

TEST(ValueConversion, TextThatIsNoNumberIsOracleInvalidNumber)
{
    // Every string must throw from asFloat, and ADD_FAILURE records any string that does not.
    // Decimal commas, trailing units and dashed dates are all rejected as numbers.
    for (const char *bad : {"12,5", "abc", "1.2.3", "-", "1e", "12 kg", "2024-1-5", "2024-02-30"}) {
        try {
            (void)Value::text(bad).asFloat();
            ADD_FAILURE() << bad;
        } catch (const engine::Error &e) {
            EXPECT_STREQ(e.what(), "ORA-01722: invalid number") << bad;
            EXPECT_EQ(e.oraCode(), 1722);
        }
    }
}

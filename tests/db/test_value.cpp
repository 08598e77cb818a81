/*
 * Checks the conversions between db::Value and Qt types: display text, empty text as null,
 * QDateTime and QVariant in both directions, and parsing of the station's date strings. Dates
 * travel as a double count of days from 30/12/1899, built by engine::encodeDateTime. The TZ setup
 * makes local-time handling visible, because any path through UTC would move the clock by three
 * hours.
 */
#include "db/value.h"

#include "db/engine/value.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include <cstdlib>
#include <ctime>
#include <limits>

namespace {

// A zone three hours behind UTC with no tzdata needed: any conversion through
// UTC would show up as a three-hour shift.
const bool kZoneSet = [] {
    // Overwrite flag 1 replaces any TZ inherited from the environment, and tzset makes the C
    // library reload it before any test converts a time.
    setenv("TZ", "BRT3", 1);
    tzset();
    return true;
}();

using db::Value;

// Each case pairs a Value with its expected display. Reals are shown rounded: 100.0 prints as 100
// and 0.1 + 0.2 as 0.3. A date exactly at midnight shows only dd/MM/yyyy, while one second past
// midnight already shows the time.
TEST(Value, TextForms)
{
    ASSERT_TRUE(kZoneSet);
    struct Case {
        Value value;
        const char *text;
    } cases[] = {
        {Value(), ""},
        {Value::integer(42), "42"},
        {Value::integer(-7), "-7"},
        {Value::real(12.5), "12.5"},
        {Value::real(100.0), "100"},
        {Value::real(-0.5), "-0.5"},
        {Value::real(0.1 + 0.2), "0.3"},
        {Value::real(1234567.891), "1234567.891"},
        {Value::text("Caixa ção"), "Caixa ção"},
        {Value::date(engine::encodeDateTime(2024, 3, 5)), "05/03/2024"},
        {Value::date(engine::encodeDateTime(2024, 3, 5, 14, 7, 9)), "05/03/2024 14:07:09"},
        {Value::date(engine::encodeDateTime(2024, 12, 31, 0, 0, 1)), "31/12/2024 00:00:01"},
        {Value::date(0), "30/12/1899"},
    };
    // The expected text is streamed on failure so the failing row can be identified.
    for (const auto &c : cases)
        EXPECT_EQ(db::toQString(c.value), QString::fromUtf8(c.text)) << c.text;
}

// A null QString and an empty QString both become a null Value, but a single space is kept as
// text.
TEST(Value, EmptyTextIsNull)
{
    EXPECT_TRUE(db::fromQString(QString()).isNull());
    EXPECT_TRUE(db::fromQString(QStringLiteral("")).isNull());
    EXPECT_EQ(db::fromQString(QStringLiteral(" ")), Value::text(" "));
    EXPECT_EQ(db::fromQString(QStringLiteral("ção")), Value::text("ção"));
}

// Round trip: 250 ms is passed to encodeDateTime as 9.25 seconds. It comes back with millisecond
// precision and a LocalTime spec.
TEST(Value, DateTimesAreLocalWallClock)
{
    const QDateTime local(QDate(2024, 3, 5), QTime(14, 7, 9, 250));
    const double days = db::fromQDateTime(local);
    EXPECT_NEAR(days, engine::encodeDateTime(2024, 3, 5, 14, 7, 9.25), 1e-9);
    const QDateTime back = db::toQDateTime(days);
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(back.time(), QTime(14, 7, 9, 250));

    // A time given in UTC is read as the local wall clock it stands for.
    const QDateTime utc(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC);
    // 12:00 UTC in a zone three hours behind is 09:00 local, and that wall-clock value is what
    // gets stored.
    EXPECT_NEAR(db::fromQDateTime(utc), engine::encodeDateTime(2024, 3, 5, 9, 0, 0), 1e-9);

    EXPECT_EQ(db::toQDateTime(0), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // -0.25 days is six hours before the epoch, so the result is 18:00 on the previous day, not
    // 06:00.
    EXPECT_EQ(db::toQDateTime(-0.25), QDateTime(QDate(1899, 12, 29), QTime(18, 0)));
    // 1900-01-01 is two days after the 30/12/1899 epoch, hence 2.0.
    EXPECT_EQ(db::fromQDate(QDate(1900, 1, 1)), 2.0);
    // A NaN day count yields an invalid QDateTime rather than some arbitrary date.
    EXPECT_FALSE(db::toQDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
}

// Accepted inputs are day-first dates with or without leading zeros, an optional time with or
// without seconds, and the ISO form. An impossible date such as 31 February, non-date text and
// empty text all return false.
TEST(Value, ParsesStationDates)
{
    struct Case {
        const char *text;
        bool ok;
        double days;
    } cases[] = {
        {"05/03/2024", true, engine::encodeDateTime(2024, 3, 5)},
        {"5/3/2024", true, engine::encodeDateTime(2024, 3, 5)},
        {"05/03/2024 14:07:09", true, engine::encodeDateTime(2024, 3, 5, 14, 7, 9)},
        {"05/03/2024 14:07", true, engine::encodeDateTime(2024, 3, 5, 14, 7, 0)},
        {"2024-03-05 14:07:09", true, engine::encodeDateTime(2024, 3, 5, 14, 7, 9)},
        {"31/02/2024", false, 0},
        {"abc", false, 0},
        {"", false, 0},
    };
    for (const auto &c : cases) {
        // -1 only shows whether the output was written; it is compared only when parsing reports
        // success.
        double days = -1;
        EXPECT_EQ(db::parseDateTime(QString::fromUtf8(c.text), days), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(days, c.days, 1e-9) << c.text;
        }
    }
}

// toVariant maps null to an invalid QVariant, integers to qlonglong and dates to QDateTime.
// fromVariant maps back and treats an empty string like null.
TEST(Value, VariantsBothWays)
{
    const double day = engine::encodeDateTime(2024, 3, 5, 14, 7, 9);
    EXPECT_FALSE(db::toVariant(Value()).isValid());
    EXPECT_EQ(db::toVariant(Value::integer(5)), QVariant(qlonglong(5)));
    EXPECT_EQ(db::toVariant(Value::real(2.5)), QVariant(2.5));
    EXPECT_EQ(db::toVariant(Value::text("x")), QVariant(QStringLiteral("x")));
    EXPECT_EQ(db::toVariant(Value::date(day)).toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));

    EXPECT_TRUE(db::fromVariant(QVariant()).isNull());
    EXPECT_TRUE(db::fromVariant(QVariant(QString())).isNull());
    EXPECT_EQ(db::fromVariant(QVariant(7)), Value::integer(7));
    // 1 << 40 does not fit in 32 bits, so this shows that 64-bit integers survive the conversion.
    EXPECT_EQ(db::fromVariant(QVariant(qlonglong(1) << 40)), Value::integer(qint64(1) << 40));
    // A bool arrives as the integer 1, not as a separate type.
    EXPECT_EQ(db::fromVariant(QVariant(true)), Value::integer(1));
    EXPECT_EQ(db::fromVariant(QVariant(2.5)), Value::real(2.5));
    EXPECT_EQ(db::fromVariant(QVariant(QStringLiteral("abc"))), Value::text("abc"));
    EXPECT_EQ(db::fromVariant(QVariant(QDate(2024, 3, 5))), Value::date(engine::encodeDateTime(2024, 3, 5)));
    // The type is asserted first so that the comparison below reads a Date.
    const Value fromDt = db::fromVariant(QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
    ASSERT_EQ(fromDt.type(), db::Type::Date);
    EXPECT_NEAR(fromDt.asDate(), day, 1e-9);
}

} // namespace

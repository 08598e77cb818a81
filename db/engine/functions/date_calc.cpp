// Calendar arithmetic: TRUNC/ROUND of dates, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN.

#include "db/engine/functions/date_parts.h"
#include "db/engine/functions/oracle_format.h"

#include <cctype>
#include <cmath>

namespace engine::oracle {

// Breaks a day number into calendar fields through decodeDateTime. joinDate reverses this, and
// dayStart rebuilds only the date, dropping the time of day.
DateParts splitDate(double days)
{
    DateParts p;
    decodeDateTime(days, p.year, p.month, p.day, p.hour, p.minute, p.second);
    return p;
}

double joinDate(const DateParts &p)
{
    return encodeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

double dayStart(const DateParts &p)
{
    return encodeDateTime(p.year, p.month, p.day);
}

// The Gregorian rule, applied to every year including 0 and negative ones: 1900 is not a leap
// year, 2000 is.
bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, since it indexes the table directly.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

int dayOfYear(const DateParts &p)
{
    // 1 January gives 1. The time of day cancels out because both ends are day starts.
    return static_cast<int>(dayStart(p) - encodeDateTime(p.year, 1, 1)) + 1;
}

int dayOfWeek(double dayNumber)
{
    // Day 0 (30 Dec 1899) was a Saturday.
    const auto n = static_cast<long long>(std::floor(dayNumber));
    // The added 7 and the second modulo keep the result positive for days before day 0, where C++
    // % goes negative. Sunday is 1 and Saturday 7; day 0 gives (6 % 7 + 7) % 7 + 1 = 7.
    return static_cast<int>(((n + 6) % 7 + 7) % 7) + 1;
}

// An ISO year starts on the Monday of the week that contains 4 January. mondayBased is how many
// days 4 January lies after that Monday: for a Sunday (1), (1 + 5) % 7 = 6.
double isoYearStart(int isoYear)
{
    const double jan4 = encodeDateTime(isoYear, 1, 4);
    const int mondayBased = (dayOfWeek(jan4) + 5) % 7; // Monday = 0
    return jan4 - mondayBased;
}

// A date can belong to a neighbouring ISO year. Late-December days on or after next year's start
// move forward; early-January days before this year's start move back.
int isoYear(const DateParts &p)
{
    const double d = dayStart(p);
    if (d >= isoYearStart(p.year + 1))
        return p.year + 1;
    if (d < isoYearStart(p.year))
        return p.year - 1;
    return p.year;
}

int isoWeek(const DateParts &p)
{
    // Whole weeks since the ISO year's first Monday, plus one.
    return static_cast<int>((dayStart(p) - isoYearStart(isoYear(p))) / 7) + 1;
}

// Strips spaces and upper-cases, so "yyyy" and " Y Y Y Y" both become YYYY.
std::string normaliseFormat(const std::string &fmt)
{
    std::string out;
    for (char c : fmt)
        if (c != ' ')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

namespace {

enum class Unit {
    Century,
    Year,
    IsoYear,
    Quarter,
    Month,
    Week,
    IsoWeek,
    MonthWeek,
    Day,
    WeekStart,
    Hour,
    Minute
};

// Maps a TRUNC/ROUND format to a unit. Anything else, including an empty format, throws ORA-01821.
Unit unitOf(const std::string &fmt)
{
    const std::string f = normaliseFormat(fmt);
    if (f == "CC" || f == "SCC")
        return Unit::Century;
    if (f == "SYYYY" || f == "YYYY" || f == "YEAR" || f == "SYEAR" || f == "YYY" || f == "YY" || f == "Y")
        return Unit::Year;
    if (f == "IYYY" || f == "IYY" || f == "IY" || f == "I")
        return Unit::IsoYear;
    if (f == "Q")
        return Unit::Quarter;
    if (f == "MONTH" || f == "MON" || f == "MM" || f == "RM")
        return Unit::Month;
    if (f == "WW")
        return Unit::Week;
    if (f == "IW")
        return Unit::IsoWeek;
    if (f == "W")
        return Unit::MonthWeek;
    if (f == "DDD" || f == "DD" || f == "J")
        return Unit::Day;
    if (f == "DAY" || f == "DY" || f == "D")
        return Unit::WeekStart;
    if (f == "HH" || f == "HH12" || f == "HH24")
        return Unit::Hour;
    if (f == "MI")
        return Unit::Minute;
    throw Error("ORA-01821: date format not recognized", 1821);
}

double truncTo(const DateParts &p, Unit unit)
{
    switch (unit) {
    case Unit::Century: {
        // Oracle's centuries start in year xx01.
        const int y = p.year - 1;
        // Negative years are floored before the multiply. 2024 gives y 2023 and first 2001; 2000
        // gives 1901.
        const int first = (y >= 0 ? y / 100 : (y - 99) / 100) * 100 + 1;
        return encodeDateTime(first, 1, 1);
    }
    case Unit::Year:
        return encodeDateTime(p.year, 1, 1);
    case Unit::IsoYear:
        return isoYearStart(isoYear(p));
    case Unit::Quarter:
        return encodeDateTime(p.year, (p.month - 1) / 3 * 3 + 1, 1);
    case Unit::Month:
        return encodeDateTime(p.year, p.month, 1);
    case Unit::Week: {
        // WW weeks count from 1 January whatever its weekday. 10 January lies 9 days in, and
        // floor(9 / 7) * 7 = 7, so it truncates to 8 January.
        const double jan1 = encodeDateTime(p.year, 1, 1);
        return jan1 + std::floor((dayStart(p) - jan1) / 7) * 7;
    }
    case Unit::IsoWeek:
        // Goes back to the Monday: Sunday (1) steps back 6 days, Monday (2) steps back 0.
        return dayStart(p) - (dayOfWeek(dayStart(p)) + 5) % 7;
    case Unit::MonthWeek:
        // W weeks start on days 1, 8, 15, 22 and 29 of the month.
        return encodeDateTime(p.year, p.month, 1) + (p.day - 1) / 7 * 7;
    case Unit::Day:
        return dayStart(p);
    case Unit::WeekStart:
        // Goes back to the Sunday, since dayOfWeek counts Sunday as 1.
        return dayStart(p) - (dayOfWeek(dayStart(p)) - 1);
    case Unit::Hour:
        return encodeDateTime(p.year, p.month, p.day, p.hour);
    case Unit::Minute:
        return encodeDateTime(p.year, p.month, p.day, p.hour, p.minute);
    }
    return dayStart(p);
}

} // namespace

double truncDate(double days, const std::string &fmt)
{
    const Unit unit = unitOf(fmt);
    return truncTo(splitDate(days), unit);
}

// Truncates first, then moves to the next unit boundary when the date lies in the later half.
// exact is rebuilt from whole-second parts, so fractions below a second do not affect the week
// comparison.
double roundDate(double days, const std::string &fmt)
{
    const Unit unit = unitOf(fmt);
    const DateParts p = splitDate(days);
    const double t = truncTo(p, unit);
    const double exact = joinDate(p); // whole seconds, as the parts were read
    switch (unit) {
    case Unit::Century:
        // Years 51 to 100 of a century round up: 2051 gives (2050 % 100) = 50, so the result is 1
        // January 2101.
        return ((p.year - 1) % 100 >= 50) ? encodeDateTime(splitDate(t).year + 100, 1, 1) : t;
    case Unit::Year:
        return p.month >= 7 ? encodeDateTime(p.year + 1, 1, 1) : t;
    case Unit::IsoYear:
        // An ISO year rounds up from July, but only when the date's ISO year equals its calendar
        // year.
        return p.month >= 7 && isoYear(p) == p.year ? isoYearStart(p.year + 1) : t;
    case Unit::Quarter: {
        // Rounds up on the sixteenth day of the quarter's second month.
        const int first = (p.month - 1) / 3 * 3 + 1;
        const bool up = p.month > first + 1 || (p.month == first + 1 && p.day >= 16);
        return up ? encodeDateTime(p.year, first + 3, 1) : t;
    }
    case Unit::Month:
        // The 16th or later rounds to the first of the next month.
        return p.day >= 16 ? encodeDateTime(p.year, p.month + 1, 1) : t;
    case Unit::Week:
    case Unit::IsoWeek:
    case Unit::MonthWeek:
    case Unit::WeekStart:
        // The halfway point is three and a half days after the week start, with the time of day
        // included.
        return exact - t >= 3.5 ? t + 7 : t;
    case Unit::Day:
        return p.hour >= 12 ? t + 1 : t;
    case Unit::Hour:
        return p.minute >= 30 ? t + 1.0 / 24 : t;
    case Unit::Minute:
        return p.second >= 30 ? t + 1.0 / 1440 : t;
    }
    return t;
}

// Counts months from year 0, so negative totals floor correctly: January 2024 plus 1 gives total
// 24289, which is year 2024, month 2. A day past the target month's end clamps to its last day,
// and a month's last day maps to the target's last day: 31 January + 1 gives 29 February 2024, and
// 30 April + 1 gives 31 May.
double addMonths(double days, int months)
{
    const DateParts p = splitDate(days);
    const long total = static_cast<long>(p.year) * 12 + (p.month - 1) + months;
    const int year = static_cast<int>(total >= 0 ? total / 12 : (total - 11) / 12);
    const int month = static_cast<int>(total - static_cast<long>(year) * 12) + 1;
    const int last = daysInMonth(year, month);
    // The last day of a month maps to the last day of the target month.
    const int day = (p.day == daysInMonth(p.year, p.month) || p.day > last) ? last : p.day;
    return encodeDateTime(year, month, day, p.hour, p.minute, p.second);
}

// Keeps the time of day.
double lastDay(double days)
{
    const DateParts p = splitDate(days);
    return encodeDateTime(p.year, p.month, daysInMonth(p.year, p.month), p.hour, p.minute, p.second);
}

// Returns whole months when both dates share a day number or both fall on month ends; 31 March
// against 28 February 2023 gives 1.
double monthsBetween(double later, double earlier)
{
    const DateParts a = splitDate(later), b = splitDate(earlier);
    const double months = (a.year - b.year) * 12.0 + (a.month - b.month);
    const bool bothLast = a.day == daysInMonth(a.year, a.month) && b.day == daysInMonth(b.year, b.month);
    if (a.day == b.day || bothLast)
        return months;
    // Otherwise the fraction is over a 31-day month and counts the times of day.
    const double timeA = (a.hour * 3600 + a.minute * 60 + a.second) / 86400.0;
    const double timeB = (b.hour * 3600 + b.minute * 60 + b.second) / 86400.0;
    // For example, 15 March against 1 February, both at midnight, gives 1 + 14 / 31, about 1.4516.
    return months + ((a.day - b.day) + (timeA - timeB)) / 31.0;
}

} // namespace engine::oracle

#include "db/engine/value.h"

#include "db/engine/engine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Days from 1 Mar of year 0 style civil arithmetic (proleptic Gregorian), so
// that every year, also before 1899, maps to a continuous day count.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t &y, unsigned &m, unsigned &d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Day 0 of the date count: 30 Dec 1899.
constexpr std::int64_t kEpoch = daysFromCivil(1899, 12, 30);

[[noreturn]] void invalidNumber()
{
    throw Error("ORA-01722: invalid number", 1722);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A number written as Oracle accepts it in an implicit conversion: optional
// blanks around, an optional sign, digits with at most one decimal point,
// an optional exponent. The decimal character is always the point.
bool parseNumber(const std::string &s, double &out)
{
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    if (b == e)
        return false;
    std::size_t i = b;
    if (s[i] == '+' || s[i] == '-')
        ++i;
    std::size_t digits = 0;
    while (i < e && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < e && s[i] == '.') {
        ++i;
        while (i < e && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < e && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < e && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < e && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != e)
        return false;
    // from_chars, unlike strtod, ignores the process locale (Qt sets it from
    // the environment, and a Portuguese one would want a decimal comma).
    const char *first = s.data() + b;
    if (*first == '+')
        ++first;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, s.data() + e, v);
    if (ptr != s.data() + e || ec != std::errc())
        return false;
    out = v == 0 ? 0.0 : v;
    return true;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" (what asText() writes for a date), so
// a date that went through text comes back as the same date.
bool parseIsoDateTime(const std::string &s, double &out)
{
    const auto digits = [&s](std::size_t at, std::size_t count, int &value) {
        value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            value = value * 10 + (s[i] - '0');
        }
        return true;
    };
    if (s.size() != 10 && s.size() != 19)
        return false;
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (!digits(0, 4, y) || s[4] != '-' || !digits(5, 2, mo) || s[7] != '-' || !digits(8, 2, d))
        return false;
    if (s.size() == 19 && (s[10] != ' ' || !digits(11, 2, h) || s[13] != ':' || !digits(14, 2, mi) || s[16] != ':' ||
                           !digits(17, 2, sec)))
        return false;
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59)
        return false;
    static const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > mdays[mo - 1] + (mo == 2 && leap ? 1 : 0))
        return false;
    out = encodeDateTime(y, mo, d, h, mi, sec);
    return true;
}

} // namespace

std::int64_t Value::asInteger() const
{
    switch (m_type) {
    case Type::Null:
        return 0;
    case Type::Integer:
        return std::get<std::int64_t>(m_data);
    case Type::Float:
    case Type::Date:
    case Type::Text: {
        // Oracle rounds (half away from zero) when a number goes into an integer.
        const double v = asFloat();
        if (!std::isfinite(v) || std::fabs(v) >= 9.2e18)
            invalidNumber();
        return static_cast<std::int64_t>(std::llround(v));
    }
    }
    return 0;
}

double Value::asFloat() const
{
    switch (m_type) {
    case Type::Null:
        return 0;
    case Type::Integer:
        return static_cast<double>(std::get<std::int64_t>(m_data));
    case Type::Float:
    case Type::Date:
        return std::get<double>(m_data);
    case Type::Text: {
        const auto &s = std::get<std::string>(m_data);
        double v = 0;
        if (parseNumber(s, v) || parseIsoDateTime(s, v))
            return v;
        invalidNumber();
    }
    }
    return 0;
}

std::string Value::asText() const
{
    switch (m_type) {
    case Type::Null:
        return {};
    case Type::Integer:
        return std::to_string(std::get<std::int64_t>(m_data));
    case Type::Float:
        return formatNumber(std::get<double>(m_data));
    case Type::Date:
        return formatDateTime(std::get<double>(m_data));
    case Type::Text:
        return std::get<std::string>(m_data);
    }
    return {};
}

std::string formatNumber(double v)
{
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0)
        return "0";
    // 15 significant digits in scientific form, then placed as plain decimal.
    // to_chars is independent of the process locale (snprintf is not).
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    const auto ePos = s.find('e');
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (s[i] != '.')
            digits += s[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return "0";

    std::string out;
    const int pointAt = exponent + 1; // digits before the decimal point
    if (pointAt <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (static_cast<std::size_t>(pointAt) >= digits.size()) {
        out = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(pointAt)) + "." +
              digits.substr(static_cast<std::size_t>(pointAt));
    }
    return negative ? "-" + out : out;
}

double encodeDateTime(int year, int month, int day, int hour, int minute, double second)
{
    // Months outside 1..12 roll into neighbouring years, so callers may add
    // months by arithmetic on the month number.
    std::int64_t y = year;
    std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    y += m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
    m0 -= (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12) * 12;
    const std::int64_t first = daysFromCivil(y, static_cast<unsigned>(m0 + 1), 1);
    const double date = static_cast<double>(first - kEpoch + (day - 1));
    return date + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

void decodeDateTime(double days, int &year, int &month, int &day, int &hour, int &minute, int &second)
{
    // Whole seconds: a value one ulp under midnight is midnight, not 23:59:59.
    const double totalSeconds = std::round(days * 86400.0);
    auto whole = static_cast<std::int64_t>(std::floor(totalSeconds / 86400.0));
    auto secs = static_cast<std::int64_t>(totalSeconds - static_cast<double>(whole) * 86400.0);
    if (secs >= 86400) {
        ++whole;
        secs -= 86400;
    } else if (secs < 0) {
        --whole;
        secs += 86400;
    }
    std::int64_t y;
    unsigned m, d;
    civilFromDays(whole + kEpoch, y, m, d);
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    day = static_cast<int>(d);
    hour = static_cast<int>(secs / 3600);
    minute = static_cast<int>(secs / 60 % 60);
    second = static_cast<int>(secs % 60);
}

std::string formatDateTime(double days)
{
    int y, mo, d, h, mi, s;
    decodeDateTime(days, y, mo, d, h, mi, s);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

} // namespace engine

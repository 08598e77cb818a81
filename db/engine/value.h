#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// A value as the plant database hands it over. Dates are the number of days
// since 30 Dec 1899 (fraction = time of day), so Oracle date arithmetic holds.
// Text is UTF-8. An empty text is never stored: Oracle treats '' as NULL, and
// Value::text("") yields a null value for the same reason.
enum class Type {
    Null,
    Integer,
    Float,
    Text,
    Date
};

class Value {
public:
    Value() = default;

    static Value null() { return {}; }
    static Value integer(std::int64_t v)
    {
        Value r;
        r.m_type = Type::Integer;
        r.m_data = v;
        return r;
    }
    static Value real(double v)
    {
        Value r;
        r.m_type = Type::Float;
        r.m_data = v;
        return r;
    }
    static Value date(double days)
    {
        Value r;
        r.m_type = Type::Date;
        r.m_data = days;
        return r;
    }
    static Value text(std::string v)
    {
        Value r;
        if (v.empty())
            return r;
        r.m_type = Type::Text;
        r.m_data = std::move(v);
        return r;
    }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumber() const { return m_type == Type::Integer || m_type == Type::Float; }

    // Conversions follow Oracle's implicit rules loosely: numbers convert
    // between each other, text that holds a number converts to it, NULL is 0/"".
    // Text is read with a decimal point whatever the process locale; text in
    // asText()'s date form ("YYYY-MM-DD[ HH:MM:SS]") reads as that date. Any
    // other text throws engine::Error "ORA-01722: invalid number".
    // asInteger() rounds half away from zero, as Oracle does into an integer.
    std::int64_t asInteger() const;
    double asFloat() const;
    double asDate() const { return asFloat(); }
    // Numbers in plain decimal form with a point (no exponent, no trailing zeros,
    // at most 15 significant digits), dates as "YYYY-MM-DD HH:MM:SS" (always with the time).
    std::string asText() const;

    bool operator==(const Value &o) const { return m_type == o.m_type && m_data == o.m_data; }

private:
    Type m_type = Type::Null;
    std::variant<std::monostate, std::int64_t, double, std::string> m_data;
};

// Plain decimal text of a double: "12.34", "-0.5", "100" (never exponent form).
std::string formatNumber(double v);

// Days since 30 Dec 1899 <-> civil date and time (no time zone).
double encodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
void decodeDateTime(double days, int &year, int &month, int &day, int &hour, int &minute, int &second);
// "YYYY-MM-DD HH:MM:SS"
std::string formatDateTime(double days);

} // namespace engine

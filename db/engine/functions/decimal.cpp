/*
 * Turns a double into its decimal digits and point position, rounds or truncates those digits, and
 * turns them back into a double. fromDouble takes the 15 significant digits that to_chars prints.
 * Each path that changes the digits either ends in normalise or resets to the empty zero, so the
 * stored form keeps no leading or trailing zeros. The readers use pointAt to pick digits by
 * position and pad with zeros wherever the point lies outside the stored digits.
 */
#include "db/engine/functions/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine::oracle {

namespace {

// Dropping k leading zeros moves the point k places left ("0123", pointAt 3 becomes "123", pointAt
// 2). Trailing zeros never change the value. An empty result is made a positive zero, so no
// negative zero survives.
void normalise(Decimal &d)
{
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    d.pointAt -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.negative = false;
        d.pointAt = 0;
    }
}

} // namespace

Decimal Decimal::fromDouble(double v)
{
    Decimal d;
    if (v == 0 || !std::isfinite(v))
        return d;
    // to_chars: independent of the process locale.
    char buf[64];
    // Precision 14 in scientific form gives one digit before the point and 14 after, so 15
    // significant digits; 1.005 prints as "1.00500000000000e+00".
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    if (s[0] == '-') {
        d.negative = true;
        s.erase(0, 1);
    }
    const auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            d.digits += s[i];
    // Shifts "d.ddd" to the "0.dddd" form: exponent 0 gives pointAt 1.
    d.pointAt = std::atoi(s.c_str() + e + 1) + 1;
    normalise(d);
    return d;
}

void Decimal::round(int fraction)
{
    const long keep = static_cast<long>(pointAt) + fraction;
    if (keep >= static_cast<long>(digits.size()))
        return;
    if (keep < 0) {
        *this = Decimal();
        return;
    }
    // keep is the count of digits kept. For 1.005 ("1005", pointAt 1) at 2 places, keep is 3 and
    // digits[3] is '5', so the kept "100" becomes "101". With keep 0, 0.5 carries out to "1" with
    // pointAt 1.
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
            digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++pointAt;
        }
    }
    normalise(*this);
}

void Decimal::truncate(int fraction)
{
    const long keep = static_cast<long>(pointAt) + fraction;
    if (keep >= static_cast<long>(digits.size()))
        return;
    if (keep <= 0) {
        *this = Decimal();
        return;
    }
    digits.resize(static_cast<std::size_t>(keep));
    normalise(*this);
}

std::string Decimal::integerDigits() const
{
    if (pointAt <= 0)
        return {};
    const auto n = static_cast<std::size_t>(pointAt);
    if (n <= digits.size())
        return digits.substr(0, n);
    // The point lies past the stored digits: "12" with pointAt 4 gives "1200".
    return digits + std::string(n - digits.size(), '0');
}

std::string Decimal::fractionDigits(int count) const
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        // A negative index gives a leading zero: 0.05 ("5", pointAt -1) with count 2 gives "05".
        const long at = static_cast<long>(pointAt) + i; // index into digits
        out += at >= 0 && at < static_cast<long>(digits.size()) ? digits[static_cast<std::size_t>(at)] : '0';
    }
    return out;
}

int Decimal::fractionLength() const
{
    const int n = static_cast<int>(digits.size()) - pointAt;
    return n > 0 ? n : 0;
}

double Decimal::toDouble() const
{
    if (digits.empty())
        return 0;
    const std::string s = "0." + digits + "e" + std::to_string(pointAt);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return negative ? -v : v;
}

} // namespace engine::oracle

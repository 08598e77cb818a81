// Oracle number format models (TO_CHAR, TO_NUMBER), NLS parameter texts and
// decimal ROUND / TRUNC / MOD.

#include "db/engine/functions/decimal.h"
#include "db/engine/functions/oracle_format.h"
#include "db/engine/text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::oracle {

namespace {

[[noreturn]] void invalidModel()
{
    throw Error("ORA-01481: invalid number format model", 1481);
}

[[noreturn]] void invalidNumber()
{
    throw Error("ORA-01722: invalid number", 1722);
}

[[noreturn]] void invalidNls()
{
    throw Error("ORA-12702: invalid NLS parameter string used in SQL function", 12702);
}

// Blank set used by the NLS string parser to separate and end unquoted values.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A parsed number format model.
struct NumberModel {
    // Sign position of the model: S first, S last, MI last, PR last. None prints only a leading
    // '-'.
    enum class Sign {
        None,
        LeadingS,
        TrailingS,
        Minus,
        Brackets
    };
    bool fillMode = false;
    bool dollar = false;
    Sign sign = Sign::None;
    std::string integer;  // '9', '0', ',' (comma) or 'G', left to right
    std::string fraction; // '9' or '0'
    bool hasDecimal = false;
    bool decimalIsD = false;

    // Counts digit elements left of the decimal element only; group separators are not counted.
    int digitPositions() const
    {
        int n = 0;
        for (char c : integer)
            n += c == '9' || c == '0';
        return n;
    }

    // Characters of the result without FM (also the width of an overflow).
    std::size_t width() const
    {
        // "9,999.99" gives 5 + 2 + 1 + 1 = 9, where the last 1 is kept for the sign. PR keeps 2
        // for the '<' and '>'.
        std::size_t w = integer.size() + fraction.size() + (hasDecimal ? 1 : 0) + (dollar ? 1 : 0);
        w += sign == Sign::Brackets ? 2 : 1; // no sign element: a blank or '-' in front
        return w;
    }
};

// Elements that are valid in Oracle number models but not supported here:
// they get a clear error instead of a wrong text.
bool isUnsupportedNumberLetter(char c)
{
    switch (c) {
    case 'B':
    case 'C':
    case 'E':
    case 'L':
    case 'R':
    case 'T':
    case 'U':
    case 'V':
    case 'X':
        return true;
    default:
        return false;
    }
}

// Only characters that can occur in a number model, and at least one digit.
bool looksLikeNumberModel(const std::string &model)
{
    // X counts as a digit here so that a hex model reaches parseNumberModel and is reported there
    // as unimplemented. An empty model returns false.
    bool digit = false;
    for (char raw : model) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (c == '9' || c == '0' || c == 'X')
            digit = true;
        else if (std::string_view(",.$BCDEGLMIPRSTUVF").find(c) == std::string_view::npos)
            return false;
    }
    return digit;
}

NumberModel parseNumberModel(const std::string &text)
{
    const std::string m = upperAscii(text);
    NumberModel model;
    std::size_t i = 0;
    // The fixed order is FM first, then a leading S, then $. A later '$' or leading 'S' falls into
    // the element loop and is rejected.
    if (m.compare(0, 2, "FM") == 0) {
        model.fillMode = true;
        i = 2;
    }
    if (i < m.size() && m[i] == 'S') {
        model.sign = NumberModel::Sign::LeadingS;
        ++i;
    }
    if (i < m.size() && m[i] == '$') {
        model.dollar = true;
        ++i;
    }
    bool comma = false, groupG = false;
    for (; i < m.size(); ++i) {
        const char c = m[i];
        const bool last = i + 1 == m.size();
        if (c == '9' || c == '0') {
            (model.hasDecimal ? model.fraction : model.integer) += c;
        } else if (c == ',' || c == 'G') {
            // A group separator needs a digit element to its left and may not stand after the
            // decimal element.
            if (model.hasDecimal || model.digitPositions() == 0)
                invalidModel();
            (c == ',' ? comma : groupG) = true;
            model.integer += c;
        } else if (c == '.' || c == 'D') {
            if (model.hasDecimal)
                invalidModel();
            model.hasDecimal = true;
            model.decimalIsD = c == 'D';
        } else if (c == 'S' && last && model.sign == NumberModel::Sign::None) {
            model.sign = NumberModel::Sign::TrailingS;
        } else if ((c == 'M' || c == 'P') && i + 2 == m.size() && model.sign == NumberModel::Sign::None &&
                   m[i + 1] == (c == 'M' ? 'I' : 'R')) {
            model.sign = c == 'M' ? NumberModel::Sign::Minus : NumberModel::Sign::Brackets;
            ++i;
        } else if (isUnsupportedNumberLetter(c)) {
            throw Error("ORA-03001: unimplemented feature: number format element in '" + text + "'", 3001);
        } else {
            invalidModel();
        }
    }
    // Oracle keeps the conventions apart: ',' goes with '.', G with D.
    if ((comma && model.hasDecimal && model.decimalIsD) || (groupG && model.hasDecimal && !model.decimalIsD))
        invalidModel();
    // A model such as "FM" or "$." with no digit element is rejected.
    if (model.digitPositions() == 0 && model.fraction.empty())
        invalidModel();
    return model;
}

std::string plainText(const Decimal &d)
{
    // A value below 1 gets no integer zero: 0.05 gives ".05".
    if (d.isZero())
        return "0";
    std::string s = d.integerDigits();
    const int frac = d.fractionLength();
    if (frac > 0)
        s += "." + d.fractionDigits(frac);
    return d.negative ? "-" + s : s;
}

bool toScaledInteger(const Decimal &d, int scale, std::int64_t &out)
{
    if (d.isZero()) {
        out = 0;
        return true;
    }
    // totalDigits is the length of the scaled integer. Any 18-digit number fits in int64, so
    // larger scales fall back to the caller's other path.
    const int totalDigits = d.pointAt + scale;
    if (totalDigits > 18)
        return false;
    // 0.05 at scale 2 gives "" + "05", which parses to 5.
    std::string s = d.integerDigits() + d.fractionDigits(scale);
    std::int64_t v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    out = d.negative ? -v : v;
    return true;
}

} // namespace

NumericCharacters parseNlsParameters(const std::string &nls)
{
    NumericCharacters chars;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < nls.size() && isBlank(nls[i]))
            ++i;
    };
    skipBlanks();
    // Reads blank-separated name=value pairs. Names are upper-cased, so they match in any case.
    // When a name appears twice, the later value wins. An empty string leaves the defaults.
    while (i < nls.size()) {
        std::string name;
        while (i < nls.size() && (std::isalnum(static_cast<unsigned char>(nls[i])) || nls[i] == '_'))
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(nls[i++])));
        skipBlanks();
        if (name.empty() || i >= nls.size() || nls[i] != '=')
            invalidNls();
        ++i;
        skipBlanks();
        std::string value;
        // A quoted value may hold blanks, and a doubled quote stands for one quote. An unclosed
        // quote is an NLS error.
        if (i < nls.size() && nls[i] == '\'') {
            ++i;
            for (;;) {
                if (i >= nls.size())
                    invalidNls();
                if (nls[i] == '\'') {
                    if (i + 1 < nls.size() && nls[i + 1] == '\'') {
                        value += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += nls[i++];
            }
        } else {
            while (i < nls.size() && !isBlank(nls[i]))
                value += nls[i++];
        }
        skipBlanks();

        if (name == "NLS_NUMERIC_CHARACTERS") {
            // The value is two distinct characters: the first is the decimal character and the
            // second the group character.
            if (value.size() != 2 || value[0] == value[1])
                invalidNls();
            for (char c : value)
                if (std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '<' || c == '>' ||
                    static_cast<unsigned char>(c) >= 0x80)
                    invalidNls();
            chars.decimal = value[0];
            chars.group = value[1];
        } else if (name == "NLS_DATE_LANGUAGE") {
            const std::string lang = upperAscii(trimmed(value));
            if (lang != "AMERICAN" && lang != "ENGLISH")
                throw Error("ORA-03001: unimplemented feature: NLS_DATE_LANGUAGE=" + lang, 3001);
        } else if (name != "NLS_CURRENCY" && name != "NLS_ISO_CURRENCY" && name != "NLS_DUAL_CURRENCY") {
            invalidNls();
        }
    }
    return chars;
}

std::string numberText(double v)
{
    if (std::isnan(v))
        return "Nan";
    if (std::isinf(v))
        return v > 0 ? "Inf" : "-Inf";
    const Decimal d = Decimal::fromDouble(v);
    std::string s = plainText(d);
    // Oracle writes no zero before the point: ".5", "-.5".
    if (s.compare(0, 2, "0.") == 0)
        s.erase(0, 1);
    else if (s.compare(0, 3, "-0.") == 0)
        s.erase(1, 1);
    // Longer texts switch to scientific form: 1e70 has digits "1" and pointAt 71, giving "1E+70".
    // The exponent is padded to at least two digits.
    if (s.size() <= 64)
        return s;
    std::string sci = d.negative ? "-" : "";
    sci += d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        sci += "." + d.digits.substr(1);
    const int exponent = d.pointAt - 1;
    sci += exponent < 0 ? "E-" : "E+";
    const std::string e = std::to_string(std::abs(exponent));
    sci += (e.size() < 2 ? "0" : "") + e;
    return sci;
}

bool isNumberModel(const std::string &model)
{
    return looksLikeNumberModel(model);
}

std::string toCharNumber(double v, const std::string &modelText, const std::string &nls)
{
    // The NLS string is parsed first, so a bad NLS string is reported even when the model is bad
    // too.
    const NumericCharacters chars = parseNlsParameters(nls);
    if (!looksLikeNumberModel(modelText))
        invalidModel();
    const NumberModel model = parseNumberModel(modelText);
    const std::size_t width = model.width();
    if (!std::isfinite(v))
        return std::string(width, '#');

    Decimal d = Decimal::fromDouble(v);
    // Overflow is checked after rounding: 99.96 with "99.9" rounds to 100.0, whose 3 integer
    // digits exceed 2 positions, giving 5 '#'.
    d.round(static_cast<int>(model.fraction.size()));
    const std::string intDigits = d.integerDigits();
    const int positions = model.digitPositions();
    if (static_cast<int>(intDigits.size()) > positions)
        return std::string(width, '#');

    // Digits shown: the value's own, or more where a '0' element asks for
    // leading zeros (from the leftmost '0' on).
    int shown = static_cast<int>(intDigits.size());
    {
        // Counts only the '9' elements before the first '0'. For "9099", the '0' comes after one
        // position, so 3 digits show and 5 prints as "005".
        int p = 0;
        for (char c : model.integer) {
            if (c == '0') {
                shown = std::max(shown, positions - p);
                break;
            }
            if (c == '9')
                ++p;
        }
    }
    // padded is right-aligned to the digit positions, so position p of the model picks padded[p].
    const std::string padded = std::string(static_cast<std::size_t>(positions) - intDigits.size(), '0') + intDigits;
    std::string core;
    {
        int p = 0;
        for (char c : model.integer) {
            if (c == '9' || c == '0') {
                if (p >= positions - shown)
                    core += padded[static_cast<std::size_t>(p)];
                ++p;
            } else if (!core.empty()) {
                core += c == 'G' ? chars.group : ',';
            }
        }
    }
    std::string fraction = d.fractionDigits(static_cast<int>(model.fraction.size()));
    if (model.fillMode) {
        // FM drops trailing zeros that only '9' elements asked for.
        std::size_t n = fraction.size();
        // "FM990.99" with 1.5 gives fraction "50" and then "5". Zeros asked for by '0' elements
        // stay.
        while (n > 0 && model.fraction[n - 1] == '9' && fraction[n - 1] == '0')
            --n;
        fraction.resize(n);
    }
    if (core.empty() && fraction.empty())
        core = "0"; // a zero value still shows its integer zero
    if (model.hasDecimal)
        core += (model.decimalIsD ? chars.decimal : '.') + fraction;

    const bool negative = d.negative; // a value rounded to zero has no sign
    std::string prefix, suffix;
    switch (model.sign) {
    case NumberModel::Sign::None:
        prefix = negative ? "-" : "";
        break;
    case NumberModel::Sign::LeadingS:
        prefix = negative ? "-" : "+";
        break;
    case NumberModel::Sign::TrailingS:
        suffix = negative ? "-" : "+";
        break;
    case NumberModel::Sign::Minus:
        // Without FM, MI and PR keep a blank on the right for positive values, so columns line up
        // with negative ones.
        suffix = negative ? "-" : (model.fillMode ? "" : " ");
        break;
    case NumberModel::Sign::Brackets:
        prefix = negative ? "<" : "";
        suffix = negative ? ">" : (model.fillMode ? "" : " ");
        break;
    }
    // $ goes after the sign: -5 with "$9" gives "-$5".
    if (model.dollar)
        prefix += '$';
    std::string body = prefix + core;
    // Right-justifies to the model width unless FM is set. 1.25 with "99.9" gives "  1.3".
    if (!model.fillMode && body.size() + suffix.size() < width)
        body.insert(0, width - suffix.size() - body.size(), ' ');
    return body + suffix;
}

double toNumber(const std::string &text, const std::string &modelText, const std::string &nls)
{
    const NumericCharacters chars = parseNlsParameters(nls);
    std::string s(trimmed(text));
    if (modelText.empty()) {
        // Without a model the session's decimal character (the point) applies.
        std::size_t i = 0;
        // std::from_chars does not accept a leading '+', so the scan allows it here and the parse
        // below skips it.
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t digits = 0;
        bool point = false;
        for (; i < s.size(); ++i) {
            if (std::isdigit(static_cast<unsigned char>(s[i])))
                ++digits;
            else if (s[i] == '.' && !point)
                point = true;
            else
                break;
        }
        if (digits == 0)
            invalidNumber();
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-'))
                ++i;
            const std::size_t start = i;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                ++i;
            if (i == start)
                invalidNumber();
        }
        // The whole trimmed text must be consumed: trailing characters or an exponent with no
        // digits give ORA-01722.
        if (i != s.size())
            invalidNumber();
        const char *first = s.data() + (s[0] == '+' ? 1 : 0);
        double v = 0;
        const auto res = std::from_chars(first, s.data() + s.size(), v);
        if (res.ptr != s.data() + s.size())
            invalidNumber();
        // Maps -0 to 0.
        return v == 0 ? 0.0 : v;
    }

    if (!looksLikeNumberModel(modelText))
        invalidModel();
    const NumberModel model = parseNumberModel(modelText);
    bool negative = false;
    // The sign is looked for only where the model puts it. Without a sign element, or with a
    // leading S, a leading '+' or '-' is accepted. PR needs both brackets.
    switch (model.sign) {
    case NumberModel::Sign::Brackets:
        if (s.size() >= 2 && s.front() == '<' && s.back() == '>') {
            negative = true;
            s = s.substr(1, s.size() - 2);
        }
        break;
    case NumberModel::Sign::Minus:
    case NumberModel::Sign::TrailingS:
        if (!s.empty() && (s.back() == '-' || (s.back() == '+' && model.sign == NumberModel::Sign::TrailingS))) {
            negative = s.back() == '-';
            s.pop_back();
        }
        break;
    case NumberModel::Sign::None:
    case NumberModel::Sign::LeadingS:
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            negative = s.front() == '-';
            s.erase(0, 1);
        }
        break;
    }
    // A '$' in the text is optional even when the model has one.
    if (model.dollar && !s.empty() && s.front() == '$')
        s.erase(0, 1);

    const char decimalChar = model.decimalIsD ? chars.decimal : '.';
    const auto point = model.hasDecimal ? s.find(decimalChar) : std::string::npos;
    const std::string intText = s.substr(0, point);
    const std::string fracText = point == std::string::npos ? std::string() : s.substr(point + 1);

    // The integer part is matched from the right against the model's
    // elements; group separators in the text must stand where the model has one.
    std::string intDigits;
    long k = static_cast<long>(model.integer.size()) - 1;
    // Each text digit takes the next digit element to its left, stepping over separators. So
    // "1234" fits "9,999", but "12,34" fails because its comma meets a '9' element. More digits
    // than positions fail too.
    for (long j = static_cast<long>(intText.size()) - 1; j >= 0; --j) {
        const char c = intText[static_cast<std::size_t>(j)];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            while (k >= 0 && (model.integer[static_cast<std::size_t>(k)] == ',' ||
                              model.integer[static_cast<std::size_t>(k)] == 'G'))
                --k;
            if (k < 0)
                invalidNumber();
            intDigits.insert(intDigits.begin(), c);
            --k;
        } else {
            const char groupChar = k >= 0 && model.integer[static_cast<std::size_t>(k)] == 'G' ? chars.group : ',';
            if (k < 0 ||
                (model.integer[static_cast<std::size_t>(k)] != ',' &&
                 model.integer[static_cast<std::size_t>(k)] != 'G') ||
                c != groupChar)
                invalidNumber();
            --k;
        }
    }
    // "1.234" against "9.99" fails, because the text has more fraction digits than the model.
    if (fracText.size() > model.fraction.size())
        invalidNumber();
    for (char c : fracText)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            invalidNumber();
    if (intDigits.empty() && fracText.empty())
        invalidNumber();
    const std::string plain = (intDigits.empty() ? "0" : intDigits) + (fracText.empty() ? "" : "." + fracText);
    double v = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), v);
    // Keeps -0 from appearing.
    return negative && v != 0 ? -v : v;
}

double roundNumber(double x, int digits)
{
    // NaN and infinities pass through unchanged.
    if (!std::isfinite(x))
        return x;
    Decimal d = Decimal::fromDouble(x);
    // Works on decimal digits: ROUND(1.005, 2) gives 1.01, and a negative count rounds left of the
    // point.
    d.round(digits);
    return d.toDouble();
}

double truncNumber(double x, int digits)
{
    if (!std::isfinite(x))
        return x;
    Decimal d = Decimal::fromDouble(x);
    d.truncate(digits);
    return d.toDouble();
}

double floorNumber(double x)
{
    if (!std::isfinite(x))
        return x;
    const Decimal d = Decimal::fromDouble(x);
    const double t = truncNumber(x, 0);
    // A negative non-integer is one below its truncation: -2.5 truncates to -2 and gives -3.
    // Integer-ness is judged on the 15 significant digits.
    return d.negative && d.fractionLength() > 0 ? t - 1 : t;
}

double ceilNumber(double x)
{
    if (!std::isfinite(x))
        return x;
    const Decimal d = Decimal::fromDouble(x);
    const double t = truncNumber(x, 0);
    // A positive non-integer is one above its truncation: 2.1 gives 3.
    return !d.negative && d.fractionLength() > 0 ? t + 1 : t;
}

double modNumber(double m, double n)
{
    // MOD(m, 0) is m. Non-finite operands use std::fmod.
    if (n == 0 || !std::isfinite(m) || !std::isfinite(n))
        return n == 0 ? m : std::fmod(m, n);
    // Exact on the decimal digits where they fit in 64 bits, so that
    // MOD(5.5, 1.1) is 0 as in Oracle and not 1.0999999999999996.
    const Decimal dm = Decimal::fromDouble(m), dn = Decimal::fromDouble(n);
    // Both operands are scaled to the longer fraction. With 5.5 and 2 the scale is 1, the integers
    // are 55 and 20, and 55 % 20 is 15. That is written as "15e-1" and parsed as 1.5.
    const int scale = std::max(dm.fractionLength(), dn.fractionLength());
    std::int64_t im = 0, in = 0;
    if (toScaledInteger(dm, scale, im) && toScaledInteger(dn, scale, in) && in != 0) {
        const std::int64_t r = im % in; // sign of the dividend, as Oracle's MOD
        const std::string s = std::to_string(r) + "e-" + std::to_string(scale);
        double v = 0;
        std::from_chars(s.data(), s.data() + s.size(), v);
        return v == 0 ? 0.0 : v;
    }
    // Used when a scaled operand needs more than 18 digits. The result is binary and may carry
    // representation error.
    const double r = std::fmod(m, n);
    return r == 0 ? 0.0 : r;
}

} // namespace engine::oracle

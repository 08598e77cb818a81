// The character functions, counting UTF-8 characters as Oracle counts them.

#include "db/engine/engine.h"
#include "db/engine/functions/oracle_sql.h"
#include "db/engine/functions/utf8_text.h"

#include <algorithm>
#include <iterator>

namespace engine::oracle {

namespace {

// True when any argument at any position is NULL; an empty argument list gives false.
bool anyNull(const Call &c)
{
    return std::any_of(c.args.begin(), c.args.end(), [](const Value &v) { return v.isNull(); });
}

// Throws ORA-01489 only when the count exceeds c.maxTextBytes; a count equal to the limit passes.
void checkLength(const Call &c, long long bytes)
{
    if (bytes > static_cast<long long>(c.maxTextBytes))
        throw Error("ORA-01489: result of string concatenation is too long", 1489);
}

// LPAD/RPAD(text, length [, pad]): cut to the length when longer; length <= 0 gives NULL.
Value pad(const Call &c, bool left)
{
    if (anyNull(c))
        return {};
    // A length of 0 or below returns NULL before any text is decoded.
    const long long length = integerOf(c[1]);
    if (length <= 0)
        return {};
    checkLength(c, length);
    std::u32string text = decodeUtf8(textOf(c[0]));
    const auto n = static_cast<std::size_t>(length);
    // A text at least as long as the target is cut at its end for both LPAD and RPAD, so
    // LPAD('abcdef', 3) gives 'abc'.
    if (text.size() >= n) {
        text.resize(n);
        return Value::text(encodeUtf8(text));
    }
    const std::u32string padding = c.count() > 2 ? decodeUtf8(textOf(c[2])) : std::u32string(U" ");
    std::u32string fill;
    fill.reserve(n - text.size());
    // The pad text repeats from its first character: LPAD('abc', 6, 'xy') needs 3 characters,
    // builds 'xyx' and returns 'xyxabc'.
    while (fill.size() < n - text.size())
        fill += padding[fill.size() % padding.size()];
    return Value::text(encodeUtf8(left ? fill + text : text + fill));
}

Value lpadFn(const Call &c)
{
    return pad(c, true);
}
Value rpadFn(const Call &c)
{
    return pad(c, false);
}

Value trim(const Call &c, bool leading, bool trailing)
{
    if (anyNull(c))
        return {};
    const std::u32string text = decodeUtf8(textOf(c[0]));
    const std::u32string set = c.count() > 1 ? decodeUtf8(textOf(c[1])) : std::u32string(U" ");
    std::size_t b = 0, e = text.size();
    // A character is removed while it appears anywhere in the set, in any order, so TRIM('xyaxy',
    // 'yx') gives 'a'; trimming everything gives an empty text, not NULL.
    if (leading)
        while (b < e && set.find(text[b]) != std::u32string::npos)
            ++b;
    // e stops at b, so the trailing loop never crosses what the leading loop kept.
    if (trailing)
        while (e > b && set.find(text[e - 1]) != std::u32string::npos)
            --e;
    return Value::text(encodeUtf8(text.substr(b, e - b)));
}

Value trimFn(const Call &c)
{
    return trim(c, true, true);
}
Value ltrimFn(const Call &c)
{
    return trim(c, true, false);
}
Value rtrimFn(const Call &c)
{
    return trim(c, false, true);
}

// SUBSTR(text, position [, length]): position 0 is 1, a negative one counts
// from the end; a length below 1 or a start outside the text gives NULL.
Value substrFn(const Call &c)
{
    if (anyNull(c))
        return {};
    const std::u32string text = decodeUtf8(textOf(c[0]));
    const auto size = static_cast<long long>(text.size());
    long long position = integerOf(c[1]);
    // Position 0 acts as 1; a negative one counts from the end: for 'hello' (size 5), -3 becomes 3
    // and gives 'llo', while -6 becomes 0 and returns NULL.
    if (position == 0)
        position = 1;
    else if (position < 0)
        position += size + 1;
    long long length = c.count() > 2 ? integerOf(c[2]) : size;
    if (position < 1 || position > size || length < 1)
        return {};
    // Caps the length at what remains from the position, so SUBSTR('hello', 4, 10) gives 'lo'.
    length = std::min(length, size - position + 1);
    return Value::text(
        encodeUtf8(text.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(length))));
}

// INSTR(text, search [, position [, occurrence]]): a negative position
// searches backwards from that many characters before the end.
Value instrFn(const Call &c)
{
    if (anyNull(c))
        return {};
    const long long position = c.count() > 2 ? integerOf(c[2]) : 1;
    const long long occurrence = c.count() > 3 ? integerOf(c[3]) : 1;
    // Checked before the text is decoded, so an occurrence of 0 throws even for an empty text.
    if (occurrence < 1)
        throw Error("ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range", 1428);
    const std::u32string text = decodeUtf8(textOf(c[0]));
    const std::u32string search = decodeUtf8(textOf(c[1]));
    const auto size = static_cast<long long>(text.size());
    const auto searchSize = static_cast<long long>(search.size());
    const auto matchesAt = [&](long long i) {
        return i >= 0 && i + searchSize <= size &&
               std::equal(search.begin(), search.end(), text.begin() + static_cast<std::ptrdiff_t>(i));
    };
    long long found = 0;
    if (position > 0) {
        // i moves one character at a time, so overlapping matches count: INSTR('aaa', 'aa', 1, 2)
        // returns 2.
        for (long long i = position - 1; i + searchSize <= size; ++i)
            if (matchesAt(i) && ++found == occurrence)
                return Value::integer(i + 1);
    } else if (position < 0) {
        // Starts size + position characters in and walks back: INSTR('abcabc', 'bc', -1) starts at
        // index 5, which cannot hold 'bc', then matches at index 4 and returns 5.
        for (long long i = size + position; i >= 0; --i)
            if (matchesAt(i) && ++found == occurrence)
                return Value::integer(i + 1);
    }
    // Reached when the occurrence is not found, and also for position 0, since neither loop runs
    // then.
    return Value::integer(0);
}

Value upperFn(const Call &c)
{
    return c[0].isNull() ? Value() : Value::text(upperText(textOf(c[0])));
}

Value lowerFn(const Call &c)
{
    return c[0].isNull() ? Value() : Value::text(lowerText(textOf(c[0])));
}

Value lengthFn(const Call &c)
{
    // Counts decoded characters, so each invalid byte counts as one.
    return c[0].isNull() ? Value() : Value::integer(static_cast<std::int64_t>(utf8Length(textOf(c[0]))));
}

// REPLACE(text, search [, replacement]): a NULL search leaves the text as it
// is, a NULL replacement removes the occurrences.
Value replaceFn(const Call &c)
{
    if (c[0].isNull())
        return {};
    const std::string text = textOf(c[0]);
    if (c[1].isNull())
        return Value::text(text);
    const std::string search = textOf(c[1]);
    const std::string replacement = c.count() > 2 && !c[2].isNull() ? textOf(c[2]) : std::string();
    std::string out;
    std::size_t from = 0;
    // Searches raw bytes, not decoded characters; each search resumes after the last occurrence,
    // so replacement text is never searched again.
    for (auto at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
        out.append(text, from, at - from);
        out += replacement;
        from = at + search.size();
        // Checked after each replacement, so an oversized result fails before the whole text is
        // built.
        checkLength(c, static_cast<long long>(out.size()));
    }
    out.append(text, from, std::string::npos);
    return Value::text(std::move(out));
}

// Oracle's ||.
Value concatFn(const Call &c)
{
    std::string out;
    for (const Value &v : c.args) {
        // NULL arguments add nothing, so NULL || 'a' gives 'a' and all-NULL input gives an empty
        // text, not NULL.
        if (!v.isNull())
            out += textOf(v);
        checkLength(c, static_cast<long long>(out.size()));
    }
    return Value::text(std::move(out));
}

constexpr FunctionDef kTextFunctions[] = {
    {"LPAD", 2, 3, lpadFn, true},     {"RPAD", 2, 3, rpadFn, true},       {"TRIM", 1, 2, trimFn, true},
    {"LTRIM", 1, 2, ltrimFn, true},   {"RTRIM", 1, 2, rtrimFn, true},     {"SUBSTR", 2, 3, substrFn, true},
    {"INSTR", 2, 4, instrFn, true},   {"UPPER", 1, 1, upperFn, true},     {"LOWER", 1, 1, lowerFn, true},
    {"LENGTH", 1, 1, lengthFn, true}, {"REPLACE", 2, 3, replaceFn, true}, {"ENGINE_CONCAT", 0, -1, concatFn, true},
};

} // namespace

// Returns a span over the static table, valid for the whole program.
std::span<const FunctionDef> detail::textFunctionDefs()
{
    return kTextFunctions;
}

} // namespace engine::oracle

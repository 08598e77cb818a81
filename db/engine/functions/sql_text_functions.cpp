// The character functions, counting UTF-8 characters as Oracle counts them.

#include "db/engine/functions/sql_support.h"
#include "db/engine/functions/utf8_text.h"

#include <algorithm>

namespace engine::oracle::sql {

namespace {

// One NULL-like argument makes the whole call NULL, and the check runs before any argument is
// converted, so a NULL never reaches integerOf or textOf.
bool anyNullish(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNullish(argv[i]))
            return true;
    return false;
}

// A result longer than the connection allows is SQLite's "string or blob too big".
bool tooLong(sqlite3_context *ctx, long long chars)
{
    // A limit argument of -1 only reads the connection's current SQLITE_LIMIT_LENGTH without
    // changing it; the count compared is characters for pad but bytes for REPLACE and
    // ENGINE_CONCAT.
    const int limit = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    if (chars > limit) {
        // Returning true tells the caller an error result is already set, so it must return
        // without setting another result.
        sqlite3_result_error_toobig(ctx);
        return true;
    }
    return false;
}

// LPAD/RPAD(text, length [, pad]): cut to the length when longer; length <= 0 gives NULL.
void pad(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left)
{
    if (anyNullish(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const long long length = integerOf(argv[1]);
    if (length <= 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // Checked before any padding is built, so a huge length fails at once instead of first
    // allocating that many characters.
    if (tooLong(ctx, length))
        return;
    // Decoded to code points so that lengths count characters, not bytes: a two-byte character
    // padded to 3 gets two pad characters.
    std::u32string text = decodeUtf8(textOf(argv[0]));
    const auto n = static_cast<std::size_t>(length);
    // Text at least as long as the target is cut from the right for both sides: LPAD('abcdef', 3)
    // and RPAD('abcdef', 3) both give 'abc'.
    if (text.size() >= n) {
        text.resize(n);
        resultText(ctx, encodeUtf8(text));
        return;
    }
    const std::u32string padding = argc > 2 ? decodeUtf8(textOf(argv[2])) : std::u32string(U" ");
    std::u32string fill;
    fill.reserve(n - text.size());
    // The pad repeats from its first character: LPAD('7', 4, 'ab') needs 3 fill characters, taking
    // padding[0], [1], [2 % 2 = 0] = 'aba', giving 'aba7'.
    while (fill.size() < n - text.size())
        fill += padding[fill.size() % padding.size()];
    resultText(ctx, encodeUtf8(left ? fill + text : text + fill));
}

void lpadFn(sqlite3_context *ctx, int argc, sqlite3_value **argv) { pad(ctx, argc, argv, true); }
void rpadFn(sqlite3_context *ctx, int argc, sqlite3_value **argv) { pad(ctx, argc, argv, false); }

void trim(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool leading, bool trailing)
{
    if (anyNullish(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Each end drops characters that appear anywhere in the set, one at a time, so the set is not
    // matched as a substring: TRIM('xyax', 'xy') keeps only 'a'.
    const std::u32string text = decodeUtf8(textOf(argv[0]));
    const std::u32string set = argc > 1 ? decodeUtf8(textOf(argv[1])) : std::u32string(U" ");
    std::size_t b = 0, e = text.size();
    if (leading)
        while (b < e && set.find(text[b]) != std::u32string::npos)
            ++b;
    // The trailing loop stops at b, so a text made only of set characters leaves an empty range
    // instead of crossing the leading cut.
    if (trailing)
        while (e > b && set.find(text[e - 1]) != std::u32string::npos)
            --e;
    resultText(ctx, encodeUtf8(text.substr(b, e - b)));
}

void trimFn(sqlite3_context *ctx, int argc, sqlite3_value **argv) { trim(ctx, argc, argv, true, true); }
void ltrimFn(sqlite3_context *ctx, int argc, sqlite3_value **argv) { trim(ctx, argc, argv, true, false); }
void rtrimFn(sqlite3_context *ctx, int argc, sqlite3_value **argv) { trim(ctx, argc, argv, false, true); }

// SUBSTR(text, position [, length]): position 0 is 1, a negative one counts
// from the end; a length below 1 or a start outside the text gives NULL.
void substrFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNullish(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::u32string text = decodeUtf8(textOf(argv[0]));
    const auto size = static_cast<long long>(text.size());
    long long position = integerOf(argv[1]);
    // A negative position becomes 1-based from the end: with 'ABCDE' (size 5), -2 becomes 4, so
    // SUBSTR('ABCDE', -2) is 'DE'; -6 becomes 0 and gives NULL below.
    if (position == 0)
        position = 1;
    else if (position < 0)
        position += size + 1;
    long long length = argc > 2 ? integerOf(argv[2]) : size;
    if (position < 1 || position > size || length < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    // The length is clamped to the characters left: SUBSTR('ABCDE', 4, 10) takes 5 - 4 + 1 = 2
    // characters, 'DE'; without a length the whole size is clamped the same way.
    length = std::min(length, size - position + 1);
    resultText(ctx, encodeUtf8(text.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(length))));
}

// INSTR(text, search [, position [, occurrence]]): a negative position
// searches backwards from that many characters before the end.
void instrFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNullish(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const long long position = argc > 2 ? integerOf(argv[2]) : 1;
    const long long occurrence = argc > 3 ? integerOf(argv[3]) : 1;
    // Only the occurrence is range-checked; position 0 matches neither loop below and so returns
    // 0.
    if (occurrence < 1)
        throw Error("ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range", 1428);
    const std::u32string text = decodeUtf8(textOf(argv[0]));
    const std::u32string search = decodeUtf8(textOf(argv[1]));
    const auto size = static_cast<long long>(text.size());
    const auto searchSize = static_cast<long long>(search.size());
    // The bounds test lets the backward loop start where the search no longer fits and simply skip
    // those starts.
    const auto matchesAt = [&](long long i) {
        return i >= 0 && i + searchSize <= size &&
               std::equal(search.begin(), search.end(), text.begin() + static_cast<std::ptrdiff_t>(i));
    };
    long long found = 0;
    if (position > 0) {
        for (long long i = position - 1; i + searchSize <= size; ++i)
            if (matchesAt(i) && ++found == occurrence) {
                sqlite3_result_int64(ctx, i + 1);
                return;
            }
    } else if (position < 0) {
        // Backward search: INSTR('ABCAB', 'AB', -1) starts at i = 4, where 'AB' does not fit, then
        // matches at i = 3 and returns 4.
        for (long long i = size + position; i >= 0; --i)
            if (matchesAt(i) && ++found == occurrence) {
                sqlite3_result_int64(ctx, i + 1);
                return;
            }
    }
    sqlite3_result_int64(ctx, 0);
}

void upperFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullish(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, upperText(textOf(argv[0])));
}

void lowerFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullish(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultText(ctx, lowerText(textOf(argv[0])));
}

void lengthFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullish(argv[0]))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(utf8Length(textOf(argv[0]))));
}

// REPLACE(text, search [, replacement]): a NULL search leaves the text as it
// is, a NULL replacement removes the occurrences.
void replaceFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNullish(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string text = textOf(argv[0]);
    if (isNullish(argv[1])) {
        resultText(ctx, text);
        return;
    }
    const std::string search = textOf(argv[1]);
    const std::string replacement = argc > 2 && !isNullish(argv[2]) ? textOf(argv[2]) : std::string();
    std::string out;
    std::size_t from = 0;
    // Each search resumes after the previous match, so matches never overlap and inserted
    // replacements are never searched again: REPLACE('aaa', 'aa', 'b') gives 'ba'.
    for (auto at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
        out.append(text, from, at - from);
        out += replacement;
        from = at + search.size();
    }
    out.append(text, from, std::string::npos);
    // The size is checked only after the whole result is built, in bytes.
    if (tooLong(ctx, static_cast<long long>(out.size())))
        return;
    resultText(ctx, out);
}

// Oracle's ||.
void concatFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    std::string out;
    // NULL-like arguments add nothing, so only the others' text is joined, in argument order.
    for (int i = 0; i < argc; ++i)
        if (!isNullish(argv[i]))
            out += textOf(argv[i]);
    if (tooLong(ctx, static_cast<long long>(out.size())))
        return;
    resultText(ctx, out);
}

constexpr int kPure = Deterministic | ReadsSubtype;

// Each range must cover what the function reads: pad, trim and substr index argv[2] or argv[1]
// only behind argc tests, and the minimum keeps their required arguments present.
const Definition kTextFunctions[] = {
    {"LPAD", 2, 3, &guarded<lpadFn>, kPure},
    {"RPAD", 2, 3, &guarded<rpadFn>, kPure},
    {"TRIM", 1, 2, &guarded<trimFn>, kPure},
    {"LTRIM", 1, 2, &guarded<ltrimFn>, kPure},
    {"RTRIM", 1, 2, &guarded<rtrimFn>, kPure},
    {"SUBSTR", 2, 3, &guarded<substrFn>, kPure},
    {"INSTR", 2, 4, &guarded<instrFn>, kPure},
    {"UPPER", 1, 1, &guarded<upperFn>, kPure},
    {"LOWER", 1, 1, &guarded<lowerFn>, kPure},
    {"LENGTH", 1, 1, &guarded<lengthFn>, kPure},
    {"REPLACE", 2, 3, &guarded<replaceFn>, kPure},
    {"ENGINE_CONCAT", 0, -1, &guarded<concatFn>, kPure},
};

} // namespace

// Hands the table out through the reference parameter and returns its 12 entries; the array has
// static storage, so the pointer stays valid after the call.
std::size_t textFunctions(const Definition *&defs)
{
    defs = kTextFunctions;
    return std::size(kTextFunctions);
}

} // namespace engine::oracle::sql

/*
 * Splits SQL text in the Oracle dialect into a flat vector of tokens, each carrying its kind, byte
 * offset, byte length and text. The file-local Lexer walks the source once with a forward-only
 * cursor, picking a branch from the current byte and the one after it, and appends each token
 * through push. Whitespace, comments and hints produce no tokens. On bad input it either throws a
 * coded error through fail, with a line and column from positionText, or, in lenient mode, stops
 * early. In both the success and lenient-stop cases, tokenize closes the vector with an End token.
 */
#include "db/engine/dialect/lexer.h"

#include "db/engine/engine.h"

#include <cstdio>
#include <limits>

namespace engine::dialect::detail {

namespace {

bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Oracle identifiers: letters, digits, '_', '$', '#'. Bytes of multi-byte
// UTF-8 characters count as letters, as in a database with a UTF-8 character set.
bool isIdentStart(unsigned char c)
{
    return isLetter(c) || c == '_' || c >= 0x80;
}

bool isIdentChar(unsigned char c)
{
    // Digits, '$' and '#' may continue a name but cannot start one, so "$x" is rejected as an
    // invalid character.
    return isIdentStart(c) || isDigit(c) || c == '$' || c == '#';
}

// Holds the state of a single scan: i is the next unread byte, and out collects tokens in source
// order.
struct Lexer {
    std::string_view src;
    bool lenient;
    std::size_t i = 0;
    std::vector<Token> out;
    std::size_t construct = 0; // where the token or comment being read starts

    // Returns false (lenient) or throws.
    bool error(int code, const std::string &what, std::size_t at)
    {
        if (lenient)
            return false;
        // fail always throws, so no value is returned on this path.
        fail(code, what + " at " + positionText(src, at));
    }

    // The length is taken from start to the current cursor, so i must already be past the token.
    // The stored text may differ from the raw slice, for example unquoted or case-folded.
    void push(Tok kind, std::size_t start, std::string text)
    {
        Token t;
        t.kind = kind;
        // These narrowing casts fit because tokenize rejects inputs of half the uint32 range or
        // more.
        t.pos = static_cast<std::uint32_t>(start);
        t.len = static_cast<std::uint32_t>(i - start);
        t.text = std::move(text);
        out.push_back(std::move(t));
    }

    // On entry, i is just past the delimiter. The body is kept verbatim with no escapes, so
    // q'[it's]' yields it's. A closing bracket not followed by a quote stays in the value.
    bool quotedString(std::size_t start, char open)
    {
        // q'X...X' with the bracket pairs Oracle knows; any other character closes itself.
        char close = open;
        switch (open) {
        case '[':
            close = ']';
            break;
        case '{':
            close = '}';
            break;
        case '(':
            close = ')';
            break;
        case '<':
            close = '>';
            break;
        default:
            break;
        }
        // A space, tab, newline or NUL byte cannot serve as the delimiter.
        if (isSpace(static_cast<unsigned char>(open)) || open == '\0')
            return error(1756, "quoted string not properly terminated", start);
        const std::size_t body = i;
        // The loop needs two bytes, the closing character and the quote, so it stops one byte
        // short of the end.
        while (i + 1 < src.size()) {
            if (src[i] == close && src[i + 1] == '\'') {
                std::string value(src.substr(body, i - body));
                i += 2;
                push(Tok::String, start, std::move(value));
                return true;
            }
            if (src[i] == '\0')
                return error(911, "invalid character", i);
            ++i;
        }
        return error(1756, "quoted string not properly terminated", start);
    }

    bool plainString(std::size_t start)
    {
        // i is just after the opening quote
        std::string value;
        while (i < src.size()) {
            const char c = src[i];
            if (c == '\'') {
                // A doubled quote stands for one quote, so 'it''s' yields it's.
                if (i + 1 < src.size() && src[i + 1] == '\'') {
                    value += '\'';
                    i += 2;
                    continue;
                }
                ++i;
                push(Tok::String, start, std::move(value));
                return true;
            }
            if (c == '\0')
                return error(911, "invalid character", i);
            value += c;
            ++i;
        }
        return error(1756, "quoted string not properly terminated", start);
    }

    // Returns true only when the whole input was consumed. A false result comes only from lenient
    // mode, through error.
    bool run()
    {
        while (i < src.size()) {
            // Records where this construct begins, so that after a lenient failure the End token
            // can point at it.
            construct = i;
            const auto c = static_cast<unsigned char>(src[i]);
            // n is 0 past the end of input, which makes every two-byte test below fail there.
            const unsigned char n = i + 1 < src.size() ? static_cast<unsigned char>(src[i + 1]) : 0;
            const std::size_t start = i;
            if (isSpace(c)) {
                ++i;
            } else if (c == '-' && n == '-') {
                // The newline is left unread, and the space branch consumes it. A line comment at
                // the very end of input needs no newline.
                while (i < src.size() && src[i] != '\n')
                    ++i;
            } else if (c == '/' && n == '*') {
                // comments and optimiser hints (/*+ ... */) alike
                const auto end = src.find("*/", i + 2);
                if (end == std::string_view::npos)
                    return error(1742, "comment not terminated properly", start);
                i = end + 2;
            } else if (c == '\'') {
                ++i;
                if (!plainString(start))
                    return false;
            } else if ((c == 'q' || c == 'Q') && n == '\'') {
                // "q'" at the very end leaves no delimiter to read.
                if (i + 2 >= src.size())
                    return error(1756, "quoted string not properly terminated", start);
                const char open = src[i + 2];
                i += 3;
                if (!quotedString(start, open))
                    return false;
            } else if ((c == 'n' || c == 'N') && n == '\'') {
                i += 2;
                if (!plainString(start))
                    return false;
            } else if ((c == 'n' || c == 'N') && (n == 'q' || n == 'Q') && i + 2 < src.size() && src[i + 2] == '\'') {
                if (i + 3 >= src.size())
                    return error(1756, "quoted string not properly terminated", start);
                const char open = src[i + 3];
                i += 4;
                if (!quotedString(start, open))
                    return false;
            } else if (c == '"') {
                // A quoted identifier has no doubled-quote escape: it ends at the next '"', and
                // its text keeps its case.
                const auto end = src.find('"', i + 1);
                if (end == std::string_view::npos)
                    return error(1740, "missing double quote in identifier", start);
                if (end == i + 1)
                    return error(1741, "illegal zero-length identifier", start);
                std::string value(src.substr(i + 1, end - i - 1));
                if (value.find('\0') != std::string::npos)
                    return error(911, "invalid character", start);
                i = end + 1;
                push(Tok::QuotedIdent, start, std::move(value));
            } else if (isDigit(c) || (c == '.' && isDigit(n))) {
                while (i < src.size() && isDigit(static_cast<unsigned char>(src[i])))
                    ++i;
                // A dot followed by another dot ends the number, so "1..5" lexes as Number 1, Op
                // ".", then Number ".5".
                if (i < src.size() && src[i] == '.' && !(i + 1 < src.size() && src[i + 1] == '.')) {
                    ++i;
                    while (i < src.size() && isDigit(static_cast<unsigned char>(src[i])))
                        ++i;
                }
                // The exponent is taken only when digits follow it, so "1e" lexes as Number 1
                // followed by Ident E, while "1e+5" stays one token.
                if (i < src.size() && (src[i] == 'e' || src[i] == 'E')) {
                    std::size_t j = i + 1;
                    if (j < src.size() && (src[j] == '+' || src[j] == '-'))
                        ++j;
                    if (j < src.size() && isDigit(static_cast<unsigned char>(src[j]))) {
                        i = j;
                        while (i < src.size() && isDigit(static_cast<unsigned char>(src[i])))
                            ++i;
                    }
                }
                push(Tok::Number, start, std::string(src.substr(start, i - start)));
            } else if (isIdentStart(c)) {
                while (i < src.size() && isIdentChar(static_cast<unsigned char>(src[i])))
                    ++i;
                // Unquoted names are stored through upperAscii, unlike quoted identifiers.
                push(Tok::Ident, start, upperAscii(src.substr(start, i - start)));
            } else if (c == ':') {
                if (n == ':') {
                    // "::" is the escaped colon of the query components: "::=" is a plain ":="
                    if (i + 2 < src.size() && src[i + 2] == '=') {
                        i += 3;
                        push(Tok::Op, start, ":=");
                    } else {
                        i += 2;
                        push(Tok::Op, start, ":");
                    }
                } else if (n == '=') {
                    i += 2;
                    push(Tok::Op, start, ":=");
                } else if (isIdentChar(n)) {
                    ++i;
                    const std::size_t nameStart = i;
                    while (i < src.size() && isIdentChar(static_cast<unsigned char>(src[i])))
                        ++i;
                    push(Tok::Bind, start, upperAscii(src.substr(nameStart, i - nameStart)));
                } else if (n == '"') {
                    const auto end = src.find('"', i + 2);
                    if (end == std::string_view::npos || end == i + 2)
                        return error(1740, "missing double quote in identifier", start);
                    std::string value(src.substr(i + 2, end - i - 2));
                    if (value.find('\0') != std::string::npos)
                        return error(911, "invalid character", start);
                    i = end + 1;
                    push(Tok::Bind, start, std::move(value));
                } else {
                    // A colon followed by anything else becomes a lone ":" operator.
                    ++i;
                    push(Tok::Op, start, ":");
                }
            } else {
                // Two-byte operators are tried before single bytes, so "<=" is not split into "<"
                // and "=".
                static constexpr std::string_view two[] = {"||", "<=", ">=", "<>", "!=", "^=", "=>", "<<", ">>", "**"};
                bool matched = false;
                // This guard also keeps src[i + 1] inside the input on the last byte.
                if (n != 0) {
                    for (auto t : two) {
                        if (src[i] == t[0] && src[i + 1] == t[1]) {
                            i += 2;
                            push(Tok::Op, start, std::string(t));
                            matched = true;
                            break;
                        }
                    }
                }
                if (matched)
                    continue;
                // Any byte outside this set and outside the branches above is an invalid
                // character, code 911.
                static constexpr std::string_view one = "()=<>+-*/,.;%@";
                if (one.find(static_cast<char>(c)) == std::string_view::npos)
                    return error(911, "invalid character", start);
                ++i;
                push(Tok::Op, start, std::string(1, static_cast<char>(c)));
            }
        }
        return true;
    }
};

} // namespace

std::vector<Token> tokenize(std::string_view sql, bool lenient)
{
    // The limit keeps every offset and length representable in the 32-bit Token fields.
    if (sql.size() >= std::numeric_limits<std::uint32_t>::max() / 2)
        fail(1704, "string literal too long");
    Lexer lexer{sql, lenient, 0, {}, 0};
    // The capacity guess assumes roughly one token per four bytes of input.
    lexer.out.reserve(sql.size() / 4 + 2);
    const bool whole = lexer.run();
    Token end;
    end.kind = Tok::End;
    // On success, End sits at the input length; after a lenient failure, it sits at the start of
    // the construct that failed.
    end.pos = static_cast<std::uint32_t>(whole ? sql.size() : lexer.construct);
    lexer.out.push_back(std::move(end));
    return std::move(lexer.out);
}

// Line and column are 1-based and count bytes, so a multi-byte UTF-8 character advances the column
// by more than one. An offset past the end is clamped to the input length.
std::string positionText(std::string_view sql, std::size_t offset)
{
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t k = 0; k < offset && k < sql.size(); ++k) {
        if (sql[k] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void fail(int code, const std::string &message)
{
    char prefix[16];
    // The code is zero-padded to five digits, so 911 gives "ORA-00911: ". That uses 11 characters
    // plus the terminator, which fits the 16-byte buffer.
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
    throw Error(prefix + message, code);
}

void unimplemented(const std::string &construct)
{
    // Always throws with code 3001; it never returns.
    fail(3001, "unimplemented feature: " + construct);
}

} // namespace engine::dialect::detail

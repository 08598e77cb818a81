#pragma once

// Tokens of an Oracle statement text. Internal to the dialect layer.

#include "db/engine/text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::dialect::detail {

enum class Tok : std::uint8_t {
    End,         // after the last token
    Ident,       // unquoted identifier or keyword; text upper-cased
    QuotedIdent, // "Name"; text without the quotes, case kept
    String,      // 'it''s', q'[...]', N'...'; text is the value
    Number,      // text as written
    Bind,        // :name or :1; text is the upper-case name without the colon
    Op,          // operator or punctuation; "::=" arrives as ":="
};

struct Token {
    Tok kind = Tok::End;
    std::uint32_t pos = 0; // byte offset in the statement text
    std::uint32_t len = 0; // bytes of the token as written
    std::string text;

    bool kw(std::string_view word) const { return kind == Tok::Ident && text == word; }
    bool op(std::string_view o) const { return kind == Tok::Op && text == o; }
    bool name() const { return kind == Tok::Ident || kind == Tok::QuotedIdent; }
};

// Splits a statement into tokens, dropping blanks, comments and optimiser
// hints, and ends the list with a Tok::End token at the end of the text. Text
// that Oracle rejects at this level (an unterminated literal or comment, a
// character outside the language such as '?', '&' or NUL) throws
// engine::Error; with lenient = true the list simply ends there instead, its
// Tok::End token at the start of what could not be read.
std::vector<Token> tokenize(std::string_view sql, bool lenient = false);

// "line 2, column 7" for a byte offset of the text.
std::string positionText(std::string_view sql, std::size_t offset);

// Throws engine::Error("ORA-xxxxx: message", code).
[[noreturn]] void fail(int code, const std::string &message);

// The text of an "ORA-03001: unimplemented feature" error.
[[noreturn]] void unimplemented(const std::string &construct);

} // namespace engine::dialect::detail

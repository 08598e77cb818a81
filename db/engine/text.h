#pragma once

// Small text helpers of the engine, on bytes of UTF-8 text.

#include <string>
#include <string_view>

namespace engine {

// Upper case of the ASCII letters only, as Oracle upper-cases unquoted names
// and keywords; every other byte (accented letters among them) stays.
inline std::string upperAscii(std::string_view s)
{
    std::string out(s);
    for (char &c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// The text without the ASCII blanks around it (space, tab, line breaks, form
// feed, vertical tab).
inline std::string_view trimmed(std::string_view s)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// The code of an Oracle error text ("ORA-01017: ..." gives 1017); 0 when the
// text is not one.
inline int oraCodeOf(std::string_view message)
{
    if (!message.starts_with("ORA-"))
        return 0;
    int code = 0;
    for (std::size_t i = 4; i < message.size() && message[i] >= '0' && message[i] <= '9'; ++i)
        code = code * 10 + (message[i] - '0');
    return code;
}

// Oracle user and role names: a letter, then letters, digits, _, $ and #.
inline bool validOracleName(std::string_view name)
{
    if (name.empty() || name.size() > 128)
        return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(name.front()))
        return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#')
            return false;
    return true;
}

} // namespace engine

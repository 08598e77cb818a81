#pragma once

// Character-wise work on UTF-8 text: Oracle's string functions count
// characters, not bytes. A byte that is not valid UTF-8 counts as one
// character and comes back unchanged.

#include <string>
#include <string_view>

namespace engine::oracle {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view chars);
std::size_t utf8Length(std::string_view text);

// Case mapping for Latin (with the accented letters of Portuguese and
// Spanish), Greek and Cyrillic; other characters are kept.
char32_t upperChar(char32_t c);
char32_t lowerChar(char32_t c);
std::string upperText(std::string_view text);
std::string lowerText(std::string_view text);

} // namespace engine::oracle

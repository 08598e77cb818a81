/*
 * Converts UTF-8 text to code points and back, so the string functions can count, cut and case-map
 * characters instead of bytes. decodeUtf8 turns every byte it cannot accept into U+DC00 plus that
 * byte, and encodeUtf8 tests that range first and writes the byte back alone, so a decode followed
 * by an encode returns the input bytes. Length, upper and lower all work on the decoded form, and
 * the case maps change one code point at a time.
 */
#include "db/engine/functions/utf8_text.h"

namespace engine::oracle {

namespace {

// Invalid bytes travel as U+DC80..U+DCFF (lone surrogates never occur in
// valid UTF-8), so that encoding gives the original byte back.
constexpr char32_t kRawByte = 0xDC00;

// Continuation bytes have 10 in their top two bits, that is 0x80 to 0xBF.
bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

} // namespace

std::u32string decodeUtf8(std::string_view s)
{
    std::u32string out;
    // A text never decodes to more code points than it has bytes, so s.size() is an upper bound.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        char32_t c = 0;
        // Lead bytes 0xC0 and 0xC1 are left out of the two-byte branch and those above 0xF4 out of
        // the four-byte branch; continuation bytes as leads match no branch and keep len 0.
        if (b < 0x80) {
            len = 1;
            c = b;
        } else if ((b & 0xE0) == 0xC0 && b >= 0xC2) {
            len = 2;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0 && b <= 0xF4) {
            len = 4;
            c = b & 0x07;
        }
        // A sequence cut off by the end of the text fails here: "\xE2\x82" at the end becomes two
        // raw characters, U+DCE2 and U+DC82.
        bool ok = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            ok = isContinuation(cb);
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok &&
            ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out += kRawByte + b;
            // Only the lead byte is consumed, so decoding resumes at the next byte and a broken
            // sequence never swallows a valid character after it.
            ++i;
            continue;
        }
        out += c;
        i += len;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view chars)
{
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        // Tested before the ordinary ranges, so a raw byte becomes that single byte and not a
        // three-byte sequence.
        if (c >= kRawByte + 0x80 && c <= kRawByte + 0xFF) {
            out += static_cast<char>(c - kRawByte);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::size_t utf8Length(std::string_view text)
{
    return decodeUtf8(text).size();
}

char32_t upperChar(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c < 0x80)
        return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    // In these two ranges the even code point is the capital and the odd one its small form; the
    // next test covers ranges with the opposite parity.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c : c - 1;
    if (c == 0x131)
        return 'I';
    // Handled before the range rule below, which would give 0x3A2, a value lowerChar also skips.
    if (c == 0x3C2)
        return 0x3A3;
    if (c >= 0x3B1 && c <= 0x3C9)
        return c - 0x20;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    // This block sits 0x50 above its capitals, while 0x430–0x44F sits 0x20 above.
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

char32_t lowerChar(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c < 0x80)
        return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) ? c : c + 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c + 1 : c;
    if (c == 0x130)
        return 'i';
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

std::string upperText(std::string_view text)
{
    std::u32string chars = decodeUtf8(text);
    for (auto &c : chars)
        c = upperChar(c);
    return encodeUtf8(chars);
}

std::string lowerText(std::string_view text)
{
    std::u32string chars = decodeUtf8(text);
    for (auto &c : chars)
        c = lowerChar(c);
    return encodeUtf8(chars);
}

} // namespace engine::oracle

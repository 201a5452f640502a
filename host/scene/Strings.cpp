/*
 * Converts between wide text and UTF-8 one unit at a time, appending to a new string; neither
 * direction reports errors.
 */
#include "host/scene/Strings.h"

#include <cstdint>
#include <type_traits>

std::string NarrowText(const std::wstring& w) {
    std::string out;
    for (wchar_t c : w) {
        // A code point is never negative: the unsigned view of the same width loses nothing.
        auto u = static_cast<uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(c));
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            // The lead byte carries the top four bits and two more bytes carry six each: U+20AC
            // becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (u >> 18));
            out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::wstring WideText(const std::string& s) {
    std::wstring out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For C3
        // A9, extra is 1 and the mask 0x1F, which leaves 3; the next byte gives 3 * 64 + 0x29 =
        // 0xE9.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t u = extra == 0 ? c : c & (0x3F >> extra);
        ++i;
        // The size test keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            u = (u << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out += static_cast<wchar_t>(u);
    }
    return out;
}

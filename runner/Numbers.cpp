/*
 * Converts between text and numbers with from_chars and to_chars, which ignore the locale.
 * ParsePoint is built from Split and ParseFloat, and both number parsers refuse text with anything
 * left over at the end.
 */
#include "runner/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace runner {

bool ParseFloat(const std::string& text, float& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    // Read as a double so that a tiny value such as 1e-50 becomes zero instead of failing as out
    // of range; the 3.4e38 bound keeps the cast to float in range.
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v) || std::fabs(v) > 3.4e38)
        return false;
    out = static_cast<float>(v);
    return true;
}

bool ParseInt(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}

// Gives at least one part: "a,,b" gives three with an empty middle one, and empty text gives one
// empty part.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return parts;
}

// On failure out may be partly written: "1,x,3" has already set the first number.
bool ParsePoint(const std::string& text, Point3& out) {
    auto parts = Split(text, ',');
    if (parts.size() != 3)
        return false;
    for (int k = 0; k < 3; ++k)
        if (!ParseFloat(parts[k], out[k]))
            return false;
    return true;
}

std::string FormatFloat(float v) {
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc())
        return "0";
    // to_chars writes no terminating zero, so the end pointer marks the length.
    return std::string(buf, ptr);
}

}  // namespace runner

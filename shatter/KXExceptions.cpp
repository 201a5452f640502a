#include "shatter/api/KXExceptions.h"

#include <cwchar>

namespace Kalvex {

namespace {

// As many wide characters as the text has bytes, each '#' until the conversion (current locale)
// produces one. A byte sequence the locale rejects ends the conversion, so the decoded prefix is
// followed by '#'; no terminator is written into the text.
std::wstring widen(const std::string& narrow) {
    std::wstring wide(narrow.size(), L'#');
    std::mbstate_t state{};
    std::size_t in = 0, out = 0;
    while (in < narrow.size()) {
        wchar_t c = 0;
        std::size_t used = std::mbrtowc(&c, narrow.data() + in, narrow.size() - in, &state);
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2))
            break;
        if (used == 0)  // an embedded NUL byte ends the text, as it ends a C string
            break;
        wide[out++] = c;
        in += used;
    }
    return wide;
}

}  // namespace

KalvexException::KalvexException(std::string message)
    : message_(std::move(message)), wideMessage_(widen(message_)) {}

}  // namespace Kalvex

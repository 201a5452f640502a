#pragma once

#include <string>

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

// The host's wide string. Assigning a null text gives the empty string rather than failing, so a
// failed string-table lookup passed straight through stays harmless.
class MSTR : public std::wstring {
public:
    MSTR() = default;
    MSTR(const MCHAR* s) : std::wstring(s ? s : L"") {}   // NOLINT: implicit like the host's
    MSTR(std::wstring s) : std::wstring(std::move(s)) {}  // NOLINT
    MSTR& operator=(const MCHAR* s) {
        if (s)
            assign(s);
        else
            clear();
        return *this;
    }
    const MCHAR* data() const { return c_str(); }
    int Length() const { return static_cast<int>(size()); }
};

// Narrow/wide conversions for the plain ASCII and UTF-8 texts of the command line and files.
HOST_API std::string NarrowText(const std::wstring& w);
HOST_API std::wstring WideText(const std::string& s);

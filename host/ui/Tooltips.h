#pragma once

#include <string>

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

// The tooltip a control shows, empty when it has none.
HOST_API std::wstring GetControlTooltip(HWND w);
// Gives a control its tooltip; a null text takes it away.
HOST_API void SetControlTooltip(HWND w, const MCHAR* text);

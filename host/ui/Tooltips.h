#pragma once

#include <string>

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

// The tooltip a custom button shows, empty when it has none.
HOST_API std::wstring GetControlTooltip(HWND w);

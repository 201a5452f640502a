#pragma once

#include <string>
#include <vector>

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

// What a program asked the shell to open; nothing is started.
struct ShellRequest {
    HWND window = nullptr;
    std::wstring operation, file, parameters, directory;
    int show = 0;
};

inline constexpr int SW_SHOWDEFAULT = 10;

// Records the request and answers as a successful start (a value above 32).
HOST_API HINSTANCE ShellExecuteW(HWND window, const MCHAR* operation, const MCHAR* file,
                                 const MCHAR* parameters, const MCHAR* directory, int show);
// Requests so far, oldest first.
HOST_API const std::vector<ShellRequest>& ShellRequests();
HOST_API void ClearShellRequests();

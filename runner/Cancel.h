#pragma once

#include "host/win32/Win32.h"
#include "runner/StepError.h"

namespace runner {

// A cancel stands once the host's Esc key is down, from the terminal or Ctrl-C: whatever the
// plug-ins made of it, the run ends with this error and writes nothing more.
inline bool CancelRequested() {
    return GetAsyncKeyState(VK_ESCAPE) != 0;
}

inline void ThrowIfCancelled() {
    if (CancelRequested())
        throw StepError("cancelled by Esc or Ctrl-C; nothing more is written");
}

}  // namespace runner

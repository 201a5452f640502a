#include "host/bitmap/ShellExecute.h"

namespace {

std::vector<ShellRequest>& requests() {
    static std::vector<ShellRequest> list;
    return list;
}

std::wstring text(const MCHAR* s) {
    return s ? s : L"";
}

// The value a successful start returns.
constexpr intptr_t kStarted = 42;

}  // namespace

HINSTANCE ShellExecuteW(HWND window, const MCHAR* operation, const MCHAR* file,
                        const MCHAR* parameters, const MCHAR* directory, int show) {
    requests().push_back(
        {window, text(operation), text(file), text(parameters), text(directory), show});
    // The window system answers with a number above 32 in the handle's place.
    return reinterpret_cast<HINSTANCE>(kStarted);  // NOLINT(performance-no-int-to-ptr)
}

const std::vector<ShellRequest>& ShellRequests() {
    return requests();
}

void ClearShellRequests() {
    requests().clear();
}

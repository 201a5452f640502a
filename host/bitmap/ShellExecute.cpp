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
    return reinterpret_cast<HINSTANCE>(kStarted);
}

const std::vector<ShellRequest>& ShellRequests() {
    return requests();
}

void ClearShellRequests() {
    requests().clear();
}

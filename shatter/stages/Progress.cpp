/*
 * Passes prompt texts to the host and polls Esc for long operations, which call EscCancel::start
 * first and isPressed as they go.
 */
#include "shatter/stages/Progress.h"

#include <atomic>

#include "host/scene/Interface.h"
#include "host/win32/Win32.h"

namespace Kalvex::Shatter {

std::wstring progressPrompt(const wchar_t* stage, int percent, bool escHint) {
    std::wstring text = stage + std::to_wstring(percent) + L"%";
    if (escHint)
        text += std::wstring(L" ") + kEscHint;
    return text;
}

namespace {

// The process that started the current cancellable operation; 0 before any has started.
std::atomic<DWORD> g_escCancel{0};

}  // namespace

void pushPrompt(const std::wstring& text) {
    GetCOREInterface()->PushPrompt(text.c_str());
}

void popPrompt() {
    GetCOREInterface()->PopPrompt();
}

void replacePrompt(const std::wstring& text) {
    GetCOREInterface()->ReplacePrompt(text.c_str());
}

void displayTempPrompt(const std::wstring& text, int msec) {
    GetCOREInterface()->DisplayTempPrompt(text.c_str(), msec);
}

void EscCancel::start() {
    // Reading the key once clears its pressed-since-the-last-query state.
    (void)GetAsyncKeyState(VK_ESCAPE);
    // Relaxed order is enough, as the id is only compared and no other data is published through
    // it.
    g_escCancel.store(GetCurrentProcessId(), std::memory_order_relaxed);
}

bool EscCancel::isPressed() {
    // Nonzero covers a key held down now as well as one pressed since the last query.
    if (GetAsyncKeyState(VK_ESCAPE) == 0)
        return false;
    DWORD owner = 0;
    if (HWND front = GetForegroundWindow())
        GetWindowThreadProcessId(front, &owner);
    // Zero is ruled out because it means no front window was found, and it would otherwise equal
    // g_escCancel before the first start().
    return owner != 0 && owner == g_escCancel.load(std::memory_order_relaxed);
}

}  // namespace Kalvex::Shatter

/*
 * Carries out window-system calls on an in-process tree of Window objects, where a window handle
 * is simply a pointer to its node. Dialog creation finds a template in the module's resources,
 * makes its controls through the registered class factories and then sends WM_INITDIALOG. The
 * other window calls read or change state on the nodes, or pass messages to their procedures. A
 * control class must be registered before a dialog that uses it is built, or its controls become
 * plain windows.
 */
#include "host/win32/Win32.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cwchar>
#include <map>
#include <string>

#include "host/scene/Interface.h"
#include "host/win32/ControlWindow.h"
#include "host/win32/Module.h"
#include "host/win32/Resources.h"

namespace {

std::atomic<int> g_commonControlsInits{0};
std::array<std::atomic<bool>, 256> g_keysDown{};
std::atomic<bool> g_ticksPinned{false};
std::atomic<DWORD> g_pinnedTicks{0};
std::atomic<bool> g_hostInFront{true};

// Bit 15 is the sign bit of a short, so a pressed key also reads as a negative value.
constexpr short kKeyDownBit = static_cast<short>(0x8000);

std::map<std::wstring, ControlFactory>& controlClasses() {
    static std::map<std::wstring, ControlFactory> classes;
    return classes;
}

std::unique_ptr<Window> makeControl(const res::Control& c) {
    auto it = controlClasses().find(c.className);
    if (it != controlClasses().end())
        return it->second(c);
    return MakeControlWindow<Window>(c);
}

}  // namespace

void RegisterControlClass(const MCHAR* className, ControlFactory factory) {
    // Registering the same class name again replaces the earlier factory.
    controlClasses()[className] = factory;
}

BOOL DisableThreadLibraryCalls(HMODULE module) {
    // Nothing is switched off; the result only tells whether the handle is non-null.
    return module ? TRUE : FALSE;
}

void InitCommonControls() {
    ++g_commonControlsInits;
}

int CommonControlsInitCount() {
    return g_commonControlsInits;
}

int LoadStringW(HINSTANCE instance, UINT id, MCHAR* buffer, int size) {
    const MCHAR* text = res::FindString(instance, static_cast<int>(id));
    if (!text || !buffer || size <= 0)
        return 0;
    // One place is kept for the terminator: a 10-character text in a buffer of size 8 is cut to 7
    // characters, and 7 is returned.
    std::size_t n = std::min<std::size_t>(std::wcslen(text), static_cast<std::size_t>(size - 1));
    std::wmemcpy(buffer, text, n);
    buffer[n] = L'\0';
    return static_cast<int>(n);
}

HBITMAP LoadBitmapW(HINSTANCE instance, int id) {
    // The handle is the bitmap record itself; it lives as long as its module.
    return reinterpret_cast<HBITMAP>(const_cast<res::Bitmap*>(res::FindBitmap(instance, id)));
}

HWND CreateDialogParamW(HINSTANCE instance, int templateId, HWND parent, DLGPROC proc,
                        LPARAM param) {
    const res::Dialog* tpl = res::FindDialog(instance, templateId);
    if (!tpl)
        return nullptr;
    auto dialog = std::make_unique<Window>(L"#32770", L"", templateId,
                                           RECT{0, 0, tpl->width, tpl->height}, WS_VISIBLE);
    for (const res::Control& c : tpl->controls)
        dialog->AddChild(makeControl(c));
    // Set after the controls are added and before WM_INITDIALOG, so the procedure can already find
    // them by id.
    dialog->SetDialogProc(proc);
    // With a parent, the parent's child list owns the dialog; without one, the caller does and
    // ends it with DestroyWindow.
    HWND hwnd = parent ? parent->AddChild(std::move(dialog)) : dialog.release();
    hwnd->Send(WM_INITDIALOG, 0, param);
    return hwnd;
}

BOOL DestroyWindow(HWND window) {
    if (!window)
        return FALSE;
    // Sent while the window and its children still exist, so the procedure can read their state
    // and release its user data.
    window->Send(WM_DESTROY, 0, 0);
    if (Window* parent = window->Parent()) {
        // Children() is read-only, but the owning pointer has to leave this list; erasing it
        // deletes the window, and the handle dangles from then on.
        auto& kids = const_cast<std::vector<std::unique_ptr<Window>>&>(parent->Children());
        for (auto it = kids.begin(); it != kids.end(); ++it) {
            if (it->get() == window) {
                kids.erase(it);
                return TRUE;
            }
        }
        return FALSE;
    }
    delete window;
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    return dialog ? dialog->Find(id) : nullptr;
}

HWND GetParent(HWND window) {
    return window ? window->Parent() : nullptr;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    if (!window)
        return FALSE;
    // As in Win32, the result is the earlier disabled state, not success: nonzero means the window
    // was disabled before.
    BOOL wasDisabled = !window->Enabled();
    window->SetEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
    return window && window->Enabled();
}

BOOL ShowWindow(HWND window, int show) {
    if (!window)
        return FALSE;
    BOOL was = window->Visible();
    window->SetVisible(show != SW_HIDE);
    return was;
}

BOOL IsWindowVisible(HWND window) {
    // A window counts as visible only if its ancestors are too, so a shown control in a hidden
    // dialog gives FALSE.
    for (HWND w = window; w; w = w->Parent())
        if (!w->Visible())
            return FALSE;
    return window ? TRUE : FALSE;
}

BOOL SetWindowTextW(HWND window, const MCHAR* text) {
    if (!window)
        return FALSE;
    window->SetText(text ? text : L"");
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!window || !rect)
        return FALSE;
    // The origin moves to zero: {10, 20, 110, 70} becomes {0, 0, 100, 50}.
    const RECT& r = window->Rect();
    *rect = RECT{0, 0, r.right - r.left, r.bottom - r.top};
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND w = GetDlgItem(dialog, id);
    return w && w->Checked() ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT SendMessageW(HWND window, UINT msg, WPARAM w, LPARAM l) {
    if (!window)
        return 0;
    // Button state messages act on the control itself; everything else goes to its procedure.
    constexpr UINT BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1;
    if (msg == BM_GETCHECK)
        return window->Checked() ? BST_CHECKED : BST_UNCHECKED;
    if (msg == BM_SETCHECK) {
        // A value other than BST_CHECKED clears the check.
        window->SetChecked(w == BST_CHECKED);
        return 0;
    }
    return window->Send(msg, w, l);
}

intptr_t SetWindowLongPtrW(HWND window, int index, intptr_t value) {
    // User data is the one slot kept; another index stores nothing and gives 0.
    if (!window || index != GWLP_USERDATA)
        return 0;
    intptr_t old = window->UserData();
    window->SetUserData(value);
    return old;
}

intptr_t GetWindowLongPtrW(HWND window, int index) {
    return window && index == GWLP_USERDATA ? window->UserData() : 0;
}

HWND GetForegroundWindow() {
    return g_hostInFront ? GetCOREInterface()->GetMainWindow() : nullptr;
}

void SetHostInFront(bool inFront) {
    g_hostInFront = inFront;
}

// Every window of the window tree belongs to this process's one UI thread.
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
    if (!window)
        return 0;
    if (processId)
        *processId = GetCurrentProcessId();
    // A fixed nonzero id, since 0 reports a null window.
    return 1;
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}

DWORD GetTickCount() {
    if (g_ticksPinned)
        return g_pinnedTicks;
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; unsigned
    // subtraction still gives correct shorter intervals.
    return static_cast<DWORD>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SetTickCountForTesting(DWORD ticks, bool pinned) {
    // The value is stored before the flag, so a reader that sees pinning switched on does not get
    // the old ticks.
    g_pinnedTicks = ticks;
    g_ticksPinned = pinned;
}

short GetKeyState(int key) {
    return key >= 0 && key < 256 && g_keysDown[key] ? kKeyDownBit : 0;
}

short GetAsyncKeyState(int key) {
    // Both calls read the same table, so there is no separate queued state.
    return GetKeyState(key);
}

void SetKeyDown(int key, bool down) {
    if (key >= 0 && key < 256)
        g_keysDown[key] = down;
}

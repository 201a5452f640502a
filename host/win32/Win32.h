#pragma once

#include "host/HostApi.h"
#include "host/win32/Window.h"

// The window-system calls the plug-ins make, over the host's window tree.

inline constexpr int GWLP_USERDATA = -21;

HOST_API BOOL DisableThreadLibraryCalls(HMODULE module);
// The common-controls initialisation; counts its calls so the host can tell it happened.
HOST_API void InitCommonControls();
HOST_API int CommonControlsInitCount();

HOST_API int LoadStringW(HINSTANCE instance, UINT id, MCHAR* buffer, int size);
HOST_API HBITMAP LoadBitmapW(HINSTANCE instance, int id);

// Makes the window of a control class that needs more state than a plain window (the host's
// custom controls register theirs).
namespace res {
struct Control;
}
using ControlFactory = std::unique_ptr<Window> (*)(const res::Control& c);
HOST_API void RegisterControlClass(const MCHAR* className, ControlFactory factory);

// Builds the dialog of template id from the module's resources and sends it WM_INITDIALOG.
HOST_API HWND CreateDialogParamW(HINSTANCE instance, int templateId, HWND parent, DLGPROC proc,
                                 LPARAM param);
HOST_API BOOL DestroyWindow(HWND window);

HOST_API HWND GetDlgItem(HWND dialog, int id);
HOST_API HWND GetParent(HWND window);
HOST_API BOOL EnableWindow(HWND window, BOOL enable);
HOST_API BOOL IsWindowEnabled(HWND window);
HOST_API BOOL ShowWindow(HWND window, int show);
HOST_API BOOL IsWindowVisible(HWND window);
HOST_API BOOL SetWindowTextW(HWND window, const MCHAR* text);
HOST_API BOOL GetClientRect(HWND window, RECT* rect);
HOST_API UINT IsDlgButtonChecked(HWND dialog, int id);
HOST_API LRESULT SendMessageW(HWND window, UINT msg, WPARAM w, LPARAM l);
HOST_API intptr_t SetWindowLongPtrW(HWND window, int index, intptr_t value);
HOST_API intptr_t GetWindowLongPtrW(HWND window, int index);

// The window in front: the host's main window while the host has the focus (the default), null
// once another program has it.
HOST_API HWND GetForegroundWindow();
HOST_API void SetHostInFront(bool inFront);
HOST_API DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);
HOST_API DWORD GetCurrentProcessId();

// Milliseconds since the host started; tests may pin it.
HOST_API DWORD GetTickCount();
HOST_API void SetTickCountForTesting(DWORD ticks, bool pinned);

// Keyboard state: high bit set while the key is down. The host's input side sets it.
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
HOST_API short GetKeyState(int key);
HOST_API short GetAsyncKeyState(int key);
HOST_API void SetKeyDown(int key, bool down);

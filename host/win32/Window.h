#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/HostApi.h"
#include "host/win32/Messages.h"

// Window styles that the dialog data uses.
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_GROUPBOX = 0x7;
inline constexpr DWORD BS_TYPEMASK = 0xF;

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// One window of the host's window system: a dialog or one of its controls. Nothing is shown on a
// screen; the tree keeps what a user would see (rectangles in dialog units, enabled, visible,
// checked and text state) and delivers messages to the dialog procedure.
class HOST_API Window {
public:
    Window(std::wstring className, std::wstring text, int id, RECT rect, DWORD style);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::wstring& ClassName() const { return className_; }
    int Id() const { return id_; }
    const RECT& Rect() const { return rect_; }
    DWORD Style() const { return style_; }
    bool Enabled() const { return enabled_; }
    bool Visible() const { return visible_; }
    bool Checked() const { return checked_; }
    const std::wstring& Text() const { return text_; }
    Window* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Window>>& Children() const { return children_; }

    void SetEnabled(bool on) { enabled_ = on; }
    void SetVisible(bool on) { visible_ = on; }
    void SetChecked(bool on) { checked_ = on; }
    void SetText(std::wstring text) { text_ = std::move(text); }
    void SetRect(const RECT& r) { rect_ = r; }

    Window* AddChild(std::unique_ptr<Window> child);
    Window* Find(int id) const;
    // The dialog that owns this control (itself for a dialog).
    Window* Dialog();
    bool IsButtonKind(DWORD kind) const;

    // The dialog procedure and its per-window user data.
    void SetDialogProc(DLGPROC proc) { proc_ = proc; }
    DLGPROC DialogProc() const { return proc_; }
    void SetUserData(intptr_t data) { userData_ = data; }
    intptr_t UserData() const { return userData_; }

    // Delivers a message to this window's dialog procedure, if any.
    INT_PTR Send(UINT msg, WPARAM w, LPARAM l);

private:
    std::wstring className_, text_;
    int id_;
    RECT rect_;
    DWORD style_;
    bool enabled_, visible_, checked_ = false;
    Window* parent_ = nullptr;
    std::vector<std::unique_ptr<Window>> children_;
    DLGPROC proc_ = nullptr;
    intptr_t userData_ = 0;
};

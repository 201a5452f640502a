/*
 * Implements the window tree: parents own their children, searches go down by id, and messages go
 * to a window's own procedure.
 */
#include "host/win32/Window.h"

Window::Window(std::wstring className, std::wstring text, int id, RECT rect, DWORD style)
    : className_(std::move(className)),
      text_(std::move(text)),
      id_(id),
      rect_(rect),
      style_(style),
      enabled_((style & WS_DISABLED) == 0),
      visible_((style & WS_VISIBLE) != 0) {}

Window::~Window() = default;

Window* Window::AddChild(std::unique_ptr<Window> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

// Depth-first, excluding this window itself; with duplicate ids the first in child order wins.
Window* Window::Find(int id) const {
    for (auto& c : children_) {
        if (c->id_ == id)
            return c.get();
        if (Window* inner = c->Find(id))
            return inner;
    }
    return nullptr;
}

Window* Window::Dialog() {
    Window* w = this;
    // Stops at the nearest window with a procedure, or at the root if none has one.
    while (w->parent_ && !w->proc_)
        w = w->parent_;
    return w;
}

bool Window::IsButtonKind(DWORD kind) const {
    // Kinds are numbers, not flags: 0x3 shares bits with 0x7, so the masked value is compared
    // whole.
    return className_ == L"Button" && (style_ & BS_TYPEMASK) == kind;
}

INT_PTR Window::Send(UINT msg, WPARAM w, LPARAM l) {
    return proc_ ? proc_(this, msg, w, l) : 0;
}

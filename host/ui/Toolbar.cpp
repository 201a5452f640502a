#include "host/ui/Toolbar.h"

#include <memory>

#include "host/win32/Win32.h"

void ICustToolbar::AddTool(const ToolButtonItem& item) {
    Window* dlg = w_->Parent() ? w_->Parent() : w_;
    if (dlg->Find(item.id))
        return;
    RECT r = w_->Rect();
    RECT cell{r.left + count_ * item.w, r.top, r.left + (count_ + 1) * item.w, r.top + item.h};
    DWORD style =
        WS_VISIBLE | WS_TABSTOP | (item.type == CTB_CHECKBUTTON ? BS_AUTOCHECKBOX : BS_PUSHBUTTON);
    dlg->AddChild(std::make_unique<Window>(L"CustButton", L"", item.id, cell, style));
    ++count_;
}

ICustButton* ICustToolbar::GetICustButton(int id) {
    Window* dlg = w_->Parent() ? w_->Parent() : w_;
    Window* b = dlg->Find(id);
    return b ? ::GetICustButton(b) : nullptr;
}

ICustToolbar* GetICustToolbar(HWND w) {
    return w && w->ClassName() == L"CustToolbar" ? new ICustToolbar(w) : nullptr;
}

void ReleaseICustToolbar(ICustToolbar* t) {
    delete t;
}

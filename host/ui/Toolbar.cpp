/*
 * Registers the toolbar's window class during static initialization and adds buttons as children
 * of the toolbar's dialog. The toolbar window holds the image list and the button count, so
 * wrappers made for the same window share them. Images must be set before AddTool, which otherwise
 * leaves the button without any.
 */
#include "host/ui/Toolbar.h"

#include <memory>

#include "host/win32/ControlWindow.h"
#include "host/win32/Resources.h"
#include "host/win32/Win32.h"

namespace {

const bool g_registered = [] {
    RegisterControlClass(L"CustToolbar", MakeControlWindow<ToolbarWindow>);
    return true;
}();

}  // namespace

void ICustToolbar::AddTool(const ToolButtonItem& item) {
    Window* dlg = w_->Parent() ? w_->Parent() : w_;
    auto* button = dynamic_cast<CustButtonWindow*>(dlg->Find(item.id));
    // A button the toolbar already has takes the new images only.
    if (!button) {
        // The id belongs to a control of another class, which is left alone.
        if (dlg->Find(item.id))
            return;
        RECT r = w_->Rect();
        int at = w_->buttons;
        // Cells run left to right: at width 24, the third button spans 48 to 72 from the toolbar's
        // left edge.
        RECT cell{r.left + at * item.w, r.top, r.left + (at + 1) * item.w, r.top + item.h};
        DWORD style = WS_VISIBLE | WS_TABSTOP |
                      (item.type == CTB_CHECKBUTTON ? BS_AUTOCHECKBOX : BS_PUSHBUTTON);
        button = static_cast<CustButtonWindow*>(dlg->AddChild(
            std::make_unique<CustButtonWindow>(L"CustButton", L"", item.id, cell, style)));
        ++w_->buttons;
    }
    if (w_->images) {
        ICustButton b(button);
        b.SetImage(w_->images, item.iOutEn, item.iInEn, item.iOutDis, item.iInDis, item.wd,
                   item.ht);
    }
}

ICustButton* ICustToolbar::GetICustButton(int id) {
    Window* dlg = w_->Parent() ? w_->Parent() : w_;
    Window* b = dlg->Find(id);
    return b ? ::GetICustButton(b) : nullptr;
}

ICustToolbar* GetICustToolbar(HWND w) {
    auto* t = dynamic_cast<ToolbarWindow*>(w);
    return t ? new ICustToolbar(t) : nullptr;
}

void ReleaseICustToolbar(ICustToolbar* t) {
    delete t;
}

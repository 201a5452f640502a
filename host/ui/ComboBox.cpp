#include "host/ui/ComboBox.h"

#include <memory>

#include "host/win32/Resources.h"
#include "host/win32/Win32.h"

namespace {

std::unique_ptr<Window> makeComboBox(const res::Control& c) {
    return std::make_unique<ComboBoxWindow>(c.className, c.text ? c.text : L"", c.id,
                                            RECT{c.x, c.y, c.x + c.width, c.y + c.height}, c.style);
}

const bool g_registered = [] {
    RegisterControlClass(L"ComboBox", makeComboBox);
    return true;
}();

ComboBoxWindow* comboOf(HWND w) {
    return dynamic_cast<ComboBoxWindow*>(w);
}

}  // namespace

int ComboBox_AddString(HWND combo, const MCHAR* text) {
    ComboBoxWindow* c = comboOf(combo);
    if (!c)
        return CB_ERR;
    c->items.emplace_back(text ? text : L"");
    return static_cast<int>(c->items.size()) - 1;
}

void ComboBox_ResetContent(HWND combo) {
    if (ComboBoxWindow* c = comboOf(combo)) {
        c->items.clear();
        c->selected = CB_ERR;
    }
}

int ComboBox_GetCount(HWND combo) {
    ComboBoxWindow* c = comboOf(combo);
    return c ? static_cast<int>(c->items.size()) : CB_ERR;
}

int ComboBox_GetCurSel(HWND combo) {
    ComboBoxWindow* c = comboOf(combo);
    return c ? c->selected : CB_ERR;
}

void ComboBox_SetCurSel(HWND combo, int index) {
    if (ComboBoxWindow* c = comboOf(combo))
        c->selected = index >= 0 && index < static_cast<int>(c->items.size()) ? index : CB_ERR;
}

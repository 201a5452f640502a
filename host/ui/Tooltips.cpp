#include "host/ui/Tooltips.h"

#include <map>

#include "host/ui/CustomControls.h"
#include "host/win32/Window.h"

namespace {

// Keyed by window; the id and class are kept too, so that a later window that happens to get
// a freed one's address does not inherit its text.
struct Tip {
    int id;
    std::wstring className, text;
};

std::map<const Window*, Tip>& tips() {
    static std::map<const Window*, Tip> all;
    return all;
}

}  // namespace

void SetControlTooltip(HWND w, const MCHAR* text) {
    if (!w)
        return;
    if (!text) {
        tips().erase(w);
        return;
    }
    tips()[w] = {w->Id(), w->ClassName(), text};
}

void ICustButton::SetTooltip(bool on, const MCHAR* text) {
    SetControlTooltip(w_, on ? text : nullptr);
}

std::wstring GetControlTooltip(HWND w) {
    auto it = tips().find(w);
    if (!w || it == tips().end() || it->second.id != w->Id() ||
        it->second.className != w->ClassName())
        return {};
    return it->second.text;
}

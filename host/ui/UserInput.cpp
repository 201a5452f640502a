/*
 * Plays a user's actions on dialog controls. Each function refuses a control that is null,
 * disabled or not visible, and otherwise changes the control's state. All but ClickRow also send
 * the parent dialog the matching messages themselves. The result tells whether the action took
 * place, not how the dialog answered.
 */
#include "host/ui/UserInput.h"

#include <string>

#include "host/ui/Accelerators.h"
#include "host/ui/ComboBox.h"
#include "host/ui/CustomControls.h"
#include "host/ui/ListView.h"
#include "host/win32/Win32.h"

namespace ui {
namespace {

// Radio buttons of one group run from a button with WS_GROUP to the next one.
void checkInGroup(HWND button) {
    Window* dlg = button->Parent();
    if (!dlg)
        return;
    auto& kids = dlg->Children();
    size_t at = 0;
    while (at < kids.size() && kids[at].get() != button)
        ++at;
    // Walks back to the group's start, then forward to the next WS_GROUP. With WS_GROUP on
    // children 2 and 5, a click on child 3 updates the radio buttons among 2, 3 and 4. With no
    // WS_GROUP at or before the button, the group starts at child 0.
    size_t first = at;
    while (first > 0 && !(kids[first]->Style() & WS_GROUP))
        --first;
    for (size_t k = first; k < kids.size(); ++k) {
        if (k > first && (kids[k]->Style() & WS_GROUP))
            break;
        if (kids[k]->IsButtonKind(BS_AUTORADIOBUTTON))
            kids[k]->SetChecked(kids[k].get() == button);
    }
}

bool usable(HWND w) {
    return w && w->Enabled() && IsWindowVisible(w);
}

}  // namespace

bool Click(HWND control) {
    if (!usable(control))
        return false;
    // The check state changes before WM_COMMAND goes out, so a handler that reads the control sees
    // the new state.
    if (control->IsButtonKind(BS_AUTOCHECKBOX))
        control->SetChecked(!control->Checked());
    else if (control->IsButtonKind(BS_AUTORADIOBUTTON))
        checkInGroup(control);
    else if (control->ClassName() == L"CustButton" && (control->Style() & BS_AUTOCHECKBOX))
        control->SetChecked(!control->Checked());
    if (Window* dlg = control->Parent())
        dlg->Send(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control->Id()), BN_CLICKED),
                  reinterpret_cast<LPARAM>(control));
    return true;
}

bool SpinTo(HWND spinner, float value) {
    ISpinnerControl* spin = usable(spinner) ? GetISpinner(spinner) : nullptr;
    if (!spin)
        return false;
    Window* dlg = spinner->Parent();
    WPARAM id = MAKEWPARAM(static_cast<WORD>(spinner->Id()), 0);
    auto l = reinterpret_cast<LPARAM>(spin);
    // The messages carry the spinner interface itself, so it may be released only after button-up
    // is sent.
    dlg->Send(CC_SPINNER_BUTTONDOWN, id, l);
    spin->SetValue(value, TRUE);
    dlg->Send(CC_SPINNER_BUTTONUP, MAKEWPARAM(static_cast<WORD>(spinner->Id()), TRUE), l);
    ReleaseISpinner(spin);
    return true;
}

bool TypeInto(HWND edit, const MCHAR* text) {
    if (!usable(edit))
        return false;
    edit->SetText(text ? text : L"");
    if (Window* dlg = edit->Parent())
        dlg->Send(WM_CUSTEDIT_ENTER, static_cast<WPARAM>(edit->Id()),
                  reinterpret_cast<LPARAM>(edit));
    return true;
}

bool TypeKeys(HWND edit, const MCHAR* text, void (*step)(void*), void* stepData) {
    Window* dlg = usable(edit) ? edit->Parent() : nullptr;
    if (!dlg)
        return false;
    auto notify = [&](WORD code) {
        dlg->Send(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(edit->Id()), code),
                  reinterpret_cast<LPARAM>(edit));
    };
    // Typing "12" sends EN_SETFOCUS, EN_CHANGE for the emptied field, EN_CHANGE for "1" and for
    // "12", then EN_KILLFOCUS.
    notify(EN_SETFOCUS);
    std::wstring typed;
    edit->SetText(L"");
    notify(EN_CHANGE);
    for (const MCHAR* c = text ? text : L""; *c; ++c) {
        typed.push_back(*c);
        // The field gets the whole text typed so far, so anything a handler or step wrote there is
        // replaced at the next key.
        edit->SetText(typed);
        notify(EN_CHANGE);
        if (step)
            step(stepData);
    }
    notify(EN_KILLFOCUS);
    return true;
}

bool ClickRow(HWND list, const MCHAR* text, bool add) {
    auto* l = dynamic_cast<ListViewWindow*>(list);
    if (!usable(list) || !l || !text)
        return false;
    for (int i = 0; i < static_cast<int>(l->items.size()); ++i) {
        if (l->items[i].text != text)
            continue;
        // Index -1 addresses every row. Clearing waits for a match, so an unknown text leaves the
        // selection as it was.
        if (!add)
            ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
        ListView_SetItemState(list, i, LVIS_SELECTED, LVIS_SELECTED);
        return true;
    }
    return false;
}

bool ChooseItem(HWND combo, const MCHAR* text) {
    auto* c = dynamic_cast<ComboBoxWindow*>(combo);
    if (!usable(combo) || !c || !text)
        return false;
    for (int i = 0; i < static_cast<int>(c->items.size()); ++i) {
        if (c->items[i] != text)
            continue;
        ComboBox_SetCurSel(combo, i);
        // Setting the selection from code does not raise CBN_SELCHANGE, so it is sent here.
        if (Window* dlg = combo->Parent())
            dlg->Send(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(combo->Id()), CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo));
        return true;
    }
    return false;
}

}  // namespace ui

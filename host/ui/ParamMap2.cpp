/*
 * Binds the controls of one rollup page to a parameter block, in both directions. Window messages
 * enter through mapProc, which finds the map in the window's user data and passes them to Handle;
 * a control change then goes through setFromControl into the block. The other way, UpdateUI and
 * Invalidate read the block and fill the controls by updateParam, with updating_ set so that
 * changes this causes are not written back. The descriptor's ParamDef entries tie controls to
 * parameters. The map owns its user procedure and its page, but not the block, which may go away
 * first.
 */
#include "host/ui/ParamMap2.h"

#include <cmath>
#include <numbers>

#include "host/scene/Hold.h"
#include "host/scene/Texmap.h"
#include "host/ui/ComboBox.h"
#include "host/ui/CustomControls.h"
#include "host/ui/MapBrowser.h"
#include "host/ui/Tooltips.h"
#include "host/win32/Win32.h"

ParamMap2UserDlgProc::~ParamMap2UserDlgProc() = default;

namespace {

// The value an item of a combo box or a button of a group stands for: its own, or its place.
int valueAt(const ParamDef& def, size_t k) {
    // With values {10, 20}, place 1 gives 20; place 2, or any place when no values are listed,
    // gives the place itself.
    return k < def.ui.values.size() ? def.ui.values[k] : static_cast<int>(k);
}

// A message that comes before WM_INITDIALOG, or after the destructor has cleared the slot, finds
// no map and is left unhandled.
INT_PTR mapProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_INITDIALOG)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, l);
    // The window keeps its map's address in an integer slot, as the window system has it.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto* map = reinterpret_cast<IParamMap2*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return map ? map->Handle(hwnd, msg, w, l) : FALSE;
}

constexpr float kDegPerRad = static_cast<float>(180.0 / std::numbers::pi);

}  // namespace

// Gives 90 for an angle of pi/2 and 50 for a fraction of 0.5; other types pass unchanged.
// FromDisplay must stay its inverse, or a value would change on its way between block and control.
float ToDisplay(int type, float v) {
    switch (BaseType(type)) {
        case TYPE_ANGLE:
            return v * kDegPerRad;
        case TYPE_PCNT_FRAC:
            return v * 100.0f;
        default:
            return v;
    }
}

float FromDisplay(int type, float v) {
    switch (BaseType(type)) {
        case TYPE_ANGLE:
            return v / kDegPerRad;
        case TYPE_PCNT_FRAC:
            return v / 100.0f;
        default:
            return v;
    }
}

IParamMap2::IParamMap2(MapID map, IParamBlock2* block, IObjParam* ip, HINSTANCE inst, int dialog,
                       const MCHAR* title, int flags, ParamMap2UserDlgProc* proc)
    : map_(map), inst_(inst), block_(block), ip_(ip), title_(title ? title : L""), proc_(proc) {
    block_->SetMap(this, map_);
    if (block_->GetDesc())
        block_->GetDesc()->AddOpenMap(this);
    // Creating the page can already bring WM_INITDIALOG to Handle, so block_, proc_ and the
    // registrations have to be in place first.
    hwnd_ = ip_->AddRollupPage(inst, dialog, mapProc, title_.c_str(),
                               reinterpret_cast<LPARAM>(this), static_cast<DWORD>(flags));
}

IParamMap2::~IParamMap2() {
    // After BlockDeleted the block is null and there is nothing left to unregister from.
    if (block_) {
        block_->SetMap(nullptr, map_);
        if (block_->GetDesc()) {
            block_->GetDesc()->RemoveOpenMap(this);
            block_->GetDesc()->ForgetUserDlgProc(proc_);
        }
    }
    if (hwnd_) {
        // The slot is cleared first, so messages sent while the page is torn down do not reach a
        // map half destroyed.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        ip_->DeleteRollupPage(hwnd_);
    }
    if (proc_)
        proc_->DeleteThis();
}

IParamMap2* CreateCPParamMap2(MapID map, IParamBlock2* block, IObjParam* ip, HINSTANCE inst,
                              int dialog, const MCHAR* title, int flags,
                              ParamMap2UserDlgProc* proc) {
    // On a null block or ip the procedure stays the caller's. When the page cannot be made,
    // deleting the map also calls the procedure's DeleteThis, so the caller must not use it again.
    if (!block || !ip)
        return nullptr;
    auto* m = new IParamMap2(map, block, ip, inst, dialog, title, flags, proc);
    if (!m->GetHWnd()) {
        delete m;
        return nullptr;
    }
    return m;
}

void DestroyCPParamMap2(IParamMap2* map) {
    delete map;
}

void IParamMap2::SetUserDlgProc(ParamMap2UserDlgProc* proc) {
    // Setting the same procedure again must stop here, since the code below would delete it and
    // then keep the dead pointer.
    if (proc == proc_)
        return;
    if (proc_)
        proc_->DeleteThis();
    proc_ = proc;
    // The page had its WM_INITDIALOG earlier, so the new procedure is sent one of its own, with
    // both arguments 0.
    if (proc_ && hwnd_)
        proc_->DlgProc(GetCOREInterface()->GetTime(), this, hwnd_, WM_INITDIALOG, 0, 0);
}

// Runs on WM_INITDIALOG before UpdateUI: limits, scale and combo items have to be there before
// values are put in, as a spinner clamps to its limits and a combo box can select only an item it
// has.
void IParamMap2::initControls() {
    ParamBlockDesc2* desc = block_ ? block_->GetDesc() : nullptr;
    if (!desc)
        return;
    for (int i = 0; i < desc->Count(); ++i) {
        const ParamDef& def = desc->GetParamDef(i);
        if (def.ui.map != map_)
            continue;
        showTooltip(def);
        if (def.ui.type == TYPE_INT_COMBOBOX)
            fillComboBox(def);
        if (def.ui.type != TYPE_SPINNER || def.ui.controls.size() < 2)
            continue;
        ISpinnerControl* spin = GetISpinner(GetDlgItem(hwnd_, def.ui.controls[1]));
        if (!spin)
            continue;
        spin->LinkToEdit(GetDlgItem(hwnd_, def.ui.controls[0]), def.ui.edit);
        spin->SetAutoScale(def.ui.scale == SPIN_AUTOSCALE);
        if (def.ui.scale != SPIN_AUTOSCALE)
            spin->SetScale(def.ui.scale);
        if (def.hasRange) {
            // Angle ranges are given in degrees already, as the spinner shows them.
            bool isFloat = IsFloatType(def.type);
            float lo = isFloat ? def.low.f : static_cast<float>(def.low.i);
            float hi = isFloat ? def.high.f : static_cast<float>(def.high.i);
            // The range is stored as a fraction but the spinner works in percent, so 0 to 1
            // becomes 0 to 100, as in ToDisplay.
            if (BaseType(def.type) == TYPE_PCNT_FRAC)
                lo *= 100.0f, hi *= 100.0f;
            spin->SetLimits(lo, hi, FALSE);
        }
        ReleaseISpinner(spin);
    }
}

// Every control of the parameter shows its tip, loaded from the module's string table; a
// string the table lacks gives none.
void IParamMap2::showTooltip(const ParamDef& def) {
    if (!def.tooltip || def.ui.type == TYPE_NO_UI)
        return;
    constexpr int kTipLength = 256;
    MCHAR text[kTipLength];
    if (!LoadStringW(inst_, static_cast<UINT>(def.tooltip), text, kTipLength))
        return;
    for (int id : def.ui.controls)
        SetControlTooltip(GetDlgItem(hwnd_, id), text);
}

// The items of a combo box, each the string of the module's table it names.
void IParamMap2::fillComboBox(const ParamDef& def) {
    HWND combo = def.ui.controls.empty() ? nullptr : GetDlgItem(hwnd_, def.ui.controls[0]);
    ComboBox_ResetContent(combo);
    constexpr int kItemLength = 256;
    for (StringResID id : def.comboItems) {
        MCHAR text[kItemLength];
        // A missing string adds an empty item, since skipping it would move the later ones up and
        // pair them with the wrong values in valueAt.
        ComboBox_AddString(
            combo, LoadStringW(inst_, static_cast<UINT>(id), text, kItemLength) ? text : L"");
    }
}

void IParamMap2::updateParam(const ParamDef& def, TimeValue t) {
    const std::vector<int>& ids = def.ui.controls;
    if (ids.empty() || !block_)
        return;
    switch (def.ui.type) {
        case TYPE_SPINNER: {
            if (ids.size() < 2)
                return;
            if (ISpinnerControl* spin = GetISpinner(GetDlgItem(hwnd_, ids[1]))) {
                float v = IsIntType(def.type) ? static_cast<float>(block_->GetInt(def.id, t))
                                              : ToDisplay(def.type, block_->GetFloat(def.id, t));
                spin->SetValue(v, FALSE);
                ReleaseISpinner(spin);
            }
            break;
        }
        case TYPE_RADIO: {
            int v = block_->GetInt(def.id, t);
            for (size_t k = 0; k < ids.size(); ++k) {
                int value = valueAt(def, k);
                if (HWND b = GetDlgItem(hwnd_, ids[k]))
                    b->SetChecked(value == v);
            }
            break;
        }
        case TYPE_INT_COMBOBOX: {
            HWND combo = GetDlgItem(hwnd_, ids[0]);
            int v = block_->GetInt(def.id, t);
            // With no item for the value, CB_ERR leaves the box without a selection; if several
            // items share it, the last wins.
            int chosen = CB_ERR;
            for (int k = 0; k < ComboBox_GetCount(combo); ++k)
                if (valueAt(def, static_cast<size_t>(k)) == v)
                    chosen = k;
            ComboBox_SetCurSel(combo, chosen);
            break;
        }
        case TYPE_SINGLECHEKBOX:
        case TYPE_CHECKBUTTON:
            if (HWND b = GetDlgItem(hwnd_, ids[0]))
                b->SetChecked(block_->GetInt(def.id, t) != 0);
            break;
        case TYPE_EDITBOX:
            if (HWND e = GetDlgItem(hwnd_, ids[0]))
                if (const MCHAR* s = block_->GetStr(def.id, t))
                    e->SetText(s);
            break;
        default:
            break;
    }
}

void IParamMap2::UpdateUI(TimeValue t) {
    ParamBlockDesc2* desc = block_ ? block_->GetDesc() : nullptr;
    if (!desc || !hwnd_)
        return;
    updating_ = true;
    for (int i = 0; i < desc->Count(); ++i)
        if (desc->GetParamDef(i).ui.map == map_)
            updateParam(desc->GetParamDef(i), t);
    updating_ = false;
}

void IParamMap2::Invalidate(ParamID id) {
    if (!block_ || !hwnd_)
        return;
    TimeValue t = GetCOREInterface()->GetTime();
    if (id < 0) {
        UpdateUI(t);
        return;
    }
    // A parameter shown by another map of the same block is left alone.
    if (const ParamDef* def = block_->GetDesc()->FindParam(id); def && def->ui.map == map_) {
        updating_ = true;
        updateParam(*def, t);
        updating_ = false;
    }
}

void IParamMap2::Enable(ParamID id, BOOL on) {
    if (!block_ || !hwnd_)
        return;
    if (const ParamDef* def = block_->GetDesc()->FindParam(id))
        for (int c : def->ui.controls)
            EnableWindow(GetDlgItem(hwnd_, c), on);
}

void IParamMap2::Show(ParamID id, BOOL on) {
    if (!block_ || !hwnd_)
        return;
    if (const ParamDef* def = block_->GetDesc()->FindParam(id))
        for (int c : def->ui.controls)
            ShowWindow(GetDlgItem(hwnd_, c), on ? SW_SHOW : SW_HIDE);
}

void IParamMap2::setFromControl(const ParamDef& def, const PB2Value& v) {
    if (updating_ || !block_)
        return;
    TimeValue t = GetCOREInterface()->GetTime();
    // An edit inside a hold that is already open joins it and leaves the accepting to whoever
    // opened it; otherwise this edit gets its own undo entry.
    bool own = !theHold.Holding();
    if (own)
        theHold.Begin();
    if (IsFloatType(def.type))
        block_->SetValue(def.id, t, v.f);
    else if (IsIntType(def.type))
        block_->SetValue(def.id, t, v.i);
    else if (BaseType(def.type) == TYPE_TEXMAP)
        block_->SetValue(def.id, t, dynamic_cast<Texmap*>(v.r));
    if (own)
        theHold.Accept(L"Parameter Change");
}

// A texture-map button opens the host's map browser on the parameter's map; the map chosen
// there, or none, becomes the parameter.
void IParamMap2::pickMap(const ParamDef& def, TimeValue t) {
    Texmap* chosen = nullptr;
    if (!block_ || !BrowseForMap(block_->GetTexmap(def.id, t), chosen))
        return;
    PB2Value v;
    // chosen may be null here, which sets the parameter to no map; a cancelled browser returned
    // above and changes nothing.
    v.r = chosen;
    setFromControl(def, v);
}

INT_PTR IParamMap2::Handle(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    TimeValue t = GetCOREInterface()->GetTime();
    ParamBlockDesc2* desc = block_ ? block_->GetDesc() : nullptr;
    if (msg == WM_INITDIALOG) {
        // Set here because AddRollupPage may not have returned yet, and the two calls below look
        // up controls through hwnd_.
        hwnd_ = hwnd;
        initControls();
        UpdateUI(t);
    } else if (desc && msg == WM_COMMAND && HIWORD(w) == BN_CLICKED) {
        int id = LOWORD(w);
        if (const ParamDef* def = desc->FindByControl(map_, id)) {
            if (def->ui.type == TYPE_RADIO) {
                for (size_t k = 0; k < def->ui.controls.size(); ++k)
                    if (def->ui.controls[k] == id)
                        setFromControl(*def, PB2Value::Int(valueAt(*def, k)));
            } else if (def->ui.type == TYPE_SINGLECHEKBOX || def->ui.type == TYPE_CHECKBUTTON) {
                setFromControl(*def, PB2Value::Int(IsDlgButtonChecked(hwnd_, id) ? 1 : 0));
            } else if (def->ui.type == TYPE_TEXMAPBUTTON) {
                pickMap(*def, t);
            }
        }
    } else if (desc && msg == WM_COMMAND && HIWORD(w) == CBN_SELCHANGE) {
        const ParamDef* def = desc->FindByControl(map_, LOWORD(w));
        int chosen = def && def->ui.type == TYPE_INT_COMBOBOX
                         ? ComboBox_GetCurSel(GetDlgItem(hwnd_, LOWORD(w)))
                         : CB_ERR;
        // CB_ERR stands for an unknown control, another kind of parameter and an empty selection
        // alike, so def is not null past this test.
        if (chosen != CB_ERR)
            setFromControl(*def, PB2Value::Int(valueAt(*def, static_cast<size_t>(chosen))));
    } else if (desc && msg == CC_SPINNER_CHANGE) {
        // The spinner comes as the message's integer argument.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        auto* spin = reinterpret_cast<ISpinnerControl*>(l);
        if (const ParamDef* def = desc->FindByControl(map_, LOWORD(w)); def && spin) {
            // The spinner holds display units. An integer is rounded to the nearest, 2.6 to 3; a
            // float goes back to the block's units, 50 percent to 0.5.
            float v = spin->GetFVal();
            setFromControl(*def, IsIntType(def->type)
                                     ? PB2Value::Int(static_cast<int>(std::lround(v)))
                                     : PB2Value::Float(FromDisplay(def->type, v)));
        }
    } else if (desc && msg == WM_CUSTEDIT_ENTER) {
        const ParamDef* def = desc->FindByControl(map_, static_cast<int>(w));
        if (def && def->ui.type == TYPE_SPINNER && def->ui.controls.size() >= 2) {
            ICustEdit* edit = GetICustEdit(GetDlgItem(hwnd_, def->ui.controls[0]));
            ISpinnerControl* spin = GetISpinner(GetDlgItem(hwnd_, def->ui.controls[1]));
            BOOL valid = FALSE;
            float v = edit ? edit->GetFloat(&valid) : 0.0f;
            if (spin && valid) {
                // The typed number goes through the spinner and is read back, so 150 typed against
                // a limit of 100 percent is stored as 1.0.
                spin->SetValue(v, FALSE);  // clamps to the limits
                float shown = spin->GetFVal();
                setFromControl(*def, IsIntType(def->type)
                                         ? PB2Value::Int(static_cast<int>(std::lround(shown)))
                                         : PB2Value::Float(FromDisplay(def->type, shown)));
            }
            Invalidate(def->id);  // a rejected text shows the value again
            ReleaseICustEdit(edit);
            ReleaseISpinner(spin);
        }
    }
    // The user procedure comes last, after the map's own changes to block and controls. It gets
    // messages even when the block is gone, and its answer is the dialog's.
    return proc_ ? proc_->DlgProc(t, this, hwnd_, msg, w, l) : FALSE;
}

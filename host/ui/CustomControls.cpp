#include "host/ui/CustomControls.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "host/win32/ControlWindow.h"
#include "host/win32/Resources.h"

namespace {

bool isIntEdit(EditSpinnerType t) {
    return t == EDITTYPE_INT || t == EDITTYPE_POS_INT || t == EDITTYPE_TIME;
}

// Registered once with the window system when the host library loads.
const bool g_registered = [] {
    RegisterControlClass(L"SpinnerControl", MakeControlWindow<SpinnerWindow>);
    RegisterControlClass(L"CustButton", MakeControlWindow<CustButtonWindow>);
    return true;
}();

}  // namespace

void SpinnerWindow::ShowValue() {
    if (!edit)
        return;
    wchar_t text[64];
    if (isIntEdit(type))
        std::swprintf(text, 64, L"%d", static_cast<int>(std::lround(value)));
    else
        std::swprintf(text, 64, L"%.3f", static_cast<double>(value));
    edit->SetText(text);
}

void ISpinnerControl::SetValue(float v, int notify) {
    if (v < w_->low)
        v = w_->low;
    if (v > w_->high)
        v = w_->high;
    w_->value = v;
    w_->ShowValue();
    if (notify)
        if (Window* dlg = w_->Parent())
            dlg->Send(CC_SPINNER_CHANGE, MAKEWPARAM(static_cast<WORD>(w_->Id()), 0),
                      reinterpret_cast<LPARAM>(this));
}

void ISpinnerControl::SetLimits(float low, float high, int limitCurrent) {
    w_->low = low;
    w_->high = high;
    if (limitCurrent)
        SetValue(w_->value, FALSE);
}

void ISpinnerControl::LinkToEdit(HWND edit, EditSpinnerType type) {
    w_->edit = edit;
    w_->type = type;
    w_->ShowValue();
}

// Only the spinner itself: its edit field has a state of its own.
void ISpinnerControl::Enable(BOOL on) {
    w_->SetEnabled(on != FALSE);
}

int CustButtonWindow::ShownImage() const {
    if (!images)
        return -1;
    if (Enabled())
        return Checked() ? iInEn : iOutEn;
    return Checked() ? iInDis : iOutDis;
}

void ICustButton::SetHighlightColor(COLORREF c) {
    if (auto* b = dynamic_cast<CustButtonWindow*>(w_))
        b->highlight = c;
}

void ICustButton::SetCheckHighlight(BOOL on) {
    if (auto* b = dynamic_cast<CustButtonWindow*>(w_))
        b->checkHighlight = on != FALSE;
}

void ICustButton::SetImage(HIMAGELIST list, int outEn, int inEn, int outDis, int inDis, int w,
                           int h) {
    auto* b = dynamic_cast<CustButtonWindow*>(w_);
    if (!b)
        return;
    b->images = list;
    b->iOutEn = outEn;
    b->iInEn = inEn;
    b->iOutDis = outDis;
    b->iInDis = inDis;
    b->imageWidth = w;
    b->imageHeight = h;
}

float ICustEdit::GetFloat(BOOL* valid) const {
    wchar_t* end = nullptr;
    double v = std::wcstod(w_->Text().c_str(), &end);
    if (valid)
        *valid = end && end != w_->Text().c_str() && *end == L'\0' && std::isfinite(v);
    return static_cast<float>(v);
}

int ICustEdit::GetInt(BOOL* valid) const {
    wchar_t* end = nullptr;
    long v = std::wcstol(w_->Text().c_str(), &end, 10);
    if (valid)
        *valid = end && end != w_->Text().c_str() && *end == L'\0';
    return static_cast<int>(v);
}

ISpinnerControl* GetISpinner(HWND w) {
    auto* s = dynamic_cast<SpinnerWindow*>(w);
    return s ? new ISpinnerControl(s) : nullptr;
}

void ReleaseISpinner(ISpinnerControl* s) {
    delete s;
}

ICustEdit* GetICustEdit(HWND w) {
    return w && w->ClassName() == L"CustEdit" ? new ICustEdit(w) : nullptr;
}

void ReleaseICustEdit(ICustEdit* e) {
    delete e;
}

ICustButton* GetICustButton(HWND w) {
    return w && w->ClassName() == L"CustButton" ? new ICustButton(w) : nullptr;
}

void ReleaseICustButton(ICustButton* b) {
    delete b;
}

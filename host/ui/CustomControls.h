#pragma once

#include <cmath>
#include <string>

#include "host/params/ParamTypes.h"
#include "host/ui/ImageList.h"
#include "host/win32/Win32.h"

// The host's spinner: a value with limits, linked to an edit field that shows it.
class HOST_API SpinnerWindow : public Window {
public:
    using Window::Window;
    float value = 0.0f;
    float low = -1e30f, high = 1e30f;
    float scale = 0.1f;
    bool autoScale = false;
    EditSpinnerType type = EDITTYPE_FLOAT;
    Window* edit = nullptr;
    // Shows the value in the linked edit field.
    void ShowValue();
};

class HOST_API ISpinnerControl {
public:
    explicit ISpinnerControl(SpinnerWindow* w) : w_(w) {}
    float GetFVal() const { return w_->value; }
    void SetValue(float v, int notify);
    void SetValue(int v, int notify) { SetValue(static_cast<float>(v), notify); }
    void SetLimits(float low, float high, int limitCurrent = TRUE);
    void SetLimits(int low, int high, int limitCurrent = TRUE) {
        SetLimits(static_cast<float>(low), static_cast<float>(high), limitCurrent);
    }
    void SetScale(float s) { w_->scale = s; }
    void SetAutoScale(BOOL on = TRUE) { w_->autoScale = on != FALSE; }
    void LinkToEdit(HWND edit, EditSpinnerType type);
    void Enable(BOOL on = TRUE);
    void Disable() { Enable(FALSE); }
    BOOL IsEnabled() const { return w_->Enabled(); }

private:
    SpinnerWindow* w_;
};

class HOST_API ICustEdit {
public:
    explicit ICustEdit(Window* w) : w_(w) {}
    void SetText(const MCHAR* text) { SetWindowTextW(w_, text); }
    float GetFloat(BOOL* valid = nullptr) const;
    int GetInt(BOOL* valid = nullptr) const;
    void Enable(BOOL on = TRUE) { EnableWindow(w_, on); }
    void Disable() { Enable(FALSE); }
    BOOL IsEnabled() const { return w_->Enabled(); }
    // Shows text while the pointer rests on the button; off removes it.
    void SetTooltip(bool on, const MCHAR* text);

private:
    Window* w_;
};

// The host's custom button: a push or check button that may show images of an image list in
// place of its text, and a colour of its own while it is checked.
class HOST_API CustButtonWindow : public Window {
public:
    using Window::Window;
    COLORREF highlight = RGB(255, 255, 255);
    // Whether the checked state shows in the highlight colour.
    bool checkHighlight = false;
    HIMAGELIST images = nullptr;
    int iOutEn = -1, iInEn = -1, iOutDis = -1, iInDis = -1;
    int imageWidth = 0, imageHeight = 0;
    // The index of the image the button shows in its state now; -1 without images.
    int ShownImage() const;
};

class HOST_API ICustButton {
public:
    explicit ICustButton(Window* w) : w_(w) {}
    void SetHighlightColor(COLORREF c);
    void SetCheckHighlight(BOOL on);
    // Shows images of list: out and in while enabled, out and in while disabled, drawn w by h.
    void SetImage(HIMAGELIST list, int outEn, int inEn, int outDis, int inDis, int w, int h);
    void SetCheck(BOOL on) { w_->SetChecked(on != FALSE); }
    void SetText(const MCHAR* text) { SetWindowTextW(w_, text); }
    void Enable(BOOL on = TRUE) { EnableWindow(w_, on); }
    void Disable() { Enable(FALSE); }
    BOOL IsEnabled() const { return w_->Enabled(); }
    // Shows text while the pointer rests on the button; off removes it.
    void SetTooltip(bool on, const MCHAR* text);

private:
    Window* w_;
};

// Interfaces of custom controls; null when the window is not of that kind. Release each one.
HOST_API ISpinnerControl* GetISpinner(HWND w);
HOST_API void ReleaseISpinner(ISpinnerControl* s);
HOST_API ICustEdit* GetICustEdit(HWND w);
HOST_API void ReleaseICustEdit(ICustEdit* e);
HOST_API ICustButton* GetICustButton(HWND w);
HOST_API void ReleaseICustButton(ICustButton* b);

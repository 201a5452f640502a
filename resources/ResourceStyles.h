#pragma once

#include "host/win32/Resources.h"
#include "host/win32/Window.h"

// Control kinds as the dialog tables write them.
namespace res::style {

inline constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX;
inline constexpr DWORD kLabel = WS_VISIBLE;
// The window system's style bit for static text centred in its rectangle.
inline constexpr DWORD kStaticCentre = 0x1;
inline constexpr DWORD kCentredLabel = kLabel | kStaticCentre;
inline constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP;
inline constexpr DWORD kSpinner = WS_VISIBLE;
inline constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
inline constexpr DWORD kFirstRadio = kRadio | WS_GROUP;
inline constexpr DWORD kCheckBox = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
inline constexpr DWORD kHiddenCheckBox = WS_TABSTOP | BS_AUTOCHECKBOX;
inline constexpr DWORD kPushButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

inline constexpr const MCHAR* kButtonClass = L"Button";
inline constexpr const MCHAR* kStaticClass = L"Static";
inline constexpr const MCHAR* kEditClass = L"CustEdit";
inline constexpr const MCHAR* kSpinnerClass = L"SpinnerControl";
inline constexpr const MCHAR* kCustButtonClass = L"CustButton";

inline constexpr const MCHAR* kDialogFont = L"MS Sans Serif";
inline constexpr int kDialogPointSize = 8;

// Where a row's label, edit field and spinner sit, in dialog units.
struct FieldRow {
    int labelX, labelW, labelH;
    int editX, editW, fieldH;
    int spinX, spinW;
};

// The rows of a rollout 108 units wide.
inline constexpr FieldRow kNarrowRow{9, 53, 8, 63, 28, 10, 92, 7};

}  // namespace res::style

// An edit field and its spinner at height y of a row.
#define KX_RES_FIELD(row, edit, spin, y)                                                       \
    res::Control{res::style::kEditClass, L"", edit, (row).editX, y, (row).editW, (row).fieldH, \
                 res::style::kEdit},                                                           \
        res::Control {                                                                         \
        res::style::kSpinnerClass, L"", spin, (row).spinX, y, (row).spinW, (row).fieldH,       \
            res::style::kSpinner                                                               \
    }

// A labelled edit field with its spinner; the label sits one unit lower so that the texts line up.
#define KX_RES_SPINNER_ROW(row, label, labelId, edit, spin, y) \
    res::Control{res::style::kStaticClass,                     \
                 label,                                        \
                 labelId,                                      \
                 (row).labelX,                                 \
                 (y) + 1,                                      \
                 (row).labelW,                                 \
                 (row).labelH,                                 \
                 res::style::kLabel},                          \
        KX_RES_FIELD(row, edit, spin, y)

#pragma once

#include "host/win32/Resources.h"
#include "host/win32/Window.h"

// Control kinds as the dialog tables write them.
namespace res::style {

inline constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX;
inline constexpr DWORD kLabel = WS_VISIBLE;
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

}  // namespace res::style

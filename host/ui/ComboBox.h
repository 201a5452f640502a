#pragma once

#include <string>
#include <vector>

#include "host/HostApi.h"
#include "host/win32/Window.h"

// A drop-down list of texts of which one is chosen, as the window system's combo box. Choosing
// an item sends the dialog WM_COMMAND with CBN_SELCHANGE in the high word of wParam.
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr int CB_ERR = -1;

class HOST_API ComboBoxWindow : public Window {
public:
    using Window::Window;
    std::vector<std::wstring> items;
    int selected = CB_ERR;
};

// The item's index, or CB_ERR for a window that is no combo box.
HOST_API int ComboBox_AddString(HWND combo, const MCHAR* text);
HOST_API void ComboBox_ResetContent(HWND combo);
HOST_API int ComboBox_GetCount(HWND combo);
// The chosen item, CB_ERR for none.
HOST_API int ComboBox_GetCurSel(HWND combo);
// Chooses item index; an index outside the list chooses none.
HOST_API void ComboBox_SetCurSel(HWND combo, int index);

#pragma once

#include "host/HostApi.h"
#include "host/win32/Window.h"

// What a user does to a rollout's controls, delivered as the window system would: the control
// changes first, then its notification reaches the dialog procedure.
namespace ui {

// A push button, check box or radio button; an automatic check box toggles and an automatic
// radio button checks itself and clears the others of its group. Disabled controls ignore it.
HOST_API bool Click(HWND control);
// Drags a spinner to value (clamped to its limits): button down, change, button up.
HOST_API bool SpinTo(HWND spinner, float value);
// Types text into an edit field and presses Enter.
HOST_API bool TypeInto(HWND edit, const MCHAR* text);
// Types text into an edit field key by key, as a user does: the field gets the keyboard, each key
// changes its text, and the field loses the keyboard again. step, when given, runs after each
// key.
HOST_API bool TypeKeys(HWND edit, const MCHAR* text, void (*step)(void*) = nullptr,
                       void* stepData = nullptr);
// Clicks the row of a list view whose text is text: it alone is selected, or with add (Ctrl
// held) it joins the selection.
HOST_API bool ClickRow(HWND list, const MCHAR* text, bool add = false);
// Chooses the item of a combo box whose text is text.
HOST_API bool ChooseItem(HWND combo, const MCHAR* text);

}  // namespace ui

#pragma once

#include "host/ui/CustomControls.h"

// The kinds of toolbar buttons.
inline constexpr int CTB_PUSHBUTTON = 0;
inline constexpr int CTB_CHECKBUTTON = 1;

// One button of a toolbar: its kind, its four images (out and in, enabled and disabled), its
// size and its icon's size, and its control id.
struct ToolButtonItem {
    int type = CTB_CHECKBUTTON;
    int iOutEn = 0, iInEn = 0, iOutDis = 0, iInDis = 0;
    int w = 0, h = 0, wd = 0, ht = 0;
    int id = 0;
};

// The window of a toolbar control: its rows, borders and the image list its buttons draw from.
class HOST_API ToolbarWindow : public Window {
public:
    using Window::Window;
    int rows = 1;
    bool topBorder = true, bottomBorder = true;
    HIMAGELIST images = nullptr;
    int buttons = 0;
};

// A toolbar control. Its buttons are controls of the toolbar's dialog, so that a click on one
// reaches the dialog as a command from its id.
class HOST_API ICustToolbar {
public:
    explicit ICustToolbar(ToolbarWindow* w) : w_(w) {}
    void SetNumRows(int rows) { w_->rows = rows; }
    void SetTopBorder(BOOL on) { w_->topBorder = on != FALSE; }
    void SetBottomBorder(BOOL on) { w_->bottomBorder = on != FALSE; }
    void SetImage(HIMAGELIST images) { w_->images = images; }
    void AddTool(const ToolButtonItem& item);
    // The button of id, or null; release it.
    ICustButton* GetICustButton(int id);

private:
    ToolbarWindow* w_;
};

HOST_API ICustToolbar* GetICustToolbar(HWND w);
HOST_API void ReleaseICustToolbar(ICustToolbar* t);

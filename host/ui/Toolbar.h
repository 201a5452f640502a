#pragma once

#include "host/ui/CustomControls.h"

// The kinds of toolbar buttons.
inline constexpr int CTB_PUSHBUTTON = 0;
inline constexpr int CTB_CHECKBUTTON = 1;

using HIMAGELIST = void*;

// One button of a toolbar: its kind, its four images (out and in, enabled and disabled), its
// size and its control id.
struct ToolButtonItem {
    int type = CTB_CHECKBUTTON;
    int iOutEn = 0, iInEn = 0, iOutDis = 0, iInDis = 0;
    int w = 0, h = 0, wd = 0, ht = 0;
    int id = 0;
};

// A toolbar control. Its buttons are controls of the toolbar's dialog, so that a click on one
// reaches the dialog as a command from its id.
class HOST_API ICustToolbar {
public:
    explicit ICustToolbar(Window* w) : w_(w) {}
    void SetNumRows(int rows) { rows_ = rows; }
    void SetTopBorder(BOOL) {}
    void SetBottomBorder(BOOL) {}
    void SetImage(HIMAGELIST images) { images_ = images; }
    void AddTool(const ToolButtonItem& item);
    // The button of id, or null; release it.
    ICustButton* GetICustButton(int id);
    int NumButtons() const { return count_; }

private:
    Window* w_;
    int rows_ = 1;
    HIMAGELIST images_ = nullptr;
    int count_ = 0;
};

HOST_API ICustToolbar* GetICustToolbar(HWND w);
HOST_API void ReleaseICustToolbar(ICustToolbar* t);

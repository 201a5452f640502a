/*
 * Moves and resizes a window starting from its current rectangle, and keeps one page height for a
 * rollup window.
 */
#include "host/ui/Rollup.h"

#include "host/win32/Window.h"

BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
    if (!window)
        return FALSE;
    RECT r = window->Rect();
    if (!(flags & SWP_NOMOVE)) {
        int w = r.right - r.left, h = r.bottom - r.top;
        r = RECT{x, y, x + w, y + h};
    }
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + cx;
        r.bottom = r.top + cy;
    }
    window->SetRect(r);
    return TRUE;
}

void IRollupWindow::SetPageDlgHeight(int index, int height) {
    if (page_ && index == 0)
        height_ = height;
}

int IRollupWindow::GetPageDlgHeight(int index) const {
    if (!page_ || index != 0)
        return 0;
    // A stored height of 0 counts as set; the initial -1 does not, so the page's own rectangle
    // answers.
    return height_ >= 0 ? height_ : page_->Rect().bottom - page_->Rect().top;
}

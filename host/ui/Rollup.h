#pragma once

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

// Placing windows: a new position and size, either of which may be kept.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
HOST_API BOOL SetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags);

// The rollup window of a rollout: the height that the command panel gives each of its pages.
class HOST_API IRollupWindow {
public:
    void SetPage(HWND page) { page_ = page; }
    // Page 0 is the rollout's own page; a rollout holds no other.
    void SetPageDlgHeight(int index, int height);
    // The height set last, or the page's template height when none was.
    int GetPageDlgHeight(int index) const;

private:
    HWND page_ = nullptr;
    int height_ = -1;
};

#pragma once

#include <string>
#include <vector>

#include "host/ui/ImageList.h"
#include "host/win32/Win32.h"

// The common controls' list view, as a report of one column: items with a text, an image and
// a value of the caller's, kept in text order when the control sorts.
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SORTASCENDING = 0x0010;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;

inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVNI_ALL = 0x0000;
inline constexpr UINT LVNI_SELECTED = 0x0002;
inline constexpr int I_IMAGENONE = -2;

inline constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x0002;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
inline constexpr int LVSIL_SMALL = 1;

inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
inline constexpr int LVCFMT_LEFT = 0;

struct LVITEMW {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    const MCHAR* pszText = nullptr;
    int cchTextMax = 0;
    int iImage = I_IMAGENONE;
    LPARAM lParam = 0;
};

struct LVCOLUMNW {
    UINT mask = 0;
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    const MCHAR* pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};

class HOST_API ListViewWindow : public Window {
public:
    using Window::Window;
    struct Item {
        std::wstring text;
        int image = I_IMAGENONE;
        LPARAM data = 0;
        UINT state = 0;
    };
    struct Column {
        int fmt = LVCFMT_LEFT;
        int width = 0;
        std::wstring title;
    };
    std::vector<Item> items;
    std::vector<Column> columns;
    COLORREF background = 0, textBackground = 0, textColor = 0, outline = 0;
    DWORD extendedStyle = 0;
    HIMAGELIST smallImages = nullptr;
    // The item last scrolled into view; -1 before any.
    int shownItem = -1;
    // Inserts an item at its sorted place, or at iItem; returns where it went.
    int Insert(const LVITEMW& item);
};

HOST_API int ListView_InsertItem(HWND list, const LVITEMW* item);
HOST_API BOOL ListView_DeleteItem(HWND list, int i);
HOST_API BOOL ListView_DeleteAllItems(HWND list);
HOST_API int ListView_GetItemCount(HWND list);
// The next item after start (-1: from the first) that has the state flags, or -1.
HOST_API int ListView_GetNextItem(HWND list, int start, UINT flags);
// Fills what mask asks for of item iItem; text is copied into pszText up to cchTextMax.
HOST_API BOOL ListView_GetItem(HWND list, LVITEMW* item);
HOST_API void ListView_SetItemState(HWND list, int i, UINT state, UINT mask);
HOST_API UINT ListView_GetItemState(HWND list, int i, UINT mask);
HOST_API BOOL ListView_EnsureVisible(HWND list, int i, BOOL partialOk);
HOST_API BOOL ListView_SetBkColor(HWND list, COLORREF c);
HOST_API BOOL ListView_SetTextBkColor(HWND list, COLORREF c);
HOST_API BOOL ListView_SetTextColor(HWND list, COLORREF c);
HOST_API COLORREF ListView_SetOutlineColor(HWND list, COLORREF c);
HOST_API DWORD ListView_SetExtendedListViewStyleEx(HWND list, DWORD mask, DWORD style);
HOST_API HIMAGELIST ListView_SetImageList(HWND list, HIMAGELIST images, int which);
HOST_API int ListView_InsertColumn(HWND list, int i, const LVCOLUMNW* column);

// Freezes drawing of one window until called with null; the host draws nothing anyway and only
// remembers which window is frozen.
HOST_API BOOL LockWindowUpdate(HWND window);
HOST_API HWND LockedWindow();

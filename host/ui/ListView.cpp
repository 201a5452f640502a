/*
 * Implements a list view as data held in a window object: rows, columns, colours and an image list
 * pointer, with no drawing here. Each ListView_ function turns its handle into a ListViewWindow
 * through listOf, and does nothing or answers a failure or zero value when that gives null.
 * Insertion decides an item's place; the other calls address items by their current index, which
 * shifts as rows come and go. The update lock is separate from the lists, one handle for them all.
 */
#include "host/ui/ListView.h"

#include <algorithm>
#include <cwchar>
#include <memory>

#include "host/win32/ControlWindow.h"
#include "host/win32/Resources.h"

namespace {

const bool g_registered = [] {
    RegisterControlClass(L"SysListView32", MakeControlWindow<ListViewWindow>);
    return true;
}();

HWND g_locked = nullptr;

// dynamic_cast gives null both for a null handle and for a window of another kind, so one test in
// the caller covers both.
ListViewWindow* listOf(HWND w) {
    return dynamic_cast<ListViewWindow*>(w);
}

bool inRange(const ListViewWindow* l, int i) {
    return i >= 0 && i < static_cast<int>(l->items.size());
}

}  // namespace

int ListViewWindow::Insert(const LVITEMW& item) {
    Item it;
    if ((item.mask & LVIF_TEXT) && item.pszText)
        it.text = item.pszText;
    if (item.mask & LVIF_IMAGE)
        it.image = item.iImage;
    if (item.mask & LVIF_PARAM)
        it.data = item.lParam;
    if (item.mask & LVIF_STATE)
        it.state = item.state & item.stateMask;
    // A place outside the list is pulled to its nearest end: with 3 items, -5 becomes 0 and 9
    // becomes 3, which appends. The max comes before the cast, since a negative int would turn
    // into a huge size_t.
    size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(item.iItem, 0)), 0, items.size());
    // When sorting, iItem is ignored. upper_bound needs the items already in order and puts an
    // equal text after its twins: adding b to a, b, c gives index 2. The comparison is by
    // character code, so Z sorts before a.
    if (Style() & LVS_SORTASCENDING)
        at = static_cast<size_t>(std::upper_bound(items.begin(), items.end(), it.text,
                                                  [](const std::wstring& text, const Item& i) {
                                                      return text < i.text;
                                                  }) -
                                 items.begin());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(it));
    return static_cast<int>(at);
}

int ListView_InsertItem(HWND list, const LVITEMW* item) {
    ListViewWindow* l = listOf(list);
    return l && item ? l->Insert(*item) : -1;
}

BOOL ListView_DeleteItem(HWND list, int i) {
    ListViewWindow* l = listOf(list);
    if (!l || !inRange(l, i))
        return FALSE;
    l->items.erase(l->items.begin() + i);
    return TRUE;
}

BOOL ListView_DeleteAllItems(HWND list) {
    ListViewWindow* l = listOf(list);
    if (!l)
        return FALSE;
    l->items.clear();
    l->shownItem = -1;
    return TRUE;
}

int ListView_GetItemCount(HWND list) {
    ListViewWindow* l = listOf(list);
    return l ? static_cast<int>(l->items.size()) : 0;
}

int ListView_GetNextItem(HWND list, int start, UINT flags) {
    ListViewWindow* l = listOf(list);
    if (!l)
        return -1;
    // A row matches only when it has all the flags; LVNI_ALL is 0, which every row meets.
    for (int i = std::max(start + 1, 0); i < static_cast<int>(l->items.size()); ++i)
        if ((l->items[i].state & flags) == flags)
            return i;
    return -1;
}

BOOL ListView_GetItem(HWND list, LVITEMW* item) {
    ListViewWindow* l = listOf(list);
    if (!l || !item || !inRange(l, item->iItem))
        return FALSE;
    const ListViewWindow::Item& it = l->items[item->iItem];
    if (item->mask & LVIF_IMAGE)
        item->iImage = it.image;
    if (item->mask & LVIF_PARAM)
        item->lParam = it.data;
    if (item->mask & LVIF_STATE)
        item->state = it.state & item->stateMask;
    if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        auto* out = const_cast<MCHAR*>(item->pszText);
        // One place is kept for the terminator: with cchTextMax 4, hello is copied as hel plus the
        // null.
        size_t n = std::min(it.text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::wmemcpy(out, it.text.c_str(), n);
        out[n] = L'\0';
    }
    return TRUE;
}

// Bits outside mask keep their value: state 3 with mask 2 and new state 0 becomes 1. An index that
// fits no row changes nothing.
void ListView_SetItemState(HWND list, int i, UINT state, UINT mask) {
    ListViewWindow* l = listOf(list);
    if (!l)
        return;
    // -1 is every item.
    for (int k = 0; k < static_cast<int>(l->items.size()); ++k)
        if (k == i || i == -1)
            l->items[k].state = (l->items[k].state & ~mask) | (state & mask);
}

UINT ListView_GetItemState(HWND list, int i, UINT mask) {
    ListViewWindow* l = listOf(list);
    return l && inRange(l, i) ? l->items[i].state & mask : 0;
}

BOOL ListView_EnsureVisible(HWND list, int i, BOOL) {
    ListViewWindow* l = listOf(list);
    if (!l || !inRange(l, i))
        return FALSE;
    l->shownItem = i;
    return TRUE;
}

BOOL ListView_SetBkColor(HWND list, COLORREF c) {
    ListViewWindow* l = listOf(list);
    if (l)
        l->background = c;
    return l ? TRUE : FALSE;
}

BOOL ListView_SetTextBkColor(HWND list, COLORREF c) {
    ListViewWindow* l = listOf(list);
    if (l)
        l->textBackground = c;
    return l ? TRUE : FALSE;
}

BOOL ListView_SetTextColor(HWND list, COLORREF c) {
    ListViewWindow* l = listOf(list);
    if (l)
        l->textColor = c;
    return l ? TRUE : FALSE;
}

COLORREF ListView_SetOutlineColor(HWND list, COLORREF c) {
    ListViewWindow* l = listOf(list);
    if (!l)
        return 0;
    COLORREF old = l->outline;
    l->outline = c;
    return old;
}

DWORD ListView_SetExtendedListViewStyleEx(HWND list, DWORD mask, DWORD style) {
    ListViewWindow* l = listOf(list);
    if (!l)
        return 0;
    DWORD old = l->extendedStyle;
    // A mask of 0 replaces the whole style; otherwise bits outside it stay. From 0x22, mask 0x20
    // with style 0 leaves 0x02.
    DWORD affected = mask ? mask : ~DWORD{0};
    l->extendedStyle = (old & ~affected) | (style & affected);
    return old;
}

HIMAGELIST ListView_SetImageList(HWND list, HIMAGELIST images, int which) {
    ListViewWindow* l = listOf(list);
    if (!l || which != LVSIL_SMALL)
        return nullptr;
    // The old pointer goes back to the caller undeleted; null can also mean that no list was set
    // before.
    HIMAGELIST old = l->smallImages;
    l->smallImages = images;
    return old;
}

int ListView_InsertColumn(HWND list, int i, const LVCOLUMNW* column) {
    ListViewWindow* l = listOf(list);
    if (!l || !column)
        return -1;
    ListViewWindow::Column c;
    if (column->mask & LVCF_FMT)
        c.fmt = column->fmt;
    if (column->mask & LVCF_WIDTH)
        c.width = column->cx;
    if ((column->mask & LVCF_TEXT) && column->pszText)
        c.title = column->pszText;
    size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(i, 0)), 0, l->columns.size());
    l->columns.insert(l->columns.begin() + static_cast<std::ptrdiff_t>(at), std::move(c));
    return static_cast<int>(at);
}

BOOL LockWindowUpdate(HWND window) {
    // A second lock is refused even for the same window; null unlocks and succeeds whether or not
    // one is held.
    if (window && g_locked)
        return FALSE;
    g_locked = window;
    return TRUE;
}

HWND LockedWindow() {
    return g_locked;
}

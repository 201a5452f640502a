#pragma once

#include <vector>

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

// The common controls' image lists: a row of equal cells cut from bitmaps, each with the mask
// that says which of its pixels show.
inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILC_COLOR24 = 0x0018;

class HOST_API ImageList {
public:
    ImageList(int cx, int cy, UINT flags) : cx_(cx), cy_(cy), flags_(flags) {}
    int CellWidth() const { return cx_; }
    int CellHeight() const { return cy_; }
    UINT Flags() const { return flags_; }
    int Count() const { return static_cast<int>(cells_.size()); }
    // The pixel at (x, y) of cell i (0x00RRGGBB), and whether the mask lets it show.
    uint32_t Pixel(int i, int x, int y) const { return cells_[i].pixels[y * cx_ + x]; }
    bool Shows(int i, int x, int y) const { return cells_[i].shows[y * cx_ + x]; }
    // Appends the cells of image, left to right; the index of the first, or -1 when the
    // bitmap is missing or its height is not the cell height.
    int Add(HBITMAP image, HBITMAP mask);

private:
    struct Cell {
        std::vector<uint32_t> pixels;
        std::vector<bool> shows;
    };
    int cx_, cy_;
    UINT flags_;
    std::vector<Cell> cells_;
};

using HIMAGELIST = ImageList*;

HOST_API HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
HOST_API int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
HOST_API BOOL ImageList_Destroy(HIMAGELIST list);
HOST_API int ImageList_GetImageCount(HIMAGELIST list);

#pragma once

#include <span>

#include "host/win32/Resources.h"

namespace shatter_res {

// Bitmap ids: each image strip with the mask that says which of its pixels show (black shows).
inline constexpr int IDB_CHECK_MASK = 136;
inline constexpr int IDB_CHECK = 137;
inline constexpr int IDB_VORONOI_MASK = 139;
inline constexpr int IDB_VORONOI = 140;
inline constexpr int IDB_TETRA_MASK = 142;
inline constexpr int IDB_TETRA = 143;
inline constexpr int IDB_OBJECT_KIND_MASK = 144;
inline constexpr int IDB_OBJECT_KIND = 145;
inline constexpr int IDB_FRAGMENT_MASK = 900;
inline constexpr int IDB_FRAGMENT = 901;
inline constexpr int IDB_SWITCH = 902;
inline constexpr int IDB_SWITCH_MASK = 903;

// The module's bitmaps, drawn on first use.
std::span<const res::Bitmap> ShatterBitmaps();

}  // namespace shatter_res

/*
 * Supplies the window system's scalar types, handles, small records and bit-packing helpers
 * without its real headers. Handles are plain pointers, and HWND points directly at a Window.
 */
#pragma once

#include <cstdint>

// The window system's scalar types, as the plug-ins spell them.
using BOOL = int;
using UINT = unsigned int;
using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using ULONG = unsigned long;
using USHORT = unsigned short;
using LONG = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using INT_PTR = intptr_t;
using UINT_PTR = uintptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using LRESULT = intptr_t;
using COLORREF = DWORD;
using LPVOID = void*;
using MCHAR = wchar_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Pastes an L prefix, so the argument must be a literal, not a variable.
#define _M(text) L##text

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
class Window;
using HWND = Window*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;

// Width is right - left and height is bottom - top, so the far edges lie outside.
struct RECT {
    LONG left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RECT&) const = default;
};
struct POINT {
    LONG x = 0, y = 0;
};

// Red is in the low byte: RGB(255, 128, 0) is 0x000080FF, the reverse of the order in res::Bitmap
// pixels.
constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) {
    return c & 0xFF;
}
constexpr int GetGValue(COLORREF c) {
    return (c >> 8) & 0xFF;
}
constexpr int GetBValue(COLORREF c) {
    return (c >> 16) & 0xFF;
}
constexpr WORD LOWORD(uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// Widened before the shift; MAKEWPARAM(5, 1) is 0x10005, which LOWORD and HIWORD split again.
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) {
    return static_cast<WPARAM>(lo) | (static_cast<WPARAM>(hi) << 16);
}

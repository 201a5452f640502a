#pragma once

#include <cstdint>
#include <span>

#include "host/HostApi.h"
#include "host/win32/WinTypes.h"

// A module's resources as data: dialog templates, a string table and bitmaps, compiled into the
// module and found by the host through the module's instance handle.
namespace res {

// One control of a dialog template; rectangles are in dialog units.
struct Control {
    const MCHAR* className;  // "Button", "Static", "CustEdit", "SpinnerControl", ...
    const MCHAR* text;
    int id;
    int x, y, width, height;
    DWORD style;
};

struct Dialog {
    int id;
    int width, height;
    const MCHAR* font;
    int pointSize;
    std::span<const Control> controls;
};

struct String {
    int id;
    const MCHAR* text;
};

// Pixels are 0x00RRGGBB, rows from the top.
struct Bitmap {
    int id;
    int width, height;
    std::span<const uint32_t> pixels;
};

struct Table {
    std::span<const Dialog> dialogs;
    std::span<const String> strings;
    std::span<const Bitmap> bitmaps;
};

// Called by a module's static initialiser: ties the table to the module file that holds it.
HOST_API void Register(const Table* table);

// The table of a loaded module, or null.
HOST_API const Table* Find(HINSTANCE instance);
HOST_API const Dialog* FindDialog(HINSTANCE instance, int id);
HOST_API const MCHAR* FindString(HINSTANCE instance, int id);
HOST_API const Bitmap* FindBitmap(HINSTANCE instance, int id);

// Declares a module's table registration at load time.
struct Registration {
    explicit Registration(const Table* table) { Register(table); }
};

}  // namespace res

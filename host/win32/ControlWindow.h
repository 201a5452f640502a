#pragma once

#include <memory>

#include "host/win32/Resources.h"
#include "host/win32/Window.h"

// The window of class W that the resource control c lays out: its class name, text, id, frame
// and style. A control factory for the classes registered with the window system.
template <class W>
std::unique_ptr<Window> MakeControlWindow(const res::Control& c) {
    return std::make_unique<W>(c.className, c.text ? c.text : L"", c.id,
                               RECT{c.x, c.y, c.x + c.width, c.y + c.height}, c.style);
}

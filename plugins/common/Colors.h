#pragma once

#include "host/geom/Point3.h"
#include "host/win32/WinTypes.h"

namespace kx::module {

// A window-system colour word (red in the low byte) as the viewport's colour, each channel 0 to 1.
inline Point3 ColorOf(COLORREF rgb) {
    constexpr float kChannelMax = 255.0f;
    return Point3(static_cast<float>(GetRValue(rgb)) / kChannelMax,
                  static_cast<float>(GetGValue(rgb)) / kChannelMax,
                  static_cast<float>(GetBValue(rgb)) / kChannelMax);
}

}  // namespace kx::module

/*
 * Plain float colour values without clamping: components outside the range are stored as given,
 * and equality compares them exactly.
 */
#pragma once

#include "host/geom/Point3.h"

// The host's colours: components from 0 to 1, with alpha for AColor.
class Color {
public:
    float r = 0.0f, g = 0.0f, b = 0.0f;
    Color() = default;
    constexpr Color(float pr, float pg, float pb) : r(pr), g(pg), b(pb) {}
    explicit operator Point3() const { return Point3(r, g, b); }
    bool operator==(const Color&) const = default;
};

// Alpha defaults to 1, so three components give an opaque colour.
class AColor {
public:
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    AColor() = default;
    constexpr AColor(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}
    bool operator==(const AColor&) const = default;
};

/*
 * Supplies 2D vector arithmetic with indexed components, lengths and picks of the larger or
 * smaller axis.
 */
#pragma once

#include <cmath>

#include "mesh/geometry/KXPoint3.h"

namespace Kalvex {

// Plane coordinates of cap contours and the 2D tests.
struct KXPoint2 {
    float x = 0.0f, y = 0.0f;

    KXPoint2() = default;
    constexpr KXPoint2(float px, float py) : x(px), y(py) {}
    constexpr explicit KXPoint2(float v) : x(v), y(v) {}

    void set(float px, float py) { x = px, y = py; }
    // Indexing steps from x to y in memory, so i must be 0 or 1 and y must stay directly after x.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    KXPoint2 operator+(const KXPoint2& o) const { return {x + o.x, y + o.y}; }
    KXPoint2 operator-(const KXPoint2& o) const { return {x - o.x, y - o.y}; }
    KXPoint2 operator*(float s) const { return {x * s, y * s}; }
    KXPoint2 operator/(float s) const { return {x / s, y / s}; }
    bool operator==(const KXPoint2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const KXPoint2& o) const { return !(*this == o); }

    float dot(const KXPoint2& o) const { return x * o.x + y * o.y; }
    float length() const { return detail::safeSqrt(x * x + y * y); }
    // A zero length, which NaN coordinates also give through safeSqrt, returns the vector
    // unchanged instead of dividing by 0.
    KXPoint2 normalized() const {
        float l = length();
        return l == 0.0f ? *this : *this / l;
    }
    void normalize() { *this = normalized(); }

    // On a tie the maximum picks axis 1 and the minimum axis 0, so (2, 2) still yields two
    // different axes.
    int maxComponent() const { return y >= x ? 1 : 0; }
    int maxAbsComponent() const { return std::fabs(y) >= std::fabs(x) ? 1 : 0; }
    int minComponent() const { return x > y ? 1 : 0; }
    int minAbsComponent() const { return std::fabs(x) > std::fabs(y) ? 1 : 0; }
};

}  // namespace Kalvex

/*
 * Supplies the 3D float vector that the matrix, quaternion, box and ray code builds on, with
 * implicit conversion to and from the host's point type. Compound operators are written through
 * the binary ones. Lengths go through safeSqrt, so a vector holding a NaN has length 0 and
 * normalized returns it unchanged.
 */
#pragma once

#include <cerrno>
#include <cmath>

#include "host/geom/Point3.h"

namespace Kalvex {

namespace detail {
// sqrtf that answers 0 where the root reports a domain error (a negative or NaN square).
inline float safeSqrt(float v) {
    // The comparison is false for NaN, so this one test sends both negative and NaN input to 0.
    return v >= 0.0f ? std::sqrt(v) : 0.0f;
}
}  // namespace detail

// Three contiguous floats, laid out as the host's Point3.
struct KXPoint3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    KXPoint3() = default;
    constexpr KXPoint3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    constexpr explicit KXPoint3(float v) : x(v), y(v), z(v) {}
    // The other two components keep their initial 0: axis 1 with 5.0f gives (0, 5, 0). The axis
    // must be 0 to 2.
    KXPoint3(int axis, float v) { (*this)[axis] = v; }
    KXPoint3(const Point3& p) : x(p.x), y(p.y), z(p.z) {}  // NOLINT: same layout as the host's
    operator Point3() const { return {x, y, z}; }          // NOLINT

    void set(float px, float py, float pz) { x = px, y = py, z = pz; }
    // Indexing runs from x on into y and z, so the three floats must stay adjacent and in this
    // order; i is not checked.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    KXPoint3 operator+(const KXPoint3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    KXPoint3 operator-(const KXPoint3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    KXPoint3 operator-() const { return {-x, -y, -z}; }
    KXPoint3 operator*(const KXPoint3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    KXPoint3 operator*(float s) const { return {x * s, y * s, z * s}; }
    KXPoint3 operator/(float s) const { return {x / s, y / s, z / s}; }
    KXPoint3& operator+=(const KXPoint3& o) { return *this = *this + o; }
    KXPoint3& operator-=(const KXPoint3& o) { return *this = *this - o; }
    KXPoint3& operator*=(float s) { return *this = *this * s; }
    KXPoint3& operator/=(float s) { return *this = *this / s; }
    bool operator==(const KXPoint3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const KXPoint3& o) const { return !(*this == o); }

    float dot(const KXPoint3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Cross product this x other.
    KXPoint3 operator^(const KXPoint3& o) const {
        // In C++ ^ binds looser than + and ==, so a cross product inside a larger expression needs
        // parentheses.
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    KXPoint3& operator^=(const KXPoint3& o) { return *this = *this ^ o; }

    float length() const { return detail::safeSqrt(x * x + y * y + z * z); }
    KXPoint3 normalized() const {
        float l = length();
        return l == 0.0f ? *this : *this / l;
    }
    // Leaves the point unchanged and answers false when epsilon >= its length.
    bool normalize(float epsilon) {
        float l = length();
        // With an epsilon of 0 or more, this also prevents a division by a zero length.
        if (epsilon >= l)
            return false;
        x /= l, y /= l, z /= l;
        return true;
    }

    // Ties go to the lower index.
    int maxComponent() const { return pick(x, y, z, true); }
    int maxAbsComponent() const { return pick(std::fabs(x), std::fabs(y), std::fabs(z), true); }
    int minComponent() const { return pick(x, y, z, false); }
    int minAbsComponent() const { return pick(std::fabs(x), std::fabs(y), std::fabs(z), false); }

private:
    // Strict comparisons keep the earlier index on a tie: for the largest of (3, 5, 5), 5 > 3
    // moves to index 1, then 5 > 5 fails and the answer stays 1.
    static int pick(float a, float b, float c, bool largest) {
        const float v[3] = {a, b, c};
        if (largest) {
            int i = b > a ? 1 : 0;
            return c > v[i] ? 2 : i;
        }
        int i = a > b ? 1 : 0;
        return v[i] > c ? 2 : i;
    }
};

inline KXPoint3 operator*(float s, const KXPoint3& p) {
    return p * s;
}

}  // namespace Kalvex

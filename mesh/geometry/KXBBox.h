#pragma once

#include <cfloat>

#include "mesh/geometry/KXRay.h"

class Box3;

namespace Kalvex {

class KXMatrix4;

// Axis-aligned box. The six floats can also be addressed as one array: min.x, min.y, min.z,
// max.x, max.y, max.z. The empty box has min at +FLT_MAX and max at -FLT_MAX.
struct KXBBox {
    KXPoint3 pmin{FLT_MAX, FLT_MAX, FLT_MAX};
    KXPoint3 pmax{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    KXBBox() = default;
    KXBBox(const KXPoint3& lo, const KXPoint3& hi) : pmin(lo), pmax(hi) {}
    // Interleaved per axis.
    KXBBox(float minX, float maxX, float minY, float maxY, float minZ, float maxZ)
        : pmin(minX, minY, minZ), pmax(maxX, maxY, maxZ) {}

    void init() { *this = KXBBox(); }
    void set(const KXPoint3& lo, const KXPoint3& hi) { pmin = lo, pmax = hi; }
    void setMin(const KXPoint3& p) { pmin = p; }
    void setMax(const KXPoint3& p) { pmax = p; }
    KXPoint3& min() { return pmin; }
    KXPoint3& max() { return pmax; }
    const KXPoint3& min() const { return pmin; }
    const KXPoint3& max() const { return pmax; }
    float& operator[](int i) { return i < 3 ? pmin[i] : pmax[i - 3]; }
    float operator[](int i) const { return i < 3 ? pmin[i] : pmax[i - 3]; }

    bool isEmpty() const { return pmin.x > pmax.x || pmin.y > pmax.y || pmin.z > pmax.z; }
    KXPoint3 size() const { return pmax - pmin; }
    KXPoint3 center() const { return (pmin + pmax) * 0.5f; }
    float center(int axis) const { return (pmin[axis] + pmax[axis]) * 0.5f; }
    float width(int axis) const { return pmax[axis] - pmin[axis]; }
    bool operator==(const KXBBox& o) const { return pmin == o.pmin && pmax == o.pmax; }
    // The host's box with the same corners.
    Box3 toBox3() const;

    KXBBox& operator+=(const KXPoint3& p) {
        for (int k = 0; k < 3; ++k) {
            if (p[k] < pmin[k])
                pmin[k] = p[k];
            if (p[k] > pmax[k])
                pmax[k] = p[k];
        }
        return *this;
    }
    KXBBox& operator+=(const KXBBox& b) {
        for (int k = 0; k < 3; ++k) {
            if (b.pmin[k] < pmin[k])
                pmin[k] = b.pmin[k];
            if (b.pmax[k] > pmax[k])
                pmax[k] = b.pmax[k];
        }
        return *this;
    }
    KXBBox operator+(const KXBBox& b) const { return KXBBox(*this) += b; }

    // The box of the eight transformed corners, formed from min and size with no special case
    // for the empty box.
    KXBBox transformed(const KXMatrix4& m) const;
    KXBBox& operator*=(const KXMatrix4& m) { return *this = transformed(m); }

    // Slab test over the axes whose inverse direction is not 0: an axis along which the ray
    // runs parallel (or whose direction is infinite) imposes no condition. tNear and tFar are
    // left in the caller's variables; a ray with no such axis meets nothing and leaves them.
    bool intersectRay(const KXRay& ray, float& tNear, float& tFar) const {
        bool first = true;
        for (int k = 0; k < 3; ++k) {
            float inv = ray.direction[k] == 0.0f ? 0.0f : 1.0f / ray.direction[k];
            if (inv == 0.0f)
                continue;
            float t0 = (pmin[k] - ray.origin[k]) * inv;
            float t1 = (pmax[k] - ray.origin[k]) * inv;
            float lo = t0 < t1 ? t0 : t1, hi = t0 < t1 ? t1 : t0;
            if (first) {
                tNear = lo, tFar = hi, first = false;
            } else {
                tNear = tNear > lo ? tNear : lo;
                tFar = tFar < hi ? tFar : hi;
            }
        }
        return !first && tFar >= tNear && tFar > 0.0f;
    }
};

}  // namespace Kalvex

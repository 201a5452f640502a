/*
 * Grows a box around points and other boxes, starting from inverted bounds so that the first point
 * added becomes both corners.
 */
#pragma once

#include <cfloat>

#include "host/geom/Matrix3.h"

// The host's axis-aligned box; the empty box has its minimum above its maximum.
class Box3 {
public:
    Point3 pmin{FLT_MAX, FLT_MAX, FLT_MAX};
    Point3 pmax{-FLT_MAX, -FLT_MAX, -FLT_MAX};

    Box3() = default;
    Box3(const Point3& lo, const Point3& hi) : pmin(lo), pmax(hi) {}

    void Init() { *this = Box3(); }
    bool IsEmpty() const { return pmin.x > pmax.x || pmin.y > pmax.y || pmin.z > pmax.z; }
    Point3 Min() const { return pmin; }
    Point3 Max() const { return pmax; }
    Point3 Center() const { return (pmin + pmax) * 0.5f; }
    Point3 Width() const { return IsEmpty() ? Point3::Origin : pmax - pmin; }

    Box3& operator+=(const Point3& p) {
        for (int i = 0; i < 3; ++i) {
            // Two separate tests, because the first point added to an empty box has to set both
            // bounds.
            if (p[i] < pmin[i])
                pmin[i] = p[i];
            if (p[i] > pmax[i])
                pmax[i] = p[i];
        }
        return *this;
    }
    Box3& operator+=(const Box3& b) {
        // The inverted corners of an empty box would otherwise stretch this one to the whole float
        // range.
        if (!b.IsEmpty()) {
            *this += b.pmin;
            *this += b.pmax;
        }
        return *this;
    }
    // The box of the eight transformed corners.
    Box3 operator*(const Matrix3& m) const {
        Box3 r;
        if (IsEmpty())
            return r;
        // The bits of i pick the corner: 5 takes the maximum x, minimum y and maximum z.
        for (int i = 0; i < 8; ++i) {
            r += Point3((i & 1) ? pmax.x : pmin.x, (i & 2) ? pmax.y : pmin.y,
                        (i & 4) ? pmax.z : pmin.z) *
                 m;
        }
        return r;
    }
};

#pragma once

#include "host/viewport/Graphics.h"

// Snap request and result: the snapping strength in pixels and the best point found so far.
class HOST_API SnapInfo {
public:
    int strength = 8;
    bool found = false;
    float bestDist = 1e30f;
    Point3 bestWorld;
};

// Snap flags of SnapPoint.
inline constexpr DWORD SNAP_IN_3D = 0x0;
inline constexpr DWORD SNAP_IN_PLANE = 0x1;

// A viewport: its graphics window and how screen points map onto the construction plane
// (the world XY plane through the origin, seen from above unless the view is changed).
class HOST_API ViewExp {
public:
    ViewExp();
    virtual ~ViewExp();

    bool IsAlive() const { return alive_; }
    void SetAlive(bool on) { alive_ = on; }
    GraphicsWindow* getGW() { return &gw_; }

    // The construction-plane point under m; out gets m itself (no snapping to the grid here).
    Point3 SnapPoint(const IPoint2& in, IPoint2& out, Matrix3* plane2d = nullptr, DWORD flags = 0);
    Point3 GetPointOnCP(const IPoint2& m);
    IPoint2 WorldToScreen(const Point3& p) const { return gw_.worldToScreen(p); }

    // Frames the box: centres it and zooms so it fills most of the window.
    void ZoomExtents(const Point3& lo, const Point3& hi);

private:
    GraphicsWindow gw_;
    bool alive_ = true;
};

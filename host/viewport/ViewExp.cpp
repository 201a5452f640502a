/*
 * Maps pixels to points on the world plane z = 0 and frames boxes, through the graphics window's
 * view matrix and zoom.
 */
#include "host/viewport/ViewExp.h"

#include <algorithm>

ViewExp::ViewExp() = default;
ViewExp::~ViewExp() = default;

Point3 ViewExp::GetPointOnCP(const IPoint2& m) {
    float vx = (m.x - gw_.getWinSizeX() * 0.5f) / gw_.getZoom();
    float vy = (gw_.getWinSizeY() * 0.5f - m.y) / gw_.getZoom();
    Matrix3 toWorld = Inverse(gw_.getViewMatrix());
    // A ray along the view direction through the pixel, met with the world plane z = 0.
    Point3 origin = Point3(vx, vy, 0.0f) * toWorld;
    Point3 dir = toWorld.VectorTransform(Point3::ZAxis);
    // A ray parallel to the plane has no single meeting point, so its origin is returned instead.
    if (dir.z == 0.0f)
        return origin;
    float u = -origin.z / dir.z;
    return origin + dir * u;
}

Point3 ViewExp::SnapPoint(const IPoint2& in, IPoint2& out, Matrix3*, DWORD) {
    out = in;
    return GetPointOnCP(in);
}

void ViewExp::ZoomExtents(const Point3& lo, const Point3& hi) {
    Point3 c = (lo + hi) * 0.5f;
    Matrix3 view = gw_.getViewMatrix();
    view.SetTrans(Point3::Origin);
    view.SetTrans(-(c * view));
    gw_.setViewMatrix(view);
    // The floor avoids dividing by zero for a point-sized box; extent 100 in a 400 by 300 window
    // gives zoom 2.4.
    float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-3f});
    gw_.setZoom(0.8f * std::min(gw_.getWinSizeX(), gw_.getWinSizeY()) / extent);
}

/*
 * Passes polylines on to a graphics window or gathers them into a box, and draws a centre mark
 * through either.
 */
#include "host/viewport/LineProcs.h"

#include <algorithm>

PolyLineProc::~PolyLineProc() = default;

int DrawLineProc::proc(Point3* p, int n) {
    gw_->polyline(n, p, nullptr, FALSE, nullptr);
    return 0;
}

void DrawLineProc::SetLineColor(float r, float g, float b) {
    gw_->setColor(LINE_COLOR, r, g, b);
}

int BoxLineProc::proc(Point3* p, int n) {
    for (int i = 0; i < n; ++i)
        box_ += p[i] * tm_;
    return 0;
}

void DrawCenterMark(PolyLineProc& lp, Box3& box) {
    if (box.IsEmpty())
        return;
    Point3 w = box.Width(), c = box.Center();
    // This is half a line's length: a largest width of 50 gives 5 on each side of the centre.
    float half = std::max({w.x, w.y, w.z}) * 0.1f;
    for (int axis = 0; axis < 3; ++axis) {
        Point3 d;
        d[axis] = half;
        Point3 seg[2] = {c - d, c + d};
        lp.proc(seg, 2);
    }
}

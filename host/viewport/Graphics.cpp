/*
 * Draws lines and markers into lists, or tests them against a hit region while picking. Points go
 * from object space through the current transform to world space, where drawn items are stored;
 * hit tests go on through the view matrix and zoom to pixels. The hit flag and the smallest
 * distance build up over successive calls, so a caller clears the hit code before a new test.
 */
#include "host/viewport/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // Clamping u keeps the nearest point between the ends: for (5,3) and the segment (0,0)-(10,0),
    // u is 0.5 and the distance 3. A segment of no length takes u = 0, which is how hitPoint
    // measures a single point.
    float u = len2 > 0.0f ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    float qx = ax + u * dx - px, qy = ay + u * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

bool insideRect(const RECT& r, float x, float y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Whether segment a-b meets the rectangle: an end inside, or a crossing of one of its sides.
bool segmentMeetsRect(const RECT& r, float ax, float ay, float bx, float by) {
    if (insideRect(r, ax, ay) || insideRect(r, bx, by))
        return true;
    auto cross = [](float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                    float y4) {
        auto side = [](float ox, float oy, float px, float py, float qx, float qy) {
            return (px - ox) * (qy - oy) - (py - oy) * (qx - ox);
        };
        float d1 = side(x3, y3, x4, y4, x1, y1), d2 = side(x3, y3, x4, y4, x2, y2);
        float d3 = side(x1, y1, x2, y2, x3, y3), d4 = side(x1, y1, x2, y2, x4, y4);
        // The segment crosses a side when each has its ends on opposite sides of the other. For
        // (0,5)-(20,5) and a rectangle from (5,0) to (10,10), the right side gives d1 = 100 and d2
        // = -100, a crossing although both ends lie outside.
        return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
    };
    float l = float(r.left), t = float(r.top), rt = float(r.right), b = float(r.bottom);
    return cross(ax, ay, bx, by, l, t, rt, t) || cross(ax, ay, bx, by, rt, t, rt, b) ||
           cross(ax, ay, bx, by, rt, b, l, b) || cross(ax, ay, bx, by, l, b, l, t);
}

}  // namespace

void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsi, IPoint2* p) {
    hr = HitRegion();
    hr.crossing = crossing;
    hr.epsilon = epsi;
    // Without points the region stays a point at (0,0) with the given epsilon.
    if (!p)
        return;
    switch (type) {
        case HITTYPE_BOX:
            hr.type = RECT_RGN;
            // The corners may come in any order: (30,5) and (10,20) give left 10, top 5, right 30,
            // bottom 20.
            hr.rect = RECT{std::min(p[0].x, p[1].x), std::min(p[0].y, p[1].y),
                           std::max(p[0].x, p[1].x), std::max(p[0].y, p[1].y)};
            break;
        case HITTYPE_CIRCLE:
            hr.type = CIRCLE_RGN;
            hr.pt = p[0];
            // The second point lies on the circle: (0,0) and (3,4) give radius 5.
            hr.radius = static_cast<int>(std::lround(std::hypot(p[1].x - p[0].x, p[1].y - p[0].y)));
            break;
        default:
            hr.type = POINT_RGN;
            hr.pt = p[0];
            break;
    }
}

GraphicsWindow::GraphicsWindow() {
    colors_[LINE_COLOR] = Point3(1.0f, 1.0f, 1.0f);
}

void GraphicsWindow::setColor(ColorType t, float r, float g, float b) {
    colors_[t] = Point3(r, g, b);
}

float GraphicsWindow::screenX(const Point3& world) const {
    return width_ * 0.5f + (world * view_).x * zoom_;
}

float GraphicsWindow::screenY(const Point3& world) const {
    // Pixel rows grow downward, so view y is subtracted: at height 480 and zoom 2, a view y of 10
    // lands on 220.
    return height_ * 0.5f - (world * view_).y * zoom_;
}

IPoint2 GraphicsWindow::worldToScreen(const Point3& world) const {
    return IPoint2(static_cast<int>(std::lround(screenX(world))),
                   static_cast<int>(std::lround(screenY(world))));
}

bool GraphicsWindow::hitScreenSegment(float ax, float ay, float bx, float by) {
    const HitRegion& hr = hitRegion_;
    float dist = 0.0f;
    bool hit = false;
    switch (hr.type) {
        case RECT_RGN:
            hit = hr.crossing ? segmentMeetsRect(hr.rect, ax, ay, bx, by)
                              : insideRect(hr.rect, ax, ay) && insideRect(hr.rect, bx, by);
            break;
        case CIRCLE_RGN: {
            float cx = float(hr.pt.x), cy = float(hr.pt.y), rr = float(hr.radius);
            if (hr.crossing) {
                hit = segmentDistance(cx, cy, ax, ay, bx, by) <= rr;
            } else {
                hit = std::hypot(ax - cx, ay - cy) <= rr && std::hypot(bx - cx, by - cy) <= rr;
            }
            break;
        }
        default:
            dist = segmentDistance(float(hr.pt.x), float(hr.pt.y), ax, ay, bx, by);
            hit = dist <= float(hr.epsilon);
            break;
    }
    if (hit) {
        // Box and circle hits leave dist at 0; only a point region records a real pixel distance.
        hit_ = true;
        hitDistance_ = std::min(hitDistance_, dist);
    }
    return hit;
}

bool GraphicsWindow::hitSegment(const Point3& a, const Point3& b) {
    Point3 wa = a * tm_, wb = b * tm_;
    return hitScreenSegment(screenX(wa), screenY(wa), screenX(wb), screenY(wb));
}

bool GraphicsWindow::hitPoint(const Point3& p) {
    Point3 w = p * tm_;
    float x = screenX(w), y = screenY(w);
    return hitScreenSegment(x, y, x, y);
}

void GraphicsWindow::segment(Point3* xyz, int vis) {
    if (!vis)
        return;
    if (picking()) {
        hitSegment(xyz[0], xyz[1]);
        return;
    }
    // Storing world positions and the colour keeps this line unchanged when the transform or line
    // colour is set anew.
    lines_.push_back(DrawnLine{xyz[0] * tm_, xyz[1] * tm_, colors_[LINE_COLOR]});
}

void GraphicsWindow::polyline(int ct, Point3* xyz, Point3* rgb, int closed, int* es) {
    // Four points make four segments when closed, the last from point 3 back to point 0, and three
    // when open. A zero in es hides the segment that starts at that index, and rgb colours
    // segments by the same index.
    int n = closed ? ct : ct - 1;
    for (int i = 0; i < n; ++i) {
        if (es && !es[i])
            continue;
        Point3 seg[2] = {xyz[i], xyz[(i + 1) % ct]};
        if (picking()) {
            hitSegment(seg[0], seg[1]);
            continue;
        }
        lines_.push_back(DrawnLine{seg[0] * tm_, seg[1] * tm_, rgb ? rgb[i] : colors_[LINE_COLOR]});
    }
}

void GraphicsWindow::marker(Point3* xyz, MarkerType type) {
    if (picking()) {
        hitPoint(*xyz);
        return;
    }
    markers_.push_back(DrawnMarker{*xyz * tm_, type, colors_[LINE_COLOR]});
}

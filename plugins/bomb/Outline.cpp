/*
 * Splits an outline with holes into triangles by ear clipping. The loops are pooled into one point
 * list and oriented, each hole is joined to the outer loop by a bridge, and ears are then cut from
 * the single polygon that results. The first loop is taken as the outer one and the rest as holes.
 * Later steps work on indices into the pooled points, so the triangles refer to the loops laid end
 * to end in input order.
 */
#include "plugins/bomb/Outline.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace bomb {
namespace {

float cross(const Point2& o, const Point2& a, const Point2& b) {
    // Twice the signed area of o, a, b: positive for a left turn, zero when they lie on a line.
    // For (0,0), (1,0), (0,1) it is 1.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Positive for a counter-clockwise loop; the unit square taken that way sums to 2 and returns 1.
float signedArea(const std::vector<int>& loop, const std::vector<Point2>& pts) {
    float a = 0.0f;
    for (size_t i = 0; i < loop.size(); ++i) {
        const Point2 &p = pts[loop[i]], &q = pts[loop[(i + 1) % loop.size()]];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Expects a, b, c counter-clockwise; in the other order, points inside would fail the tests.
bool inTriangle(const Point2& p, const Point2& a, const Point2& b, const Point2& c) {
    // Points on an edge count as inside: an ear must not touch another vertex.
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

// Splices hole into poly through a bridge from the hole's rightmost point to a polygon point it
// can see: the ray to +x meets an edge; its right end, or a reflex point inside the triangle
// so formed that lies closest in angle to the ray, is visible.
void bridgeHole(std::vector<int>& poly, const std::vector<int>& hole,
                const std::vector<Point2>& pts) {
    // The hole needs at least one point, since its first is read unconditionally.
    size_t mi = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (pts[hole[i]].x > pts[hole[mi]].x)
            mi = i;
    const Point2 m = pts[hole[mi]];
    float bestX = INFINITY;
    size_t edge = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point2 &a = pts[poly[i]], &b = pts[poly[(i + 1) % poly.size()]];
        // Skips edges with both ends on one side of the ray. Horizontal edges fall out too, so the
        // division below never has a zero divisor.
        if ((a.y > m.y) == (b.y > m.y))
            continue;
        float x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x >= m.x && x < bestX)
            bestX = x, edge = i;
    }
    size_t pi =
        pts[poly[edge]].x > pts[poly[(edge + 1) % poly.size()]].x ? edge : (edge + 1) % poly.size();
    const Point2 hit{bestX, m.y};
    // Copied because pi may change in the loop, while the triangle tested must stay the same.
    Point2 p = pts[poly[pi]];
    float bestAngle = INFINITY;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point2& q = pts[poly[i]];
        const Point2 &prev = pts[poly[(i + poly.size() - 1) % poly.size()]],
                     &next = pts[poly[(i + 1) % poly.size()]];
        // The polygon runs counter-clockwise, so a right turn marks a reflex corner.
        bool reflex = cross(prev, q, next) < 0.0f;
        if (!reflex || i == pi)
            continue;
        // The corners are ordered by the sign of the cross product to meet inTriangle's need for a
        // counter-clockwise triangle.
        bool inside = cross(m, hit, p) > 0 ? inTriangle(q, m, hit, p) : inTriangle(q, m, p, hit);
        if (!inside)
            continue;
        // An offset of (3,1) gives about 0.32 and beats (2,2) at about 0.79.
        float angle = std::atan2(std::fabs(q.y - m.y), q.x - m.x);
        if (angle < bestAngle)
            bestAngle = angle, pi = i;
    }
    std::vector<int> merged(poly.begin(), poly.begin() + static_cast<long>(pi) + 1);
    // Runs one step past the hole's size to return to its bridge point. With poly 0 1 2 3, hole 4
    // 5 6 7, pi = 1 and mi = 2, the result is 0 1 6 7 4 5 6 1 2 3: both bridge ends appear twice.
    for (size_t k = 0; k <= hole.size(); ++k)
        merged.push_back(hole[(mi + k) % hole.size()]);
    merged.push_back(poly[pi]);
    merged.insert(merged.end(), poly.begin() + static_cast<long>(pi) + 1, poly.end());
    poly = std::move(merged);
}

bool isEar(const std::vector<int>& poly, size_t i, const std::vector<Point2>& pts) {
    size_t n = poly.size();
    int a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
    if (cross(pts[a], pts[b], pts[c]) <= 0.0f)
        return false;
    // Corners are skipped by index, not position in poly, so the second copy of a bridge point
    // does not block its own ear.
    for (int v : poly)
        if (v != a && v != b && v != c && inTriangle(pts[v], pts[a], pts[b], pts[c]))
            return false;
    return true;
}

}  // namespace

std::vector<OutlineTriangle> TriangulateOutline(const std::vector<std::vector<Point2>>& loops) {
    std::vector<Point2> pts;
    std::vector<std::vector<int>> indexLoops;
    std::set<std::pair<int, int>> boundary;
    for (const auto& loop : loops) {
        std::vector<int> ids;
        for (const Point2& p : loop) {
            ids.push_back(static_cast<int>(pts.size()));
            pts.push_back(p);
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            int a = ids[i], b = ids[(i + 1) % ids.size()];
            // Stored smaller index first, so an edge is found whichever way a triangle runs along
            // it and reversing a loop does not matter.
            boundary.insert({std::min(a, b), std::max(a, b)});
        }
        indexLoops.push_back(std::move(ids));
    }
    if (indexLoops.empty())
        return {};
    // The outer loop runs counter-clockwise, the holes clockwise.
    for (size_t l = 0; l < indexLoops.size(); ++l) {
        bool ccw = signedArea(indexLoops[l], pts) > 0.0f;
        if (ccw != (l == 0))
            std::reverse(indexLoops[l].begin(), indexLoops[l].end());
    }
    std::vector<size_t> order;
    for (size_t l = 1; l < indexLoops.size(); ++l)
        order.push_back(l);
    auto maxX = [&](size_t l) {
        float x = -INFINITY;
        for (int v : indexLoops[l])
            x = std::max(x, pts[v].x);
        return x;
    };
    // Holes reaching furthest right go first, so a later hole's ray meets either the outer loop or
    // a hole already merged.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return maxX(a) > maxX(b); });
    std::vector<int> poly = indexLoops[0];
    for (size_t l : order)
        bridgeHole(poly, indexLoops[l], pts);

    std::vector<OutlineTriangle> tris;
    auto emit = [&](int a, int b, int c) {
        // Only edges of the input loops show; bridges and cuts between ears stay hidden.
        auto shows = [&](int u, int v) {
            return boundary.count({std::min(u, v), std::max(u, v)}) > 0;
        };
        tris.push_back(OutlineTriangle{{a, b, c}, {shows(a, b), shows(b, c), shows(c, a)}});
    };
    // Each pass removes one vertex, so n points give n - 2 triangles: a square with a square hole
    // merges to 10 points and yields 8.
    while (poly.size() > 3) {
        size_t n = poly.size(), ear = n;
        for (size_t i = 0; i < n && ear == n; ++i)
            if (isEar(poly, i, pts))
                ear = i;
        if (ear == n)
            ear = 0;  // only rounding can leave no ear; clipping any vertex still terminates
        emit(poly[(ear + n - 1) % n], poly[ear], poly[(ear + 1) % n]);
        poly.erase(poly.begin() + static_cast<long>(ear));
    }
    // An outline of fewer than three points ends here with no triangles.
    if (poly.size() == 3)
        emit(poly[0], poly[1], poly[2]);
    return tris;
}

}  // namespace bomb

/*
 * Cuts a polygon into triangles by ear clipping. The corners are flattened to 2D once, then a ring
 * of corner indexes loses one ear per pass until three remain. A polygon of n corners gives n - 2
 * triples, which index the caller's array and keep its winding.
 */
#include "host/poly/PolyTriangulate.h"

#include <array>
#include <cmath>

namespace {

struct Pt2 {
    float x, y;
};

// Twice the signed area of o, a, b, positive when they turn counter-clockwise: (0,0), (1,0), (0,1)
// gives 1.
double cross(const Pt2& o, const Pt2& a, const Pt2& b) {
    return double(a.x - o.x) * (b.y - o.y) - double(a.y - o.y) * (b.x - o.x);
}

// The corners projected on the plane of the polygon's Newell normal, so that the polygon winds
// counter-clockwise.
std::vector<Pt2> project(const std::vector<Point3>& p) {
    Point3 n;
    size_t count = p.size();
    for (size_t i = 0; i < count; ++i) {
        const Point3 &a = p[i], &b = p[(i + 1) % count];
        n +=
            Point3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    n = n.Normalize();
    // An axis nearly parallel to n would give a cross product close to zero, so Y replaces X once
    // n leans that way.
    Point3 u = std::fabs(n.x) < 0.9f ? CrossProd(Point3::XAxis, n) : CrossProd(Point3::YAxis, n);
    u = u.Normalize();
    Point3 w = CrossProd(n, u);
    std::vector<Pt2> out;
    out.reserve(p.size());
    for (const Point3& q : p)
        out.push_back({DotProd(q, u), DotProd(q, w)});
    return out;
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner that touches a
// candidate ear blocks it.
bool inside(const Pt2& p, const Pt2& a, const Pt2& b, const Pt2& c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

bool isEar(const std::vector<Pt2>& q, const std::vector<int>& ring, size_t k) {
    size_t n = ring.size();
    int ia = ring[(k + n - 1) % n], ib = ring[k], ic = ring[(k + 1) % n];
    const Pt2 &a = q[ia], &b = q[ib], &c = q[ic];
    if (cross(a, b, c) <= 0)
        return false;  // a reflex or flat corner
    for (int j : ring)
        if (j != ia && j != ib && j != ic && inside(q[j], a, b, c))
            return false;
    return true;
}

}  // namespace

std::vector<int> TriangulatePolygon(const std::vector<Point3>& corners) {
    std::vector<int> tris;
    int n = static_cast<int>(corners.size());
    if (n < 3)
        return tris;
    if (n == 3)
        return {0, 1, 2};
    std::vector<Pt2> q = project(corners);
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i)
        ring[i] = i;
    while (ring.size() > 3) {
        // The value m is no position in the ring, so it stands for "no ear found".
        size_t m = ring.size(), ear = m;
        for (size_t k = 0; k < m && ear == m; ++k)
            if (isEar(q, ring, k))
                ear = k;
        if (ear == m)
            ear = 1;  // nothing clips cleanly: cut the next corner as a fan would
        tris.insert(tris.end(), {ring[(ear + m - 1) % m], ring[ear], ring[(ear + 1) % m]});
        ring.erase(ring.begin() + static_cast<long>(ear));
    }
    tris.insert(tris.end(), {ring[0], ring[1], ring[2]});
    return tris;
}

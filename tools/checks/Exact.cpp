#include "tools/checks/Exact.h"

#include <algorithm>
#include <cmath>

#include <CGAL/Cartesian_converter.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Exact_rational.h>
#include <CGAL/intersections.h>

namespace checks::exact {
namespace {

using Exact = CGAL::Exact_predicates_exact_constructions_kernel;
using ToExact = CGAL::Cartesian_converter<Kernel, Exact>;
using S3 = Kernel::Segment_3;

// Six times the signed volume, summed exactly.
int exactVolumeSign(const Fracture& f, const std::vector<Tri>& tris) {
    using Q = CGAL::Exact_rational;
    Q six = 0;
    for (const Tri& t : tris) {
        const Point &a = f.points[t[0]], &b = f.points[t[1]], &c = f.points[t[2]];
        six += Q(a[0]) * (Q(b[1]) * Q(c[2]) - Q(b[2]) * Q(c[1])) -
               Q(a[1]) * (Q(b[0]) * Q(c[2]) - Q(b[2]) * Q(c[0])) +
               Q(a[2]) * (Q(b[0]) * Q(c[1]) - Q(b[1]) * Q(c[0]));
    }
    return CGAL::sign(six);
}

// Directions for the rays of the winding number; none lies in a plane a mesh is likely to hold.
constexpr double kDirections[][3] = {
    {0.5772156649, 0.3183098862, 0.7522527781},  {-0.6931471806, 0.4142135624, 0.5896381512},
    {0.2718281828, -0.8660254038, 0.4194342410}, {-0.3819660113, -0.5403023059, -0.7499116024},
    {0.8414709848, 0.1234567891, -0.5262999312}, {-0.1411200081, 0.9092974268, -0.3915138016},
};
constexpr int kMoreDirections = 64;

// A further direction for a ray, drawn from a fixed sequence once the fixed ones are used up.
void direction(int attempt, double (&d)[3]) {
    const int fixed = static_cast<int>(std::size(kDirections));
    if (attempt < fixed) {
        std::copy(std::begin(kDirections[attempt]), std::end(kDirections[attempt]), d);
        return;
    }
    for (int k = 0; k < 3; ++k)
        d[k] = std::sin(1.7 * attempt + 2.3 * k) + 0.01 * k;
}

enum class Crossing { kNone, kOut, kIn, kOnSurface, kGrazes };

// How the segment from p to q meets the plane and inside of triangle c.
Crossing crossing(const Corners& c, const P3& p, const P3& q) {
    const CGAL::Orientation op = CGAL::orientation(c.a, c.b, c.c, p);
    const CGAL::Orientation oq = CGAL::orientation(c.a, c.b, c.c, q);
    if (op == CGAL::COPLANAR)
        return c.triangle().has_on(p) ? Crossing::kOnSurface : Crossing::kNone;
    if (oq == CGAL::COPLANAR)
        return Crossing::kGrazes;
    if (op == oq)
        return Crossing::kNone;
    const CGAL::Orientation s0 = CGAL::orientation(p, q, c.a, c.b);
    const CGAL::Orientation s1 = CGAL::orientation(p, q, c.b, c.c);
    const CGAL::Orientation s2 = CGAL::orientation(p, q, c.c, c.a);
    const bool allPositive = s0 != CGAL::NEGATIVE && s1 != CGAL::NEGATIVE && s2 != CGAL::NEGATIVE;
    const bool allNegative = s0 != CGAL::POSITIVE && s1 != CGAL::POSITIVE && s2 != CGAL::POSITIVE;
    if (!allPositive && !allNegative)
        return Crossing::kNone;
    if (s0 == CGAL::ZERO || s1 == CGAL::ZERO || s2 == CGAL::ZERO)
        return Crossing::kGrazes;  // through an edge or a corner: another ray decides
    // From the inner side to the outer one counts as leaving an outward solid.
    return op == CGAL::NEGATIVE ? Crossing::kOut : Crossing::kIn;
}

// Whether m, known to lie in triangle t, lies off all three of its sides.
bool inRelativeInterior(const Exact::Triangle_3& t, const Exact::Point_3& m) {
    for (int k = 0; k < 3; ++k)
        if (CGAL::collinear(t.vertex(k), t.vertex(k + 1), m))
            return false;
    return true;
}

// A point where two triangles that meet and are not coplanar meet: the only one, or the middle
// of the segment they share.
Exact::Point_3 meetingPoint(const Exact::Triangle_3& t, const Exact::Triangle_3& s) {
    const auto meet = CGAL::intersection(t, s);
    if (const auto* p = boost::get<Exact::Point_3>(&*meet))
        return *p;
    const auto& seg = boost::get<Exact::Segment_3>(*meet);
    return CGAL::midpoint(seg.source(), seg.target());
}

// Whether two coplanar triangles face the same way.
bool sameFacing(const Corners& t, const Corners& s) {
    for (int k = 0; k < 3; ++k) {
        const P3 off(t.a.x() + (k == 0), t.a.y() + (k == 1), t.a.z() + (k == 2));
        const CGAL::Orientation o = CGAL::orientation(t.a, t.b, t.c, off);
        if (o != CGAL::COPLANAR)
            return o == CGAL::orientation(s.a, s.b, s.c, off);
    }
    return false;
}

// Whether two coplanar triangles' interiors meet: no side of either has the other wholly on
// its far side or on it.
bool coplanarInteriorsMeet(const Corners& t, const Corners& s) {
    auto separates = [](const Corners& u, const Corners& v) {
        for (int k = 0; k < 3; ++k) {
            bool anyInside = false;
            for (int j = 0; j < 3 && !anyInside; ++j)
                anyInside = CGAL::coplanar_orientation(u[k], u[(k + 1) % 3], u[(k + 2) % 3],
                                                       v[j]) == CGAL::POSITIVE;
            if (!anyInside)
                return true;
        }
        return false;
    };
    return !separates(t, s) && !separates(s, t);
}

// Where the corners of one triangle lie against the plane of another.
struct Sides {
    bool inner = false, outer = false, on = false;
    Sides(const Corners& plane, const Corners& of) {
        for (int k = 0; k < 3; ++k) {
            const CGAL::Orientation o = CGAL::orientation(plane.a, plane.b, plane.c, of[k]);
            inner = inner || o == CGAL::NEGATIVE;
            outer = outer || o == CGAL::POSITIVE;
            on = on || o == CGAL::COPLANAR;
        }
    }
    bool coplanar() const { return !inner && !outer; }
};

// Whether p, in the plane of t, lies inside t off its sides.
bool insideCoplanar(const Corners& t, const P3& p) {
    for (int k = 0; k < 3; ++k)
        if (CGAL::coplanar_orientation(t[k], t[(k + 1) % 3], t[(k + 2) % 3], p) != CGAL::POSITIVE)
            return false;
    return true;
}

// Whether the segment pq, in the plane of t, meets t's interior: neither a side of t nor the
// segment's own line keeps them apart.
bool coplanarSegmentMeetsInterior(const Corners& t, const P3& p, const P3& q) {
    if (insideCoplanar(t, p) || insideCoplanar(t, q))
        return true;
    for (int k = 0; k < 3; ++k) {
        const P3 &u = t[k], &v = t[(k + 1) % 3], &w = t[(k + 2) % 3];
        if (CGAL::coplanar_orientation(u, v, w, p) != CGAL::POSITIVE &&
            CGAL::coplanar_orientation(u, v, w, q) != CGAL::POSITIVE)
            return false;
    }
    // Corners of t strictly on both sides of the segment's line.
    const P3* off = nullptr;
    for (int k = 0; k < 3; ++k) {
        if (CGAL::collinear(p, q, t[k]))
            continue;
        if (!off)
            off = &t[k];
        else if (CGAL::coplanar_orientation(p, q, *off, t[k]) == CGAL::NEGATIVE)
            return true;
    }
    return false;
}

// Whether the closed segment pq has a point inside triangle t off its sides.
bool segmentMeetsInterior(const Corners& t, const P3& p, const P3& q) {
    const CGAL::Orientation op = CGAL::orientation(t.a, t.b, t.c, p);
    const CGAL::Orientation oq = CGAL::orientation(t.a, t.b, t.c, q);
    if (op == oq)
        return op == CGAL::COPLANAR && coplanarSegmentMeetsInterior(t, p, q);
    if (op == CGAL::COPLANAR)
        return insideCoplanar(t, p);
    if (oq == CGAL::COPLANAR)
        return insideCoplanar(t, q);
    const CGAL::Orientation s0 = CGAL::orientation(p, q, t.a, t.b);
    return s0 != CGAL::COPLANAR && CGAL::orientation(p, q, t.b, t.c) == s0 &&
           CGAL::orientation(p, q, t.c, t.a) == s0;
}

// Whether a side of s meets the interior of t.
bool sidesMeetInterior(const Corners& s, const Corners& t) {
    for (int k = 0; k < 3; ++k)
        if (segmentMeetsInterior(t, s[k], s[(k + 1) % 3]))
            return true;
    return false;
}

}  // namespace

int volumeSign(const Fracture& f, const std::vector<Tri>& tris) {
    if (tris.empty())
        return 0;
    // Anchored at a corner, each term errs by a few units in the last place of the product of
    // the three lengths; a sum beyond a generous multiple of their total is certain.
    const Point& o = f.points[tris.front()[0]];
    double six = 0.0, scale = 0.0;
    for (const Tri& t : tris) {
        double d[3][3];
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                d[k][j] = f.points[t[k]][j] - o[j];
        six += d[0][0] * (d[1][1] * d[2][2] - d[1][2] * d[2][1]) -
               d[0][1] * (d[1][0] * d[2][2] - d[1][2] * d[2][0]) +
               d[0][2] * (d[1][0] * d[2][1] - d[1][1] * d[2][0]);
        auto norm = [](const double(&v)[3]) {
            return std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]);
        };
        scale += norm(d[0]) * norm(d[1]) * norm(d[2]);
    }
    constexpr double kTrusted = 1e-12;
    if (std::fabs(six) > kTrusted * scale)
        return six > 0 ? 1 : -1;
    return exactVolumeSign(f, tris);
}

std::optional<int> winding(const Fracture& f, const std::vector<Tri>& tris, const P3& p) {
    // A ray long enough to leave every triangle's box: its far end is outside the surface.
    double reach = 1.0;
    for (const Tri& t : tris)
        for (int k : t)
            for (int j = 0; j < 3; ++j)
                reach = std::max(reach, std::fabs(f.points[k][j] - p[j]));
    for (int attempt = 0; attempt < kMoreDirections; ++attempt) {
        double d[3];
        direction(attempt, d);
        const P3 q(p.x() + 4 * reach * d[0], p.y() + 4 * reach * d[1], p.z() + 4 * reach * d[2]);
        int number = 0;
        bool grazed = false;
        for (const Tri& t : tris) {
            const Corners c(f, t);
            if (CGAL::collinear(c.a, c.b, c.c))
                continue;
            const Crossing x = crossing(c, p, q);
            if (x == Crossing::kOnSurface)
                return std::nullopt;
            if (x == Crossing::kGrazes) {
                grazed = true;
                break;
            }
            number += x == Crossing::kOut ? 1 : x == Crossing::kIn ? -1 : 0;
        }
        if (!grazed)
            return number;
    }
    return std::nullopt;
}

bool facesCross(const Fracture& f, const Tri& s, const Tri& t) {
    const Corners cs(f, s), ct(f, t);
    int shared = 0, si = -1, ti = -1;
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            if (s[k] == t[j]) {
                ++shared;
                si = k;
                ti = j;
            }
    if (shared == 0)
        return CGAL::do_intersect(cs.triangle(), ct.triangle());
    if (shared == 3)
        return true;
    if (shared == 1) {
        // Beyond the corner they share, they meet only if the side facing it in one reaches
        // the other.
        const S3 sFar(cs[(si + 1) % 3], cs[(si + 2) % 3]);
        const S3 tFar(ct[(ti + 1) % 3], ct[(ti + 2) % 3]);
        return CGAL::do_intersect(sFar, ct.triangle()) || CGAL::do_intersect(tFar, cs.triangle());
    }
    // A shared edge: only a coplanar pair can meet beyond it, folded onto the same side.
    int sApex = 0, tApex = 0;
    for (int k = 0; k < 3; ++k) {
        if (s[k] != t[0] && s[k] != t[1] && s[k] != t[2])
            sApex = k;
        if (t[k] != s[0] && t[k] != s[1] && t[k] != s[2])
            tApex = k;
    }
    const P3& u = cs[(sApex + 1) % 3];
    const P3& w = cs[(sApex + 2) % 3];
    if (CGAL::orientation(u, w, cs[sApex], ct[tApex]) != CGAL::COPLANAR)
        return false;
    return CGAL::coplanar_orientation(u, w, cs[sApex], ct[tApex]) != CGAL::NEGATIVE;
}

Contact contact(const Fracture& f, const Tri& t, const Tri& s) {
    const Corners ct(f, t), cs(f, s);
    if (!CGAL::do_intersect(ct.triangle(), cs.triangle()))
        return Contact::kNone;
    const Sides sSide(ct, cs), tSide(cs, ct);
    if (sSide.coplanar()) {
        // Walls of neighbours face each other; faces that face the same way with interiors
        // in common have both solids on the same side.
        return sameFacing(ct, cs) && coplanarInteriorsMeet(ct, cs) ? Contact::kOverlap
                                                                   : Contact::kTouch;
    }
    // An outward solid lies on the inner (negative) side of its faces. Where neither face
    // reaches to the inner side of the other, neither solid enters the other here.
    if (!sSide.inner && !tSide.inner)
        return Contact::kTouch;
    // Inside a face the other solid is a half-space near it: a face that reaches from there to
    // its inner side enters it.
    if ((sSide.inner && sidesMeetInterior(cs, ct)) || (tSide.inner && sidesMeetInterior(ct, cs)))
        return Contact::kOverlap;
    // Left: faces that meet only at sides of both, or that cross with the sides of each on the
    // sides of the other; only the second needs the point where they meet.
    if (!(sSide.inner && sSide.outer && tSide.inner && tSide.outer))
        return Contact::kUndecided;
    const ToExact toExact;
    const Exact::Triangle_3 et = toExact(ct.triangle()), es = toExact(cs.triangle());
    const Exact::Point_3 m = meetingPoint(et, es);
    return inRelativeInterior(et, m) && inRelativeInterior(es, m) ? Contact::kOverlap
                                                                  : Contact::kUndecided;
}

namespace {

// The vertices of triangles, each once, in index order.
std::vector<int> verticesOf(const std::vector<Tri>& tris) {
    std::vector<int> verts;
    for (const Tri& t : tris)
        verts.insert(verts.end(), t.begin(), t.end());
    std::sort(verts.begin(), verts.end());
    verts.erase(std::unique(verts.begin(), verts.end()), verts.end());
    return verts;
}

}  // namespace

bool isConvex(const Fracture& f, const std::vector<Tri>& tris) {
    const std::vector<int> verts = verticesOf(tris);
    for (const Tri& t : tris) {
        const Corners c(f, t);
        if (CGAL::collinear(c.a, c.b, c.c))
            continue;
        for (int v : verts)
            if (CGAL::orientation(c.a, c.b, c.c, toP3(f.points[v])) == CGAL::POSITIVE)
                return false;
    }
    return true;
}

namespace {

struct ExactSolid {
    std::vector<Exact::Point_3> points;
    std::vector<std::pair<int, int>> edges;  // into points
};

ExactSolid exactSolid(const Fracture& f, const std::vector<Tri>& tris) {
    const std::vector<int> verts = verticesOf(tris);
    auto at = [&](int v) {
        return static_cast<int>(std::lower_bound(verts.begin(), verts.end(), v) - verts.begin());
    };
    ExactSolid s;
    for (int v : verts)
        s.points.emplace_back(f.points[v][0], f.points[v][1], f.points[v][2]);
    for (const Tri& t : tris)
        for (int k = 0; k < 3; ++k) {
            const int a = at(t[k]), b = at(t[(k + 1) % 3]);
            if (a < b)
                s.edges.emplace_back(a, b);
        }
    return s;
}

// Whether some face plane of a has all of b's vertices on its closed outer side.
bool facePlaneSeparates(const Fracture& f, const std::vector<Tri>& a, const std::vector<Tri>& b) {
    for (const Tri& t : a) {
        const Corners c(f, t);
        if (CGAL::collinear(c.a, c.b, c.c))
            continue;
        bool apart = true;
        for (const Tri& u : b)
            for (int k = 0; k < 3 && apart; ++k)
                apart = CGAL::orientation(c.a, c.b, c.c, toP3(f.points[u[k]])) != CGAL::NEGATIVE;
        if (apart)
            return true;
    }
    return false;
}

// Whether all points lie on one closed side of the plane through p along d and e.
CGAL::Sign sideOfAll(const std::vector<Exact::Point_3>& points, const Exact::Point_3& p,
                     const Exact::Vector_3& d, const Exact::Vector_3& e, bool& mixed) {
    CGAL::Sign side = CGAL::ZERO;
    for (const Exact::Point_3& q : points) {
        const CGAL::Sign o = CGAL::orientation(d, e, q - p);
        if (o == CGAL::ZERO)
            continue;
        if (side != CGAL::ZERO && o != side) {
            mixed = true;
            return CGAL::ZERO;
        }
        side = o;
    }
    return side;
}

}  // namespace

bool convexInteriorsMeet(const Fracture& f, const std::vector<Tri>& a, const std::vector<Tri>& b) {
    if (facePlaneSeparates(f, a, b) || facePlaneSeparates(f, b, a))
        return false;
    const ExactSolid sa = exactSolid(f, a), sb = exactSolid(f, b);
    for (const auto& [a0, a1] : sa.edges) {
        const Exact::Vector_3 d = sa.points[a1] - sa.points[a0];
        for (const auto& [b0, b1] : sb.edges) {
            const Exact::Vector_3 e = sb.points[b1] - sb.points[b0];
            if (CGAL::cross_product(d, e) == CGAL::NULL_VECTOR)
                continue;
            bool mixed = false;
            const CGAL::Sign sideA = sideOfAll(sa.points, sa.points[a0], d, e, mixed);
            if (mixed)
                continue;
            const CGAL::Sign sideB = sideOfAll(sb.points, sa.points[a0], d, e, mixed);
            if (!mixed && (sideA == CGAL::ZERO || sideB == CGAL::ZERO || sideA != sideB))
                return false;
        }
    }
    return true;
}

}  // namespace checks::exact

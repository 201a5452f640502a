#pragma once

#include <optional>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include "tools/checks/Fracture.h"

// The exact geometry the judge stands on. Points are the file's doubles; every predicate is
// exact, and constructions are exact where the judge makes any (where two faces meet).
namespace checks::exact {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using P3 = Kernel::Point_3;
using T3 = Kernel::Triangle_3;

inline P3 toP3(const Point& p) {
    return {p[0], p[1], p[2]};
}

// A triangle of a fracture by its corners.
struct Corners {
    P3 a, b, c;
    Corners(const Fracture& f, const Tri& t)
        : a(toP3(f.points[t[0]])), b(toP3(f.points[t[1]])), c(toP3(f.points[t[2]])) {}
    T3 triangle() const { return {a, b, c}; }
    const P3& operator[](int k) const { return k == 0 ? a : k == 1 ? b : c; }
};

// The sign of the volume of triangles given as six times the signed volume in double and the
// sum of the magnitudes its terms could err by; decided exactly when the double is too close to
// zero to trust.
int volumeSign(const Fracture& f, const std::vector<Tri>& tris);

// The winding number of the oriented surface tris about p (1 inside an outward solid, 0
// outside), or nothing when p lies on the surface. Triangles with collinear corners are left
// out: they bound nothing.
std::optional<int> winding(const Fracture& f, const std::vector<Tri>& tris, const P3& p);

// Whether triangles meet other than at what they share by vertex index: two faces of one piece.
bool facesCross(const Fracture& f, const Tri& s, const Tri& t);

// How a face t of one outward solid meets a face s of another.
enum class Contact {
    kNone,       // apart
    kTouch,      // they meet, and the solids do not overlap there
    kOverlap,    // the solids' interiors overlap where they meet
    kUndecided,  // they meet only at an edge or corner of one of them, where the faces
                 // around it decide
};
Contact contact(const Fracture& f, const Tri& t, const Tri& s);

// Whether the convex solids with these vertices and triangles have interiors that meet: no
// face plane and no plane through an edge of each separates them.
bool convexInteriorsMeet(const Fracture& f, const std::vector<Tri>& a, const std::vector<Tri>& b);
// Whether a closed outward piece is convex: no vertex lies outside a face's plane.
bool isConvex(const Fracture& f, const std::vector<Tri>& tris);

}  // namespace checks::exact

/*
 * Checks the judge against small fractures whose faults are known beforehand. Builder assembles
 * pieces from boxes and tetrahedra, cases() pairs each fracture with its expected volume and the
 * exact set of causes, and the first test compares every cause, so a false alarm fails as surely
 * as a miss. The last two tests cover comparison with an undamaged run and causes that are
 * reported but not judged. Several cases edit the builder's points and triangles directly, and so
 * depend on its corner numbering.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/checks/Fracture.h"
#include "tools/checks/Judge.h"

using checks::Cause;
using checks::Fracture;
using checks::Point;

namespace {

// Builds fractures from boxes and tetrahedra, each piece with vertices of its own, as an
// exploded fracture is written.
struct Builder {
    Fracture f;

    // Triangles come in with indices local to the piece and are shifted past the points already
    // there. The name is the piece's position, and returning the builder lets calls be chained.
    Builder& piece(const std::vector<Point>& points, const std::vector<checks::Tri>& tris) {
        const int base = static_cast<int>(f.points.size());
        f.points.insert(f.points.end(), points.begin(), points.end());
        checks::Piece p;
        p.name = std::to_string(f.pieces.size());
        for (const checks::Tri& t : tris)
            p.tris.push_back({t[0] + base, t[1] + base, t[2] + base});
        f.pieces.push_back(p);
        return *this;
    }
    Builder& box(Point lo, Point hi, bool inward = false) {
        std::vector<Point> v;
        v.reserve(8);
        // Corner i takes hi in x, y and z for its bits 0, 1 and 2, so corner 7 is hi itself. The
        // cases below that name corners 0, 1, 7 and 8 rely on this.
        for (int i = 0; i < 8; ++i)
            v.push_back({i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2]});
        std::vector<checks::Tri> t = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6},
                                      {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3},
                                      {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
        // Swapping two corners of a triangle reverses its winding.
        if (inward)
            for (checks::Tri& tri : t)
                std::swap(tri[1], tri[2]);
        return piece(v, t);
    }
    // Appends to the last piece a box wound inward: a cavity when it lies inside.
    Builder& cavity(Point lo, Point hi) {
        // The box is first added as a piece of its own, then its triangles move to the piece
        // before it. Its points stay where they are, so the indices remain right. A piece must
        // already exist.
        box(lo, hi, true);
        checks::Piece inner = f.pieces.back();
        f.pieces.pop_back();
        f.pieces.back().tris.insert(f.pieces.back().tris.end(), inner.tris.begin(),
                                    inner.tris.end());
        return *this;
    }
    // Wound outward whichever way round the corners are given.
    Builder& tet(Point a, Point b, Point c, Point d) {
        // The determinant of the three edges from a is six times the signed volume. When it is
        // negative, swapping b and c makes it positive, which the fixed triangle list needs to
        // face outward.
        double e[3][3];
        for (int k = 0; k < 3; ++k) {
            e[0][k] = b[k] - a[k];
            e[1][k] = c[k] - a[k];
            e[2][k] = d[k] - a[k];
        }
        const double det = e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
                           e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
                           e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
        if (det < 0)
            std::swap(b, c);
        return piece({a, b, c, d}, {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}});
    }
};

// A unit cube cut into six tetrahedra around its diagonal, at an offset: every pair of them
// meets at a face, an edge or only the diagonal's ends.
void sixTets(Builder& b, Point o) {
    auto p = [&](int i) { return Point{o[0] + (i & 1), o[1] + (i >> 1 & 1), o[2] + (i >> 2 & 1)}; };
    // The six corners off the diagonal from 0 to 7, walked as a closed ring along cube edges. Each
    // tetrahedron takes one ring edge and both ends of the diagonal, a sixth of the cube.
    const int ring[6][2] = {{1, 3}, {3, 2}, {2, 6}, {6, 4}, {4, 5}, {5, 1}};
    for (const auto& r : ring)
        b.tet(p(0), p(r[1]), p(r[0]), p(7));
}

struct Case {
    const char* name;
    Fracture fracture;
    double volume;
    std::vector<Cause> found;  // empty: sound
};

std::vector<Case> cases() {
    std::vector<Case> out;
    const double up = std::nextafter(1.0, 2.0), down = std::nextafter(1.0, 0.0);
    out.push_back({"two boxes sharing a face",
                   Builder().box({0, 0, 0}, {1, 1, 1}).box({1, 0, 0}, {2, 1, 1}).f,
                   2,
                   {}});
    {
        Builder b;
        // Eight cubes fill a box of side 2, hence the volume of 8. All are cut alike, so the
        // diagonals on the sides where two cubes meet coincide.
        for (int i = 0; i < 8; ++i)
            sixTets(b, {double(i & 1), double(i >> 1 & 1), double(i >> 2 & 1)});
        out.push_back({"48 tetrahedra meeting at faces, edges and corners", b.f, 8, {}});
    }
    out.push_back({"a box with a cavity",
                   Builder().box({0, 0, 0}, {3, 3, 3}).cavity({1, 1, 1}, {2, 2, 2}).f,
                   26,
                   {}});
    {
        Builder b;
        b.box({0, 0, 0}, {3, 3, 3});
        // Built apart because cavity() would wind it inward. Being outward, the inner box adds its
        // volume instead of taking it away: 27 + 1 = 28, so the volume matches and only the
        // winding is at fault.
        Builder inner;
        inner.box({1, 1, 1}, {2, 2, 2});
        const int base = static_cast<int>(b.f.points.size());
        b.f.points.insert(b.f.points.end(), inner.f.points.begin(), inner.f.points.end());
        for (checks::Tri t : inner.f.pieces[0].tris)
            b.f.pieces[0].tris.push_back({t[0] + base, t[1] + base, t[2] + base});
        out.push_back({"a cavity wound outward", b.f, 28, {Cause::kInverted}});
    }
    // The signed volume is -1 against an expected 1, so the volume cause goes with the inversion.
    out.push_back({"a box wound inward",
                   Builder().box({0, 0, 0}, {1, 1, 1}, true).f,
                   1,
                   {Cause::kInverted, Cause::kVolume}});
    {
        Builder b;
        b.box({0, 0, 0}, {1, 1, 1});
        // Removes triangle 1, 7, 5 on the high x side, which with corner 0 spans a sixth of the
        // cube, so volume is lost as well as edges left open.
        b.f.pieces[0].tris.pop_back();
        out.push_back({"a box missing a triangle", b.f, 1, {Cause::kEdge, Cause::kVolume}});
    }
    {
        // Two boxes in one piece that share only a corner vertex.
        Builder b;
        b.box({0, 0, 0}, {1, 1, 1}).box({1, 1, 1}, {2, 2, 2});
        // Corner 0 of the second box is point 8, at the same place as point 7 of the first.
        // Renaming it joins the boxes at that vertex while every edge still has its two triangles.
        for (checks::Tri& t : b.f.pieces[1].tris)
            for (int& v : t)
                if (v == 8)
                    v = 7;
        b.f.pieces[0].tris.insert(b.f.pieces[0].tris.end(), b.f.pieces[1].tris.begin(),
                                  b.f.pieces[1].tris.end());
        b.f.pieces.pop_back();
        out.push_back({"two boxes pinched at a corner", b.f, 2, {Cause::kVertex}});
    }
    {
        Builder b;
        b.box({0, 0, 0}, {1, 1, 1});
        // Point 8 is the middle of the edge from 0 to 1. The two triangles run opposite ways, so
        // directed edges still balance, but the edge from 0 to 1 now has four triangles.
        b.f.points.push_back({0.5, 0, 0});
        b.f.pieces[0].tris.push_back({0, 8, 1});
        b.f.pieces[0].tris.push_back({0, 1, 8});
        out.push_back(
            {"a box with a doubled zero-area triangle", b.f, 1, {Cause::kEdge, Cause::kZeroArea}});
    }
    {
        // One corner pushed through the opposite face: the box folds through itself.
        Builder b;
        b.box({0, 0, 0}, {1, 1, 1});
        // Measured from corner 0, the six triangles at corner 7 give 0.5 four times and -1 twice,
        // in sixths, so the signed volume is exactly 0. That matches the expected volume, yet a
        // piece without positive volume still counts as inverted.
        b.f.points[7] = {0.5, 0.5, -1};
        out.push_back(
            {"a box folded through itself", b.f, 0, {Cause::kSelfIntersection, Cause::kInverted}});
    }
    // Pieces are summed without allowing for overlap, giving 2, while the space they cover is 1.5.
    out.push_back({"boxes overlapping by half",
                   Builder().box({0, 0, 0}, {1, 1, 1}).box({0.5, 0, 0}, {1.5, 1, 1}).f,
                   1.5,
                   {Cause::kOverlap, Cause::kVolume}});
    // Shallower than the float spacing is still a crossing.
    out.push_back({"boxes overlapping by one unit in the last place",
                   Builder().box({0, 0, 0}, {up, 1, 1}).box({1, 0, 0}, {2, 1, 1}).f,
                   2,
                   {Cause::kOverlap}});
    out.push_back({"boxes apart by one unit in the last place",
                   Builder().box({0, 0, 0}, {down, 1, 1}).box({1, 0, 0}, {2, 1, 1}).f,
                   2,
                   {}});
    // 27 + 1 = 28 agrees with the sum, and no surfaces cross, so only the overlap test can find
    // this.
    out.push_back({"a box inside another",
                   Builder().box({0, 0, 0}, {3, 3, 3}).box({1, 1, 1}, {2, 2, 2}).f,
                   28,
                   {Cause::kOverlap}});
    out.push_back({"a box twice",
                   Builder().box({0, 0, 0}, {1, 1, 1}).box({0, 0, 0}, {1, 1, 1}).f,
                   2,
                   {Cause::kOverlap}});
    {
        // Tetrahedra on either side of a plane through an edge they share, one tilted a hair.
        Builder b;
        b.tet({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
        // The corner raised by 1e-9 tips this tetrahedron's top face above z = 0 and into the
        // first one. Each has a volume of 1/6.
        b.tet({0, 0, 0}, {0, 1, 0}, {1, 0, 1e-9}, {0, 0, -1});
        out.push_back(
            {"tetrahedra tilted a hair into each other", b.f, 1.0 / 3, {Cause::kOverlap}});
    }
    return out;
}

TEST(Judge, FindsEachCauseAndOnlyIt) {
    for (const Case& c : cases()) {
        checks::Expectation expect;
        expect.volume = c.volume;
        const checks::Verdict v = checks::judge(c.fracture, expect);
        // Walks all causes, including those no case expects, such as kNotAPiece, which must stay
        // at zero here.
        for (int k = 0; k < checks::kCauses; ++k) {
            const bool wanted =
                std::find(c.found.begin(), c.found.end(), static_cast<Cause>(k)) != c.found.end();
            EXPECT_EQ(v.causes[k].count > 0, wanted)
                << c.name << ": " << checks::causeName(static_cast<Cause>(k)) << "\n"
                << checks::describe(v);
        }
        EXPECT_EQ(v.good, c.found.empty()) << c.name;
    }
}

TEST(Judge, KeptPiecesMustBePiecesOfTheUndamagedRun) {
    const Fracture whole = Builder().box({0, 0, 0}, {1, 1, 1}).box({1, 0, 0}, {2, 1, 1}).f;
    checks::Expectation expect;
    expect.undamaged = &whole;
    // The second box alone, its triangles in another order and turned: a kept piece.
    Builder kept;
    kept.box({1, 0, 0}, {2, 1, 1});
    // Neither step changes the surface: reversing the list only reorders triangles, and rotating
    // the corners keeps the winding. Point numbers differ too, 0 to 7 here against 8 to 15 in the
    // whole.
    std::reverse(kept.f.pieces[0].tris.begin(), kept.f.pieces[0].tris.end());
    for (checks::Tri& t : kept.f.pieces[0].tris)
        std::rotate(t.begin(), t.begin() + 1, t.end());
    EXPECT_TRUE(checks::judge(kept.f, expect).good);
    // The same box but 1.5 high, so it matches no piece of the whole.
    const Fracture moved = Builder().box({1, 0, 0}, {2, 1, 1.5}).f;
    EXPECT_EQ(checks::judge(moved, expect)[Cause::kNotAPiece].count, 1);
}

TEST(Judge, LeavesOutCausesNotJudgedButReportsThem) {
    checks::Expectation expect;
    // Only edges are judged, and both boxes are closed, so the verdict is good although the
    // overlapping pair is still counted in the description.
    expect.judged.fill(false);
    expect.judged[static_cast<int>(Cause::kEdge)] = true;
    const checks::Verdict v =
        checks::judge(Builder().box({0, 0, 0}, {1, 1, 1}).box({0.5, 0, 0}, {1.5, 1, 1}).f, expect);
    EXPECT_TRUE(v.good);
    EXPECT_NE(checks::describe(v).find("overlapping pairs (not judged): 1"), std::string::npos);
}

}  // namespace

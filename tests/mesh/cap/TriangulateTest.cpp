#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXCap.h"

namespace Kalvex {
namespace {

constexpr float kTolerance = 1e-5f;
constexpr float kAngleTolerance = 1e-5f;

using Points = std::vector<KXPoint2>;

// A mesh with one vertex per point, in the plane z = 0.
KXMesh pointsMesh(const Points& points) {
    KXMesh mesh(kMeshFaces);
    for (const KXPoint2& p : points)
        mesh.addVertex(p.x, p.y, 0.0f);
    return mesh;
}

std::vector<KXCapVertex> corners(const Points& points) {
    std::vector<KXCapVertex> out;
    out.reserve(points.size());
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
        out.emplace_back(points[i], i);
    return out;
}

// The directed sides that the faces from `first` on leave uncovered, as (from, to) pairs.
std::set<std::pair<int, int>> boundary(const KXMesh& mesh, int first) {
    std::map<std::pair<int, int>, int> uses;
    for (int f = first; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        for (int k = 0; k < 3; ++k)
            ++uses[{face.v[k], face.v[(k + 1) % 3]}];
    }
    std::set<std::pair<int, int>> out;
    for (auto [side, count] : uses) {
        auto back = uses.find({side.second, side.first});
        for (int i = count - (back == uses.end() ? 0 : back->second); i > 0; --i)
            out.insert(side);
    }
    return out;
}

std::set<std::pair<int, int>> sidesOf(const std::vector<int>& loop) {
    std::set<std::pair<int, int>> out;
    for (std::size_t i = 0; i < loop.size(); ++i)
        out.insert({loop[i], loop[(i + 1) % loop.size()]});
    return out;
}

double signedArea(const KXMesh& mesh, int f) {
    const KXFace& face = mesh.getFace(f);
    const KXPoint3 a = mesh.getVertPos(face.v[0]), b = mesh.getVertPos(face.v[1]),
                   c = mesh.getVertPos(face.v[2]);
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// In double from the float corners: exact enough to tell a sliver's winding.
double preciseArea(const KXMesh& mesh, int f) {
    const KXFace& face = mesh.getFace(f);
    const KXPoint3 a = mesh.getVertPos(face.v[0]), b = mesh.getVertPos(face.v[1]),
                   c = mesh.getVertPos(face.v[2]);
    return 0.5 *
           ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
}

double shoelace(const Points& points) {
    double area = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const KXPoint2& a = points[i];
        const KXPoint2& b = points[(i + 1) % points.size()];
        area += 0.5 * (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y);
    }
    return area;
}

// A star of long thin spikes around a centre, which may lie far from the origin.
Points star(int spikes, KXPoint2 centre) {
    Points points;
    for (int k = 0; k < 2 * spikes; ++k) {
        const double angle = 3.14159265358979 * k / spikes;
        const float r = k % 2 ? 1.0f : 5.0f;
        points.push_back(centre + KXPoint2(static_cast<float>(r * std::cos(angle)),
                                           static_cast<float>(r * std::sin(angle))));
    }
    return points;
}

TEST(CapTriangulate, SimplePolygonsAreCoveredInTheirOwnWinding) {
    struct Case {
        const char* what;
        Points points;
        double area;
    };
    std::vector<Case> cases = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 0.5},
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -1.0},
        {"L with straight runs",
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}},
         3.0},
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 3},
          {4, 3},
          {4, 1},
          {3, 1},
          {3, 3},
          {2, 3},
          {2, 1},
          {1, 1},
          {1, 3},
          {0, 3}},
         11.0},
    };
    // Large rings, whose ear tests go through a grid of the sides near the ear.
    for (auto [what, points] :
         {std::pair{"star", star(60, KXPoint2(0, 0))},
          std::pair{"star far from the origin", star(60, KXPoint2(3e4f, -2e4f))}}) {
        cases.push_back({what, points, shoelace(points)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KXMesh mesh = pointsMesh(c.points);
        std::vector<KXCapVertex> polygon = corners(c.points);
        const int first = mesh.triangulatePolygon(polygon, kAngleTolerance, kTolerance, false);
        ASSERT_EQ(first, 0);
        EXPECT_EQ(mesh.getNumFaces(), static_cast<int>(c.points.size()) - 2);
        double area = 0.0;
        for (int f = 0; f < mesh.getNumFaces(); ++f) {
            EXPECT_GT(signedArea(mesh, f) * c.area, 0.0) << "face " << f << " flipped";
            area += signedArea(mesh, f);
        }
        EXPECT_NEAR(area, c.area, 1e-6 * std::max(1.0, std::fabs(c.area)));
        std::vector<int> loop(c.points.size());
        for (std::size_t i = 0; i < loop.size(); ++i)
            loop[i] = static_cast<int>(i);
        EXPECT_EQ(boundary(mesh, 0), sidesOf(loop));
    }
}

TEST(CapTriangulate, TriangleKeepsItsCornerOrder) {
    KXMesh mesh = pointsMesh({{0, 0}, {1, 0}, {0, 1}});
    std::vector<KXCapVertex> polygon = corners({{0, 0}, {1, 0}, {0, 1}});
    ASSERT_EQ(mesh.triangulatePolygon(polygon, kAngleTolerance, kTolerance, false), 0);
    const KXFace& f = mesh.getFace(0);
    EXPECT_EQ((f.v[1] - f.v[0] + 3) % 3, 1);
    EXPECT_EQ((f.v[2] - f.v[1] + 3) % 3, 1);
}

TEST(CapTriangulate, BridgedCornersGiveNoFaceWithARepeatedVertex) {
    // A square ring, outer counter-clockwise, hole clockwise, bridged at (0, 0) - (1, 1).
    const Points points = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {1, 2}, {2, 2}, {2, 1}};
    KXMesh mesh = pointsMesh(points);
    const int order[] = {0, 4, 5, 6, 7, 4, 0, 1, 2, 3};
    std::vector<KXCapVertex> polygon;
    for (int i : order)
        polygon.emplace_back(points[i], i);
    ASSERT_EQ(mesh.triangulatePolygon(polygon, kAngleTolerance, kTolerance, false), 0);
    double area = 0.0;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        EXPECT_TRUE(face.v[0] != face.v[1] && face.v[1] != face.v[2] && face.v[0] != face.v[2]);
        EXPECT_GT(signedArea(mesh, f), 0.0);
        area += signedArea(mesh, f);
    }
    EXPECT_NEAR(area, 8.0, 1e-6);
    std::set<std::pair<int, int>> expected = sidesOf({0, 1, 2, 3});
    expected.merge(sidesOf({4, 5, 6, 7}));
    EXPECT_EQ(boundary(mesh, 0), expected);
}

// A straight run of a cut line across a flat face, its corners made by interpolation as a cut
// makes them, so that each lies off the line by its own rounding: some a hair to one side, some
// to the other. Off the origin, where that rounding is coarse.
Points straightRun(KXPoint2 from, KXPoint2 to, int corners) {
    Points run;
    for (int k = 0; k < corners; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(corners - 1);
        run.push_back(from + (to - from) * t);
    }
    return run;
}

// No triangle may lie along the run: three of its corners are in line, so such a face has no
// area or is turned over by the rounding. Every face keeps a corner off the run and the winding
// of the polygon, under a tolerance that counts nothing as straight and one that does.
TEST(CapTriangulate, NoFaceLiesAlongAStraightRun) {
    const Points run = straightRun({-19.302595f, 43.09565f}, {-3.357069f, 23.438261f}, 7);
    const KXPoint2 apex(10.0f, 45.0f), corner(6.47f, 50.0f);
    struct Case {
        const char* what;
        Points points;
    };
    std::vector<Case> cases;
    Points fan = run;
    fan.push_back(apex);
    cases.push_back({"a run closed by one corner", fan});
    Points quad = run;
    quad.push_back(apex);
    quad.push_back(corner);
    cases.push_back({"a run closed by two corners", quad});
    cases.push_back({"a run closed by one corner, clockwise", Points(fan.rbegin(), fan.rend())});
    const int runCorners = static_cast<int>(run.size());
    for (float tolerance : {std::numeric_limits<float>::min(), kTolerance}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const bool reversed = c.points.front() == apex;
            auto onRun = [&](int v) {
                return reversed ? v >= static_cast<int>(c.points.size()) - runCorners
                                : v < runCorners;
            };
            KXMesh mesh = pointsMesh(c.points);
            std::vector<KXCapVertex> polygon = corners(c.points);
            ASSERT_EQ(mesh.triangulatePolygon(polygon, tolerance, tolerance, false), 0);
            ASSERT_EQ(mesh.getNumFaces(), static_cast<int>(c.points.size()) - 2);
            const double winding = shoelace(c.points);
            for (int f = 0; f < mesh.getNumFaces(); ++f) {
                const KXFace& face = mesh.getFace(f);
                EXPECT_FALSE(onRun(face.v[0]) && onRun(face.v[1]) && onRun(face.v[2]))
                    << "face " << f << " lies along the run";
                EXPECT_GT(preciseArea(mesh, f) * winding, 0.0) << "face " << f;
            }
        }
    }
}

// A cap of one contour per point list, each contour's points holding their plane coordinates.
struct TestCap {
    KXMesh mesh{kMeshFaces};
    KXCap cap;

    explicit TestCap(const std::vector<Points>& loops) {
        for (const Points& loop : loops) {
            KXContour& c = cap.contours.emplace_back();
            for (const KXPoint2& p : loop) {
                KXContourPoint cp(mesh.addVertex(p.x, p.y, 0.0f));
                cp.x = p.x;
                cp.y = p.y;
                c.push_back(cp);
            }
        }
    }
    bool fill(std::size_t polygon, int& first) {
        KXPoint3 normal(0, 0, -1);
        return mesh.capContours(normal, cap.polygons.at(polygon), first, false, false, kTolerance,
                                kAngleTolerance, nullptr);
    }
};

TEST(CapContours, RingIsCoveredAroundItsHole) {
    TestCap t({{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}});
    ASSERT_TRUE(t.cap.findNesting());
    ASSERT_EQ(t.cap.polygons.size(), 1u);
    int first = -1;
    ASSERT_TRUE(t.fill(0, first));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(t.mesh.getNumFaces(), 8);
    double area = 0.0;
    for (int f = 0; f < t.mesh.getNumFaces(); ++f)
        area += signedArea(t.mesh, f);
    EXPECT_NEAR(area, 8.0, 1e-6);
    std::set<std::pair<int, int>> expected = sidesOf({0, 1, 2, 3});
    expected.merge(sidesOf({4, 7, 6, 5}));
    EXPECT_EQ(boundary(t.mesh, 0), expected);
}

// Openings that the ranked clipping alone leaves open still get a face on every side: one
// without area (a sliver along a line) and one it stalls on (a contour that crosses itself).
TEST(CapContours, CoversWhatTheRankedClippingGivesUpOn) {
    const Points cases[] = {
        {{0, 0}, {1, 0}, {2, 0}},
        {{1, 1}, {2, 2}, {0, 2}, {0, 1}, {2, 0}, {1, 2}},
    };
    for (const Points& points : cases) {
        KXMesh alone = pointsMesh(points);
        std::vector<KXCapVertex> polygon = corners(points);
        EXPECT_EQ(alone.triangulatePolygon(polygon, kAngleTolerance, kTolerance, false), -1);

        TestCap t({points});
        t.cap.polygons.emplace_back(t.cap.contours, 0);
        int first = -1;
        ASSERT_TRUE(t.fill(0, first));
        EXPECT_EQ(t.mesh.getNumFaces(), static_cast<int>(points.size()) - 2);
        std::vector<int> loop(points.size());
        for (std::size_t i = 0; i < loop.size(); ++i)
            loop[i] = static_cast<int>(i);
        EXPECT_EQ(boundary(t.mesh, 0), sidesOf(loop));
    }
}

}  // namespace
}  // namespace Kalvex

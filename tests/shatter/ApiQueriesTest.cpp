/*
 * Fills lattices by hand inside a fresh engine and reads them back through query functions that
 * take the handle and an index. The engine starts from a cube mesh, but both tests write to
 * h->lattice directly and run no fragmenting, so the expected numbers follow from the few vertices
 * entered here. A failed query shows as -1 or as false, depending on its return type.
 */
#include <gtest/gtest.h>

#include "host/mesh/Mesh.h"
#include "shatter/KXShatter.h"
#include "shatter/api/IKXShatter.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::IKXShatter;
using namespace Kalvex::Shatter;

namespace {

ShatterHandle newEngine() {
    Mesh mesh = KalvexTest::hostCube();
    return New(mesh, 0, true);
}

}  // namespace

TEST(LatticeQueriesTest, VoronoiCellSidesAtTheirSeed) {
    ShatterHandle h = newEngine();
    VoroLattice& v = h->lattice.voronoi;
    h->lattice.type = kLatticeVoronoi;
    v.resizePoints(2);
    v.setPoint(0, {10, 0, 0});
    // Both slots are copies of one prototype cell, so their ids have to be set afterwards.
    v.getCells().resize(2, VoroCell(&v));
    for (int i = 0; i < 2; ++i)
        v.getCells()[static_cast<std::size_t>(i)].setId(i);
    VoroCell& cell = v.getCells()[0];
    // Vertices are stored relative to the seed at x = 10, so vertex 1 at (1, 0, 0) is reported as
    // (11, 0, 0).
    cell.getVertices() = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    VoroFace edge, dot;
    edge.vertices = {1, 2};
    dot.vertices = {0};
    cell.getFaces() = {edge, dot};
    v.getCells()[1].markRemoved();

    EXPECT_EQ(IKXLattice::GetNumVorocellSides(h, -1), -1);
    EXPECT_EQ(IKXLattice::GetNumVorocellSides(h, 1), -1);  // removed
    EXPECT_EQ(IKXLattice::GetNumVorocellSides(h, 0), 2);
    std::vector<Point3> points;
    ASSERT_TRUE(IKXLattice::GetVorocellPoints(h, 0, 0, points));
    EXPECT_EQ(points, (std::vector<Point3>{{11.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 0.0f}}));
    EXPECT_FALSE(IKXLattice::GetVorocellPoints(h, 0, 1, points));  // one vertex only
    EXPECT_FALSE(IKXLattice::GetVorocellPoints(h, 0, 2, points));

    // The query reports reciprocals of the stored factors: 1 / 0.5 = 2 and 1 / 0.25 = 4.
    h->lattice.stretch = KXPoint3(0.5f, 1.0f, 0.25f);
    EXPECT_EQ(IKXLattice::GetStretch(h), Point3(2.0f, 1.0f, 4.0f));
    EXPECT_EQ(IKXFragment::GetElementFromFace(h, 0), -1);  // no output yet
}

TEST(LatticeQueriesTest, TetrahedralSideOutlinesAreClosedAndStretched) {
    ShatterHandle h = newEngine();
    Lattice& l = h->lattice;
    l.type = kLatticeTetra;
    l.subtype = kTetraCubes;
    l.stretch = KXPoint3(2.0f, 1.0f, 1.0f);
    std::vector<int>& corners = l.grid[0][0][0];
    for (int c = 0; c < kCubeCorners; ++c) {
        LatticeVertex& v = l.vertices.emplace_back();
        v.index = c;
        v.gridPos = kEvenCubeCorners[c];
        corners.push_back(c);
    }
    l.borderFaces.push_back({1, 0, 0, 0, 0, 0});
    EXPECT_EQ(IKXLattice::GetNumTetraCells(h), 1);
    std::vector<Point3> points;
    ASSERT_TRUE(IKXLattice::GetTetracellPoints(h, 0, points));
    // A side of the cube has four corners, and the first is repeated to close the outline.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points.front(), points.back());
    for (const Point3& p : points)
        EXPECT_EQ(p.x, 2.0f);  // the +x side of the cube, stretched by 2
    EXPECT_FALSE(IKXLattice::GetTetracellPoints(h, 1, points));
}

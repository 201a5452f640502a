/*
 * Sorts lattice elements into inside, outside or crossing by testing them against a closed mesh.
 * Meshes pass through prepared() first, and a SurfaceProbe built on the result, with a tolerance,
 * answers for the element. The cases centre on surfaces that reach an element without meeting its
 * corners or edges, where sampling the corners alone would give the wrong state. Tetrahedra report
 * a state, while Voronoi cells record the result in their flags.
 */
#include <gtest/gtest.h>

#include "shatter/lattice/Lattice.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// Takes the mesh by value, so a temporary can be passed in and handed back with its bounding box
// and triangle index built. Both are computed from the geometry as it stands, so later changes to
// the mesh would leave them out of date.
KXMesh prepared(KXMesh mesh) {
    mesh.calcBBox(true);
    mesh.buildTriIndex(true);
    return mesh;
}

KXMesh boxMesh(KXPoint3 lo, KXPoint3 hi) {
    return prepared(KalvexTest::toKXMesh(KalvexTest::boxData(lo, hi)));
}

// One tetrahedron with the given mesh-space corners.
struct OneTetrahedron {
    Lattice lattice;
    // The parameter is a reference to an array of exactly four corners, so a list of another
    // length does not compile. All vertices are allocated before their addresses are taken,
    // because growing the storage later could move them.
    explicit OneTetrahedron(const KXPoint3 (&corners)[4]) {
        LatticeVertex* v[4];
        lattice.vertices.resize(4);
        for (int i = 0; i < 4; ++i) {
            lattice.vertices[static_cast<std::size_t>(i)].index = i;
            lattice.vertices[static_cast<std::size_t>(i)].pos = corners[i];
            v[i] = &lattice.vertices[static_cast<std::size_t>(i)];
        }
        lattice.allocateTetrahedra(1, ElementLimit());
        lattice.setupTetrahedron(v, 0, 0);
    }
    int classify(const KXMesh& mesh) {
        return lattice.tetrahedra[0].classifyAgainstMesh(SurfaceProbe(mesh, 1e-4f));
    }
};

// Holds the points with no negative coordinate and x + y + z up to 10. The island's farthest
// corner sums to 4.5, well within that.
const KXPoint3 kBigTetra[4] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}};

}  // namespace

TEST(ElementClassifyTest, TetrahedronHoldingSurfaceThatNoEdgeMeetsIsCut) {
    // An island wholly inside the tetrahedron: every corner and edge lies outside the mesh.
    EXPECT_EQ(OneTetrahedron(kBigTetra).classify(boxMesh({1, 1, 1}, {1.5f, 1.5f, 1.5f})),
              kStateCrossing);
    // A cavity wholly inside it, the corners deep in solid material.
    KXMesh hollow = prepared(KalvexTest::hollowBox());  // solid from -1 to 1, hollow -0.5 to 0.5
    // The slanted side lies where x + y + z = -0.9. The cavity corner at (-0.5, -0.5, -0.5) sums
    // to -1.5 and so falls within the tetrahedron, yet along each edge at least one coordinate
    // stays at -0.9, inside the solid wall.
    const KXPoint3 around[4] = {
        {-0.9f, -0.9f, -0.9f}, {0.9f, -0.9f, -0.9f}, {-0.9f, 0.9f, -0.9f}, {-0.9f, -0.9f, 0.9f}};
    // Its coordinates stay between -0.8 and -0.7, so it fits in the wall between 0.5 and 1 and
    // touches no surface.
    const KXPoint3 small[4] = {
        {-0.8f, -0.8f, -0.8f}, {-0.7f, -0.8f, -0.8f}, {-0.8f, -0.7f, -0.8f}, {-0.8f, -0.8f, -0.7f}};
    EXPECT_EQ(OneTetrahedron(around).classify(hollow), kStateCrossing);
    EXPECT_EQ(OneTetrahedron(small).classify(hollow), kStateInside);
    const KXPoint3 far[4] = {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}, {5, 5, 6}};
    EXPECT_EQ(OneTetrahedron(far).classify(hollow), kStateOutside);
}

TEST(ElementClassifyTest, VoronoiCellsAreJudgedInMeshSpace) {
    struct Case {
        const char* name;
        KXPoint3 scale;  // lattice to mesh
        // Island bounds are in mesh space. Divided by the scale, all three cases give the same
        // lattice box from 0.1 to 0.2; for the mirrored one, -0.4 / -2 = 0.2 and -0.2 / -2 = 0.1.
        KXPoint3 islandLo, islandHi;
    };
    // Two cells split the unit box at x = 0.5; the island lies in cell 0 only.
    const Case cases[] = {
        {"identity", {1, 1, 1}, {0.1f, 0.1f, 0.1f}, {0.2f, 0.2f, 0.2f}},
        {"stretched", {4, 1, 2}, {0.4f, 0.1f, 0.2f}, {0.8f, 0.2f, 0.4f}},
        {"mirrored", {-2, 2, 2}, {-0.4f, 0.2f, 0.2f}, {-0.2f, 0.4f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoroLattice v;
        v.resizePoints(2);
        v.setPoint(0, {0.25f, 0.5f, 0.5f});
        v.setPoint(1, {0.75f, 0.5f, 0.5f});
        v.buildCells(KXBBox(KXPoint3(0.0f), KXPoint3(1.0f)));
        KXMatrix4 s;
        s.setScale(c.scale);
        KXMesh island = boxMesh(c.islandLo, c.islandHi);
        SurfaceProbe probe(island, 1e-4f);
        for (VoroCell& cell : v.getCells())
            cell.classifyAgainstMesh(probe, s);
        // isInside() is true here for a cell that the surface reaches into, not for one that lies
        // whole in the mesh: such a cell ends with no flags at all, as the second half of the loop
        // checks.
        EXPECT_TRUE(v.getCells()[0].isInside());
        EXPECT_FALSE(v.getCells()[0].isRemoved());
        EXPECT_TRUE(v.getCells()[1].isRemoved());

        // A mesh holding both cells whole: neither is touched, neither removed.
        KXMesh around = boxMesh(KXPoint3(-10.0f), KXPoint3(10.0f));
        SurfaceProbe inside(around, 1e-4f);
        for (VoroCell& cell : v.getCells()) {
            // Clears what the island left behind, such as the removed flag on cell 1, so that the
            // zero below comes from this mesh alone.
            cell.resetFlags();
            cell.classifyAgainstMesh(inside, s);
            EXPECT_EQ(cell.getFlags(), 0u);
        }
    }
}

TEST(ElementClassifyTest, TouchingWithinToleranceCounts) {
    ConvexRegion unit;
    unit.box = KXBBox(KXPoint3(0.0f), KXPoint3(1.0f));
    // A plane is a normal and an offset, with the region on the side where normal · p <= offset.
    // On axis 0 the pair reads x <= 1 and -x <= 0.
    for (int k = 0; k < 3; ++k) {
        unit.planes.push_back({KXPoint3(k, 1.0f), 1.0f});
        unit.planes.push_back({KXPoint3(k, -1.0f), 0.0f});
    }
    // The gap of 0.00005 is within the tolerance of 0.0001, while the gap of 0.01 in the next
    // triangle is not.
    const KXPoint3 near[3] = {{1.00005f, 0, 0}, {1.00005f, 1, 0}, {1.00005f, 0, 1}};
    const KXPoint3 apart[3] = {{1.01f, 0, 0}, {1.01f, 1, 0}, {1.01f, 0, 1}};
    // No corner lies in the box, but the triangle passes through it at z = 0.5, so it must count
    // even with zero tolerance.
    const KXPoint3 piercing[3] = {{-5, 0.5f, 0.5f}, {5, 0.4f, 0.5f}, {5, 0.6f, 0.5f}};
    EXPECT_TRUE(triangleTouchesRegion(near, unit, 1e-4f));
    EXPECT_FALSE(triangleTouchesRegion(apart, unit, 1e-4f));
    EXPECT_TRUE(triangleTouchesRegion(piercing, unit, 0.0f));
}

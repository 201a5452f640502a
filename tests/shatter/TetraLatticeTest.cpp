/*
 * Builds small lattices of cubes or density cells and checks the geometry and the links between
 * their parts: tetrahedra filling the cubes, side normals facing outward, sides shared by
 * neighbours and edges listing their tetrahedra in order. It also checks that a copied lattice
 * points into its own arrays, and that a count over the limit throws before tetrahedra are
 * allocated.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "shatter/api/KXExceptions.h"
#include "shatter/lattice/Lattice.h"
#include "tests/shatter/TetraGrid.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// A sixth of the triple product of the edges from corner 0. The absolute value hides the
// orientation, which the normals are tested for separately.
float volume(const Tetrahedron& t) {
    KXPoint3 a = t.cornerPos(1) - t.cornerPos(0), b = t.cornerPos(2) - t.cornerPos(0),
             c = t.cornerPos(3) - t.cornerPos(0);
    KXPoint3 n = a ^ b;
    return std::fabs(n.x * c.x + n.y * c.y + n.z * c.z) / 6.0f;
}

}  // namespace

TEST(TetraLatticeTest, CellsSplitIntoOutwardFacingTetrahedraThatFillThem) {
    for (int subtype : {kTetraCubes, kTetraDensity}) {
        SCOPED_TRACE(subtype);
        Lattice lattice;
        KalvexTest::buildTetraGrid(lattice, 2, 2, 1, subtype);
        const int perCell = subtype == kTetraCubes ? 5 : 12;
        ASSERT_EQ(lattice.getNumElements(), 4 * perCell);
        // Despite the cells in its name this counts tetrahedra: 20 for four cubes, 48 for four
        // density cells.
        EXPECT_EQ(lattice.getNumCellsForStats(), 4 * perCell);
        float total = 0.0f;
        for (const Tetrahedron& t : lattice.tetrahedra) {
            total += volume(t);
            KXPoint3 centre =
                (t.cornerPos(0) + t.cornerPos(1) + t.cornerPos(2) + t.cornerPos(3)) * 0.25f;
            for (int side = 0; side < 4; ++side) {
                KXPoint3 n = t.faceNormal(side);
                // Any corner of the side would do, as they all have the same distance from the
                // centre along the normal.
                KXPoint3 out = t.cornerPos(kTetraFaceVertices[side][0]) - centre;
                ASSERT_GT(n.x * out.x + n.y * out.y + n.z * out.z, 0.0f) << t.getId();
            }
        }
        if (subtype == kTetraCubes) {
            EXPECT_NEAR(total, 4.0f, 1e-4f);  // the cubes are filled exactly
        }
    }
}

TEST(TetraLatticeTest, SidesAndEdgesAreShared) {
    Lattice lattice;
    KalvexTest::buildTetraGrid(lattice, 2, 1, 1, kTetraCubes);
    // Every interior side has two tetrahedra, each the other's neighbour across it.
    int interior = 0;
    for (int id = 0; id < static_cast<int>(lattice.faces.size()); ++id) {
        const LatticeFace& f = lattice.faces[static_cast<std::size_t>(id)];
        if (!f.second)
            continue;
        ++interior;
        for (auto [from, to] : {std::pair{f.first, f.second}, std::pair{f.second, f.first}}) {
            int side = 0;
            // The two tetrahedra may number their common side differently, so it is searched by
            // face id; reaching 4 would mean that one does not list it.
            while (side < 4 && from->side(side) != id)
                ++side;
            ASSERT_LT(side, 4);
            EXPECT_EQ(from->getNeighbour(side), to);
        }
    }
    // 4 inner sides of the central tetrahedron per cube, and the 2 triangles of the shared wall.
    EXPECT_EQ(interior, 2 * 4 + 2);
    // Boundary: 2 cubes x 6 walls x 2 triangles, minus the shared wall counted from both cubes.
    EXPECT_EQ(static_cast<int>(lattice.faces.size()) - interior, 2 * 6 * 2 - 2 * 2);
    for (const LatticeEdge& e : lattice.edges) {
        for (std::size_t i = 1; i < e.tetrahedra.size(); ++i)
            EXPECT_LT(e.tetrahedra[i - 1]->getId(), e.tetrahedra[i]->getId());
    }
}

TEST(TetraLatticeTest, CopyPointsIntoItselfOnly) {
    auto source = std::make_unique<Lattice>();
    KalvexTest::buildTetraGrid(*source, 2, 1, 1, kTetraDensity);
    Lattice copy(*source);
    const Tetrahedron& t = copy.tetrahedra[3];
    EXPECT_EQ(t.faceList(), &copy.faces);
    // The expected address comes from the index: a pointer left over from the source would have
    // the same index but another address.
    EXPECT_EQ(t.corner(0), &copy.vertices[static_cast<std::size_t>(t.corner(0)->index)]);
    for (int side = 0; side < 4; ++side) {
        const ShatterElement* n = t.getNeighbour(side);
        if (n) {
            EXPECT_EQ(n, &copy.tetrahedra[static_cast<std::size_t>(n->getId())]);
        }
    }
    EXPECT_EQ(copy.edges[0].from,
              &copy.vertices[static_cast<std::size_t>(copy.edges[0].from->index)]);
    EXPECT_EQ(copy.edges[0].tetrahedra[0],
              &copy.tetrahedra[static_cast<std::size_t>(copy.edges[0].tetrahedra[0]->getId())]);
    source.reset();  // nothing of the copy may depend on it
    EXPECT_GT(volume(copy.tetrahedra.back()), 0.0f);
}

TEST(TetraLatticeTest, ElementLimitIsCheckedBeforeAllocating) {
    Lattice lattice;
    // int64_t keeps the product from overflowing: 2000^3 is 8 billion cubes, beyond 32 bits, and
    // makes 40 billion tetrahedra.
    const int64_t huge = tetrahedraForCells(int64_t{2000} * 2000 * 2000, kTetraCubes);
    EXPECT_THROW(lattice.allocateTetrahedra(huge, ElementLimit{true, 200000}),
                 ElementsRestrictException);
    // With the restriction off the display limit still applies, and one element over it throws.
    EXPECT_THROW(lattice.allocateTetrahedra(kDisplayElementLimit + 1, ElementLimit{false, 0}),
                 ElementsRestrictException);
    EXPECT_TRUE(lattice.tetrahedra.empty());
    lattice.allocateTetrahedra(0, ElementLimit());
    EXPECT_TRUE(lattice.tetrahedra.empty());
}

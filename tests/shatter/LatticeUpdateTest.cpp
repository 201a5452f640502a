/*
 * Checks the tetrahedral lattice without an engine around it. buildTetraGrid turns settings into a
 * map of cells, nested by x, y and z, whose entries index one shared vertex list; the assemble
 * helper then makes the tetrahedra from it, so that volumes and shared faces can be measured. The
 * tests cover which cells arise, that the tetrahedra fill them exactly, how the jitter depends on
 * the seed, and how the element limit is enforced.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "shatter/api/KXExceptions.h"
#include "shatter/lattice/TetraGrid.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

TetraGridSettings gridSettings(int subtype, int count, float width) {
    TetraGridSettings s;
    s.subtype = subtype;
    s.counts[0] = s.counts[1] = s.counts[2] = count;
    // The width is the extent of the whole grid, not of one cell: 3 cells over a width of 3 have
    // sides of 1.
    s.width = KXPoint3(width);
    // Without noise the corners stay exactly on the grid, which the volume and count checks need.
    s.noiseScale = 0;
    return s;
}

// The tetrahedra of every cell, as the fragment stage assembles them.
void assemble(Lattice& lattice) {
    const bool cubes = lattice.subtype == kTetraCubes;
    const int perCell = cubes ? kTetrahedraPerCube : kTetrahedraPerDensityCell;
    // Room for the tetrahedra has to exist before setupTetrahedron fills it by running index.
    lattice.allocateTetrahedra(lattice.getNumCellsForStats(), ElementLimit());
    for (LatticeVertex& v : lattice.vertices)
        v.pos = v.gridPos;
    int index = 0;
    for (auto& [x, plane] : lattice.grid)
        for (auto& [y, row] : plane)
            for (auto& [z, cell] : row)
                for (int t = 0; t < perCell; ++t) {
                    // The lookup takes two steps: the table names four corners of the cell, and
                    // the cell turns each into an index into the shared vertices. Neighbouring
                    // cells therefore hand over the same vertex addresses, which is what lets
                    // their faces be matched.
                    const int* c = cubes ? kCubeTetrahedra[t] : kDensityTetrahedra[t];
                    LatticeVertex* corners[4];
                    for (int i = 0; i < 4; ++i)
                        corners[i] = &lattice.vertices[static_cast<std::size_t>(
                            cell[static_cast<std::size_t>(c[i])])];
                    lattice.setupTetrahedron(corners, index++, 0);
                }
}

// The triple product is negated to suit the lattice's corner order. Corners (0,0,0), (1,0,0),
// (0,1,0) and (0,0,-1) give a product of -1 and so a volume of +1/6; swapping two corners would
// turn the sign.
double signedVolume(const Tetrahedron& t) {
    const KXPoint3 a = t.cornerPos(1) - t.cornerPos(0), b = t.cornerPos(2) - t.cornerPos(0),
                   c = t.cornerPos(3) - t.cornerPos(0);
    const KXPoint3 n = a ^ b;
    return -(static_cast<double>(n.x) * c.x + static_cast<double>(n.y) * c.y +
             static_cast<double>(n.z) * c.z) /
           6.0;
}

}  // namespace

TEST(LatticeUpdateTest, OneCellPerAxisGivesTheEightCellsAroundTheOrigin) {
    Lattice lattice;
    ASSERT_TRUE(buildTetraGrid(lattice, gridSettings(kTetraCubes, 1, 2.0f)));
    std::set<std::array<int, 3>> cells;
    for (auto& [x, plane] : lattice.grid)
        for (auto& [y, row] : plane)
            for (auto& [z, cell] : row)
                cells.insert({x, y, z});
    std::set<std::array<int, 3>> expected;
    for (int x : {-1, 0})
        for (int y : {-1, 0})
            for (int z : {-1, 0})
                expected.insert({x, y, z});
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(lattice.vertices.size(), 27u);  // each corner point once, across both parities
    // The 2 x 2 x 2 block shows four squares on each of its six sides, 24 in all, or three for
    // each cell.
    EXPECT_EQ(lattice.borderFaces.size(), 8u * 3u);
}

TEST(LatticeUpdateTest, TetrahedraTileTheirCellsWithoutGapsOrTurns) {
    for (int subtype : {kTetraCubes, kTetraDensity}) {
        SCOPED_TRACE(subtype);
        Lattice lattice;
        ASSERT_TRUE(buildTetraGrid(lattice, gridSettings(subtype, 3, 3.0f)));
        assemble(lattice);
        double total = 0.0;
        for (const Tetrahedron& t : lattice.tetrahedra) {
            // As each volume has to be positive, a tetrahedron turned inside out cannot cancel an
            // overlap in the sum.
            const double v = signedVolume(t);
            ASSERT_GT(v, 0.0) << t.getId();  // every side normal points out
            total += v;
        }
        // A density cell covers the volume of its skewed frame: det of the skew is 0.8 * 0.8 *
        // 140 / 245.
        const double cellVolume = subtype == kTetraCubes ? 1.0 : 0.8 * 0.8 * 140.0 / 245.0;
        // The density cell's expected volume is about 0.366, against 1 for a cube.
        EXPECT_NEAR(total, cellVolume * static_cast<double>(lattice.getNumGridCells()), 1e-3);
        // Shared sides: every side is used by one or two tetrahedra, never more.
        for (const LatticeFace& f : lattice.faces)
            EXPECT_NE(f.first, f.second);
    }
}

TEST(LatticeUpdateTest, JitterDependsOnTheSeedOnlyWhenOn) {
    // Builds a fresh lattice for each call, so equal results come from equal settings and not from
    // state left behind.
    auto corners = [](int seed, int noise) {
        TetraGridSettings s = gridSettings(kTetraCubes, 2, 2.0f);
        s.seed = seed;
        s.noiseScale = noise;
        Lattice lattice;
        buildTetraGrid(lattice, s);
        std::vector<KXPoint3> out;
        for (const LatticeVertex& v : lattice.vertices)
            out.push_back(v.gridPos);
        return out;
    };
    EXPECT_EQ(corners(1, 0), corners(2, 0));
    // The same seed has to repeat exactly, or a rebuild would change the lattice under an
    // unchanged setting.
    EXPECT_EQ(corners(1, 100), corners(1, 100));
    EXPECT_NE(corners(1, 100), corners(2, 100));
    // The jitter stays within a quarter of a cell.
    const auto still = corners(1, 0), moved = corners(1, 100);
    // Two cells over a width of 2 have sides of 1, so a quarter is 0.25 on each axis; the extra
    // 1e-6 allows for rounding.
    for (std::size_t i = 0; i < still.size(); ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_LE(std::fabs(moved[i][k] - still[i][k]), 0.25f + 1e-6f);
}

TEST(LatticeUpdateTest, LimitAndEmptyCounts) {
    Lattice lattice;
    // 100000 per axis means 10^15 cells, far beyond a 32-bit int.
    TetraGridSettings huge = gridSettings(kTetraCubes, 100000, 1.0f);
    huge.limit = ElementLimit{true, 200000};
    EXPECT_THROW(buildTetraGrid(lattice, huge), ElementsRestrictException);
    // Switching the user's limit off does not lift the bound altogether: a count this large still
    // throws.
    huge.limit = ElementLimit{false, 0};
    EXPECT_THROW(buildTetraGrid(lattice, huge), ElementsRestrictException);
    EXPECT_TRUE(lattice.vertices.empty());

    // A turned gizmo reaches more cells than the counts promise: still held to the limit.
    TetraGridSettings turned = gridSettings(kTetraCubes, 20, 1.0f);
    turned.rotation.setRotateZ(0.7f);
    // This is 40000, what 20 cells per axis give at five tetrahedra each, so the throw is owed to
    // the extra cells the turn brings in.
    turned.limit = ElementLimit{true, 20 * 20 * 20 * 5};
    EXPECT_THROW(buildTetraGrid(lattice, turned), ElementsRestrictException);
    // Cells collected before the throw are dropped, so the caller is not left with half a grid.
    EXPECT_TRUE(lattice.grid.empty() && lattice.vertices.empty());

    TetraGridSettings none = gridSettings(kTetraCubes, 0, 1.0f);
    // Zero counts are no error: the build succeeds and leaves an empty grid.
    EXPECT_TRUE(buildTetraGrid(lattice, none));
    EXPECT_TRUE(lattice.grid.empty());
}

#include "shatter/fragment/ElementPlanes.h"

#include <gtest/gtest.h>

#include "shatter/lattice/VoroLattice.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

// Four seeds almost on one circle: their cells meet along a line, two of them across a side of
// that line's length and next to no width. Such a side gives no plane; the wide ones all do.
TEST(ElementPlanesTest, SidesNarrowerThanTheToleranceGiveNoPlane) {
    const KXPoint3 seeds[] = {{0.25f, 0.25f, 0.5f},
                              {0.75f, 0.25f, 0.5f},
                              {0.25f, 0.75f, 0.5f},
                              {0.75f, 0.75f + 2e-5f, 0.5f}};
    VoroLattice lattice;
    lattice.resizePoints(4);
    for (int i = 0; i < 4; ++i)
        lattice.setPoint(i, seeds[i]);
    lattice.buildCells(KXBBox(KXPoint3(0.0f), KXPoint3(1.0f)));
    ASSERT_EQ(lattice.getNumCells(), 4);
    const float tolerance = 1e-3f;
    int slivers = 0;
    for (const VoroCell& cell : lattice.getCells()) {
        const CutPlanes planes = voroCellPlanes(cell, KXMatrix4(), tolerance);
        // Two neighbours and four walls of the unit box.
        EXPECT_EQ(planes.size(), 6u) << "cell " << cell.getId();
        slivers += cell.getNumSides() - 6;
    }
    EXPECT_GT(slivers, 0) << "the seeds no longer make a sliver side";
}

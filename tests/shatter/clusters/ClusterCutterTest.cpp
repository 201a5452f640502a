/*
 * Tests the planes that cut clusters: how a grid is sized, how noise moves its points, and on
 * which side of it a point lies. Sizes and cell counts are compared with values worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include "shatter/clusters/ClusterCutter.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

TEST(ClusterCutterTest, GridsRoundUpToWholeCells) {
    struct Case {
        float width, height, cell;
        int cellsX, cellsY;
        float outWidth, outHeight;
    };
    // 12 / 5 rounds up to 3 cells, 15 wide. In the second case the cell shrinks to the shorter
    // side, 3, so a height of 4 needs 2 cells and becomes 6.
    for (const Case& c : {Case{12, 10, 5, 3, 2, 15, 10}, Case{3, 4, 5, 1, 2, 3, 6}}) {
        const ClusterCutter grid = buildGridPlane(c.width, c.height, c.cell);
        EXPECT_EQ(grid.cellsX, c.cellsX);
        EXPECT_EQ(grid.cellsY, c.cellsY);
        EXPECT_EQ(grid.width, c.outWidth);
        EXPECT_EQ(grid.height, c.outHeight);
        EXPECT_EQ(grid.mesh.getNumFaces(), 2 * c.cellsX * c.cellsY);
        EXPECT_EQ(grid.mesh.getNumVerts(), (c.cellsX + 1) * (c.cellsY + 1));
    }
}

TEST(ClusterCutterTest, HugeGridsGrowTheirCellsAndEmptyBoxesCutNothing) {
    // A building in millimetres: cells of 5 would need hundreds of millions of faces.
    const ClusterCutter huge = buildGridPlane(100000.0f, 50000.0f, 5.0f);
    // 20000 by 10000 cells would make 400 million faces, so the cell size has to grow.
    EXPECT_LE(huge.mesh.getNumFaces(), 2100000);
    EXPECT_GT(huge.cell, 5.0f);
    const ClusterCutter flat = buildGridPlane(0.0f, 10.0f, 5.0f);
    EXPECT_TRUE(flat.isEmpty());
    EXPECT_EQ(side(flat, KXPoint3(0.0f)), 0);
}

TEST(ClusterCutterTest, SideIsTakenAlongTheNormalAndZeroBeyondTheOutline) {
    ClusterNoise still(3, 1.0f, KXPoint3(0.0f), true, 1.0f, 6);
    EXPECT_EQ(still.displace(KXPoint3(1.5f, -2.0f, 0.25f)), KXPoint3(1.5f, -2.0f, 0.25f));
    ClusterCutter plane;
    buildNoisyPlane(plane, 10.0f, 10.0f, 5.0f, still, KXPoint3(0.0f, 0.0f, 1.0f));
    plane.mesh.buildTriIndex(true);
    // Points behind the plane, against its normal, give 1 and points in front give -1.
    EXPECT_EQ(side(plane, KXPoint3(1.0f, 1.0f, -2.0f)), 1);
    EXPECT_EQ(side(plane, KXPoint3(1.0f, 1.0f, 2.0f)), -1);
    EXPECT_EQ(side(plane, KXPoint3(20.0f, 1.0f, 2.0f)), 0);
    // A scale of zero is raised to a small positive value.
    EXPECT_EQ(ClusterNoise(0, 0.0f, KXPoint3(1.0f), false, 1.0f, 1).coordScale, 1e-5f);
}

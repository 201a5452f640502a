/*
 * Tests the cutting of one cluster by a flat wall, either into new clusters or in place. A row of
 * 20 unit cubes forms the cluster, the wall is prepared as a cutter, and ClusterCuts then changes
 * the level's cluster list. Both calls return an iterator to the first new cluster, or the end of
 * the list if nothing was divided. The tests check the list as well as the cluster each element
 * refers to, since the two must agree.
 */
#include <gtest/gtest.h>

#include "PieceFixture.h"
#include "shatter/clusters/ClusterCut.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;
using KalvexTest::CubeRow;

namespace {

// A flat square across the row at x, facing +x; height sets how far up its outline reaches.
ClusterCutter wallAt(float x, float lowest = -5.0f) {
    ClusterCutter wall;
    wall.mesh.addVertex(x, lowest, -5.0f);
    wall.mesh.addVertex(x, 5.0f, -5.0f);
    wall.mesh.addVertex(x, 5.0f, 5.0f);
    wall.mesh.addVertex(x, lowest, 5.0f);
    // This winding turns the face normals to +x, in line with the normal set below.
    wall.mesh.addFace(0, 1, 2, 0);
    wall.mesh.addFace(0, 2, 3, 0);
    wall.normal = KXPoint3(1.0f, 0.0f, 0.0f);
    prepareCutter(wall);
    return wall;
}

std::vector<int> ids(const Cluster& c) {
    std::vector<int> out;
    for (const ShatterElement* e : c.getElements())
        out.push_back(e->getId());
    return out;
}

}  // namespace

TEST(ClusterCutTest, OnlyACutIntoTwoLargePiecesDividesTheCluster) {
    struct Case {
        const char* name;
        ClusterCutter cutter;
        bool divided;
    } cases[] = {
        {"between cubes 9 and 10", wallAt(10.0f), true},
        {"three cubes off the end join the rest", wallAt(3.0f), false},
        {"beyond the row", wallAt(30.0f), false},
        {"outline above the row", wallAt(10.0f, 2.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CubeRow row(20, 1.0f);
        std::vector<int> backwards;
        // The descending order shows that the cut sorts the list: afterwards the first id is 0.
        for (int i = 19; i >= 0; --i)
            backwards.push_back(i);
        Cluster& whole = row.cluster(backwards);
        ClusterCuts cuts(row.level, row.numElements(), false);
        const ClusterIt first = cuts.cut(whole, c.cutter);
        const int mask = row.level.getMask();
        if (!c.divided) {
            // A refused cut must leave no trace: one cluster in the list, and every element still
            // bound to it.
            EXPECT_EQ(first, row.level.getClusters().end());
            EXPECT_EQ(row.level.getClusters().size(), 1u);
            for (const auto& e : row.elements)
                EXPECT_EQ(e->getCluster(mask), &whole);
            continue;
        }
        ASSERT_NE(first, row.level.getClusters().end());
        // The two pieces are added to the list while the cut cluster stays in it, hence three.
        ASSERT_EQ(row.level.getClusters().size(), 3u);
        EXPECT_EQ(ids(*first).size(), 10u);
        EXPECT_EQ(first->getSource(), &whole);
        EXPECT_EQ(row.elements[0]->getCluster(mask), &*first);
        EXPECT_EQ(row.elements[19]->getCluster(mask), &row.level.getClusters().back());
        // The cut cluster keeps its list, sorted, for its caller to drop.
        EXPECT_EQ(ids(whole).front(), 0);
        EXPECT_EQ(whole.getNumElements(), 20);
    }
}

TEST(ClusterCutTest, ACutInPlaceKeepsTheClusterAndStampsTheOtherPieces) {
    CubeRow row(20, 1.0f);
    Cluster& whole =
        row.cluster({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    whole.setFlags(kClusterDamaged);
    ClusterCuts cuts(row.level, row.numElements(), false);
    std::vector<Cluster*> candidates;
    const ClusterIt first = cuts.cutInPlace(whole, wallAt(10.0f), 3, candidates);
    ASSERT_NE(first, row.level.getClusters().end());
    ASSERT_EQ(row.level.getClusters().size(), 2u);
    // Only the new piece is reported as a candidate; the cluster that was cut is not.
    ASSERT_EQ(candidates, std::vector<Cluster*>{&*first});
    EXPECT_EQ(first->getPass(), 3);
    // The split-off piece inherits the damaged flag and takes pass 3, whereas the original keeps
    // pass 0.
    EXPECT_TRUE(first->getFlags() & kClusterDamaged);
    EXPECT_EQ(whole.getPass(), 0);
    EXPECT_EQ(ids(whole), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(row.elements[15]->getCluster(row.level.getMask()), &whole);
    // The box has to shrink with the elements: cube 10 is now the first one, so it starts at x =
    // 10.
    EXPECT_EQ(whole.getBox().pmin.x, 10.0f);
}

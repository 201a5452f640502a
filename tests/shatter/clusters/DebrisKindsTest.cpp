/*
 * Tests the two cluster kinds that work on small pieces: debris, peeled from the border between
 * clusters, and crumbs, which join debris pieces together. Six cubes in two clusters are the
 * common input. The debris level is built first and the crumb level below it, so crumbs start from
 * the debris clusters.
 */
#include <gtest/gtest.h>

#include "PieceFixture.h"
#include "shatter/clusters/DebrisKinds.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;
using KalvexTest::CubeRow;

namespace {

constexpr int kDebrisMask = kClusterFragmentLevel | kClusterByDebris;

int debrisClusters(const ClusterLevel& level) {
    int n = 0;
    for (const Cluster& c : level.getClusters())
        n += (c.getFlags() & kClusterDebris) ? 1 : 0;
    return n;
}

// Two clusters of three cubes in a row: 0 1 2 | 3 4 5.
struct TwoClusters : CubeRow {
    TwoClusters() : CubeRow(6, 1.0f) {
        cluster({0, 1, 2});
        cluster({3, 4, 5});
    }
    ClusterLevel& debris() { return level.findLevel(kDebrisMask, true); }
};

}  // namespace

TEST(DebrisKindsTest, BorderLayersArePeeledAndGivenBackAsAFirstBuildHasThem) {
    TwoClusters row;
    ClusterLevel& debris = row.debris();
    buildDebrisLevel(debris, ByDebrisParams(1, 100), {});
    // Stays bound across the second build below, so that build must update the stored parameters
    // in place and not replace them.
    auto& stored = static_cast<ByDebrisParams&>(*debris.getParams());
    EXPECT_EQ(stored.debrisCount, 2);
    EXPECT_EQ(debrisClusters(debris), 2);
    // Cubes 2 and 3 face the other cluster: each became its own debris piece.
    EXPECT_EQ(row.elements[2]->getCluster(kDebrisMask)->getNumElements(), 1);
    EXPECT_EQ(row.elements[1]->getCluster(kDebrisMask)->getNumElements(), 2);

    // An amount of 0 on the same level gives the peeled cubes back to their clusters.
    buildDebrisLevel(debris, ByDebrisParams(1, 0), {});
    EXPECT_EQ(stored.debrisCount, 0);
    EXPECT_EQ(debrisClusters(debris), 0);
    for (const auto& e : row.elements)
        EXPECT_TRUE(e->hasClusterAt(kDebrisMask));
    // Cube 2 is back in its place, not after the cubes that stayed.
    const std::vector<ShatterElement*>& first = debris.getClusters().front().getElements();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[2], row.elements[2].get());
}

TEST(DebrisKindsTest, CrumbsAbsorbNeighbouringDebrisUpToTheirSize) {
    const int crumbMask = kDebrisMask | kClusterByCrumb;
    // Only cubes 2 and 3 are debris, one piece each. A minimum of 3 therefore still ends at a
    // crumb of two, while a size of 1 absorbs nothing.
    for (auto [minSize, maxSize, crumbSize] : {std::tuple{2, 2, 2}, {3, 1, 2}, {1, 1, 1}}) {
        SCOPED_TRACE(minSize);
        TwoClusters row;
        buildDebrisLevel(row.debris(), ByDebrisParams(1, 100), {});
        ClusterLevel& crumbs = row.level.findLevel(crumbMask, true);
        buildCrumbLevel(crumbs, ByCrumbParams(5, minSize, maxSize), {});
        EXPECT_EQ(row.elements[2]->getCluster(crumbMask)->getNumElements(), crumbSize);
        for (const auto& e : row.elements)
            EXPECT_TRUE(e->hasClusterAt(crumbMask));
        // Pieces swallowed by a crumb must be gone from the list, not merely marked.
        for (const Cluster& c : crumbs.getClusters())
            EXPECT_FALSE(c.getFlags() & kClusterAbsorbed);
    }
}

#include <gtest/gtest.h>

#include "PieceFixture.h"
#include "shatter/explode/ExplodeGroups.h"
#include "shatter/fragment/FaceDataAccess.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;
using KalvexTest::CubeRow;

namespace {

// Faces per group, and a check that no face is in two groups.
std::vector<int> groupSizes(const std::vector<KXBitset>& groups, int numFaces) {
    std::vector<int> sizes;
    KXBitset seen(static_cast<std::size_t>(numFaces));
    for (const KXBitset& g : groups) {
        EXPECT_EQ(g.size(), seen.size());
        EXPECT_FALSE(g.intersects(seen));
        seen |= g;
        sizes.push_back(static_cast<int>(g.count()));
    }
    return sizes;
}

}  // namespace

TEST(ExplodeGroupsTest, PiecesArePerClusterPerComponentOrPerElement) {
    CubeRow row(4, 1.0f);
    row.cluster({0, 2, 3});
    row.cluster({1});
    ExplodeOptions options;
    options.numElements = row.numElements();

    EXPECT_EQ(groupSizes(explodeGroups(row.mesh, row.level, options), 48),
              (std::vector<int>{36, 12}));
    options.byComponents = true;
    EXPECT_EQ(groupSizes(explodeGroups(row.mesh, row.level, options), 48),
              (std::vector<int>{12, 24, 12}));
    // Element mode walks the element ids of each cluster; empty candidates are dropped.
    options.elementMode = true;
    EXPECT_EQ(groupSizes(explodeGroups(row.mesh, row.level, options), 48),
              (std::vector<int>{12, 12, 12, 12}));
    options.keepEmpty = [] { return true; };
    EXPECT_EQ(groupSizes(explodeGroups(row.mesh, row.level, options), 48).size(), 8u);
}

TEST(ExplodeGroupsTest, DamagedClustersAndFacesWithoutElementGiveNoGroup) {
    CubeRow row(3, 1.0f);
    row.cluster({0});
    row.cluster({1}).setFlags(kClusterDamaged);
    row.cluster({2});
    setShatterData(row.mesh.getFace(0), KXShatterFaceData{});
    ExplodeOptions options;
    options.numElements = row.numElements();
    options.damageSplit = true;
    EXPECT_EQ(groupSizes(explodeGroups(row.mesh, row.level, options), 36),
              (std::vector<int>{11, 12}));
}

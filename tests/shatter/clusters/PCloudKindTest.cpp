#include <gtest/gtest.h>

#include "PieceFixture.h"
#include "shatter/clusters/PCloudKind.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;
using KalvexTest::CubeRow;

namespace {

ByPCloudParams wanted(int count, float bias, int seed) {
    return ByPCloudParams(count, bias, seed, false, KXPoint3(0.3f, 0.0f, 0.0f), KXMatrix4(true));
}

}  // namespace

TEST(PCloudKindTest, RaisingTheCountKeepsTheCentresAndLoweringDropsTheLast) {
    for (float bias : {0.0f, 0.8f}) {
        SCOPED_TRACE(bias);
        ByPCloudParams stored;
        updateCenters(stored, wanted(5, bias, 11));
        ASSERT_EQ(stored.centers.size(), 5u);
        const std::vector<PCloudCenter> five = stored.centers;
        for (const PCloudCenter& c : five) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(c.local[k], -0.5f);
                EXPECT_LE(c.local[k], 0.5f);
            }
        }
        updateCenters(stored, wanted(8, bias, 11));
        ASSERT_EQ(stored.centers.size(), 8u);
        // Drawn afresh, eight centres begin with the same five.
        ByPCloudParams fresh;
        updateCenters(fresh, wanted(8, bias, 11));
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(stored.centers[i].local, fresh.centers[i].local);
            if (i < 5) {
                EXPECT_EQ(stored.centers[i].local, five[i].local);
            }
        }
        updateCenters(stored, wanted(3, bias, 11));
        ASSERT_EQ(stored.centers.size(), 3u);
        EXPECT_EQ(stored.centers[2].local, five[2].local);
    }
}

TEST(PCloudKindTest, ElementsGroupByNearestCentreAndOutsideTheGizmoTogether) {
    CubeRow row(4, 1.0f);
    row.cluster({0, 1, 2, 3});
    ClusterLevel& level = row.level.findLevel(kClusterFragmentLevel | kClusterByPCloud, true);
    // A gizmo of 2 x 1 x 1 over cubes 0 and 1 only; its centres are all nearer cube 0 or 1.
    KXMatrix4 gizmo(true);
    gizmo.setScale(KXPoint3(2.0f, 1.0f, 1.0f));
    gizmo.setTranslate(KXPoint3(1.0f, 0.5f, 0.5f));
    ASSERT_TRUE(
        buildPCloudLevel(level, ByPCloudParams(4, 0.0f, 3, false, KXPoint3(0.0f), gizmo), {}));
    const int mask = level.getMask();
    for (const auto& e : row.elements)
        ASSERT_TRUE(e->hasClusterAt(mask));
    EXPECT_EQ(row.elements[2]->getCluster(mask), row.elements[3]->getCluster(mask));
    EXPECT_NE(row.elements[1]->getCluster(mask), row.elements[2]->getCluster(mask));
}

#include <gtest/gtest.h>

#include "PieceFixture.h"
#include "shatter/clusters/TexmapSample.h"
#include "shatter/clusters/TxtMapKind.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;
using KalvexTest::CubeRow;

namespace {

// Bright where u lies above one half.
class RightHalf final : public Texmap {
public:
    float EvalMono(ShadeContext& sc) override { return sc.UVW(1).x > 0.5f ? 1.0f : 0.0f; }
};

}  // namespace

TEST(TxtMapKindTest, SamplingContextAnswersWithItsOnePoint) {
    TetSC sc(Point3(0.7f, -1.2f, 3.0f), 40);
    EXPECT_EQ(sc.ScreenCoord().x, 0);
    EXPECT_EQ(sc.ScreenCoord().y, -1);
    EXPECT_EQ(sc.CurTime(), 40);
    TetSC centre(Point3(0.5f, 0.5f, 0.5f), 0);
    EXPECT_EQ(centre.PObjRelBox().x, 0.0f);
}

TEST(TxtMapKindTest, BlackElementsAreDebrisOrJoinTheirWhiteNeighbours) {
    RightHalf map;
    const KXBBox box(KXPoint3(0.0f), KXPoint3(4.0f, 1.0f, 1.0f));
    for (bool blackAsDebris : {true, false}) {
        SCOPED_TRACE(blackAsDebris);
        CubeRow row(4, 1.0f);
        row.cluster({0, 1, 2, 3});
        ClusterLevel& level = row.level.findLevel(kClusterFragmentLevel | kClusterByTxtMap, true);
        const ByTxtMapParams wanted(false, KXMatrix4(true), &map, 0.5f, blackAsDebris,
                                    KXMatrix4(true), false);
        ASSERT_TRUE(buildTxtMapLevel(level, wanted, box, 0, {}));
        const int mask = level.getMask();
        for (const auto& e : row.elements)
            ASSERT_TRUE(e->hasClusterAt(mask));
        const auto& params = static_cast<const ByTxtMapParams&>(*level.getParams());
        if (blackAsDebris) {
            EXPECT_EQ(level.getClusters().size(), 3u);
            EXPECT_EQ(params.blackCount, 2);
            EXPECT_TRUE(row.elements[0]->getCluster(mask)->getFlags() & kClusterDebris);
        } else {
            EXPECT_EQ(level.getClusters().size(), 1u);
            EXPECT_EQ(params.blackCount, 0);
        }
    }
}

/*
 * Compares cluster settings, copies a tree of levels and smooths the border between two clusters.
 * A level's kind decides which settings object it owns, if it owns one, and a level is looked up
 * by the combined kind bits on the path down to it. The smoothing test needs real cells with
 * neighbours, so it builds a small Voronoi lattice first and then deals its cells out to the
 * clusters.
 */
#include <gtest/gtest.h>

#include "shatter/clusters/ClusterLevel.h"
#include "shatter/lattice/VoroLattice.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

TEST(ClusterParamsTest, HalvingPassesAndComparisons) {
    KXMatrix4 identity;
    ByHalfParams a(5, 0.5f, 1, false, KXPoint3(0.0f), 20, 10, 0.7f, 0.2f, identity);
    EXPECT_EQ(a.randomPasses, 1);  // v = 0.5 still makes one
    EXPECT_EQ(a.sizePasses, 2);    // int(0.5 * 4)
    // Only the first argument differs, 5 against 6: the full comparison sees it, while the one
    // that leaves out the count does not.
    ByHalfParams more(6, 0.5f, 1, false, KXPoint3(0.0f), 20, 10, 0.7f, 0.2f, identity);
    EXPECT_TRUE(a != more);
    EXPECT_FALSE(a.differsBesidesCount(more));

    ByPCloudParams p(3, 0.0f, 1, false, KXPoint3(1.0f), identity);
    ByPCloudParams q(3, 0.0f, 1, false, KXPoint3(2.0f), identity);
    EXPECT_FALSE(p != q);  // the centre counts only with a bias
    q.bias = 0.3f, p.bias = 0.3f;
    EXPECT_TRUE(p != q);
}

TEST(ClusterParamsTest, LevelsOwnSettingsByKindAndCopiesKeepThemWhole) {
    ClusterLevel root;
    root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
    ClusterLevel& cloud = root.addChild(kClusterByPCloud);
    ASSERT_NE(dynamic_cast<ByPCloudParams*>(cloud.getParams()), nullptr);
    // The cloud reference is used again after this second addChild, so adding a child must leave
    // earlier children where they are.
    EXPECT_EQ(root.addChild(kClusterDamageLevel).getParams(), nullptr);
    static_cast<ByPCloudParams*>(cloud.getParams())->centers.push_back({{1, 2, 3}, {4, 5, 6}});

    ClusterLevel copy;
    copy.copyHierarchy(root);
    // The cast succeeds only if the copy kept the derived settings type.
    const auto* copied = dynamic_cast<const ByPCloudParams*>(
        copy.findLevel(kClusterFragmentLevel | kClusterByPCloud, false).getParams());
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->centers.size(), 1u);  // a clone goes on with the centres it had
    EXPECT_EQ(copied->centers[0].world, KXPoint3(4.0f, 5.0f, 6.0f));
}

TEST(ClusterParamsTest, BorderSmoothingHandsOverAnElementSurroundedByAnotherCluster) {
    // 27 cells on a 3 x 3 x 3 grid: a holds the x = 0 layer and the centre, whose five other
    // sides lie on b.
    VoroLattice v;
    v.resizePoints(27);
    // x runs fastest, so (1, 1, 1) becomes 1 + 3 + 9 = 13. Seeds sit in the middle of unit cubes,
    // which makes each cell of the 0 to 3 box a cube. Cells are looked up with the same index, so
    // they must come in point order.
    auto index = [](int x, int y, int z) { return x + 3 * y + 9 * z; };
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                v.setPoint(index(x, y, z), KXPoint3(x + 0.5f, y + 0.5f, z + 0.5f));
    v.buildCells(KXBBox(KXPoint3(0.0f), KXPoint3(3.0f)));
    ClusterLevel root;
    root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
    Cluster& a = root.addCluster();
    Cluster& b = root.addCluster();
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                // This gives a 9 + 1 = 10 cells and b the other 17.
                const bool inB = x > 0 && !(x == 1 && y == 1 && z == 1);
                (inB ? b : a).addElement(&v.getCells()[static_cast<std::size_t>(index(x, y, z))]);
            }
    VoroCell& centre = v.getCells()[static_cast<std::size_t>(index(1, 1, 1))];
    // The centre has one side on a, at (0, 1, 1), and five on b, so it moves and the counts become
    // 9 and 18. The cell at (0, 1, 1) then faces b as well, but its four neighbours in the layer
    // keep it in a.
    root.smoothBorders(1);
    EXPECT_EQ(centre.getCluster(kClusterFragmentLevel), &b);
    EXPECT_EQ(a.getNumElements() + b.getNumElements(), 27);
    EXPECT_EQ(a.getNumElements(), 9);  // the x = 0 layer touches b by one side each
    for (const VoroCell& cell : v.getCells())
        EXPECT_NE(cell.getCluster(kClusterFragmentLevel), nullptr);
}

/*
 * Tests how clusters get their preview colours and how these reach the colour channel of the mesh.
 * A row of cubes is grouped into clusters, colorClusters is run with a seed, and the colours are
 * read back from the clusters and from mesh faces. Two separate rows show that the result depends
 * on the seed and the cluster order.
 */
#include <gtest/gtest.h>

#include "PieceFixture.h"
#include "shatter/clusters/ClusterColors.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;
using KalvexTest::CubeRow;

namespace {

// Looks up the colour through the channel's own face, whose vertex indices are separate from those
// of the mesh.
KXColor cornerColour(KXMesh& mesh, int face) {
    KXMap<KXColor>& channel = mesh.getColorMap(kClusterColorChannel);
    return channel.getValue(channel.getFace(face).v[0]);
}

}  // namespace

TEST(ClusterColorsTest, PaleColoursRepeatPerSeedAndFollowANewSeed) {
    CubeRow row(3, 1.0f);
    Cluster& a = row.cluster({0, 1});
    Cluster& b = row.cluster({2});
    colorClusters(row.level, row.mesh, 7);
    ASSERT_TRUE(row.mesh.hasColorMaps());
    const KXColor first = a.getColor(), second = b.getColor();
    for (float c : {first.r(), first.g(), first.b(), second.r(), second.g(), second.b()}) {
        EXPECT_GE(c, 0.15f);
        EXPECT_LE(c, 0.85f);
    }
    // Each cube has 12 faces, so face 0 belongs to cube 0 and face 30 to cube 2.
    EXPECT_EQ(cornerColour(row.mesh, 0).g(), first.g());
    EXPECT_EQ(cornerColour(row.mesh, 30).b(), second.b());

    // A fresh cluster list with the same seed draws the same colours.
    CubeRow again(3, 1.0f);
    again.cluster({0, 1});
    Cluster& b2 = again.cluster({2});
    colorClusters(again.level, again.mesh, 7);
    EXPECT_EQ(b2.getColor().g(), second.g());

    // Another seed recolours every cluster, coloured before or not, as it colours a fresh list.
    b.setColor(KXColor(0, 0, 0, 1));
    colorClusters(row.level, row.mesh, 8);
    colorClusters(again.level, again.mesh, 8);
    EXPECT_NE(a.getColor().r(), first.r());
    EXPECT_EQ(a.getColor().r(), again.level.getClusters().front().getColor().r());
    EXPECT_EQ(b.getColor().r(), b2.getColor().r());
}

TEST(ClusterColorsTest, FacesOfElementsWithoutClusterAreSkipped) {
    CubeRow row(2, 1.0f);
    row.cluster({0});
    colorClusters(row.level, row.mesh, 1);
    // The channel still covers all 2 * 12 faces, including those of the cube that has no cluster.
    EXPECT_EQ(row.mesh.getColorMap(kClusterColorChannel).getNumFaces(), 24);
}

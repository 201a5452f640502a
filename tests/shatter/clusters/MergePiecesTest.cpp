#include <gtest/gtest.h>

#include "PieceFixture.h"
#include "shatter/clusters/MergePieces.h"
#include "tests/support/Checks.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;
using KalvexTest::CubeRow;

namespace {

MergeSettings settingsFor(const CubeRow& row, float weldRadius) {
    MergeSettings s;
    s.areaLimit = 1e-12f;
    s.weldRadius = weldRadius;
    s.numElements = row.numElements();
    return s;
}

}  // namespace

TEST(MergePiecesTest, GluedClusterIsOneClosedPieceOfTheSameVolume) {
    CubeRow row(3, 1.0f);
    Cluster& all = row.cluster({0, 1, 2});
    mergeClusterPieces(row.mesh, {}, {&all}, settingsFor(row, 1e-3f));
    // The four faces of each of the two inner walls go; the seams weld into one shell.
    EXPECT_EQ(row.mesh.getNumFaces(), 3 * 12 - 2 * 4);
    EXPECT_EQ(row.mesh.getNumVerts(), 16);
    KalvexTest::expectClosed(row.mesh);
    KalvexTest::expectVolume(row.mesh, 3.0);
    KalvexTest::expectChannelsInStep(row.mesh);
}

TEST(MergePiecesTest, RemovalDropsEveryFaceAndMergeOnlyInnerWalls) {
    CubeRow row(3, 1.0f);
    Cluster& gone = row.cluster({0});
    Cluster& kept = row.cluster({1, 2});
    mergeClusterPieces(row.mesh, {&gone}, {&kept}, settingsFor(row, 1e-3f));
    EXPECT_EQ(row.mesh.getNumFaces(), 2 * 12 - 2 * 2);
    KalvexTest::expectClosed(row.mesh);
    KalvexTest::expectVolume(row.mesh, 2.0);
    KalvexTest::expectChannelsInStep(row.mesh);
}

TEST(MergePiecesTest, PartsOfAClusterJoinedOnlyThroughAnotherStaySeparate) {
    CubeRow row(3, 1.0f);
    Cluster& ends = row.cluster({0, 2});
    row.cluster({1});
    EXPECT_EQ(clusterComponents(ends, row.numElements()).size(), 2u);
    mergeClusterPieces(row.mesh, {}, {&ends}, settingsFor(row, 1e-3f));
    // Nothing lies between two elements of the same cluster: all three cubes stay whole.
    EXPECT_EQ(row.mesh.getNumFaces(), 36);
    EXPECT_EQ(row.mesh.getNumVerts(), 24);
    KalvexTest::expectClosed(row.mesh);
}

TEST(MergePiecesTest, AWeldRadiusAboveTheFaceSizeKeepsSmallPiecesClosed) {
    // Faces of 5e-5 square units, weld radius 0.008: every face is below the radius squared,
    // yet the corners lie farther apart. Only faces whose removal keeps the piece closed may go,
    // so the model survives whole.
    CubeRow row(2, 0.01f);
    Cluster& all = row.cluster({0, 1});
    mergeClusterPieces(row.mesh, {}, {&all}, settingsFor(row, 0.008f));
    KalvexTest::expectClosed(row.mesh);
    KalvexTest::expectVolume(row.mesh, 2e-6, 1e-3);
    KalvexTest::expectChannelsInStep(row.mesh);
}

TEST(MergePiecesTest, EmptyListsChangeNothing) {
    CubeRow row(2, 1.0f);
    mergeClusterPieces(row.mesh, {}, {}, settingsFor(row, 1e-3f));
    EXPECT_EQ(row.mesh.getNumFaces(), 24);
    EXPECT_EQ(row.mesh.getNumVerts(), 16);
}

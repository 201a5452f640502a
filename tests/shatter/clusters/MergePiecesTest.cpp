#include <gtest/gtest.h>

#include <vector>

#include "PieceFixture.h"
#include "shatter/clusters/MergePieces.h"
#include "shatter/fragment/FaceDataAccess.h"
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

TEST(MergePiecesTest, TheSeamWeldJoinsCopiesOfACornerNotItsNeighbours) {
    // Corners of the wall lie 0.01 apart, inside the weld radius: only the two copies of each
    // corner, one from either cube, are the same point. Joining a corner with its neighbours
    // would fold the wall and the pieces along it into one vertex.
    CubeRow row(2, 0.01f);
    Cluster& all = row.cluster({0, 1});
    mergeClusterPieces(row.mesh, {}, {&all}, settingsFor(row, 0.012f));
    EXPECT_EQ(row.mesh.getNumVerts(), 12);
    KalvexTest::expectClosed(row.mesh);
    KalvexTest::expectVolume(row.mesh, 2e-6, 1e-3);
}

TEST(MergePiecesTest, EmptyListsChangeNothing) {
    CubeRow row(2, 1.0f);
    mergeClusterPieces(row.mesh, {}, {}, settingsFor(row, 1e-3f));
    EXPECT_EQ(row.mesh.getNumFaces(), 24);
    EXPECT_EQ(row.mesh.getNumVerts(), 16);
}

namespace {

// Splits the edge a-b of one cube of the row at `count` points, each a rounding off the line,
// fanning both faces along the edge: the cube stays closed, and its side of the seam has corners
// that the neighbour's side lacks.
void splitSeamEdge(CubeRow& row, int element, const KXPoint3& a, const KXPoint3& b, int count) {
    KXMesh& mesh = row.mesh;
    auto near = [&](int v, const KXPoint3& p) { return (mesh.getVertPos(v) - p).length() < 1e-6f; };
    std::vector<int> points;
    for (int k = 1; k <= count; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(count + 1);
        points.push_back(mesh.getNumVerts());
        mesh.addVertex(a + (b - a) * t + KXPoint3(0.0f, 0.0f, (k % 2 ? 1e-7f : -1e-7f)));
    }
    KXMap<KXPoint3>& uvw = mesh.getUVWMap(1);
    const int faces = mesh.getNumFaces();
    for (int f = 0; f < faces; ++f) {
        if (shatterData(mesh.getFace(f)).elementId != element)
            continue;
        for (int c = 0; c < 3; ++c) {
            const KXFace face = mesh.getFace(f);
            const int from = face.v[c], to = face.v[(c + 1) % 3], apex = face.v[(c + 2) % 3];
            const bool forward = near(from, a) && near(to, b);
            if (!forward && !(near(from, b) && near(to, a)))
                continue;
            std::vector<int> chain{from};
            if (forward)
                chain.insert(chain.end(), points.begin(), points.end());
            else
                chain.insert(chain.end(), points.rbegin(), points.rend());
            chain.push_back(to);
            mesh.getFace(f).v[(c + 1) % 3] = chain[1];
            for (std::size_t k = 1; k + 1 < chain.size(); ++k) {
                const int added = mesh.addFaces(1, face);
                KXFace& fan = mesh.getFace(added);
                fan.v[0] = chain[k];
                fan.v[1] = chain[k + 1];
                fan.v[2] = apex;
                row.elements[static_cast<std::size_t>(element)]->addFace(shatterData(fan).cellSide,
                                                                         added);
                uvw.addFace(uvw.getFace(f));
            }
            break;
        }
    }
}

}  // namespace

// Pieces cut apart may run along their seam with corners of their own, a rounding off the
// line: the gap the weld leaves between the two sides then has as many edges as both sides have
// corners, more than a loose loop may have, and must still be closed.
TEST(MergePiecesTest, ASeamWithManyCornersOnOneSideOnlyCloses) {
    CubeRow row(2, 1.0f);
    splitSeamEdge(row, 1, KXPoint3(1.0f, 0.0f, 1.0f), KXPoint3(1.0f, 1.0f, 1.0f), 12);
    KalvexTest::expectClosed(row.mesh);
    Cluster& all = row.cluster({0, 1});
    mergeClusterPieces(row.mesh, {}, {&all}, settingsFor(row, 1e-6f));
    KalvexTest::expectClosed(row.mesh);
    KalvexTest::expectVolume(row.mesh, 2.0, 1e-5);
}

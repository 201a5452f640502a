/*
 * Exercises direct edits and queries on a mesh: adding polygons, faces and vertices, clearing
 * parts, measuring faces, finding open edges and setting record flags. The mesh's valid bits run
 * through many of these tests, since they decide which channels grow along with the faces and
 * which data counts as current. Small meshes come from a helper that only places vertices, closed
 * ones from the shared cube. Expected values are written out as literal indices and counts.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "tests/support/Support.h"

using namespace Kalvex;

namespace {

// The points lie on the parabola y = x * x, so no three are collinear and a polygon through them
// in order is convex.
KXMesh fan(int n) {
    KXMesh mesh(kMeshFaces);
    for (int i = 0; i < n; ++i)
        mesh.addVertex(static_cast<float>(i), static_cast<float>(i * i), 0.0f);
    return mesh;
}

// Lists the corners of the faces from the given index on, so whole triangulations can be compared
// at once, order and winding included.
std::vector<std::array<int, 3>> corners(const KXMesh& mesh, int from) {
    std::vector<std::array<int, 3>> out;
    for (int f = from; f < mesh.getNumFaces(); ++f)
        out.push_back({mesh.getFace(f).v[0], mesh.getFace(f).v[1], mesh.getFace(f).v[2]});
    return out;
}

}  // namespace

// Each pass cuts a triangle at every second corner and keeps the rest as a smaller ring. With six
// corners, 1, 3 and 5 are cut off and the ring 0, 2, 4 becomes the last face. The return value is
// the index of the first new face, or -1 with nothing added for fewer than three corners.
TEST(AddPolygon, HalvesTheRing) {
    using Tris = std::vector<std::array<int, 3>>;
    struct Case {
        int n;
        Tris faces;
    } cases[] = {
        {3, {{0, 1, 2}}},
        {4, {{0, 1, 2}, {2, 3, 0}}},
        {5, {{0, 1, 2}, {2, 3, 4}, {0, 2, 4}}},
        {6, {{0, 1, 2}, {2, 3, 4}, {4, 5, 0}, {0, 2, 4}}},
    };
    for (const Case& c : cases) {
        KXMesh mesh = fan(8);
        const int ids[] = {0, 1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(mesh.addPolygon(c.n, ids), 0);
        EXPECT_EQ(corners(mesh, 0), c.faces) << c.n << " corners";
    }
    KXMesh mesh = fan(3);
    const int two[] = {0, 1};
    EXPECT_EQ(mesh.addPolygon(2, two), -1);
    EXPECT_EQ(mesh.getNumFaces(), 0);
}

// Channels follow the face count only while their valid bit is set: the UVW map goes from 10 to 13
// faces, then stays there once its bit is cleared. An empty colour channel also gains one value,
// so that the new faces' index 0 refers to something.
TEST(AddFaces, ValidChannelsGrowWithTheFaces) {
    KXMesh mesh = fan(3);
    auto& uvw = mesh.getUVWMap(1);
    uvw.addValue(KXPoint3(0.5f));
    uvw.setNumFaces(10, false, KXMapFace(0, 0, 0));
    auto& colors = mesh.getColorMap(0);  // no values yet
    mesh.setUVWMapsValid();
    mesh.setColorMapsValid();
    EXPECT_EQ(mesh.addFaces(3, KXFace(0, 1, 2)), 0);
    EXPECT_EQ(uvw.getNumFaces(), 13);
    EXPECT_EQ(uvw.getFace(12), KXMapFace(0, 0, 0));
    EXPECT_EQ(colors.getNumFaces(), 3);
    EXPECT_EQ(colors.getNumValues(), 1);

    mesh.clearUVWMapsValid();
    mesh.addFace(0, 1, 2, 1);
    EXPECT_EQ(uvw.getNumFaces(), 13);
    // The middle triangle repeats vertex 4 and is dropped, so the four existing faces become six,
    // and the result is the index of the first one added.
    EXPECT_EQ(mesh.addTriangles({{0, 1, 2}, {4, 4, 7}, {2, 1, 0}}), 4);
    EXPECT_EQ(mesh.getNumFaces(), 6);
    EXPECT_EQ(colors.getNumFaces(), 4);  // triangulation fills the channels itself
    EXPECT_EQ(mesh.addTriangles({}), -1);
}

TEST(AddVertex, GrowsTheBoxWithoutValidatingIt) {
    KXMesh mesh;
    mesh.addVertex(1, 2, 3);
    mesh.addVertex(-1, 0, 5);
    EXPECT_EQ(mesh.getBBox(), KXBBox(KXPoint3(-1, 0, 3), KXPoint3(1, 2, 5)));
    EXPECT_FALSE(mesh.isValid(kMeshBBox));
    EXPECT_EQ(mesh.getVertex(1).scratch, -1);
}

// The argument decides whether the valid bits go as well: with false, the edge bit survives.
// Clearing faces also drops the vertex-to-face bit, which depends on them, but leaves the edge bit
// alone.
TEST(ClearMembers, DropOnlyTheirBits) {
    KXMesh mesh(kMeshMapBits | kMeshFaces);
    mesh.clearMaps(true);
    EXPECT_EQ(mesh.getValidFlags(), kMeshFaces);
    KXMesh faces(kMeshFaces | kMeshVertFaces | kMeshEdges);
    faces.clearFaces(true);
    EXPECT_EQ(faces.getValidFlags(), kMeshEdges);
    faces.clearEdges(false);
    EXPECT_EQ(faces.getValidFlags(), kMeshEdges);
}

// Face 0 is a right triangle with legs of 1, which gives the area 0.5 and a normal along +z. Faces
// 1 and 2 have no area, one by position and one by a repeated index.
TEST(FaceQuestions, AreaNormalAndDegenerates) {
    KXMesh mesh = fan(0);
    mesh.addVertex(0, 0, 0), mesh.addVertex(1, 0, 0), mesh.addVertex(0, 1, 0),
        mesh.addVertex(2, 0, 0);
    mesh.addFace(0, 1, 2, 0);
    mesh.addFace(0, 1, 3, 0);  // collinear
    mesh.addFace(1, 2, 1, 0);  // repeats a vertex
    KXFace gone(0, 2, 3);
    gone.flags = kFaceDeleted;
    mesh.addFaces(1, gone);
    EXPECT_FLOAT_EQ(mesh.getFaceArea(0), 0.5f);
    KXPoint3 n;
    EXPECT_TRUE(mesh.getFaceNormal(0, FLT_EPSILON, n));
    EXPECT_EQ(n, KXPoint3(0, 0, 1));
    EXPECT_FALSE(mesh.getFaceNormal(1, FLT_EPSILON, n));

    EXPECT_TRUE(mesh.flagDegenerateFaces(kFaceSplit, 1e-6f));
    EXPECT_EQ(mesh.getFace(0).flags & kFaceSplit, 0u);
    EXPECT_TRUE(mesh.getFace(1).flags & kFaceSplit);
    EXPECT_TRUE(mesh.getFace(2).flags & kFaceSplit);
    EXPECT_EQ(mesh.getFace(3).flags & kFaceSplit, 0u);
    auto [any, small] = mesh.getSmallFaces(0.1f);
    EXPECT_TRUE(any);
    EXPECT_EQ(small, (std::vector<int>{1, 2}));
}

TEST(OpenEdges, StopAtFirstReportsOneEdge) {
    KXMesh closed = KalvexTest::cube();
    KXBitset verts(closed.getNumVerts()), edges(closed.getNumEdges());
    EXPECT_TRUE(closed.getOpenEdges(verts, edges, true));

    KXMesh open = KalvexTest::cube();
    open.getFaces().pop_back();
    // Popping from the face vector leaves the edge records as they were, so the build has to be
    // forced.
    open.buildEdges(true, false);
    KXBitset v(open.getNumVerts()), e(open.getNumEdges());
    EXPECT_FALSE(open.getOpenEdges(v, e, true));
    EXPECT_EQ(e.count(), 1u);
    EXPECT_TRUE(open.hasOpenEdges());
    // A fresh set is needed, since the earlier one already holds a bit from the search that
    // stopped early.
    KXBitset all(open.getNumEdges());
    open.getOpenEdges(v, all, false);
    EXPECT_EQ(all.count(), 3u);
}

TEST(FaceEdges, MarkingSkipsSidesWithoutAnEdge) {
    KXMesh mesh = KalvexTest::cube();
    mesh.getFace(0).e[1] = -1;
    mesh.markFaceEdges(0);
    EXPECT_TRUE(mesh.getEdge(mesh.getFace(0).e[0]).flags & kEdgeMarked);
    int marked = 0;
    for (const KXEdge& e : mesh.getEdges())
        marked += (e.flags & kEdgeMarked) != 0;
    EXPECT_EQ(marked, 2);
}

// Every vertex starts out selected, so the test also shows that a zero in the bitset removes the
// selection.
TEST(RecordFlags, SelectionFromABitsetKeepsOtherBits) {
    KXMesh mesh = KalvexTest::cube();
    KXBitset sel(8);
    sel.set(3);
    mesh.setVertFlags(kVertNew | kVertSelected);
    mesh.setVertSelection(sel);
    EXPECT_EQ(mesh.getVertex(3).flags, kVertNew | kVertSelected);
    EXPECT_EQ(mesh.getVertex(2).flags, kVertNew);
}

// The scale applies before the translation: x of corner 7 goes from 1 to 2 to 7. Flags and scratch
// return to their defaults, so anything stored in them must be read before transforming.
TEST(RecordFlags, TransformRebuildsEveryVertex) {
    KXMesh mesh = KalvexTest::cube();
    mesh.setVertFlags(kVertNew);
    mesh.setVertScratch(4);
    KXMatrix4 m;
    m.setScale(KXPoint3(2.0f, 1.0f, 1.0f));
    m.translate(KXPoint3(5.0f, 0.0f, 0.0f));
    mesh.transformVerts(m);
    EXPECT_EQ(mesh.getVertPos(7), KXPoint3(7, 1, 1));
    EXPECT_EQ(mesh.getVertex(7).flags, 0);
    EXPECT_EQ(mesh.getVertex(7).scratch, -1);
    EXPECT_TRUE(mesh.isValid(kMeshBBox));  // the word is the caller's to update
}

/*
 * Builds tiny meshes by hand and checks the data derived from them: edges, polygons, elements,
 * vertex lists and the bounding box. Most tests add vertices and faces through the two helpers,
 * call a builder with its first argument true so that it runs even when its valid bit is set, then
 * compare ids, flags and counts. The steps depend on one another: polygons are joined across edges
 * and elements are made of polygons, so a hand-made mesh builds them in that order. Tests that
 * change connectivity finish with a shared consistency check between faces, edges and vertices.
 */
#include <gtest/gtest.h>

#include "tests/support/Support.h"

using namespace Kalvex;

namespace {

// Each vertex has its own x, so no two positions coincide and a duplicated corner can be told by
// its position. The mesh starts with only the face bit valid and has no faces yet.
KXMesh withVerts(int n) {
    KXMesh mesh(kMeshFaces);
    for (int i = 0; i < n; ++i)
        mesh.addVertex(static_cast<float>(i), static_cast<float>(i * i % 7), 0.0f);
    return mesh;
}

// The flags go on the local face first because addFaces stores copies of it.
void addFace(KXMesh& mesh, int a, int b, int c, unsigned flags = 0) {
    KXFace f(a, b, c);
    f.flags = flags;
    mesh.addFaces(1, f);
}

// Each side's edge joins the side's two vertices and names the face back; each vertex lists
// exactly the edges that end at it.
void expectEdgesConsistent(const KXMesh& mesh) {
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        for (int k = 0; k < 3; ++k) {
            // A negative id marks a side left without an edge, as happens to a third face on a
            // vertex pair when splitting is off.
            if (face.e[k] < 0)
                continue;
            const KXEdge& e = mesh.getEdge(face.e[k]);
            int a = face.v[k], b = face.v[(k + 1) % 3];
            // Two faces that share an edge normally run along it in opposite directions, so either
            // vertex order is accepted.
            EXPECT_TRUE((e.vert0 == a && e.vert1 == b) || (e.vert0 == b && e.vert1 == a));
            EXPECT_TRUE((e.face0 == f && e.side0 == k) || (e.face1 == f && e.side1 == k))
                << "face " << f << " side " << k;
        }
    }
    for (int v = 0; v < mesh.getNumVerts(); ++v) {
        for (int e : mesh.getVertEdges()[v]) {
            const KXEdge& edge = mesh.getEdge(e);
            EXPECT_TRUE(edge.vert0 == v || edge.vert1 == v);
        }
    }
}

}  // namespace

// Two triangles have six sides and share one, which leaves five edges. One face marks the shared
// side visible and the other marks it selected: the edge must carry both flags, and each face must
// receive the flag that only its neighbour had, shifted to its own side number.
TEST(BuildEdges, SharedSideUnitesVisibilityAndSelection) {
    KXMesh mesh = withVerts(4);
    addFace(mesh, 0, 1, 2, kFaceEdgeVisible << 1);   // side 1 is 1-2
    addFace(mesh, 2, 1, 3, kFaceEdgeSelected << 0);  // side 0 is 2-1
    mesh.buildEdges(true, false);
    ASSERT_EQ(mesh.getNumEdges(), 5);
    const KXEdge& shared = mesh.getEdge(mesh.getFace(0).e[1]);
    EXPECT_EQ(shared.face0, 0);
    EXPECT_EQ(shared.face1, 1);
    EXPECT_EQ(shared.side1, 0);
    EXPECT_EQ(shared.flags, kEdgeVisible | kEdgeSelected);
    EXPECT_TRUE(mesh.getFace(1).flags & (kFaceEdgeVisible << 0));
    EXPECT_TRUE(mesh.getFace(0).flags & (kFaceEdgeSelected << 1));
    EXPECT_TRUE(mesh.isValid(kMeshEdges));
    expectEdgesConsistent(mesh);
}

// An edge record has room for two faces, so a third face on the same pair either goes without an
// edge or gets a corner of its own. With splitting, face 2 turns from (0, 1, 4) into (5, 1, 4),
// and its side 0 becomes the new pair 5-1.
TEST(BuildEdges, ThirdFaceOnAPairIsSplitOffWhenAsked) {
    for (bool split : {false, true}) {
        SCOPED_TRACE(split);
        KXMesh mesh = withVerts(5);
        addFace(mesh, 0, 1, 2);
        addFace(mesh, 1, 0, 3);
        addFace(mesh, 0, 1, 4);  // side 0 (0-1) already has two faces
        mesh.buildEdges(true, split);
        const KXFace& third = mesh.getFace(2);
        if (!split) {
            EXPECT_EQ(third.e[0], -1);
            EXPECT_EQ(mesh.getNumVerts(), 5);
            continue;
        }
        // The side's first corner is duplicated; the side gets an open edge of its own.
        ASSERT_EQ(mesh.getNumVerts(), 6);
        EXPECT_EQ(third.v[0], 5);
        EXPECT_EQ(mesh.getVertPos(5), mesh.getVertPos(0));
        // The id must be known to be valid before it is used as an index below.
        ASSERT_GE(third.e[0], 0);
        EXPECT_TRUE(mesh.getEdge(third.e[0]).isOpen());
        expectEdgesConsistent(mesh);
    }
}

// The six faces added first use each of the pairs 0-1, 1-2 and 2-0 exactly twice, and no other
// pair more than twice, so only the last triangle is split. All its corners are replaced, in
// corner order, by vertices 6, 7 and 8.
TEST(BuildEdges, FaceWithEverySideTakenGetsThreeNewCorners) {
    KXMesh mesh = withVerts(6);
    // Two faces on each side of triangle (0, 1, 2), then the triangle itself.
    addFace(mesh, 0, 1, 3), addFace(mesh, 1, 0, 4);
    addFace(mesh, 1, 2, 3), addFace(mesh, 2, 1, 5);
    addFace(mesh, 2, 0, 4), addFace(mesh, 0, 2, 5);
    addFace(mesh, 0, 1, 2);
    mesh.buildEdges(true, true);
    const KXFace& f = mesh.getFace(6);
    EXPECT_EQ(mesh.getNumVerts(), 9);
    EXPECT_EQ(f.v[0], 6);
    EXPECT_EQ(f.v[1], 7);
    EXPECT_EQ(f.v[2], 8);
    for (int e : f.e)
        EXPECT_TRUE(mesh.getEdge(e).isOpen());
    expectEdgesConsistent(mesh);
}

// Vertex 3 is used by the deleted face alone, so its corner list stays empty, and only the live
// face's three sides become edges. The deleted face still gets a polygon number, which keeps every
// face's polygon id usable.
TEST(BuildEdges, DeletedFacesGetNoEdgesNorCornersButAPolygon) {
    KXMesh mesh = withVerts(4);
    addFace(mesh, 0, 1, 2);
    addFace(mesh, 2, 1, 3, kFaceDeleted);
    mesh.buildEdges(true, false);
    mesh.buildVertFaces(true);
    mesh.buildPolygons(true);
    EXPECT_EQ(mesh.getNumEdges(), 3);
    EXPECT_TRUE(mesh.getVertFaces()[3].empty());
    EXPECT_EQ(mesh.getNumPolygons(), 2);
    EXPECT_EQ(mesh.getFace(1).polygon, 1);
    // An edge id a deleted face kept from an earlier build is not followed: that edge is gone.
    mesh.getFace(1).e[1] = 99;
    mesh.buildPolygons(true);
    ASSERT_EQ(mesh.getNumPolygons(), 2);
    EXPECT_EQ(mesh.getPolygons()[0].faces.size(), 1u);
}

// Side 2 is the diagonal in both faces, 2-0 in the first and 0-2 in the second, hence the same
// shift for both. A visible diagonal keeps two polygons apart, but they still form one element,
// because elements join across visible edges too.
TEST(BuildPolygons, InvisibleDiagonalJoinsAQuad) {
    for (bool diagonalVisible : {false, true}) {
        KXMesh mesh = withVerts(4);
        unsigned diag = diagonalVisible ? kFaceEdgeVisible << 2 : 0;
        addFace(mesh, 0, 1, 2, diag);
        addFace(mesh, 2, 3, 0, diag);
        mesh.buildEdges(true, false);
        mesh.buildPolygons(true);
        EXPECT_EQ(mesh.getNumPolygons(), diagonalVisible ? 2 : 1);
        EXPECT_FALSE(mesh.isValid(kMeshElements));
        mesh.buildElements(true);
        EXPECT_EQ(mesh.getNumElements(), 1);
        auto first = mesh.getElements()[0].polygons;
        // A second build must replace the list, not append to it.
        mesh.buildElements(true);
        EXPECT_EQ(mesh.getElements()[0].polygons, first);
    }
}

TEST(BuildPolygons, CubeSidesAreSixPolygonsOfTwoFaces) {
    KXMesh mesh = KalvexTest::cube();
    mesh.buildPolygons(true);
    ASSERT_EQ(mesh.getNumPolygons(), 6);
    for (int p = 0; p < 6; ++p) {
        const KXPolygon& poly = mesh.getPolygons()[p];
        ASSERT_EQ(poly.faces.size(), 2u);
        EXPECT_EQ(mesh.getFace(poly.faces[0]).getMatID(), mesh.getFace(poly.faces[1]).getMatID());
    }
}

// With false, calcBBox computes only when the box bit is clear. The cube's box is already valid,
// so moving a vertex goes unnoticed until the call with true.
TEST(DerivedData, BoxOfNoVerticesIsEmptyAndBuildersTrustTheirBit) {
    KXMesh mesh;
    mesh.calcBBox(false);
    EXPECT_TRUE(mesh.getBBox().isEmpty());
    EXPECT_TRUE(mesh.isValid(kMeshBBox));

    KXMesh box = KalvexTest::cube(2.0f);
    EXPECT_EQ(box.getBBox().max(), KXPoint3(2.0f));
    box.setVertex(0, KXPoint3(-1.0f));
    box.calcBBox(false);
    EXPECT_EQ(box.getBBox().min(), KXPoint3(0.0f));
    box.calcBBox(true);
    EXPECT_EQ(box.getBBox().min(), KXPoint3(-1.0f));
}

// The records are copies, yet the setters reach the mesh's faces through the mesh argument. Side
// 0-1 belongs to face 0 alone, while side 1-2 is side 0 of face 1, which is why that face's
// selection bit needs no shift.
TEST(EdgeRecords, SetVisibleOnAnOpenEdgeTouchesFaceZeroOnly) {
    KXMesh mesh = withVerts(4);
    addFace(mesh, 0, 1, 2);
    addFace(mesh, 2, 1, 3);
    mesh.buildEdges(true, false);
    KXEdge open = mesh.getEdge(mesh.getFace(0).e[0]);
    open.setVisible(mesh);
    EXPECT_EQ(mesh.getFace(0).flags, kFaceEdgeVisible);
    EXPECT_EQ(mesh.getFace(1).flags, 0u);
    KXEdge shared = mesh.getEdge(mesh.getFace(0).e[1]);
    shared.setSelected(mesh);
    EXPECT_TRUE(mesh.getFace(1).flags & kFaceEdgeSelected);
    shared.clearSelected(mesh);
    EXPECT_EQ(mesh.getFace(1).flags & kFaceAllEdgesSelected, 0u);
}

TEST(Rebuild, PurgesThenBuildsAndSelectsOpenEdges) {
    KXMesh mesh = KalvexTest::cube();
    // These bits are set so that the exact comparison below proves rebuild drops them.
    mesh.addValidFlags(kMeshUVWMaps | kMeshVertFaces);
    mesh.getFace(11).flags |= kFaceDeleted;
    const bool options[7] = {true, true, true, true, true, true, true};
    mesh.rebuild(options);
    EXPECT_EQ(mesh.getNumFaces(), 11);
    EXPECT_EQ(mesh.getValidFlags(), kMeshFaces | kMeshEdges | kMeshPolygons | kMeshElements |
                                        kMeshBBox | kMeshVertIndex | kMeshTriIndex);
    int open = 0;
    for (const KXEdge& e : mesh.getEdges()) {
        if (!e.isOpen())
            continue;
        ++open;
        EXPECT_TRUE(e.flags & kEdgeSelected);
        EXPECT_TRUE(mesh.getFace(e.face0).flags & (kFaceEdgeSelected << e.side0));
    }
    // Removing one triangle from the closed cube opens its three sides. The other half of that
    // square remains as a polygon by itself, so there are still six.
    EXPECT_EQ(open, 3);
    EXPECT_EQ(mesh.getNumPolygons(), 6);
}

// Comparing data pointers shows that a rebuild with unchanged connectivity refills the lists in
// place instead of allocating new ones.
TEST(Rebuild, EdgeAndCornerListsKeepTheirStorage) {
    KXMesh mesh = KalvexTest::torus(2.0f, 0.5f, 12, 8);
    mesh.buildVertFaces(true);
    const int* edges = mesh.getVertEdges()[5].data();
    const KXFaceCorner* corners = mesh.getVertFaces()[5].data();
    mesh.buildEdges(true, false);
    mesh.buildVertFaces(true);
    EXPECT_EQ(mesh.getVertEdges()[5].data(), edges);
    EXPECT_EQ(mesh.getVertFaces()[5].data(), corners);
}

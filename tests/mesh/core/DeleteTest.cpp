/*
 * Checks that removing faces, vertices and map faces keeps the remaining records consistent.
 * Deletion is driven by bitsets or by deleted flags on the records; survivors are compacted, so
 * indices held in corners, edges, polygons and channels have to be renumbered. deleteFaces also
 * takes a mask of caches to keep and can report the vertices that only deleted faces used, a set
 * that deleteVerts accepts directly. The strip fixture is small enough to count by hand, and
 * expectTopology compares edges and vertex lists with their definition on larger shapes.
 */
#include <gtest/gtest.h>

#include "tests/support/Support.h"

using namespace Kalvex;
using namespace KalvexTest;

namespace {

KXBitset bits(size_t n, std::initializer_list<int> set) {
    KXBitset b(n);
    for (int i : set)
        b.set(i);
    return b;
}

// A strip of three faces: 0 = (0, 1, 2), 1 = (2, 1, 3), 2 = (2, 3, 4).
KXMesh strip() {
    KXMesh mesh(kMeshFaces);
    for (int i = 0; i < 5; ++i)
        mesh.addVertex(static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
    mesh.addFace(0, 1, 2, 1);
    mesh.addFace(2, 1, 3, 1);
    mesh.addFace(2, 3, 4, 1);
    mesh.buildEdges(true, false);
    return mesh;
}

// Map face f uses value f at its three corners, so after compaction the index still tells which
// face it belonged to. The normal channel has three values per face instead. The valid bits are
// added last, once the channels are filled.
void addFlatChannels(KXMesh& mesh) {
    auto& uvw = mesh.getUVWMap(1);
    auto& rgb = mesh.getColorMap(0);
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        uvw.addFace(KXMapFace(f, f, f));
        uvw.addValue(KXPoint3(static_cast<float>(f)));
        rgb.addFace(KXMapFace(f, f, f));
        rgb.addValue(KXColor(1, 1, 1, 1));
    }
    mesh.getVNormalMap(0).buildFaceNormals(mesh);
    mesh.addValidFlags(kMeshUVWMaps | kMeshColorMaps | kMeshVNormalMaps);
}

// Each face side names an edge that names the face back, and vertex edge lists are exact.
void expectTopology(const KXMesh& mesh) {
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        for (int k = 0; k < 3; ++k) {
            int e = mesh.getFace(f).e[k];
            ASSERT_GE(e, 0);
            ASSERT_LT(e, mesh.getNumEdges());
            const KXEdge& edge = mesh.getEdge(e);
            // A face may sit in either slot of its edge, but the side stored there must match too.
            EXPECT_TRUE((edge.face0 == f && edge.side0 == k) ||
                        (edge.face1 == f && edge.side1 == k));
        }
    }
    // Edges are visited in ascending order, so these lists come out sorted. The mesh's own lists
    // may be in another order and are sorted before comparing.
    std::vector<std::vector<int>> lists(mesh.getNumVerts());
    for (int e = 0; e < mesh.getNumEdges(); ++e) {
        lists[mesh.getEdge(e).vert0].push_back(e);
        lists[mesh.getEdge(e).vert1].push_back(e);
    }
    for (int v = 0; v < mesh.getNumVerts(); ++v) {
        std::vector<int> have(mesh.getVertEdges()[v].begin(), mesh.getVertEdges()[v].end());
        std::sort(have.begin(), have.end());
        EXPECT_EQ(have, lists[v]) << "vertex " << v;
    }
}

}  // namespace

TEST(DeleteFaces, MiddleOfAStripKeepsEdgesInStep) {
    KXMesh mesh = strip();
    // Side 1-2, shared by faces 0 and 1. The index is read before the deletion and must still name
    // the same edge afterwards.
    const int shared01 = mesh.getFace(0).e[1];
    KXBitset verts;
    mesh.deleteFaces(bits(3, {1}), &verts, kMeshEdges);
    ASSERT_EQ(mesh.getNumFaces(), 2);
    EXPECT_EQ(mesh.getNumEdges(), 6);  // edge 1-3 went with face 1
    EXPECT_TRUE(mesh.isValid(kMeshEdges));
    const KXEdge& e01 = mesh.getEdge(shared01);
    EXPECT_EQ(e01.face0, 0);
    EXPECT_EQ(e01.face1, -1);
    const KXEdge& e12 = mesh.getEdge(mesh.getFace(1).e[0]);  // side 2-3 of the former face 2
    // The one remaining face of an edge is held in face0, with face1 open. Former face 2 moves
    // into that slot under its new number 1.
    EXPECT_EQ(e12.face0, 1);
    EXPECT_EQ(e12.face1, -1);
    expectTopology(mesh);
    EXPECT_EQ(verts, bits(5, {}));  // every vertex of face 1 is still used
}

TEST(DeleteFaces, CallersMaskKeepsChannelsAndDropsTheGroups) {
    KXMesh mesh = cube();
    addFlatChannels(mesh);
    mesh.buildPolygons(true);
    mesh.buildElements(true);
    constexpr unsigned kBuilt = kMeshMapBits | kMeshEdges | kMeshFaces;
    ASSERT_EQ(mesh.getValidFlags() & kBuilt, kBuilt);
    // Edges, polygons and elements are left out of the mask and lose their bits. The face bit is
    // absent as well, yet it stays set, as the check below shows.
    const unsigned keep = (mesh.getValidFlags() & kMeshUVWMaps) | kMeshVNormalMaps | kMeshColorMaps;
    KXBitset verts;
    mesh.deleteFaces(bits(12, {0, 1, 5}), &verts, keep);
    EXPECT_EQ(mesh.getNumFaces(), 9);
    EXPECT_EQ(mesh.getValidFlags() & (kBuilt | kMeshPolygons | kMeshElements),
              kMeshMapBits | kMeshFaces);
    expectChannelsInStep(mesh);
    EXPECT_EQ(mesh.getUVWMaps().at(1).getFace(2), KXMapFace(4, 4, 4));  // former face 4
    EXPECT_EQ(verts, bits(8, {}));
}

// Deleting faces at random from closed shapes with every cache kept leaves the same topology
// as rebuilding it from scratch would.
TEST(DeleteFaces, KeptCachesMatchTheirDefinition) {
    for (KXMesh mesh : {cube(), hollowBox(), torus(2.0f, 0.5f, 8, 6)}) {
        mesh.buildPolygons(true);
        mesh.buildElements(true);
        KXBitset del(mesh.getNumFaces());
        // Removing every third face opens edges, renumbers the survivors and may empty whole
        // polygons at the same time.
        for (int f = 0; f < mesh.getNumFaces(); f += 3)
            del.set(f);
        mesh.deleteFaces(del, nullptr, kMeshAllValid);
        ASSERT_TRUE(mesh.isValid(kMeshEdges | kMeshPolygons | kMeshElements));
        expectTopology(mesh);
        for (int p = 0; p < mesh.getNumPolygons(); ++p) {
            const KXPolygon& poly = mesh.getPolygons()[p];
            // A polygon whose faces are all gone has to be removed, not left behind as an empty
            // entry.
            ASSERT_FALSE(poly.faces.empty());
            for (int f : poly.faces)
                EXPECT_EQ(mesh.getFace(f).polygon, p);
            ASSERT_GE(poly.element, 0);
            // The link is checked in both directions: the polygon names its element, and that
            // element lists the polygon.
            const auto& owner = mesh.getElements()[poly.element].polygons;
            EXPECT_NE(std::find(owner.begin(), owner.end(), p), owner.end());
        }
    }
}

TEST(DeleteFaces, NothingSetChangesNothing) {
    KXMesh mesh = strip();
    const unsigned before = mesh.getValidFlags();
    // The mask of 0 would drop the caches, but with no bit set the flags stay as they were.
    mesh.deleteFaces(KXBitset(3), nullptr, 0);
    EXPECT_EQ(mesh.getNumFaces(), 3);
    EXPECT_EQ(mesh.getValidFlags(), before);
}

TEST(DeleteFaces, VertsOutMarksVerticesOnlyDeletedFacesUse) {
    KXMesh mesh = strip();
    KXBitset verts;
    mesh.deleteFaces(bits(3, {2}), &verts, 0);
    // Face 2 uses vertices 2, 3 and 4. Face 1 still needs 2 and 3, so only 4 is reported, and the
    // set can go straight to deleteVerts.
    EXPECT_EQ(verts, bits(5, {4}));
    mesh.deleteVerts(verts);
    EXPECT_EQ(mesh.getNumVerts(), 4);
}

TEST(DeleteVerts, RenumbersFaceCornersAboveTheRemovedOnes) {
    KXMesh mesh(kMeshFaces);
    for (int i = 0; i < 6; ++i)
        mesh.addVertex(static_cast<float>(i), 0.0f, 0.0f);
    mesh.addFace(0, 1, 3, 0);
    mesh.addFace(3, 4, 1, 0);
    // A corner drops by the number of removed vertices below it: 3 becomes 2 and 4 becomes 3,
    // while 0 and 1 stay.
    mesh.deleteVerts(bits(6, {2, 5}));
    EXPECT_EQ(mesh.getNumVerts(), 4);
    EXPECT_EQ(mesh.getFace(0).v[2], 2);
    EXPECT_EQ(mesh.getFace(1).v[1], 3);
    EXPECT_EQ(mesh.getVertPos(3).x, 4.0f);
}

// Vertex 1 was already flagged deleted: it goes too, and every face above it moves down.
TEST(DeleteVerts, CountsVerticesFlaggedBelowTheFirstSetBit) {
    KXMesh mesh(kMeshFaces);
    for (int i = 0; i < 6; ++i)
        mesh.addVertex(static_cast<float>(i), 0.0f, 0.0f);
    mesh.addFace(0, 2, 3, 0);
    mesh.addFace(3, 5, 2, 0);
    mesh.getVertex(1).flags |= kVertDeleted;
    // Vertices 0, 2, 3 and 5 remain and become 0 to 3. Counting only the set bit would turn corner
    // 5 into 4, past the end of four vertices, so flagged ones must be counted too.
    mesh.deleteVerts(bits(6, {4}));
    ASSERT_EQ(mesh.getNumVerts(), 4);
    for (const KXFace& f : mesh.getFaces()) {
        for (int v : f.v)
            ASSERT_LT(v, mesh.getNumVerts());
    }
    EXPECT_EQ(mesh.getVertPos(mesh.getFace(0).v[1]).x, 2.0f);
    EXPECT_EQ(mesh.getVertPos(mesh.getFace(1).v[1]).x, 5.0f);
}

TEST(PurgeDeleted, RemovesFlaggedRecordsAndRenumbers) {
    KXMesh mesh = strip();
    // A copy of the face list, needed because the purge works on the mesh's own list. This first
    // purge has nothing flagged and must not change the corners.
    const auto faces = mesh.getFaces();
    mesh.purgeDeleted();
    ASSERT_EQ(mesh.getNumFaces(), 3);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(mesh.getFace(f).v[2], faces[f].v[2]);

    mesh.getFace(0).flags |= kFaceDeleted;
    // Only face 0 uses vertex 0, so purging both leaves no corner pointing at a removed vertex.
    mesh.getVertex(0).flags |= kVertDeleted;
    mesh.purgeDeleted();
    EXPECT_EQ(mesh.getNumVerts(), 4);
    EXPECT_EQ(mesh.getFace(0).v[0], 1);  // vertex 2 moved down by one
    EXPECT_EQ(mesh.getFace(1).v[2], 3);
}

TEST(PurgeDeletedFaces, ValidChannelsFollowTheFaces) {
    KXMesh mesh = strip();
    addFlatChannels(mesh);
    mesh.getFace(1).flags |= kFaceDeleted;
    mesh.purgeDeletedFaces(true);
    EXPECT_EQ(mesh.getNumFaces(), 2);
    EXPECT_EQ(mesh.getUVWMaps().at(1).getNumFaces(), 2);
    EXPECT_EQ(mesh.getUVWMaps().at(1).getFace(1), KXMapFace(2, 2, 2));
    // The channel data has been compacted, but the bits for the channels and edges are cleared; a
    // caller that goes on using them has to set them again.
    EXPECT_EQ(mesh.getValidFlags(), kMeshFaces);
}

TEST(MapFaces, RemovedOnesAreCompactedInValidChannelsOnly) {
    KXMesh mesh = strip();
    addFlatChannels(mesh);
    // The channel keeps its data and loses only its bit, so it must be passed over and still have
    // three map faces at the end.
    mesh.clearColorMapsValid();
    mesh.removeMapFace(1);
    mesh.compactMapFaces();
    EXPECT_EQ(mesh.getUVWMaps().at(1).getNumFaces(), 2);
    EXPECT_EQ(mesh.getUVWMaps().at(1).getFace(1), KXMapFace(2, 2, 2));
    // Former map face 2 keeps its values 2 * 3 = 6 to 8: compaction moves map faces and leaves
    // value indices alone.
    EXPECT_EQ(mesh.getVNormalMaps().at(0).getFace(1), KXMapFace(6, 7, 8));
    EXPECT_EQ(mesh.getColorMaps().at(0).getNumFaces(), 3);

    mesh.clearFaces(true);
    EXPECT_EQ(mesh.getUVWMaps().at(1).getNumFaces(), 0);
    // Clearing the faces empties the map faces too, but the values remain, including the one whose
    // map face was removed earlier.
    EXPECT_EQ(mesh.getUVWMaps().at(1).getNumValues(), 3);
}

TEST(DeleteFaces, SidesWithoutAnEdgeAreSkipped) {
    KXMesh mesh = strip();
    // The edge record exists but can no longer be reached from face 1, and -1 must not be used as
    // an index during the deletion.
    mesh.getFace(1).e[2] = -1;  // side 3-2, shared with face 2
    mesh.deleteFaces(bits(3, {1}), nullptr, kMeshEdges);
    EXPECT_EQ(mesh.getNumFaces(), 2);
    for (const KXFace& f : mesh.getFaces()) {
        // Only the upper bound is checked, so a side without an edge is accepted here.
        for (int e : f.e)
            EXPECT_LT(e, mesh.getNumEdges());
    }
}

/*
 * Checks what a KXMesh takes over when it is moved, copied or appended to. The valid flags steer
 * this: assignment transfers only the caches that the source marks valid, while the constructors
 * take everything along with the flag word. Appending with += shifts the indices of the second
 * mesh behind those of the first, joins what both can supply and clears the bits of what it cannot
 * keep. The expected results come from small hand-countable meshes or from building the joined
 * shape directly.
 */
#include <gtest/gtest.h>

#include "tests/support/Support.h"

using namespace Kalvex;
using namespace KalvexTest;

namespace {

// A unit square on vertices (0,0), (1,0), (0,1) and (1,1), split along 0-3. That makes five edges:
// four open ones and the shared diagonal.
KXMesh twoTriangles() {
    KXMesh mesh(kMeshFaces);
    for (int i = 0; i < 4; ++i)
        mesh.addVertex(static_cast<float>(i & 1), static_cast<float>(i >> 1), 0.0f);
    mesh.addFace(0, 1, 3, 1);
    mesh.addFace(0, 3, 2, 1);
    mesh.calcBBox(true);
    mesh.buildEdges(true, false);
    return mesh;
}

// Each value stores the tag in x and the vertex number in y, so a test can tell which mesh and
// vertex it came from. Map faces repeat the vertex corners, giving one per face.
void addUVWChannel(KXMesh& mesh, int id, float tag) {
    KXMap<KXPoint3>& map = mesh.getUVWMap(id);
    map.setNumValues(mesh.getNumVerts(), false);
    for (int i = 0; i < mesh.getNumVerts(); ++i)
        map.setValue(i, KXPoint3(tag, static_cast<float>(i), 0.0f));
    map.setNumFaces(0, false, KXMapFace());
    for (const KXFace& f : mesh.getFaces())
        map.addFace(KXMapFace(f.v[0], f.v[1], f.v[2]));
    mesh.setUVWMapsValid();
}

}  // namespace

TEST(MeshMove, TakesOnlyWhatTheSourceMarksValid) {
    KXMesh target = cube();
    KXMesh source = twoTriangles();
    // Replaces the whole flag word, so the faces of the source still exist but are no longer
    // marked valid.
    source.setValidFlags(kMeshEdges);
    const int cubeFaces = target.getNumFaces();
    target = std::move(source);
    // Vertices are taken without regard to the flags. The target then holds the cube's faces
    // beside four vertices, which is why the face bit must be clear.
    EXPECT_EQ(target.getNumVerts(), 4);
    EXPECT_EQ(target.getNumFaces(), cubeFaces);  // kept, but no longer valid
    EXPECT_EQ(target.getNumEdges(), 5);
    EXPECT_EQ(target.getValidFlags(), kMeshEdges);
    // std::vector moves its elements on growth only if the move cannot throw or no copy is
    // possible; otherwise it copies them.
    static_assert(std::is_nothrow_move_assignable_v<KXMesh>);
}

TEST(MeshMove, ConstructionTakesEverythingWithoutCopying) {
    KXMesh source = cube();
    source.getFace(0).getFaceDataMap().setFaceData(KXSliceFaceData(4));
    const KXFace* faces = source.getFaces().data();
    const unsigned word = source.getValidFlags();
    KXMesh moved(std::move(source));
    // The same address shows that the face buffer was handed over and not copied.
    EXPECT_EQ(moved.getFaces().data(), faces);
    EXPECT_EQ(moved.getValidFlags(), word);
    EXPECT_EQ(moved.getNumEdges(), 18);
    // The moved-from state is part of the constructor's promise: an empty mesh with a clear word.
    // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_EQ(source.getValidFlags(), 0u);
    std::vector<KXMesh> pieces(1);
    // The moved mesh lands at index 1, behind the default one, and the data attached to its face 0
    // must still read 4 after the vector has grown.
    pieces.push_back(std::move(moved));
    pieces.resize(8);  // growing moves the pieces, keeping their faces
    KXSliceFaceData read;
    ASSERT_TRUE(pieces[1].getFace(0).findFaceDataMap()->getFaceData(read));
    EXPECT_EQ(read.sourceFace, 4);
    static_assert(std::is_nothrow_move_constructible_v<KXMesh>);
}

TEST(MeshCopy, AssignmentCopiesValidCachesAndTheConstructorEverything) {
    KXMesh target = cube();
    const int cubeEdges = target.getNumEdges();
    KXMesh source = twoTriangles();
    source.setValidFlags(kMeshFaces);
    target = source;
    EXPECT_EQ(target.getNumFaces(), 2);
    // The edge bit of the source is clear, so the target keeps the edge list of the cube and only
    // loses the bit for it.
    EXPECT_EQ(target.getNumEdges(), cubeEdges);
    EXPECT_EQ(target.getValidFlags(), kMeshFaces);

    KXMesh copy(source);
    EXPECT_EQ(copy.getNumEdges(), 5);  // copied although its bit is clear
    EXPECT_EQ(copy.getValidFlags(), kMeshFaces);
}

// Appending two shapes gives the same edges, polygons and elements as building them on the
// joined faces.
TEST(MeshAppend, MatchesBuildingOnTheJoinedMesh) {
    ShapeData a = boxData(KXPoint3(0.0f), KXPoint3(1.0f));
    ShapeData b = boxData(KXPoint3(3.0f), KXPoint3(4.0f));
    KXMesh joined = toKXMesh(a);
    KXMesh other = toKXMesh(b);
    // Both sides need their polygons and elements built before the append, since only then can
    // these groups be joined and stay valid.
    for (KXMesh* m : {&joined, &other}) {
        m->buildPolygons(true);
        m->buildElements(true);
    }
    joined += other;
    ShapeData ab = a;
    ab.append(b);
    KXMesh built = toKXMesh(ab);
    built.buildPolygons(true);
    built.buildElements(true);

    EXPECT_EQ(joined.getValidFlags(),
              kMeshFaces | kMeshEdges | kMeshPolygons | kMeshElements | kMeshBBox);
    ASSERT_EQ(joined.getNumEdges(), built.getNumEdges());
    for (int e = 0; e < built.getNumEdges(); ++e) {
        const KXEdge &x = joined.getEdge(e), &y = built.getEdge(e);
        EXPECT_EQ(std::tie(x.vert0, x.vert1, x.face0, x.face1, x.side0, x.side1, x.flags),
                  std::tie(y.vert0, y.vert1, y.face0, y.face1, y.side0, y.side1, y.flags));
    }
    for (int f = 0; f < built.getNumFaces(); ++f) {
        EXPECT_EQ(joined.getFace(f).polygon, built.getFace(f).polygon);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(joined.getFace(f).e[k], built.getFace(f).e[k]);
    }
    EXPECT_EQ(joined.getVertEdges(), built.getVertEdges());
    ASSERT_EQ(joined.getNumElements(), 2);
    EXPECT_EQ(joined.getElements()[1].polygons, built.getElements()[1].polygons);
    // The first box has six polygons, 0 to 5, so polygon 7 is the second one of the other box and
    // its element index must have moved from 0 to 1.
    EXPECT_EQ(joined.getPolygons()[7].element, 1);
    EXPECT_EQ(joined.getBBox(), KXBBox(KXPoint3(0.0f), KXPoint3(4.0f)));
}

TEST(MeshAppend, KeepsOpenEdgesOpenAndDropsPerVertexCaches) {
    KXMesh a = twoTriangles();
    a.buildVertFaces(true);
    KXMesh b = twoTriangles();
    b.getFace(1).e[2] = -1;
    a += b;
    // The missing-edge mark must not be shifted: adding the five edges of a would turn -1 into 4,
    // a real edge of the wrong mesh.
    EXPECT_EQ(a.getFace(3).e[2], -1);
    EXPECT_EQ(a.getEdge(5).face1, -1);  // b's first edge is open
    // Face 0 of b follows the two faces of a and becomes 2, while the open side above stays -1.
    EXPECT_EQ(a.getEdge(5).face0, 2);
    EXPECT_FALSE(a.getValidFlags() & (kMeshVertIndex | kMeshVertFaces | kMeshTriIndex));

    // The target claims faces, a box and channels but no edges, so the edges of the appended mesh
    // are not taken.
    KXMesh empty(kMeshFaces | kMeshBBox | kMeshUVWMaps | kMeshColorMaps);
    empty += twoTriangles();
    EXPECT_EQ(empty.getNumFaces(), 2);
    EXPECT_EQ(empty.getNumEdges(), 0);
    EXPECT_FALSE(empty.isValid(kMeshEdges));

    // Edges name faces: where the faces are not appended, their edges are not either.
    KXMesh stale = twoTriangles();
    stale.clearValidFlags(kMeshFaces);
    stale += twoTriangles();
    EXPECT_EQ(stale.getNumFaces(), 2);
    EXPECT_EQ(stale.getNumEdges(), 5);
    EXPECT_FALSE(stale.isValid(kMeshEdges));

    // Vertices with a box but no valid faces still join their boxes.
    KXMesh points(kMeshBBox), more(kMeshBBox);
    points.addVertex(0.0f, 0.0f, 0.0f);
    more.addVertex(2.0f, 3.0f, 4.0f);
    points += more;
    EXPECT_TRUE(points.isValid(kMeshBBox));
    EXPECT_EQ(points.getBBox(), KXBBox(KXPoint3(0.0f), KXPoint3(2.0f, 3.0f, 4.0f)));
}

// Channel 1 is joined, channel 2 (only in b) is not taken, and channel 3 (only in a) is padded
// so that it keeps one map face per face.
TEST(MeshAppend, JoinsChannelsByIdAndKeepsThemInStep) {
    KXMesh a = twoTriangles(), b = twoTriangles();
    addUVWChannel(a, 1, 1.0f), addUVWChannel(a, 3, 3.0f);
    addUVWChannel(b, 1, 10.0f), addUVWChannel(b, 2, 20.0f);
    a += b;
    EXPECT_TRUE(a.hasUVWMaps());
    ASSERT_EQ(a.getUVWMaps().size(), 2u);
    const auto& one = a.getUVWMaps().at(1);
    EXPECT_EQ(one.getNumValues(), 8);
    // Face 0 of b has corners 0, 1 and 3; behind the four values of a they become 4, 5 and 7.
    // Value 5 is then b's value 1, with its tag of 10.
    EXPECT_EQ(one.getFace(2), KXMapFace(4, 5, 7));
    EXPECT_EQ(one.getValue(5).x, 10.0f);
    EXPECT_EQ(a.getUVWMaps().at(3).getFace(1), KXMapFace(0, 3, 2));
    expectChannelsInStep(a);
}

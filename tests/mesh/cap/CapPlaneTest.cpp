#include <gtest/gtest.h>

#include "mesh/KXMesh.h"
#include "tests/support/Support.h"

namespace Kalvex {
namespace {

using namespace KalvexTest;

constexpr float kTolerance = 1e-5f;
constexpr float kAngleTolerance = 1e-5f;
constexpr int kInnerSelected = static_cast<int>(kFaceInner | kFaceSelected);
// What the input preparation keeps when it closes an open mesh.
constexpr unsigned kInputKeep =
    kMeshColorMaps | kMeshVNormalMaps | kMeshUVWMaps | kMeshBBox | kMeshFaces;

// The unit cube without its top, the rim at z = 1 flagged as lying on the cut.
KXMesh openBox() {
    ShapeData box = boxData(KXPoint3(0.0f), KXPoint3(1.0f));
    ShapeData open;
    open.points = box.points;
    for (const ShapeData::Tri& t : box.tris) {
        bool top = true;
        for (int v : t.v)
            top = top && box.points[v].z == 1.0f;
        if (!top)
            open.tris.push_back(t);
    }
    KXMesh mesh = toKXMesh(open);
    for (KXVertex& v : mesh.getVerts())
        v.flags = v.z == 1.0f ? kVertOnCut : 0;
    return mesh;
}

// Gives each face one map face of value 0 in UVW channels 1 and 2 and colour channel 0.
void addChannels(KXMesh& mesh) {
    const int faces = mesh.getNumFaces();
    for (int id : {1, 2}) {
        KXMap<KXPoint3>& uvw = mesh.getUVWMap(id);
        uvw.addValue(KXPoint3(0.5f, 0.5f, 0.0f));
        uvw.setNumFaces(faces, false, KXMapFace(0, 0, 0));
    }
    KXMap<KXColor>& colors = mesh.getColorMap(0);
    colors.addValue(KXColor(1.0f, 0.0f, 0.0f, 1.0f));
    colors.setNumFaces(faces, false, KXMapFace(0, 0, 0));
    mesh.setUVWMapsValid();
    mesh.setColorMapsValid();
}

bool anyOpenEdge(const KXMesh& mesh) {
    for (const KXEdge& e : mesh.getEdges()) {
        if (e.isOpen())
            return true;
    }
    return false;
}

TEST(CapPlane, ClosesTheOpeningWithFlaggedFacesOnly) {
    KXMesh mesh = openBox();
    const int verts = mesh.getNumVerts(), faces = mesh.getNumFaces();
    const unsigned flags = mesh.getValidFlags();
    ASSERT_TRUE(mesh.capPlane(KXPoint3(0, 0, -1), -1.0f, kTolerance, kAngleTolerance, true, false,
                              false, kInnerSelected, 0, kVertOnCut, false, false));
    EXPECT_EQ(mesh.getNumVerts(), verts);
    ASSERT_EQ(mesh.getNumFaces(), faces + 2);
    for (int f = faces; f < mesh.getNumFaces(); ++f)
        EXPECT_EQ(mesh.getFace(f).flags & kInnerSelected, static_cast<unsigned>(kInnerSelected));
    EXPECT_FALSE(anyOpenEdge(mesh));
    EXPECT_EQ(mesh.getValidFlags(), flags) << "flags are left alone without updateFlags";
    expectClosed(mesh);
    expectVolume(mesh, 1.0);
}

TEST(CapPlane, EveryChannelGetsMapFacesForTheCap) {
    KXMesh mesh = openBox();
    addChannels(mesh);
    const int faces = mesh.getNumFaces();
    ASSERT_TRUE(mesh.capPlane(KXPoint3(0, 0, -1), -1.0f, kTolerance, kAngleTolerance, true, true,
                              true, kInnerSelected, 0, kVertOnCut, true, true));
    EXPECT_TRUE(mesh.hasUVWMaps());
    EXPECT_TRUE(mesh.hasColorMaps());
    EXPECT_FALSE(mesh.getValidFlags() & (kMeshPolygons | kMeshElements | kMeshVertFaces));
    EXPECT_TRUE(mesh.getVNormalMaps().empty()) << "no normal channel while its bit is clear";
    expectChannelsInStep(mesh);
    for (auto& [id, uvw] : mesh.getUVWMaps()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(uvw.getNumValues(), 1 + 4) << "one value per cap vertex";
        // The plane frame of normal (0, 0, -1) is the mesh's own x and y.
        for (int f = faces; f < mesh.getNumFaces(); ++f) {
            for (int k = 0; k < 3; ++k) {
                const KXPoint3 value = uvw.getValue(uvw.getFace(f)[k]);
                const KXPoint3 p = mesh.getVertPos(mesh.getFace(f).v[k]);
                EXPECT_EQ(value, KXPoint3(p.x * 0.01f, p.y * 0.01f, 0.0f));
            }
        }
    }
}

TEST(CapOpenBorders, ClosesAnOpenMeshAndLeavesAClosedOneAlone) {
    KXMesh closed = cube();
    const unsigned flags = closed.getValidFlags();
    EXPECT_FALSE(closed.capOpenBorders(kInputKeep, 0, 0, kTolerance, kAngleTolerance));
    EXPECT_EQ(closed.getValidFlags(), flags);

    KXMesh open = openBox();
    addChannels(open);
    open.addValidFlags(kMeshPolygons | kMeshElements);
    ASSERT_TRUE(open.capOpenBorders(kInputKeep, 0, 0, kTolerance, kAngleTolerance));
    EXPECT_FALSE(open.getValidFlags() & (kMeshEdges | kMeshPolygons | kMeshElements));
    EXPECT_TRUE(open.hasUVWMaps() && open.hasColorMaps());
    expectClosed(open);
    expectVolume(open, 1.0);
    expectChannelsInStep(open);
}

// Queries after capping see the cap faces, not the trees built before them.
TEST(CapOpenBorders, LeavesNoTreeOrFaceListsBuiltBeforeTheCap) {
    KXMesh open = openBox();
    open.buildVertFaces(false);
    open.buildTriIndex(false);
    ASSERT_TRUE(open.capOpenBorders(kInputKeep, 0, 0, kTolerance, kAngleTolerance));
    EXPECT_FALSE(open.getValidFlags() & (kMeshVertFaces | kMeshTriIndex));
    open.buildTriIndex(false);
    EXPECT_TRUE(isPointInsideMesh(KXPoint3(0.5f, 0.5f, 0.5f), open, kTolerance));
}

// Whichever way the loops and their estimated planes come out, the cap closes the box.
TEST(CapOpenBorders, ClosesBothEndsOfATube) {
    ShapeData box = boxData(KXPoint3(0.0f), KXPoint3(1.0f));
    ShapeData tube;
    tube.points = box.points;
    for (const ShapeData::Tri& t : box.tris) {
        const float z0 = box.points[t.v[0]].z;
        if (z0 != box.points[t.v[1]].z || z0 != box.points[t.v[2]].z)
            tube.tris.push_back(t);
    }
    KXMesh mesh = toKXMesh(tube);
    ASSERT_TRUE(mesh.capOpenBorders(kInputKeep | kMeshEdges, 0, 0, kTolerance, kAngleTolerance));
    EXPECT_TRUE(mesh.isValid(kMeshEdges));
    EXPECT_FALSE(anyOpenEdge(mesh));
    expectClosed(mesh);
    expectVolume(mesh, 1.0);
}

// The faces around a corner of a box leave a hole that bends over three sides. Walked plane by
// plane it falls apart into pieces that do not close, and capped across their ends those would
// lie on the faces beside them; the whole loop is capped across the plane that fits it best.
TEST(CapOpenBorders, ClosesAHoleThatIsNotFlat) {
    ShapeData box = boxData(KXPoint3(0.0f), KXPoint3(1.0f));
    ShapeData open;
    open.points = box.points;
    for (const ShapeData::Tri& t : box.tris) {
        bool atCorner = false;
        for (int v : t.v)
            atCorner = atCorner || box.points[v] == KXPoint3(1.0f);
        if (!atCorner)
            open.tris.push_back(t);
    }
    KXMesh mesh = toKXMesh(open);
    ASSERT_TRUE(mesh.capOpenBorders(kInputKeep, 0, 0, kTolerance, kAngleTolerance));
    expectClosed(mesh);
    EXPECT_GT(meshVolume(mesh), 0.0);
}

}  // namespace
}  // namespace Kalvex

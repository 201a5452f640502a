/*
 * Feeds one small quad through the plain-array import and export of KXMesh and checks the records,
 * valid flags and return codes. setFromArrays turns the arrays into vertices, faces and one
 * channel per kind; getArrayCounts and getArrays read them back out. The return codes are bit
 * sets: zero means success, and other values tell which input was missing or did not match. The
 * tests share no state, as each one creates its own QuadArrays and meshes.
 */
#include <gtest/gtest.h>

#include "tests/support/Support.h"

using namespace Kalvex;

namespace {

// A quad as two triangles, with per-vertex channel arrays.
struct QuadArrays {
    float verts[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    int faces[6] = {0, 1, 2, 2, 3, 0};
    // Passed both as four UVW points and as four colours of three floats each, so value 2 is (1,
    // 1, 0) in either role.
    float values[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    int mapFaces[6] = {0, 1, 2, 2, 3, 0};
    float normals[3] = {0, 0, 1};
    int normalFaces[6] = {0, 0, 0, 0, 0, 0};
    // The 7 shows that a nonzero entry other than 1 selects a face too; getArrays later gives it
    // back as 1.
    int faceSel[2] = {0, 7};
};

}  // namespace

TEST(SetFromArrays, FillsRecordsAndChannelZero) {
    QuadArrays q;
    KXMesh mesh;
    EXPECT_EQ(mesh.setFromArrays(4, q.verts, 2, q.faces, 4, q.values, q.mapFaces, 1, q.normals,
                                 q.normalFaces, 4, q.values, q.mapFaces, q.faceSel),
              0);
    EXPECT_EQ(mesh.getValidFlags(),
              kMeshFaces | kMeshBBox | kMeshUVWMaps | kMeshVNormalMaps | kMeshColorMaps);
    EXPECT_EQ(mesh.getBBox(), KXBBox(KXPoint3(0, 0, 0), KXPoint3(1, 1, 0)));
    EXPECT_TRUE(mesh.getFace(1).flags & kFaceSelected);
    // The input holds three floats per colour, so the alpha of 1 is supplied by the import.
    EXPECT_EQ(mesh.getColorMaps().at(0).getValue(2), KXColor(1, 1, 0, 1));
    EXPECT_EQ(mesh.getVNormalMaps().at(0).getName(), "vnormals");
    KalvexTest::expectChannelsInStep(mesh);
}

// A valid channel of another id stays, with one map face per new face: left at its old length
// it would name map faces for faces that are gone, or none for new ones.
TEST(SetFromArrays, ChannelsOfOtherIdsFollowTheNewFaces) {
    QuadArrays q;
    // Two new faces replace five or one, so channel 1 has to shrink in one pass and grow in the
    // other.
    for (int before : {5, 1}) {
        KXMesh mesh = KalvexTest::cube();
        mesh.getFaces().resize(static_cast<size_t>(before));
        KXMap<KXPoint3>& other = mesh.getUVWMap(1);
        other.addValue(KXPoint3(0.25f));
        other.setNumFaces(before, false, KXMapFace(0, 0, 0));
        mesh.setUVWMapsValid();
        ASSERT_EQ(mesh.setFromArrays(4, q.verts, 2, q.faces, 4, q.values, q.mapFaces, 0, nullptr,
                                     nullptr, 0, nullptr, nullptr, nullptr),
                  0);
        ASSERT_EQ(mesh.getUVWMaps().size(), 2u);
        EXPECT_EQ(mesh.getUVWMaps().at(1).getValue(0), KXPoint3(0.25f));
        KalvexTest::expectChannelsInStep(mesh);
    }
}

TEST(SetFromArrays, ReportsWhatIsMissing) {
    QuadArrays q;
    // Codes 1 to 8 concern the geometry, 0x10 and above the UVW channel. In the last row the count
    // is 0 although a value array is given: that yields 0x400 alone, without 0x20 for the absent
    // map faces.
    struct Case {
        int numVerts, numFaces, numUVW;
        bool verts, faces, uvwValues, uvwFaces;
        int code;
    } cases[] = {
        {0, 2, 4, true, true, true, true, 1},      {4, 0, 4, true, true, true, true, 2},
        {4, 2, 4, false, true, true, true, 4},     {4, 2, 4, true, false, true, true, 8},
        {4, 2, 4, true, true, false, true, 0x10},  {4, 2, 4, true, true, true, false, 0x20},
        {4, 2, 0, true, true, true, false, 0x400},
    };
    for (const Case& c : cases) {
        KXMesh mesh;
        int code = mesh.setFromArrays(
            c.numVerts, c.verts ? q.verts : nullptr, c.numFaces, c.faces ? q.faces : nullptr,
            c.numUVW, c.uvwValues ? q.values : nullptr, c.uvwFaces ? q.mapFaces : nullptr, 1,
            q.normals, q.normalFaces, 4, q.values, q.mapFaces, nullptr);
        EXPECT_EQ(code, c.code);
        if (c.code < 0x10) {
            EXPECT_EQ(mesh.getNumVerts(), 0);  // nothing changed
            continue;
        }
        // The rest is still filled; the incomplete kind gets no channel.
        EXPECT_EQ(mesh.getNumFaces(), 2);
        EXPECT_TRUE(mesh.getUVWMaps().empty());
        EXPECT_FALSE(mesh.hasUVWMaps());
        EXPECT_TRUE(mesh.hasVNormalMaps() && mesh.hasColorMaps());
    }
}

TEST(GetArrays, CopiesTheFirstChannelsAndCodesMismatches) {
    QuadArrays q;
    KXMesh mesh;
    int counts[5];
    EXPECT_FALSE(mesh.getArrayCounts(counts, counts + 1, counts + 2, nullptr, counts + 4));
    // An empty mesh with no output arrays has nothing to mismatch, so the code is 0.
    EXPECT_EQ(mesh.getArrays(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr),
              0);
    mesh.setFromArrays(4, q.verts, 2, q.faces, 4, q.values, q.mapFaces, 1, q.normals, q.normalFaces,
                       0, nullptr, nullptr, q.faceSel);
    ASSERT_TRUE(mesh.getArrayCounts(counts, counts + 1, counts + 2, counts + 3, counts + 4));
    EXPECT_EQ(std::vector<int>(counts, counts + 5), (std::vector<int>{4, 2, 4, 1, 0}));

    float verts[12], uvw[12], normals[3];
    int faces[6], uvwFaces[6], normalFaces[6], sel[2];
    EXPECT_EQ(
        mesh.getArrays(verts, faces, uvw, uvwFaces, normals, normalFaces, nullptr, nullptr, sel),
        0);
    // Float 7 is the y of vertex 2 (2 * 3 + 1). Below, entry 4 of the map faces is corner 1 of
    // face 1, which is 3.
    EXPECT_EQ(verts[7], 1.0f);
    EXPECT_EQ(uvwFaces[4], 3);
    EXPECT_EQ(normals[2], 1.0f);
    EXPECT_EQ(sel[1], 1);
    // UVW arrays missing: 1 at the UVW bits; normal faces missing: 4 at the normal bits.
    EXPECT_EQ(
        mesh.getArrays(verts, faces, nullptr, nullptr, normals, nullptr, nullptr, nullptr, nullptr),
        (1 << 2) | (4 << 5));
}

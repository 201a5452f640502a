/*
 * Checks how normal channels are built from smoothing groups or per face, how they are written to
 * a host mesh, and how the host's own completion compares with them. A KXVNormalMap links both
 * ways: its map faces name a value for each corner, and each value lists the corners that use it,
 * which expectComplete verifies. The later tests cover access to channels that do not exist yet
 * and a reservation beyond the largest size.
 */
#include <map>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/support/Support.h"

using namespace Kalvex;
using namespace KalvexTest;

namespace {

// Every corner is listed by exactly the value its map face names.
void expectComplete(const KXMesh& mesh, const KXVNormalMap& map) {
    // The sizes are compared first because the loop below indexes map faces by the listed face
    // numbers. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(map.getNumFaces(), mesh.getNumFaces());
    int listed = 0;
    for (int a = 0; a < map.getNumValues(); ++a) {
        for (const KXFaceCorner& c : map.getValue(a).corners) {
            EXPECT_EQ(map.getFace(c.face)[c.corner], a);
            ++listed;
        }
    }
    // The loop sees only corners that some value lists, so the total is what reveals a corner
    // missing from the lists.
    EXPECT_EQ(listed, 3 * mesh.getNumFaces());
}

// Three faces around vertex 0, with the smoothing groups given.
KXMesh fanOfThree(int g0, int g1, int g2) {
    KXMesh mesh(kMeshFaces);
    mesh.addVertex(0, 0, 0);
    mesh.addVertex(1, 0, 0), mesh.addVertex(0, 1, 0), mesh.addVertex(-1, 0, 0.5f);
    mesh.addVertex(0, -1, 0.5f);
    // Vertex 0 is corner 0 of all three faces, which lets a test read the centre's normals from
    // corner 0 alone. The three face normals all point towards +z, so their sum cannot cancel out.
    mesh.addFace(0, 1, 2, g0);
    mesh.addFace(0, 2, 3, g1);
    mesh.addFace(0, 3, 4, g2);
    return mesh;
}

}  // namespace

TEST(NormalsFromSmoothing, CubeSidesOfDistinctGroupsGiveThreeNormalsPerCorner) {
    KXMesh mesh = cube();
    KXVNormalMap map;
    ASSERT_TRUE(map.buildFromSmoothing(mesh));
    // 8 vertices times the 3 sides that meet at each give 24, as the two triangles of a side share
    // a group.
    EXPECT_EQ(map.getNumValues(), 24);
    expectComplete(mesh, map);
    for (const KXVNormal& n : map.getValues()) {
        KXPoint3 side = mesh.getFaceNormal(n.corners[0].face, 0.0f);
        EXPECT_NEAR((n.normal - side).length(), 0.0f, 1e-6f);
    }
}

TEST(NormalsFromSmoothing, OneGroupGivesOneNormalPerVertex) {
    KXMesh mesh = torus(2.0f, 0.5f, 12, 8);
    KXVNormalMap map;
    map.buildFromSmoothing(mesh);
    EXPECT_EQ(map.getNumValues(), mesh.getNumVerts());
    expectComplete(mesh, map);
    const KXVNormal& outer = map.getValue(map.getFace(0)[0]);  // vertex 0 lies at (2.5, 0, 0)
    EXPECT_GT(outer.normal.x, 0.95f);  // a running sum, so not exactly the mean
}

TEST(NormalsFromSmoothing, GroupsJoinThroughGrownBits) {
    // Groups are bit masks: 1 & 2 is 0, so those two faces share nothing by themselves, but 3 has
    // a bit in common with both. Once 1 and 3 are merged the value holds 1 | 3 = 3, and 3 & 2 is
    // not 0.
    struct Case {
        int g0, g1, g2;
        int atCentre;
    } cases[] = {
        {1, 2, 3, 1},  // 3 joins 1, then 2 joins through the grown bits
        {1, 2, 4, 3},
        {0, 0, 1, 3},  // group 0 never shares
        {1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        KXMesh mesh = fanOfThree(c.g0, c.g1, c.g2);
        KXVNormalMap map;
        map.buildFromSmoothing(mesh);
        expectComplete(mesh, map);
        // A set keeps one entry per distinct value, so its size is the number of normals at the
        // centre: one if all three faces share, three if none do.
        std::set<int> centre;
        for (int f = 0; f < 3; ++f)
            centre.insert(map.getFace(f)[0]);
        EXPECT_EQ(static_cast<int>(centre.size()), c.atCentre)
            << c.g0 << " " << c.g1 << " " << c.g2;
        const KXVNormal& n = map.getValue(*centre.begin());
        EXPECT_NEAR(n.normal.length(), 1.0f, 1e-6f);
    }
}

TEST(NormalsFromSmoothing, RepeatedVertexStillNamesAValue) {
    KXMesh mesh = fanOfThree(1, 1, 1);
    // This face names vertex 1 twice and has no area. Its corners must still get indices within
    // the value list, since readers use them without a check.
    mesh.addFace(1, 2, 1, 1);
    KXVNormalMap map;
    map.buildFromSmoothing(mesh);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(map.getFace(3)[k], 0);
        EXPECT_LT(map.getFace(3)[k], map.getNumValues());
    }
}

TEST(FaceNormals, OneValuePerCorner) {
    KXMesh mesh = cube();
    KXVNormalMap map;
    map.buildFaceNormals(mesh);
    ASSERT_EQ(map.getNumValues(), 36);
    // Values are laid out as 3 * face + corner, so face 5 owns 15 to 17 and value 16 is its corner
    // 1, carrying that face's smoothing bits.
    EXPECT_EQ(map.getFace(5), KXMapFace(15, 16, 17));
    EXPECT_EQ(map.getValue(16).bits, mesh.getFace(5).smoothing);
    expectComplete(mesh, map);
}

TEST(NormalSum, MergesBitsNormalsAndCorners) {
    KXVNormal a(KXPoint3(1, 0, 0), 1), b(KXPoint3(0, 1, 0), 4);
    a.corners.push_back({0, 0});
    b.corners.push_back({1, 2});
    // The binary form must leave a unchanged, or the += below would list corners twice. The two
    // forms also differ in order: a + b puts the corners of b first, while a += b appends them.
    KXVNormal sum = a + b;
    EXPECT_EQ(sum.bits, 5);
    EXPECT_EQ(sum.corners, (std::vector<KXFaceCorner>{{1, 2}, {0, 0}}));
    a += b;
    EXPECT_EQ(a.corners, (std::vector<KXFaceCorner>{{0, 0}, {1, 2}}));
    // (1, 0, 0) + (0, 1, 0) is scaled back to unit length, which makes x 1 / sqrt(2).
    EXPECT_NEAR(a.normal.x, 0.70710678f, 1e-6f);
}

TEST(NormalsToHost, CreatesASpecificationWithEveryCornerSpecified) {
    KXMesh mesh = cube();
    KXVNormalMap map;
    map.buildFromSmoothing(mesh);
    Mesh host;
    ASSERT_TRUE(mesh.toMesh(host, false, false, false));
    // No specification may exist at this point, so that the one found below is known to come from
    // map.toMesh.
    ASSERT_EQ(host.GetSpecifiedNormals(), nullptr);
    ASSERT_TRUE(map.toMesh(host));
    const MeshNormalSpec* spec = host.GetSpecifiedNormals();
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->GetNumNormals(), map.getNumValues());
    EXPECT_TRUE(spec->GetFlag(MESH_NORMAL_NORMALS_BUILT));
    for (int f = 0; f < spec->GetNumFaces(); ++f) {
        // One bit per corner, 1 | 2 | 4 = 7, means that all three corners are specified.
        EXPECT_EQ(spec->Face(f).GetSpecifiedBits(), 7);
        EXPECT_EQ(spec->GetNormalIndex(f, 1), map.getFace(f)[1]);
    }
    EXPECT_TRUE(spec->GetNormalExplicit(23));
}

// The host's own completion groups corners the same way the engine's rebuild does.
TEST(HostNormals, CheckNormalsAgreesWithTheRebuild) {
    for (const ShapeData& shape :
         {boxData(KXPoint3(0.0f), KXPoint3(1.0f)), torusData(2, 0.5f, 8, 6)}) {
        Mesh host = toHostMesh(shape);
        host.SpecifyNormals();
        host.GetSpecifiedNormals()->CheckNormals();
        KXMesh mesh = toKXMesh(shape);
        KXVNormalMap map;
        map.buildFromSmoothing(mesh);
        const MeshNormalSpec& spec = *host.GetSpecifiedNormals();
        EXPECT_EQ(spec.GetNumNormals(), map.getNumValues());
        // The same corners share a normal: the ids correspond one to one.
        std::map<int, int> hostToEngine;
        // emplace keeps the first pairing of a host id, so a later corner with the same id must
        // lead to the same engine value. This checks one direction only; the equal counts above
        // rule out two host normals falling on one engine value.
        for (int f = 0; f < mesh.getNumFaces(); ++f) {
            for (int k = 0; k < 3; ++k) {
                auto [it, fresh] =
                    hostToEngine.emplace(spec.GetNormalIndex(f, k), map.getFace(f)[k]);
                EXPECT_EQ(it->second, map.getFace(f)[k]) << "face " << f << " corner " << k;
                KXPoint3 a = spec.Normal(spec.GetNormalIndex(f, k));
                // The rebuild weights later faces more, so the directions only roughly agree.
                EXPECT_GT(DotProd(a, map.getValue(map.getFace(f)[k]).normal), 0.8f);
            }
        }
    }
}

TEST(HostNormals, SpecifiedCornersKeepTheirNormal) {
    Mesh host = hostCube();
    host.SpecifyNormals();
    MeshNormalSpec& spec = *host.GetSpecifiedNormals();
    spec.SetParent(&host);
    // The faces and the normal must be allocated before they are indexed. Only corner 0 of face 4
    // is marked as specified, which leaves the other 35 corners for CheckNormals to fill.
    spec.SetNumFaces(host.numFaces);
    spec.SetNumNormals(1);
    spec.Normal(0) = Point3(0.0f, 0.0f, 1.0f);
    spec.Face(4).SetNormalID(0, 0);
    spec.Face(4).SetSpecified(0, true);
    spec.CheckNormals();
    // Read through the corner's index rather than as normal 0, so the check follows the corner
    // itself. The 24 built normals are added to the specified one and do not replace it.
    EXPECT_EQ(spec.Normal(spec.GetNormalIndex(4, 0)), Point3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(spec.GetNumNormals(), 1 + 24);
}

TEST(ChannelAccess, MissingChannelsAreInserted) {
    KXMesh mesh;
    // Asking for a channel is enough to create it, so a lookup through this accessor changes the
    // mesh; the count on the next line shows the new entry.
    EXPECT_EQ(mesh.getUVWMap(7).getName(), "");
    EXPECT_EQ(mesh.getUVWMaps().count(7), 1u);
    EXPECT_EQ(mesh.getVNormalMap(0).getName(), "vnormals");
    EXPECT_EQ(KXMesh::testUVWMapsFlag(kMeshUVWMaps | kMeshColorMaps), 1);
    EXPECT_EQ(KXMesh::testVNormalMapsFlag(kMeshUVWMaps | kMeshColorMaps), 0);
}

TEST(ChannelAccess, ReservingPastTheLargestSizeFailsWithALengthError) {
    KXMap<KXPoint3> channel;
    try {
        // One more than a vector can hold, so the call has to fail before it allocates. The
        // message is compared in full, and the channel must stay empty afterwards.
        channel.reserveFaces(std::vector<KXMapFace>().max_size() + 1);
        FAIL() << "no length error";
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "vector<T> too long");
    }
    EXPECT_EQ(channel.getNumFaces(), 0);
}

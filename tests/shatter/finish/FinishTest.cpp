#include <gtest/gtest.h>

#include "shatter/finish/AttributeTransfer.h"
#include "shatter/finish/InnerFaces.h"
#include "shatter/finish/Seams.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// One input face (0, 0, 0), (1, 0, 0), (0, 1, 0) with UVWs (1, 2, 3) per corner and normals
// pointing a little apart.
KXMesh inputTriangle() {
    KXMesh m(kMeshFaces);
    m.addVertex(0, 0, 0);
    m.addVertex(1, 0, 0);
    m.addVertex(0, 1, 0);
    m.addFace(0, 1, 2, 1);
    KXMap<KXPoint3>& uvw = m.getUVWMap(1);
    for (int k = 0; k < 3; ++k)
        uvw.addValue(KXPoint3(static_cast<float>(k + 1)));
    uvw.addFace(KXMapFace(0, 1, 2));
    KXVNormalMap& normals = m.getVNormalMap(0);
    normals.addValue(KXVNormal(KXPoint3(0, 0, 1), 1));
    normals.addValue(KXVNormal(KXPoint3(1, 0, 0), 1));
    normals.addValue(KXVNormal(KXPoint3(0, 1, 0), 1));
    normals.addFace(KXMapFace(0, 1, 2));
    m.setUVWMapsValid();
    m.setVNormalMapsValid();
    return m;
}

void setSource(KXFace& face, int inputFace, int side = -1) {
    KXShatterFaceData d;
    d.inputFace = inputFace;
    d.cellSide = side;
    setShatterData(face, d);
}

// Result: the input face kept whole (face 0), a piece of it split off (face 1, corners at the
// midpoints of its sides) and an inner face on z = 0.5 (face 2).
KXMesh resultMesh() {
    KXMesh r(kMeshFaces);
    r.addVertex(0, 0, 0);
    r.addVertex(1, 0, 0);
    r.addVertex(0, 1, 0);
    r.addVertex(0.5f, 0, 0);
    r.addVertex(0.5f, 0.5f, 0);
    r.addVertex(0, 0.5f, 0);
    r.addVertex(0, 0, 0.5f);
    r.addVertex(1, 0, 0.5f);
    r.addVertex(0, 1, 0.5f);
    r.addFace(0, 1, 2, 1);
    r.addFace(3, 4, 5, 1);
    r.addFace(6, 7, 8, 0);
    setSource(r.getFace(0), 0);
    setSource(r.getFace(1), 0);
    r.getFace(1).flags |= kFaceSliced;
    setSource(r.getFace(2), -1, 0);
    r.getFace(2).flags |= kFaceInner;
    return r;
}

void expectNear(const KXPoint3& a, const KXPoint3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST(FinishTest, UVWsAreCopiedInterpolatedOrBoxMapped) {
    const KXMesh input = inputTriangle();
    KXMesh result = resultMesh();
    VertexSourceWeights weights;
    transferFaceAttributes(input, result, weights, FaceSource::FaceData);
    EXPECT_TRUE(weights[6].empty());  // cap faces add no weights

    BoxMapParams mapping;  // identity frame
    mapInnerFacesUVW(input, result, mapping, weights, FaceSource::FaceData);
    ASSERT_TRUE(result.hasUVWMaps());
    const KXMap<KXPoint3>& uvw = result.getUVWMaps().at(1);
    auto value = [&](int face, int corner) { return uvw.getValue(uvw.getFace(face)[corner]); };
    for (int k = 0; k < 3; ++k)
        expectNear(value(0, k), KXPoint3(static_cast<float>(k + 1)));
    // The midpoint of corners 0 and 1 reads (1 + 2) / 2, and so on.
    expectNear(value(1, 0), KXPoint3(1.5f));
    expectNear(value(1, 1), KXPoint3(2.5f));
    expectNear(value(1, 2), KXPoint3(2.0f));
    // Side 4 (+z) through the identity: the positions themselves.
    expectNear(value(2, 1), KXPoint3(1, 0, 0.5f));

    // Valid channels are left alone.
    result.getUVWMap(1).setValue(0, KXPoint3(9.0f));
    mapInnerFacesUVW(input, result, mapping, weights, FaceSource::FaceData);
    EXPECT_EQ(result.getUVWMaps().at(1).getValue(0).x, 9.0f);
}

TEST(FinishTest, BoxSidesFollowTheMappingFrame) {
    BoxMapParams p;
    EXPECT_EQ(p.sideOf(KXPoint3(0, 0, 1)), 4);
    EXPECT_EQ(p.sideOf(KXPoint3(0, 0, -1)), 5);
    EXPECT_EQ(p.sideOf(KXPoint3(-1, 0.5f, 0)), 1);
    EXPECT_EQ(p.sideOf(KXPoint3(0.0f)), 4);
    BoxMapParams::SideMatrices sides;
    p.buildSideMatrices(sides);
    expectNear(sides[5].pointTransform(KXPoint3(1, 2, 3)), KXPoint3(-1, 2, -3));
    const BoxMapParams scaled = BoxMapParams::fromGizmo(KXMatrix4(true), 1.0f);
    scaled.buildSideMatrices(sides);
    expectNear(sides[4].pointTransform(KXPoint3(1, 1, 1)), KXPoint3(1.0f / 39.37f));
}

TEST(FinishTest, InnerMaterialKeepsTheLowFlags) {
    KXMesh m = resultMesh();
    auto material = [](unsigned id) { return id << kFaceMatIdShift; };
    m.getFace(2).flags = material(5) | kFaceInner;
    m.getFace(0).flags = material(5);
    setInnerFaceMaterial(2, m);
    EXPECT_EQ(m.getFace(2).flags, material(2) | kFaceInner);
    EXPECT_EQ(m.getFace(0).flags, material(5));
}

TEST(FinishTest, NormalsAreSharedInterpolatedOrMadeForCaps) {
    const KXMesh input = inputTriangle();
    KXMesh result = resultMesh();
    VertexSourceWeights weights;
    transferFaceAttributes(input, result, weights, FaceSource::FaceData);
    ASSERT_TRUE(computeVertexNormals(input, result, weights, FaceSource::FaceData));
    const KXVNormalMap& n = result.getVNormalMaps().at(0);
    auto normal = [&](int face, int corner) {
        return n.getValue(n.getFace(face)[corner]).getNormal();
    };
    // The whole face shares the input's three normals, each stored once.
    expectNear(normal(0, 1), KXPoint3(1, 0, 0));
    EXPECT_EQ(n.getNumValues(), 3 + 3 + 1);
    // Between (0, 0, 1) and (1, 0, 0), normalised.
    expectNear(normal(1, 0), KXPoint3(0.70710677f, 0, 0.70710677f));
    expectNear(normal(2, 0), KXPoint3(0, 0, 1));
    EXPECT_FALSE(computeVertexNormals(input, result, weights, FaceSource::FaceData));
}

TEST(FinishTest, MarkingSubdividingAndRelaxingSeams) {
    KXMesh m = resultMesh();
    ASSERT_TRUE(markInnerFaces(m));
    EXPECT_EQ(m.getFace(2).flags & (kFaceInner | kFaceSelected), kFaceInner | kFaceSelected);
    EXPECT_FALSE(m.getFace(0).flags & kFaceInner);
    EXPECT_FALSE(m.getVertex(0).flags & kVertSelected);
    EXPECT_TRUE(m.getVertex(6).flags & kVertSelected);

    m.setVNormalMapsValid();
    EXPECT_FALSE(subdivideSeams(m, 0.0f));
    EXPECT_TRUE(m.hasVNormalMaps());

    // A fan of four faces around a seam vertex lifted out of its plane.
    KXMesh fan(kMeshFaces);
    fan.addVertex(0, 0, 1);
    fan.addVertex(1, 0, 0);
    fan.addVertex(0, 1, 0);
    fan.addVertex(-1, 0, 0);
    fan.addVertex(0, -1, 0);
    for (int k = 0; k < 4; ++k) {
        fan.addFace(0, 1 + k, 1 + (k + 1) % 4, 0);
        fan.getFace(k).flags |= kFaceAllEdgesVisible;
        setSource(fan.getFace(k), -1, 0);
    }
    markInnerFaces(fan);
    VertexAdjacency adjacency;
    struct Case {
        float amount;
        int clusterSize;
        float z;
    };
    // Mean of the neighbours is z = 0: 2 to 19 elements move once by half the amount, 20 or
    // more twice by the whole, one element not at all, and amounts above 1 change nothing.
    const Case cases[] = {{0.5f, 5, 0.75f}, {0.5f, 20, 0.25f}, {0.5f, 1, 1.0f}, {1.5f, 20, 1.0f}};
    for (const Case& c : cases) {
        KXMesh m2 = fan;
        EXPECT_TRUE(smoothSeams(
            m2, c.amount, [&](int) { return c.clusterSize; }, adjacency));
        EXPECT_NEAR(m2.getVertPos(0).z, c.z, 1e-6f) << c.amount << " " << c.clusterSize;
    }
}

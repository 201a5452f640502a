#include <map>

#include <gtest/gtest.h>

#include "tests/mesh/cut/CutChecks.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::cuttest;

namespace {

KXBitset facesOf(const KXMesh& m, std::initializer_list<int> ids) {
    KXBitset set(m.getNumFaces());
    for (int i : ids)
        set.set(i);
    return set;
}

// Tags every face with its index, so that a piece names its parent.
KXMesh taggedCube() {
    KXMesh m = centredCube();
    for (int i = 0; i < m.getNumFaces(); ++i) {
        m.getFace(i).getFaceDataMap().setFaceData(KXSliceFaceData(i));
        m.getFace(i).flags |= kFaceSelected;
    }
    return m;
}

bool sideVisible(const KXFace& f, int k) {
    return (f.flags & (kFaceEdgeVisible << k)) != 0;
}

// The pieces tile their parents and keep their attributes; the surface stays closed.
void expectRefined(const KXMesh& before, const KXMesh& after) {
    KalvexTest::expectClosed(after);
    expectSoundFaces(after);
    EXPECT_NEAR(KalvexTest::meshVolume(after), KalvexTest::meshVolume(before), 1e-5);
    std::vector<double> area(before.getNumFaces(), 0.0);
    for (const KXFace& f : after.getFaces()) {
        const int parent = sourceOf(f);
        ASSERT_GE(parent, 0);
        area[parent] += faceArea(after, f);
        const KXFace& p = before.getFace(parent);
        EXPECT_EQ(f.getMatID(), p.getMatID());
        EXPECT_EQ(f.smoothing, p.smoothing);
        EXPECT_TRUE(f.flags & kFaceSelected);
    }
    for (int i = 0; i < before.getNumFaces(); ++i)
        EXPECT_NEAR(area[i], faceArea(before, before.getFace(i)), 1e-5);
}

}  // namespace

TEST(SubdivideFaces, OneFaceSplitsInFourAndItsNeighboursInTwo) {
    KXMesh m = taggedCube();
    m.addValidFlags(kMeshVertIndex | kMeshBBox);
    const KXMesh before = m;
    const KXBitset chosen = facesOf(m, {0});
    ASSERT_TRUE(m.subdivideFaces(chosen));
    EXPECT_EQ(chosen.count(), 1u);
    // The midpoints lie inside the box, but the vertex index does not know them.
    EXPECT_EQ(m.getValidFlags() & (kMeshVertIndex | kMeshBBox | kMeshEdges | kMeshFaces),
              kMeshBBox | kMeshFaces);
    EXPECT_EQ(m.getNumVerts(), 11);
    EXPECT_EQ(m.getNumFaces(), 18);
    expectRefined(before, m);
    for (int i = 8; i < 11; ++i)
        EXPECT_EQ(m.getVertex(i).flags, kVertNew);

    // Inner sides, those between two pieces of one parent: shown in the four-way split, hidden in
    // the two-way splits of the neighbours.
    std::map<std::array<int, 2>, std::vector<const KXFace*>> sides;
    int pieces = 0;
    for (const KXFace& f : m.getFaces()) {
        pieces += f.flags & kFaceSliced ? 1 : 0;
        for (int k = 0; k < 3; ++k) {
            const int a = f.v[k], b = f.v[(k + 1) % 3];
            sides[{std::min(a, b), std::max(a, b)}].push_back(&f);
        }
    }
    int inner = 0;
    for (const auto& [key, faces] : sides) {
        if (sourceOf(*faces[0]) != sourceOf(*faces[1]))
            continue;
        ++inner;
        for (const KXFace* f : faces) {
            for (int k = 0; k < 3; ++k) {
                const int a = f->v[k], b = f->v[(k + 1) % 3];
                if (std::min(a, b) == key[0] && std::max(a, b) == key[1]) {
                    EXPECT_EQ(sideVisible(*f, k), sourceOf(*f) == 0);
                }
            }
        }
    }
    EXPECT_EQ(pieces, 4 + 3 * 2);
    EXPECT_EQ(inner, 3 + 3);
}

TEST(SubdivideFaces, AdjacentFacesShareTheirMidpoint) {
    KXMesh m = taggedCube();
    const KXMesh before = m;
    ASSERT_TRUE(m.subdivideFaces(facesOf(m, {0, 1})));  // the two halves of one side
    EXPECT_EQ(m.getNumVerts(), 8 + 5);
    expectRefined(before, m);
}

TEST(SubdivideFaces, NeighbourOfTwoSplitSidesHidesItsDiagonal) {
    // N = (0, 1, 2) between A across its side 0 and C across its side 1.
    KXMesh m;
    for (KXPoint3 p : {KXPoint3(0, 0, 0), KXPoint3(2, 0, 0), KXPoint3(1, 2, 0), KXPoint3(1, -1, 0),
                       KXPoint3(2.5f, 1.5f, 0)})
        m.addVertex(p);
    for (KXFace f : {KXFace(0, 1, 2, 1), KXFace(1, 0, 3, 1), KXFace(2, 1, 4, 1)}) {
        f.flags = kFaceAllEdgesVisible;
        m.addFaces(1, f);
    }
    m.buildEdges(true, false);
    ASSERT_TRUE(m.subdivideFaces(facesOf(m, {1, 2})));
    // N's pieces come first: (M0, V1, M1), (M0, M1, V0), (M1, V2, V0).
    ASSERT_EQ(m.getNumFaces(), 3 + 4 + 4);
    const int vis0 = kFaceEdgeVisible, vis1 = vis0 << 1, vis2 = vis0 << 2;
    const KXPoint3 m0(1, 0, 0), m1(1.5f, 1, 0);
    const KXPoint3 corners[3][3] = {
        {m0, {2, 0, 0}, m1}, {m0, m1, {0, 0, 0}}, {m1, {1, 2, 0}, {0, 0, 0}}};
    const unsigned sides[3] = {static_cast<unsigned>(vis0 | vis1), static_cast<unsigned>(vis2),
                               static_cast<unsigned>(vis0 | vis1)};
    for (int i = 0; i < 3; ++i) {
        const KXFace& f = m.getFace(i);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m.getVertPos(f.v[k]), corners[i][k]) << "piece " << i;
        EXPECT_EQ(f.flags & kFaceAllEdgesVisible, sides[i]) << "piece " << i;
    }
}

TEST(SubdivideFaces, SideWithoutEdgeIsNotSplit) {
    KXMesh m = makeFin();
    ASSERT_EQ(m.getFace(2).e[0], kNone);
    ASSERT_TRUE(m.subdivideFaces(facesOf(m, {2})));
    EXPECT_EQ(m.getNumVerts(), 5 + 2);
    expectSoundFaces(m);
}

TEST(SubdivideFaces, EmptySetAddsNothing) {
    KXMesh m = centredCube();
    EXPECT_FALSE(m.subdivideFaces(KXBitset(m.getNumFaces())));
    EXPECT_EQ(m.getNumFaces(), 12);
    EXPECT_EQ(m.getNumVerts(), 8);
}

TEST(SubdivideFaces, FaceDeletedOnEntrySplitsNothing) {
    // A deleted face may still name edges of an older edge list.
    KXMesh m = centredCube();
    m.getFace(11).flags |= kFaceDeleted;
    for (int& e : m.getFace(11).e)
        e = 100;
    EXPECT_FALSE(m.subdivideFaces(facesOf(m, {11})));
    EXPECT_EQ(m.getNumVerts(), 8);
    // Beside a face that is split, it is dropped and gets no pieces.
    ASSERT_TRUE(m.subdivideFaces(facesOf(m, {0, 11})));
    EXPECT_EQ(m.getNumVerts(), 11);
    expectSoundFaces(m);
    EXPECT_EQ(countLiveFaces(m), m.getNumFaces());
}

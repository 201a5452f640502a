#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mesh/parallel/KXParallel.h"
#include "tests/mesh/cut/CutChecks.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::cuttest;

namespace {

constexpr unsigned kCutSide = kFaceEdgeVisible | kFaceEdgeSelected;

bool cut(KXMesh& m, Plane p, int& newFaces) {
    return m.sliceSimpleRemove(p.n, p.d, kTolerance, newFaces);
}

// One triangle with sides 0 and 1 visible and side 2 hidden.
KXMesh triangle(KXPoint3 a, KXPoint3 b, KXPoint3 c) {
    KXMesh m;
    m.addVertex(a), m.addVertex(b), m.addVertex(c);
    KXFace f(0, 1, 2, 1);
    f.flags = kFaceEdgeVisible | (kFaceEdgeVisible << 1);
    m.addFaces(1, f);
    m.buildEdges(true, false);
    return m;
}

struct Piece {
    std::array<KXPoint3, 3> corners;
    unsigned sides;  // the side bits of the face: visible at 0x8 << k, selected at 0x80 << k
};

void expectPieces(const KXMesh& m, int first, const std::vector<Piece>& expected) {
    ASSERT_EQ(m.getNumFaces() - first, static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const KXFace& f = m.getFace(first + static_cast<int>(i));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m.getVertPos(f.v[k]), expected[i].corners[k]) << "piece " << i;
        EXPECT_EQ(f.flags & (kFaceAllEdgesVisible | kFaceAllEdgesSelected), expected[i].sides)
            << "piece " << i;
    }
}

}  // namespace

TEST(SliceSimpleRemove, PlaneMissingTheMeshChangesNothing) {
    KXMesh m = centredCube();
    const unsigned valid = m.getValidFlags();
    int newFaces = -1;
    EXPECT_FALSE(cut(m, plane({0, 0, 1}, -5.0f), newFaces));
    EXPECT_EQ(newFaces, 0);
    EXPECT_EQ(m.getValidFlags(), valid);
    for (const KXVertex& v : m.getVerts())
        EXPECT_EQ(v.flags, kVertAbove);
    EXPECT_EQ(countLiveFaces(m), 12);

    KXMesh empty;
    newFaces = 7;
    EXPECT_FALSE(cut(empty, plane({0, 0, 1}, 0.0f), newFaces));
    EXPECT_EQ(newFaces, 7);
}

TEST(SliceSimpleRemove, RemovesWholeFacesWhenNothingCrosses) {
    // Along the equator of an octahedron: the lower tip and its four faces go, nothing is cut.
    KXMesh m = octahedron();
    int newFaces = -1;
    EXPECT_TRUE(cut(m, plane({0, 0, 1}, 0.0f), newFaces));
    EXPECT_EQ(newFaces, 0);
    EXPECT_EQ(m.getNumVerts(), 6);
    EXPECT_EQ(countLiveFaces(m), 4);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ((m.getVertex(i).flags & kVertDeleted) != 0, i == kOctahedronBottom);
    EXPECT_EQ(m.getValidFlags() & (kMeshEdges | kMeshFaces | kMeshBBox), kMeshFaces);

    KXMesh gone = centredCube();
    EXPECT_TRUE(cut(gone, plane({0, 0, 1}, 5.0f), newFaces));
    EXPECT_EQ(countLiveFaces(gone), 0);
    for (const KXVertex& v : gone.getVerts())
        EXPECT_TRUE(v.flags & kVertDeleted);
}

TEST(SliceSimpleRemove, PiecesFollowTheSplitTable) {
    // Sides 0 and 1 of the triangle are visible, side 2 is not; the plane x = 1 keeps x >= 1.
    const KXPoint3 c0(0, 0, 0), c1(2, 0, 0), c2(0, 2, 0), m0(1, 0, 0), m1(1, 1, 0);
    const unsigned vis0 = kFaceEdgeVisible, vis1 = vis0 << 1, vis2 = vis0 << 2;
    const Plane keepRight = plane({1, 0, 0}, 1.0f);
    int newFaces = 0;
    {
        SCOPED_TRACE("lone corner kept: the triangle at it");
        KXMesh m = triangle(c0, c1, c2);
        EXPECT_TRUE(cut(m, keepRight, newFaces));
        expectPieces(m, 1, {{{c1, m1, m0}, vis0 | (kCutSide << 1) | vis2}});
        EXPECT_TRUE(m.getFace(0).flags & kFaceDeleted);
    }
    {
        SCOPED_TRACE("lone corner removed: the quadrilateral's two triangles");
        KXMesh m = triangle(c0, c1, c2);
        EXPECT_TRUE(cut(m, keepRight.flipped(), newFaces));
        expectPieces(m, 1, {{{m1, c2, m0}, vis0 | (kCutSide << 2)}, {{m0, c2, c0}, vis2}});
    }
    {
        SCOPED_TRACE("through a corner: the half on the kept side");
        const KXPoint3 apex(1, 2, 0);
        KXMesh m = triangle(c0, c1, apex);
        EXPECT_TRUE(cut(m, keepRight, newFaces));
        expectPieces(m, 1, {{{m0, c1, apex}, vis0 | vis1 | (kCutSide << 2)}});
        KXMesh other = triangle(c0, c1, apex);
        EXPECT_TRUE(cut(other, keepRight.flipped(), newFaces));
        expectPieces(other, 1, {{{c0, m0, apex}, vis0 | (kCutSide << 1)}});
    }
}

TEST(SliceSimpleRemove, FacesTouchingTheCutStayWholeOrGo) {
    // Plane x = 0 with tolerance 0.5: x = -0.5 lies exactly at the tolerance, so on the cut.
    struct Case {
        const char* what;
        KXPoint3 a, b, c;
        bool kept;
    };
    const Case cases[] = {
        {"one corner at the tolerance, two removed", {-0.5f, 0, 0}, {-2, 0, 0}, {-2, 1, 0}, false},
        {"two corners on the cut, one removed", {0, 0, 0}, {-2, 0, 0}, {0, 1, 0}, false},
        {"two corners on the cut, one kept", {0, 0, 0}, {2, 0, 0}, {0, 1, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KXMesh m = triangle(c.a, c.b, c.c);
        KXPoint3 n(1, 0, 0);
        int newFaces = -1;
        EXPECT_EQ(m.sliceSimpleRemove(n, 0.0f, 0.5f, newFaces), !c.kept);
        EXPECT_EQ(newFaces, 0);
        EXPECT_EQ(m.getNumVerts(), 3);
        EXPECT_EQ((m.getFace(0).flags & kFaceDeleted) == 0, c.kept);
    }
}

TEST(SliceSimpleRemove, PiecesInheritTheirParent) {
    KXMesh m = centredCube();
    for (int i = 0; i < m.getNumFaces(); ++i) {
        m.getFace(i).flags |= kFaceSelected;
        m.getFace(i).getFaceDataMap().setFaceData(KXSliceFaceData(i));
    }
    const KXMesh original = m;
    int newFaces = 0;
    ASSERT_TRUE(cut(m, plane({0.3f, -0.5f, 0.8f}, 0.17f), newFaces));
    ASSERT_GT(newFaces, 0);
    for (int i = original.getNumFaces(); i < m.getNumFaces(); ++i) {
        const KXFace& piece = m.getFace(i);
        const int parent = sourceOf(piece);
        ASSERT_GE(parent, 0);
        const KXFace& p = original.getFace(parent);
        EXPECT_TRUE(m.getFace(parent).flags & kFaceDeleted);
        EXPECT_EQ(piece.getMatID(), p.getMatID());
        EXPECT_EQ(piece.smoothing, p.smoothing);
        EXPECT_TRUE(piece.flags & kFaceSelected);
        // Every corner is a corner of the parent or a cut vertex on one of its sides.
        for (int v : piece.v) {
            const bool own = v == p.v[0] || v == p.v[1] || v == p.v[2];
            EXPECT_TRUE(own || (m.getVertex(v).flags & kVertNew));
        }
    }
}

TEST(SliceSimpleRemove, SideWithoutEdgeIsNotSplit) {
    // The third face of the fin has no edge on its crossing side: it is dropped whole rather than
    // keeping a piece that reaches a removed vertex.
    KXMesh m = makeFin();
    ASSERT_EQ(m.getFace(2).e[0], kNone);
    int newFaces = 0;
    const Plane p = plane({0, 0, 1}, 0.5f);
    EXPECT_TRUE(cut(m, p, newFaces));
    EXPECT_EQ(newFaces, 2);
    EXPECT_TRUE(m.getFace(2).flags & kFaceDeleted);
    expectSoundFaces(m);
    for (const KXFace& f : m.getFaces()) {
        for (int v : f.v)
            EXPECT_TRUE(!isLive(f) || p.distance(m.getVertPos(v)) <= kTolerance);
    }
}

TEST(SliceSimpleRemove, SerialAndParallelRunsAgree) {
    KXMesh original = KalvexTest::torus(2.0f, 0.5f, 300, 150);
    for (int i = 0; i < original.getNumFaces(); ++i)
        original.getFace(i).getFaceDataMap().setFaceData(KXSliceFaceData(i));
    const Plane p = plane({0.3f, 0.4f, 0.8f}, 0.2f);
    KXMesh parallel = original, serial = original;
    int parallelFaces = 0, serialFaces = 0;
    ASSERT_TRUE(g_taskScheduler.isActive());
    cut(parallel, p, parallelFaces);
    {
        SerialScope serialRun;
        cut(serial, p, serialFaces);
    }

    ASSERT_GT(serialFaces, 0);
    EXPECT_EQ(parallelFaces, serialFaces);
    ASSERT_EQ(parallel.getNumVerts(), serial.getNumVerts());
    for (int i = 0; i < serial.getNumVerts(); ++i) {
        EXPECT_EQ(parallel.getVertPos(i), serial.getVertPos(i));
        EXPECT_EQ(parallel.getVertex(i).flags, serial.getVertex(i).flags);
    }
    for (int i = 0; i < original.getNumFaces(); ++i)
        EXPECT_EQ(parallel.getFace(i).flags, serial.getFace(i).flags);
    EXPECT_EQ(faceSignature(parallel), faceSignature(serial));
    // Serially the pieces come in the order of their parents.
    for (int i = original.getNumFaces() + 1; i < serial.getNumFaces(); ++i)
        EXPECT_LE(sourceOf(serial.getFace(i - 1)), sourceOf(serial.getFace(i)));
}

// Under a tolerance below the float spacing a corner that earlier rounding left a unit in the
// last place off the plane is on it: cutting it would put new corners on top of it. So is a
// corner near the origin that a plane through it misses by the rounding of the mesh's size. A
// corner clearly off the plane is still cut away.
TEST(SliceSimpleRemove, CornerWithinRoundingOfThePlaneIsOnIt) {
    constexpr float kNoTolerance = std::numeric_limits<float>::min();
    constexpr float kAt = 100.0f;
    struct Case {
        const char* what;
        float at;  // the plane x = at
        float x;   // the corner's x
        int flag;
    };
    const Case cases[] = {
        {"a unit in the last place on the removed side", kAt, std::nextafter(kAt, 0.0f),
         kVertOnCut},
        {"a unit in the last place on the kept side", kAt, std::nextafter(kAt, 200.0f), kVertOnCut},
        {"beside a plane through the origin", 0.0f, -1.2e-7f, kVertOnCut},
        {"clearly on the removed side", kAt, kAt - 0.01f, kVertBelow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KXMesh m = triangle({c.x, 50.0f, 0.0f}, {110.0f, 50.0f, 5.0f}, {110.0f, 51.0f, 0.0f});
        const int verts = m.getNumVerts();
        KXPoint3 n(1.0f, 0.0f, 0.0f);
        int newFaces = 0;
        const bool changed = m.sliceSimpleRemove(n, c.at, kNoTolerance, newFaces);
        EXPECT_EQ(m.getVertex(0).flags & (kVertOnCut | kVertBelow | kVertAbove), c.flag);
        if (c.flag == kVertOnCut) {
            EXPECT_FALSE(changed);
            EXPECT_EQ(m.getNumVerts(), verts);
        } else {
            EXPECT_TRUE(changed);
            EXPECT_EQ(newFaces, 2);
        }
    }
}

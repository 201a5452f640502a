/*
 * Turns lattice elements into triangle meshes and checks that the result is closed, has the right
 * volume and carries the right data on its faces. Voronoi cells are written one by one through
 * buildMesh, with a transform and a material; tetrahedra are appended as a list to a fragment mesh
 * that may already hold faces. The stamps read back through faceData() tie a face to the element,
 * side and lattice corners it came from.
 */
#include <gtest/gtest.h>

#include "shatter/fragment/InsideTetrahedra.h"
#include "shatter/fragment/KXShatterFaceData.h"
#include "shatter/lattice/Lattice.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// A face without a data map yields the record as default-constructed, so callers need no separate
// null check.
KXShatterFaceData faceData(const KXMesh& mesh, int face) {
    KXShatterFaceData data;
    if (const KXFaceDataMap* map = mesh.getFace(face).findFaceDataMap())
        map->getFaceData(data);
    return data;
}

}  // namespace

TEST(ElementMeshTest, CellPolyhedronIsClosedAndStamped) {
    VoroLattice v;
    v.resizePoints(3);
    v.setPoint(0, {0.2f, 0.3f, 0.4f});
    v.setPoint(1, {0.7f, 0.6f, 0.5f});
    v.setPoint(2, {0.4f, 0.8f, 0.2f});
    v.buildCells(KXBBox(KXPoint3(0.0f), KXPoint3(1.0f)));
    KXMatrix4 s;
    // Only the scale affects the volume, by 2 * 1 * 3 = 6; the translation leaves it unchanged.
    s.setScale(KXPoint3(2.0f, 1.0f, 3.0f));
    s.translate(KXPoint3(5.0f, 0.0f, 0.0f));
    double total = 0.0;
    for (const VoroCell& cell : v.getCells()) {
        KXMesh piece;
        cell.buildMesh(piece, 7, s, false);
        KalvexTest::expectClosed(piece);
        total += KalvexTest::meshVolume(piece);
        for (int f = 0; f < piece.getNumFaces(); ++f) {
            const KXFace& face = piece.getFace(f);
            EXPECT_EQ(face.getMatID(), 7);
            // Masking and comparing with both bits requires the two flags together; a plain
            // non-zero test would accept either one.
            EXPECT_EQ(face.flags & (kFaceInner | kFaceSelected), kFaceInner | kFaceSelected);
            EXPECT_EQ(face.smoothing, 0);
            EXPECT_EQ(faceData(piece, f).elementId, cell.getId());
        }
    }
    // The cells fill the (padded) unit box, scaled by 6.
    EXPECT_NEAR(total, 6.0 * 1.0002 * 1.0002 * 1.0002, 1e-3);
}

TEST(ElementMeshTest, FanShowsOnlyThePolygonOutline) {
    // A pentagon side fans into three triangles; only the pentagon's own edges are visible.
    VoroCell cell;
    VoroLattice v;
    v.resizePoints(1);
    cell.bindTo(&v);
    cell.setId(0);
    // The points lie on the parabola y = x * x, so no three are in line and the polygon is convex,
    // as a fan needs.
    for (int i = 0; i < 5; ++i)
        cell.getVertices().emplace_back(float(i), float(i * i), 1.0f);
    VoroFace pentagon;
    pentagon.vertices = {0, 1, 2, 3, 4};
    cell.getFaces().push_back(pentagon);
    KXMesh piece;
    cell.buildMesh(piece, 0, KXMatrix4(), true);
    ASSERT_EQ(piece.getNumFaces(), 3);
    // Three triangles have nine edges. Five of them, shown as two, one and two, are the pentagon's
    // sides; the other four are its two diagonals, seen from both neighbouring triangles, and stay
    // hidden.
    const unsigned visible[3] = {kFaceEdgeVisible << 1 | kFaceEdgeVisible << 2,
                                 kFaceEdgeVisible << 1, kFaceEdgeVisible << 1 | kFaceEdgeVisible};
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(piece.getFace(f).flags & kFaceAllEdgesVisible, visible[f]) << f;
        EXPECT_FALSE(piece.getFace(f).hasFaceDataMap());
    }
}

TEST(ElementMeshTest, WholeTetrahedraJoinTheFragmentMesh) {
    Lattice lattice;
    lattice.vertices.resize(5);
    const KXPoint3 corners[5] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (int i = 0; i < 5; ++i) {
        lattice.vertices[static_cast<std::size_t>(i)].index = i;
        lattice.vertices[static_cast<std::size_t>(i)].pos = corners[i];
    }
    // Hands out addresses within lattice.vertices, which already has its final size of five.
    auto at = [&](int i) { return &lattice.vertices[static_cast<std::size_t>(i)]; };
    lattice.allocateTetrahedra(2, ElementLimit());
    // Corner orders that make every side face outwards, as the lattice builder does.
    LatticeVertex* const a[4] = {at(0), at(2), at(1), at(3)};
    LatticeVertex* const b[4] = {at(1), at(2), at(4), at(3)};
    lattice.setupTetrahedron(a, 0, 0);
    lattice.setupTetrahedron(b, 1, 0);

    // An existing fragment with a UVW channel: the new faces keep it in step.
    KXMesh mesh = KalvexTest::toKXMesh(KalvexTest::boxData(KXPoint3(5.0f), KXPoint3(6.0f)));
    // Until now the channel maps all box faces to a single value. It must hold one entry per mesh
    // face, so adding tetrahedra has to extend it as well.
    KXMap<KXPoint3>& uvw = mesh.getUVWMap(1);
    uvw.addValue(KXPoint3(0.0f));
    uvw.setNumFaces(mesh.getNumFaces(), false, KXMapFace(0, 0, 0));
    mesh.setUVWMapsValid();
    writeInsideTetrahedra(mesh, {1, 0}, lattice.tetrahedra, 3);

    // The side shared by the two tetrahedra is written twice, once for each, so every element
    // stays closed by itself: 12 box faces plus 2 * 4.
    ASSERT_EQ(mesh.getNumFaces(), 12 + 8);
    KalvexTest::expectClosed(mesh);
    KalvexTest::expectChannelsInStep(mesh);
    // The box adds 1, the corner tetrahedron 1/6 and the one between the cube's alternate corners
    // 1/3.
    EXPECT_NEAR(KalvexTest::meshVolume(mesh), 1.0 + 1.0 / 6.0 + 1.0 / 3.0, 1e-5);
    // List order: tetrahedron 1 first, its sides stamped with their lattice corners.
    const KXShatterFaceData first = faceData(mesh, 12);
    EXPECT_EQ(first.elementId, 1);
    EXPECT_EQ(first.cellSide, 0);
    EXPECT_EQ(first.cornerIds[0], 1);
    EXPECT_EQ(first.cornerIds[1], 2);
    EXPECT_EQ(first.cornerIds[2], 4);
    EXPECT_EQ(first.inputFace, -1);
    // Faces 12 to 15 belong to tetrahedron 1 and 16 to 19 to tetrahedron 0, so 19 is the last face
    // written.
    EXPECT_EQ(mesh.getFace(19).getMatID(), 3);
    EXPECT_EQ(faceData(mesh, 19).elementId, 0);
}

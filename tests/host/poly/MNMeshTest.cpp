/*
 * Takes triangle meshes into the polygon mesh and back, and checks that geometry, attributes and
 * topology survive the trip and the edits made on the way. `polyOf` does the way in, `OutToTri`
 * the way out, and the tests in between join, delete, weld, flag or hide parts of the `MNMesh`.
 * `borderEdges`, `visibleSides` and `area` boil a mesh down to one number that can be worked out
 * by hand. After deleting or welding, `CollapseDeadStructs` has to run before faces and vertices
 * are counted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/poly/MNMesh.h"
#include "host/poly/PolyTriangulate.h"
#include "tests/support/HostShapes.h"

using namespace KalvexTest;
using Kalvex::KXPoint3;

namespace {

// With `join` false each triangle stays a face of its own, which lets the round trip compare faces
// index by index.
MNMesh polyOf(const Mesh& mesh, bool join = true) {
    MNMesh mm;
    mm.SetFromTri(mesh);
    if (join)
        mm.MakePolyMesh();
    return mm;
}

// A negative `f2` means no second face. Dead edges are passed over because they can still sit in
// the array.
int borderEdges(const MNMesh& mm) {
    int n = 0;
    for (const MNEdge& e : mm.e)
        n += !e.GetFlag(MN_DEAD) && e.f2 < 0;
    return n;
}

// Face sides drawn as visible: each visible edge of a closed mesh counts twice.
int visibleSides(const Mesh& mesh) {
    int n = 0;
    for (const Face& f : mesh.faces)
        for (int k = 0; k < 3; ++k)
            n += f.getEdgeVis(k);
    return n;
}

// Cross product lengths are never negative, so a triangle that overlaps or turns over makes the
// total too large instead of cancelling out.
float area(const Mesh& mesh) {
    float a = 0.0f;
    for (const Face& f : mesh.faces)
        a += 0.5f * Length(CrossProd(mesh.verts[f.v[1]] - mesh.verts[f.v[0]],
                                     mesh.verts[f.v[2]] - mesh.verts[f.v[0]]));
    return a;
}

// Two unit boxes side by side along x, sharing the face at x = 1.
Mesh twoBoxes() {
    // The boxes are appended as two separate shells, so the plane x = 1 holds two quads and two
    // sets of four corners in the same places.
    ShapeData d = boxData(KXPoint3(0.0f), KXPoint3(1.0f));
    d.append(boxData(KXPoint3(1.0f, 0.0f, 0.0f), KXPoint3(2.0f, 1.0f, 1.0f)));
    return toHostMesh(d);
}

}  // namespace

TEST(MNMeshTest, TrianglesOnlyRoundTripKeepsEverything) {
    Mesh in = hostCube({.uvw = true, .hidden = true, .colors = true, .selection = true});
    // One side is set here; the count of 2 below shows the selection reaching the neighbouring
    // face's side as well.
    in.edgeSel.Set(4);
    Mesh out;
    polyOf(in, false).OutToTri(out);
    ASSERT_EQ(out.getNumFaces(), in.getNumFaces());
    ASSERT_EQ(out.getNumVerts(), in.getNumVerts());
    EXPECT_EQ(out.verts, in.verts);
    EXPECT_EQ(out.vertSel, in.vertSel);
    EXPECT_EQ(out.faceSel, in.faceSel);
    EXPECT_EQ(out.edgeSel.NumberSet(), 2);  // the selected edge, seen from both faces
    for (int f = 0; f < in.getNumFaces(); ++f) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(out.faces[f].v[k], in.faces[f].v[k]);
        EXPECT_EQ(out.faces[f].flags, in.faces[f].flags);
        EXPECT_EQ(out.faces[f].smGroup, in.faces[f].smGroup);
        // Map values are compared through the face corners, not array against array, so map
        // vertices may be renumbered on the way.
        for (int mp : {MAP_ALPHA, 0, 1})
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(out.Map(mp).tv[out.Map(mp).tf[f].t[k]],
                          in.Map(mp).tv[in.Map(mp).tf[f].t[k]]);
    }
}

TEST(MNMeshTest, TrianglesPastTheVerticesAreDropped) {
    Mesh in = hostCube();
    // The cube's vertices run from 0 to 7, so 99 spoils one of its 12 triangles: 11 come out, and
    // no vertex is lost with it.
    in.faces[3].v[1] = 99;
    Mesh out;
    polyOf(in, false).OutToTri(out);
    EXPECT_EQ(out.getNumFaces(), 11);
    EXPECT_EQ(out.getNumVerts(), 8);
}

TEST(MNMeshTest, HiddenEdgesJoinTrianglesIntoPolygons) {
    Mesh in = hostCube({.uvw = true});
    MNMesh mm = polyOf(in);
    // Twelve triangles pair up across six hidden diagonals, and the 18 triangle edges less those 6
    // leave 12.
    ASSERT_EQ(mm.numf(), 6);
    EXPECT_EQ(mm.nume(), 12);
    EXPECT_EQ(borderEdges(mm), 0);
    for (const MNFace& f : mm.f) {
        EXPECT_EQ(f.deg, 4);
        EXPECT_EQ(f.visedg.NumberSet(), 4);
        // The normal is not of unit length: for a unit square it comes to twice the area, 2 x 1 =
        // 2.
        EXPECT_NEAR(mm.GetFaceNormal(static_cast<int>(&f - mm.f.data())).Length(), 2.0f, 1e-5f);
    }
    Mesh out;
    mm.OutToTri(out);
    ASSERT_EQ(out.getNumFaces(), 12);
    // 6 quads with 4 sides each make 24; the 12 diagonal sides that `OutToTri` brings back must
    // stay hidden.
    EXPECT_EQ(visibleSides(out), 24);
    EXPECT_NEAR(area(out), 6.0f, 1e-5f);
    // Every corner keeps the map value of its vertex.
    for (int f = 0; f < 12; ++f)
        for (int k = 0; k < 3; ++k) {
            Point3 p = out.verts[out.faces[f].v[k]];
            Point3 uv = out.Map(1).tv[out.Map(1).tf[f].t[k]];
            EXPECT_EQ(uv, Point3(p.x * 0.5f + 0.25f, p.y * 0.5f + 0.25f, 0.0f));
        }
}

TEST(MNMeshTest, TrianglesWithDifferentAttributesStaySeparate) {
    // Every third triangle is selected: only the sides whose two halves agree join.
    MNMesh mm = polyOf(hostCube({.selection = true}));
    // Four sides have one selected half and stay as 8 triangles, the other two sides join: 8 + 2 =
    // 10.
    EXPECT_EQ(mm.numf(), 10);
    ShapeData d;
    d.addPoint({0.0f, 0.0f, 0.0f});
    d.addPoint({1.0f, 0.0f, 0.0f});
    d.addPoint({1.0f, 1.0f, 0.0f});
    d.addPoint({0.0f, 1.0f, 0.3f});  // folded out of the plane
    d.addQuad(0, 1, 2, 3, 1);
    // The quad has a single smoothing group, so it is the fold along its diagonal that keeps the
    // two triangles apart.
    EXPECT_EQ(polyOf(toHostMesh(d)).numf(), 2);
    Mesh mats = hostCube();
    mats.faces[0].setMatID(9);
    // The side of face 0 stays as two triangles and the other five join: 5 + 2 = 7.
    EXPECT_EQ(polyOf(mats).numf(), 7);
}

TEST(MNMeshTest, ConcavePolygonsTriangulateInsideTheirOutline) {
    // An L in the plane z = 2, area 3, and the same L turned to face along x.
    std::vector<Point3> l;
    // The corner at (1, 1) is the reflex one: a triangle (2, 1), (1, 1), (1, 2) would lie outside
    // the L and wind the other way.
    for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}})
        l.emplace_back(float(x), float(y), 2.0f);
    for (bool turned : {false, true}) {
        std::vector<Point3> pts = l;
        // Passing the coordinates round by one place is a rotation, not a mirror image, so the
        // winding holds and the normal moves from +z to +x.
        if (turned)
            for (Point3& p : pts)
                p = Point3(p.z, p.x, p.y);
        std::vector<int> tris = TriangulatePolygon(pts);
        // A polygon of n corners gives n - 2 triangles: 6 - 2 = 4, with 3 indices each.
        ASSERT_EQ(tris.size(), 12u);
        Point3 normal = turned ? Point3::XAxis : Point3::ZAxis;
        float total = 0.0f;
        for (size_t t = 0; t < tris.size(); t += 3) {
            Point3 n = CrossProd(pts[tris[t + 1]] - pts[tris[t]], pts[tris[t + 2]] - pts[tris[t]]);
            EXPECT_GT(DotProd(n, normal), 0.0f) << "triangle " << t / 3 << " folds over";
            total += 0.5f * n.Length();
        }
        EXPECT_NEAR(total, 3.0f, 1e-5f);
    }
}

TEST(MNMeshTest, DeletedFacesOpenBordersThatWeldShut) {
    MNMesh mm = polyOf(twoBoxes());
    ASSERT_EQ(mm.numf(), 12);
    // The two quads on x = 1.
    for (int i = 0; i < mm.numf(); ++i) {
        // Only the two touching quads have their centre at x = 1; the others lie at 0, 0.5, 1.5 or
        // 2.
        Point3 c;
        mm.ComputeCenter(i, c);
        if (std::fabs(c.x - 1.0f) < 1e-6f)
            mm.f[i].SetFlag(MN_USER);
    }
    mm.PropegateComponentFlags(MNM_SL_VERTEX, MN_USER, MNM_SL_FACE, MN_USER);
    mm.DeleteFlaggedFaces(MN_USER);
    mm.CollapseDeadStructs();
    EXPECT_EQ(mm.numf(), 10);
    // Every corner of a deleted quad still serves two other quads of its box, so all 2 x 8
    // vertices live on.
    EXPECT_EQ(mm.numv(), 16);
    std::vector<std::vector<int>> loops;
    mm.GetBorderLoops(loops);
    // One opening per box: the loops coincide in space but share no vertices yet.
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].size(), 4u);
    EXPECT_EQ(loops[1].size(), 4u);

    EXPECT_FALSE(mm.WeldBorderVerts(0.5f, MN_TARG));  // nothing carries the flag
    for (MNVert& v : mm.v)
        v.SetFlag(MN_TARG);
    // A threshold of 0 is enough because the facing corners have equal coordinates; four pairs
    // merge, 16 - 4 = 12.
    ASSERT_TRUE(mm.WeldBorderVerts(0.0f, MN_TARG));
    mm.CollapseDeadStructs();
    mm.FillInMesh();
    EXPECT_EQ(mm.numv(), 12);
    EXPECT_EQ(borderEdges(mm), 0);
    EXPECT_FALSE(mm.WeldBorderVerts(0.5f, MN_TARG));  // no border left
}

TEST(MNMeshTest, FlagsPropagateBetweenLevels) {
    MNMesh mm = polyOf(hostCube());
    mm.f[0].SetFlag(MN_USER);
    // The target level and flag come before the source level and flag, and the result is the
    // number of components reached, here the face's 4 corners.
    EXPECT_EQ(mm.PropegateComponentFlags(MNM_SL_VERTEX, MN_TARG, MNM_SL_FACE, MN_USER), 4);
    // Edges with any flagged end: the face's 4 sides and the 4 leaving it.
    EXPECT_EQ(mm.PropegateComponentFlags(MNM_SL_EDGE, MN_TARG, MNM_SL_VERTEX, MN_TARG), 8);
    // Faces whose every corner is flagged: only face 0; clearing takes it off again.
    EXPECT_EQ(mm.PropegateComponentFlags(MNM_SL_FACE, MN_SEL, MNM_SL_VERTEX, MN_TARG, true), 1);
    EXPECT_TRUE(mm.f[0].GetFlag(MN_SEL));
    EXPECT_EQ(mm.PropegateComponentFlags(MNM_SL_FACE, MN_SEL, MNM_SL_VERTEX, MN_TARG, true, false),
              1);
    BitArray sel;
    // With no face flagged the result is false, yet the array is still sized to the 6 faces.
    EXPECT_FALSE(mm.getFacesByFlag(sel, MN_SEL));
    EXPECT_EQ(sel.GetSize(), 6);
}

TEST(MNMeshTest, EdgeVisibilityReachesBothFaces) {
    MNMesh mm = polyOf(hostCube());
    const MNEdge& e = mm.e[0];
    mm.SetEdgeVis(0, false);
    // `visedg` is indexed by a face's own side, not by edge number, and one edge can be a
    // different side in each of its faces, hence `EdgeIndex`.
    EXPECT_FALSE(mm.f[e.f1].visedg[mm.f[e.f1].EdgeIndex(0)]);
    EXPECT_FALSE(mm.f[e.f2].visedg[mm.f[e.f2].EdgeIndex(0)]);
    Mesh out;
    mm.OutToTri(out);
    // One hidden edge takes away two of the 24 visible sides.
    EXPECT_EQ(visibleSides(out), 22);
}

TEST(MNMeshTest, RemovingAnInnerVertexJoinsTheFacesAroundIt) {
    // A 2 x 2 grid of quads in one plane, each with its own smoothing group so they stay apart.
    ShapeData d;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            d.addPoint({float(x), float(y), 0.0f});
    // Point (x, y) has index 3y + x, so the square at (1, 0) uses points 1, 2, 5, 4 and group 1 <<
    // 1 = 2.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            d.addQuad(3 * y + x, 3 * y + x + 1, 3 * y + x + 4, 3 * y + x + 3, 1 << (2 * y + x));
    Mesh in = toHostMesh(d, {.uvw = true});
    MNMesh mm = polyOf(in);
    ASSERT_EQ(mm.numf(), 4);
    EXPECT_FALSE(mm.RemoveVertex(0));  // a corner on the border
    // Vertex 4 is the centre (1, 1). Without it the outline keeps all 8 other points, the four
    // midway along straight sides included.
    ASSERT_TRUE(mm.RemoveVertex(4));
    ASSERT_EQ(mm.numf(), 1);
    EXPECT_EQ(mm.f[0].deg, 8);
    EXPECT_EQ(mm.numv(), 8);
    Mesh out;
    mm.OutToTri(out);
    EXPECT_NEAR(area(out), 4.0f, 1e-5f);
    for (int f = 0; f < out.getNumFaces(); ++f)
        for (int k = 0; k < 3; ++k) {
            Point3 p = out.verts[out.faces[f].v[k]];
            EXPECT_EQ(out.Map(1).tv[out.Map(1).tf[f].t[k]],
                      Point3(p.x * 0.5f + 0.25f, p.y * 0.5f + 0.25f, 0.0f));
        }
}

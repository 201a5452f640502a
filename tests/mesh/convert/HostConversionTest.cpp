/*
 * Checks the conversion between the host's Mesh and KXMesh in both directions. Import goes through
 * the KXMesh constructor, whose build flags choose what is derived from the host mesh; export goes
 * through toMesh, which writes into an existing host mesh and returns false when the faces are not
 * valid. Most checks start from generated shapes, convert them and compare either host meshes
 * field by field or the resulting channels, flags and topology. One test shuts down the global
 * task scheduler for a while, so it has to start it again before anything else runs.
 */
#include <gtest/gtest.h>

#include "mesh/parallel/KXParallel.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace KalvexTest;

namespace {

constexpr unsigned kEngineBuild = 0x7E6;  // what the engine asks for on its input mesh

HostChannels allChannels() {
    HostChannels c;
    c.uvw = c.hidden = c.colors = c.normals = c.selection = true;
    return c;
}

// The counts are asserted first because the loops index both maps by the sizes of a. A failed
// ASSERT leaves only this helper; the calling test goes on.
void expectSameMap(const MeshMap& a, const MeshMap& b) {
    ASSERT_EQ(a.getNumVerts(), b.getNumVerts());
    ASSERT_EQ(a.getNumFaces(), b.getNumFaces());
    for (int i = 0; i < a.getNumVerts(); ++i)
        EXPECT_EQ(a.tv[i], b.tv[i]) << "value " << i;
    for (int f = 0; f < a.getNumFaces(); ++f) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(a.tf[f].t[k], b.tf[f].t[k]) << "map face " << f;
    }
}

void expectSameHostMesh(const Mesh& a, Mesh& b) {
    ASSERT_EQ(a.numVerts, b.numVerts);
    ASSERT_EQ(a.numFaces, b.numFaces);
    for (int i = 0; i < a.numVerts; ++i)
        EXPECT_EQ(a.verts[i], b.verts[i]);
    for (int f = 0; f < a.numFaces; ++f) {
        const Face &x = a.faces[f], &y = b.faces[f];
        EXPECT_EQ(std::tie(x.v[0], x.v[1], x.v[2], x.smGroup, x.flags),
                  std::tie(y.v[0], y.v[1], y.v[2], y.smGroup, y.flags))
            << "face " << f;
    }
    EXPECT_EQ(a.vertSel, b.vertSel);
    EXPECT_EQ(a.faceSel, b.faceSel);
    EXPECT_EQ(a.edgeSel, b.edgeSel);
    // Starts at MAP_ALPHA to take in the channels with negative ids, and runs to the larger of the
    // two counts so that a channel present in only one mesh fails the support check.
    for (int mp = MAP_ALPHA; mp < std::max(a.getNumMaps(), b.getNumMaps()); ++mp) {
        SCOPED_TRACE(mp);
        ASSERT_EQ(a.mapSupport(mp), b.mapSupport(mp));
        if (a.mapSupport(mp))
            expectSameMap(a.Map(mp), b.Map(mp));
    }
    const MeshNormalSpec* na = a.GetSpecifiedNormals();
    const MeshNormalSpec* nb = b.GetSpecifiedNormals();
    // Once both are known to be present or absent together, testing na alone is enough before nb
    // is dereferenced.
    ASSERT_EQ(na == nullptr, nb == nullptr);
    if (!na)
        return;
    ASSERT_EQ(na->GetNumNormals(), nb->GetNumNormals());
    ASSERT_EQ(na->GetNumFaces(), nb->GetNumFaces());
    for (int i = 0; i < na->GetNumNormals(); ++i)
        EXPECT_EQ(na->Normal(i), nb->Normal(i));
    for (int f = 0; f < na->GetNumFaces(); ++f) {
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(na->GetNormalIndex(f, k), nb->GetNormalIndex(f, k));
        EXPECT_EQ(na->Face(f).GetSpecifiedBits(), nb->Face(f).GetSpecifiedBits());
    }
}

}  // namespace

// Geometry, selection, edge visibility, material ids, smoothing groups, UVW, hidden, colour and
// normal channels all survive the way into the engine and back.
TEST(HostConversion, RoundTripLeavesTheHostMeshUnchanged) {
    for (const ShapeData& shape :
         {boxData(KXPoint3(0.0f), KXPoint3(1.0f)), torusData(2, 0.5f, 8, 6)}) {
        const Mesh original = toHostMesh(shape, allChannels());
        // The constructor gets a copy, so the final comparison uses a mesh that the conversion had
        // no access to.
        Mesh input = original;
        KXMesh mesh(input, kEngineBuild);
        EXPECT_TRUE(mesh.isValid(kMeshFaces | kMeshEdges | kMeshUVWMaps | kMeshVNormalMaps |
                                 kMeshColorMaps));
        expectChannelsInStep(mesh);
        Mesh output;
        ASSERT_TRUE(mesh.toMesh(output, false, false, false));
        expectSameHostMesh(original, output);
    }
}

TEST(HostConversion, ImportNamesChannelsAndSetsAlpha) {
    Mesh host = hostCube(allChannels());
    KXMesh mesh(host, kMeshFaces | kMeshMapBits);
    // Exactly the requested bits come back: edges and the bounding box were not asked for and stay
    // invalid.
    EXPECT_EQ(mesh.getValidFlags(), kMeshFaces | kMeshMapBits);
    ASSERT_EQ(mesh.getUVWMaps().size(), 2u);
    EXPECT_EQ(mesh.getUVWMaps().at(-2).getName(), "uvwmap_-2");
    EXPECT_EQ(mesh.getUVWMaps().at(1).getName(), "uvwmap_1");
    EXPECT_EQ(mesh.getColorMaps().at(0).getName(), "colormap_0");
    // Host map values have three components, so the fourth one, alpha, is set to 1 by the import.
    EXPECT_EQ(mesh.getColorMaps().at(0).getValue(3).a(), 1.0f);
    const KXVNormalMap& normals = mesh.getVNormalMaps().at(0);
    // Eight cube corners with three sides each give the 24 normals, and 12 faces with three
    // corners each give the 36 corner entries summed up below.
    EXPECT_EQ(normals.getName(), "vnormals_0");
    // The host computed one normal per cube corner and side; each knows its corners.
    EXPECT_EQ(normals.getNumValues(), 24);
    size_t corners = 0;
    for (const KXVNormal& n : normals.getValues()) {
        for (const KXFaceCorner& c : n.corners)
            EXPECT_EQ(n.bits, mesh.getFace(c.face).smoothing);
        corners += n.corners.size();
    }
    EXPECT_EQ(corners, 36u);
    EXPECT_TRUE(mesh.getVertex(0).flags & kVertSelected);
    EXPECT_FALSE(mesh.getVertex(1).flags & kVertSelected);
    EXPECT_TRUE(mesh.getFace(3).flags & kFaceSelected);
    // Three times the lowest visibility bit is the bits of sides 0 and 1, so the third side of the
    // triangle must be hidden.
    EXPECT_EQ(mesh.getFace(0).flags & kFaceAllEdgesVisible, kFaceEdgeVisible * 3);
    EXPECT_EQ(mesh.getFace(0).getMatID(), 1);
}

TEST(HostConversion, DegenerateFacesAreDroppedWithTheirMapFaces) {
    ShapeData shape = boxData(KXPoint3(0.0f), KXPoint3(1.0f));
    // Two equal corners make a face degenerate. One goes in at index 1 and one at the end, so the
    // first shifts the faces behind it while the last only has to be cut off: mesh face 1 comes
    // from host face 2.
    shape.tris.insert(shape.tris.begin() + 1, ShapeData::Tri{{5, 5, 7}, 0, 1, 1});
    shape.tris.push_back({{2, 3, 2}, 0, 1, 1});
    Mesh host = toHostMesh(shape, allChannels());
    KXMesh mesh(host, kEngineBuild);
    ASSERT_EQ(mesh.getNumFaces(), 12);
    EXPECT_EQ(mesh.getFace(1).v[0], host.faces[2].v[0]);
    const auto& uvw = mesh.getUVWMaps().at(1);
    EXPECT_EQ(uvw.getFace(1),
              KXMapFace(host.faces[2].v[0], host.faces[2].v[1], host.faces[2].v[2]));
    // In this channel each face has three values of its own, so host face 2 keeps its indices 6, 7
    // and 8. Map faces are dropped, but the values are not renumbered.
    EXPECT_EQ(mesh.getUVWMaps().at(-2).getFace(1), KXMapFace(6, 7, 8));
    expectChannelsInStep(mesh);
    expectClosed(mesh);
}

TEST(HostConversion, BuildFlagsDecideWhatIsBuilt) {
    Mesh host = hostCube(allChannels());
    KXMesh vertsOnly(host, 0);
    // Even with no build flags the vertices and their selection are imported; the faces are left
    // out.
    EXPECT_EQ(vertsOnly.getValidFlags(), 0u);
    EXPECT_EQ(vertsOnly.getNumFaces(), 0);
    EXPECT_EQ(vertsOnly.getNumVerts(), 8);
    EXPECT_TRUE(vertsOnly.getVertex(2).flags & kVertSelected);

    Mesh none;
    none.setNumVerts(2);
    KXMesh empty(none, kMeshFaces | kMeshBBox | kMeshUVWMaps);
    // The UVW bit was requested but stays clear, since the host has no such channel. Zero faces
    // still count as valid faces.
    EXPECT_EQ(empty.getValidFlags(), kMeshFaces | kMeshBBox);
    EXPECT_EQ(empty.getBBox(), KXBBox(KXPoint3(0.0f), KXPoint3(0.0f)));

    Mesh noVerts;
    KXMesh box(noVerts, kMeshBBox);
    // Without vertices the box is empty yet marked valid, unlike the box above, which has zero
    // size but encloses two points at the origin.
    EXPECT_TRUE(box.getBBox().isEmpty());
    EXPECT_TRUE(box.isValid(kMeshBBox));
    KXMesh hostBox(host, kMeshBBox);
    EXPECT_EQ(hostBox.getBBox(), KXBBox(KXPoint3(0.0f), KXPoint3(1.0f)));

    Mesh shortMap = hostCube();
    shortMap.setMapSupport(2, true);
    shortMap.Map(2).setNumVerts(1);
    // Three map faces cannot match the faces of the cube, so the channel is skipped, and with no
    // other channel left the UVW bit stays clear.
    shortMap.Map(2).setNumFaces(3);
    KXMesh skipped(shortMap, kMeshFaces | kMeshUVWMaps);
    EXPECT_TRUE(skipped.getUVWMaps().empty());
    EXPECT_FALSE(skipped.hasUVWMaps());
}

// Many degenerate faces spread over the parallel face loop: none may be lost or kept.
TEST(HostConversion, EveryDegenerateFaceIsDroppedInParallel) {
    ShapeData shape = torusData(2.0f, 0.5f, 96, 48);
    const size_t live = shape.tris.size();
    // The first two corners are equal for each i, which makes these faces degenerate; for i = 1
    // all three corners are 1.
    for (size_t i = 0; i < live; ++i)
        shape.tris.push_back({{static_cast<int>(i % 50), static_cast<int>(i % 50), 1}, 0, 1, 1});
    // Puts a degenerate face among the live ones and a live face among the degenerate tail.
    // Cutting the list at the live count would therefore lose one face and keep a wrong one.
    std::swap(shape.tris[5], shape.tris[live + 5]);
    Mesh host = toHostMesh(shape, allChannels());
    KXMesh mesh(host, kEngineBuild);
    EXPECT_EQ(mesh.getNumFaces(), static_cast<int>(live));
    expectClosed(mesh);
    expectChannelsInStep(mesh);
}

// The validity check has to come before the first write, because the host mesh here already holds
// data that must survive the refusal.
TEST(HostExport, RefusesInvalidFacesAndLeavesTheHostAlone) {
    Mesh host = hostCube(allChannels());
    const Mesh before = host;
    KXMesh mesh = cube();
    mesh.clearValidFlags(kMeshFaces);
    EXPECT_FALSE(mesh.toMesh(host, false, false, false));
    expectSameHostMesh(before, host);
}

TEST(HostExport, EdgesFromFaceFlagsOrFromEdgeRecords) {
    KXMesh mesh = cube();
    // Edge selection bits in the host are numbered face * 3 + side. Side 2 of face 0 is bit 2, set
    // only in the face flags; side 0 of face 1 is bit 3, set only in the edge record. Each pass
    // must therefore show one bit and not the other.
    mesh.getFace(0).flags |= kFaceEdgeSelected << 2;
    mesh.getEdge(mesh.getFace(1).e[0]).flags |= kEdgeSelected;
    mesh.getFace(2).e[1] = -1;  // a side without an edge record is skipped
    for (bool records : {false, true}) {
        Mesh host;
        ASSERT_TRUE(mesh.toMesh(host, false, false, records));
        EXPECT_EQ(host.edgeSel[2], !records);
        EXPECT_EQ(host.edgeSel[3], records);
        EXPECT_EQ(host.faces[0].flags & EDGE_ALL, EDGE_A | EDGE_B);
        // With records, the side whose edge index is -1 gets no visibility; with face flags the
        // index plays no part and the side stays visible.
        EXPECT_EQ(host.faces[2].getEdgeVis(1), records ? 0 : 1);
        EXPECT_EQ(host.faces[5].getMatID(), 3);
    }
}

TEST(HostExport, SelectionThroughElementsAndPolygons) {
    KXMesh mesh = hollowBox();
    mesh.buildPolygons(true);
    mesh.buildElements(true);
    // Element 1 contributes the 12 cavity faces from index 12 on, and polygon 0 contributes two
    // outer triangles, which makes 14.
    mesh.getElements()[1].flags |= kElementSelected;
    mesh.getPolygons()[0].flags |= kPolygonSelected;
    Mesh host;
    ASSERT_TRUE(mesh.toMesh(host, true, true, false));
    EXPECT_EQ(host.faceSel.NumberSet(), 14);  // the cavity and the polygon of the outer side
    EXPECT_TRUE(host.faceSel[12]);
    EXPECT_TRUE(host.faceSel[1]);
}

TEST(HostExport, ChannelPlacement) {
    KXMesh mesh = cube();
    for (int id : {0, 1, 3}) {
        auto& map = mesh.getUVWMap(id);
        map.addValue(KXPoint3(static_cast<float>(id)));
        map.setNumFaces(mesh.getNumFaces(), false, KXMapFace(0, 0, 0));
    }
    for (int id : {2, 5}) {
        auto& map = mesh.getColorMap(id);
        map.addValue(KXColor(static_cast<float>(id), 0, 0, 0.5f));
        map.setNumFaces(mesh.getNumFaces(), false, KXMapFace(0, 0, 0));
    }
    mesh.setUVWMapsValid();
    mesh.setColorMapsValid();
    Mesh host;
    ASSERT_TRUE(mesh.toMesh(host, false, false, false));
    // Host map 0 is for vertex colours, so UVW id 0 moves to 3 + 1 = 4 and the count becomes 5. Of
    // colour ids 2 and 5 the lower one fills map 0, without its alpha, and id 2 does not show up
    // as host map 2.
    EXPECT_EQ(host.getNumMaps(), 5);
    EXPECT_EQ(host.Map(4).tv[0], Point3(0.0f, 0.0f, 0.0f));  // UVW id 0 moved above id 3
    EXPECT_EQ(host.Map(3).flags & (MESHMAP_TEXTURE | MESHMAP_USED), MESHMAP_TEXTURE | MESHMAP_USED);
    EXPECT_FALSE(host.mapSupport(2));
    EXPECT_EQ(host.Map(0).tv[0], Point3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(host.Map(0).flags & MESHMAP_VERTCOLOR);

    mesh.clearUVWMapsValid();
    mesh.clearColorMaps(false);  // the colour bit stays set with no channel behind it
    // Exports into the same host again: the maps written by the first export must be gone, not
    // merely left unrefreshed.
    ASSERT_TRUE(mesh.toMesh(host, false, false, false));
    EXPECT_EQ(host.getNumMaps(), 0);
    EXPECT_EQ(host.GetSpecifiedNormals(), nullptr);
}

// The conversion gives the same mesh whether its loops run in parallel or serially.
TEST(HostConversion, SerialAndParallelImportsAgree) {
    ShapeData shape = torusData(2.0f, 0.5f, 64, 32);
    shape.tris.push_back({{3, 3, 9}, 0, 1, 1});
    // Moves the degenerate face to index 7, so both runs have to close a gap near the start of the
    // list.
    std::swap(shape.tris[7], shape.tris.back());
    const Mesh host = toHostMesh(shape, allChannels());
    auto convert = [&] {
        Mesh copy = host;
        return KXMesh(copy, kEngineBuild);
    };
    KXMesh parallel = convert();
    // With the scheduler terminated the loops run serially. It is started again before the first
    // ASSERT, because a failed ASSERT returns at once and would leave later tests without it.
    g_taskScheduler.terminate();
    KXMesh serial = convert();
    g_taskScheduler.initialize();
    ASSERT_EQ(parallel.getNumFaces(), serial.getNumFaces());
    for (int f = 0; f < serial.getNumFaces(); ++f) {
        const KXFace &a = parallel.getFace(f), &b = serial.getFace(f);
        EXPECT_EQ(std::tie(a.v[0], a.v[1], a.v[2], a.flags, a.smoothing, a.polygon),
                  std::tie(b.v[0], b.v[1], b.v[2], b.flags, b.smoothing, b.polygon));
    }
    const KXVNormalMap &np = parallel.getVNormalMaps().at(0), &ns = serial.getVNormalMaps().at(0);
    ASSERT_EQ(np.getNumValues(), ns.getNumValues());
    for (int i = 0; i < ns.getNumValues(); ++i) {
        // Corner lists are compared in order, so work split over tasks must be merged in the same
        // sequence as in the serial run.
        EXPECT_EQ(np.getValue(i).corners, ns.getValue(i).corners);
        EXPECT_EQ(np.getValue(i).bits, ns.getValue(i).bits);
    }
    EXPECT_EQ(parallel.getUVWMaps().at(1).getFaces(), serial.getUVWMaps().at(1).getFaces());
    EXPECT_EQ(parallel.getBBox(), serial.getBBox());
}

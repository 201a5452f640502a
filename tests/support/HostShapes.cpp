/*
 * Builds host meshes from ShapeData and fills the optional channels a test asks for. The geometry
 * and face attributes go in first, because the channel fillers take the face count and corner
 * indices from the mesh itself. The values are simple functions of position or index, so a test
 * can work out what to expect.
 */
#include "tests/support/HostShapes.h"

using namespace Kalvex;

namespace KalvexTest {

namespace {

// Map faces repeat the mesh's own corner indices, so values must hold one entry per mesh vertex,
// in vertex order.
void fillPerVertexChannel(Mesh& mesh, int mp, const std::vector<Point3>& values) {
    mesh.setMapSupport(mp, true);
    MeshMap& map = mesh.Map(mp);
    map.setNumVerts(static_cast<int>(values.size()));
    map.setNumFaces(mesh.numFaces);
    for (size_t i = 0; i < values.size(); ++i)
        map.tv[i] = values[i];
    for (int f = 0; f < mesh.numFaces; ++f)
        map.tf[f] = TVFace(mesh.faces[f].v[0], mesh.faces[f].v[1], mesh.faces[f].v[2]);
}

// No two corners share a value, even at a common vertex: face 2 owns values 6, 7 and 8.
void fillPerCornerChannel(Mesh& mesh, int mp) {
    mesh.setMapSupport(mp, true);
    MeshMap& map = mesh.Map(mp);
    map.setNumVerts(3 * mesh.numFaces);
    map.setNumFaces(mesh.numFaces);
    for (int f = 0; f < mesh.numFaces; ++f) {
        map.tf[f] = TVFace(3 * f, 3 * f + 1, 3 * f + 2);
        // The value names its corner and face: value 7 is (1, 2, 0.5), corner 1 of face 2.
        for (int k = 0; k < 3; ++k)
            map.tv[3 * f + k] = Point3(static_cast<float>(k), static_cast<float>(f), 0.5f);
    }
}

// The normals are computed before the loops, which take their face and normal counts from the
// spec.
void specifyAllNormals(Mesh& mesh) {
    mesh.SpecifyNormals();
    MeshNormalSpec* spec = mesh.GetSpecifiedNormals();
    spec->CheckNormals();
    for (int f = 0; f < spec->GetNumFaces(); ++f)
        spec->Face(f).SpecifyAll();
    for (int i = 0; i < spec->GetNumNormals(); ++i)
        spec->SetNormalExplicit(i, true);
}

}  // namespace

Mesh toHostMesh(const ShapeData& data, const HostChannels& channels) {
    Mesh mesh;
    mesh.setNumVerts(static_cast<int>(data.points.size()));
    mesh.setNumFaces(static_cast<int>(data.tris.size()));
    for (size_t i = 0; i < data.points.size(); ++i)
        mesh.verts[i] = data.points[i];
    for (size_t f = 0; f < data.tris.size(); ++f) {
        const ShapeData::Tri& t = data.tris[f];
        Face& face = mesh.faces[f];
        face.setVerts(t.v[0], t.v[1], t.v[2]);
        face.smGroup = static_cast<uint32_t>(t.smoothing);
        face.flags = t.visibleSides & EDGE_ALL;
        face.setMatID(static_cast<MtlID>(t.matId));
    }
    if (channels.selection) {
        for (int v = 0; v < mesh.numVerts; v += 2)
            mesh.vertSel.Set(v);
        for (int f = 0; f < mesh.numFaces; f += 3)
            mesh.faceSel.Set(f);
    }
    if (channels.uvw) {
        std::vector<Point3> uv;
        // Coordinates 0 to 1 land on 0.25 to 0.75. As z is dropped, vertices one above the other
        // get the same value.
        for (const KXPoint3& p : data.points)
            uv.emplace_back(p.x * 0.5f + 0.25f, p.y * 0.5f + 0.25f, 0.0f);
        fillPerVertexChannel(mesh, 1, uv);
    }
    if (channels.hidden)
        fillPerCornerChannel(mesh, MAP_ALPHA);
    if (channels.colors) {
        std::vector<Point3> rgb;
        for (size_t i = 0; i < data.points.size(); ++i) {
            // t runs from 0 and stays below 1: with 8 points the last is 0.875.
            float t = static_cast<float>(i) / static_cast<float>(data.points.size());
            rgb.emplace_back(t, 1.0f - t, 0.25f);
        }
        fillPerVertexChannel(mesh, 0, rgb);
    }
    if (channels.normals)
        specifyAllNormals(mesh);
    return mesh;
}

// Gives 8 vertices and 12 triangles, with material ids 1 to 6, one per side.
Mesh hostCube(const HostChannels& channels) {
    return toHostMesh(boxData(KXPoint3(0.0f), KXPoint3(1.0f)), channels);
}

}  // namespace KalvexTest

/*
 * Builds a closed box mesh from a table that names the four corners of each side. The sides share
 * eight vertices and one set of four UV corners, so the hard edges come from the smoothing groups
 * alone.
 */
#include "runner/Shapes.h"

namespace runner {
namespace {

// Corners by bits: 1 = +X, 2 = +Y, 4 = +Z.
struct Side {
    int corners[4];  // counter-clockwise seen from outside
};
constexpr Side kSides[6] = {
    {{0, 2, 3, 1}},  // bottom
    {{4, 5, 7, 6}},  // top
    {{0, 1, 5, 4}},  // front (-Y)
    {{1, 3, 7, 5}},  // right (+X)
    {{3, 2, 6, 7}},  // back (+Y)
    {{2, 0, 4, 6}},  // left (-X)
};

}  // namespace

Mesh MakeBox(float width, float length, float height) {
    Mesh mesh;
    mesh.setNumVerts(8);
    for (int c = 0; c < 8; ++c)
        mesh.verts[c] = Point3((c & 1 ? 0.5f : -0.5f) * width, (c & 2 ? 0.5f : -0.5f) * length,
                               c & 4 ? height : 0.0f);
    mesh.setNumFaces(12);
    mesh.setNumMaps(MAP_UVW + 1, true);
    mesh.setMapSupport(MAP_UVW, true);
    MeshMap& uv = mesh.Map(MAP_UVW);
    uv.setNumVerts(4);
    uv.tv = {UVVert(0.0f, 0.0f, 0.0f), UVVert(1.0f, 0.0f, 0.0f), UVVert(1.0f, 1.0f, 0.0f),
             UVVert(0.0f, 1.0f, 0.0f)};
    uv.setNumFaces(12);
    for (int s = 0; s < 6; ++s) {
        const int* q = kSides[s].corners;
        for (int half = 0; half < 2; ++half) {
            Face& f = mesh.faces[2 * s + half];
            // Both triangles close along the diagonal q[0]-q[2], so edge 2 is the hidden one in
            // each and the winding of the table is kept: the top side {4, 5, 7, 6} gives 4, 5, 7
            // and 7, 6, 4.
            int a = half ? 2 : 0, b = half ? 3 : 1, c = half ? 0 : 2;
            f.setVerts(q[a], q[b], q[c]);
            f.setEdgeVis(0, 1);
            f.setEdgeVis(1, 1);
            f.setEdgeVis(2, 0);  // the side's diagonal
            f.setSmGroup(1u << s);
            f.setMatID(static_cast<MtlID>(s));
            uv.tf[2 * s + half].setTVerts(a, b, c);
        }
    }
    return mesh;
}

}  // namespace runner

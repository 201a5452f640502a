/*
 * Turns an untouched tetrahedron into four vertices and four triangles of a fragment mesh whose
 * slots already exist.
 */
#include "mesh/KXMesh.h"
#include "shatter/fragment/KXShatterFaceData.h"
#include "shatter/lattice/Tetrahedron.h"

namespace Kalvex::Shatter {

void Tetrahedron::writeToMesh(KXMesh& mesh, int vertexBase, int faceBase, int listIndex,
                              int materialId) const {
    // Each tetrahedron owns its own block of slots, so blocks with different list indices never
    // overlap: with vertexBase 100 and listIndex 2 it fills vertices 108 to 111.
    const int firstVertex = vertexBase + 4 * listIndex;
    const int firstFace = faceBase + 4 * listIndex;
    for (int k = 0; k < 4; ++k)
        mesh.setVertexRecord(firstVertex + k, KXVertex(cornerPos(k), 0, -1));
    const unsigned flags = (static_cast<unsigned>(materialId) << kFaceMatIdShift) | kFaceInner |
                           kFaceSelected | kFaceAllEdgesVisible;
    for (int side = 0; side < 4; ++side) {
        const int* c = kTetraFaceVertices[side];
        KXFace& face = mesh.getFace(firstFace + side);
        // With firstVertex 108, side 1 (0, 3, 1) becomes 108, 111, 109.
        face.v[0] = firstVertex + c[0];
        face.v[1] = firstVertex + c[1];
        face.v[2] = firstVertex + c[2];
        face.flags = flags;
        face.smoothing = 0;  // like a cap: a whole tetrahedron is inner surface only
        KXShatterFaceData data;
        data.elementId = getId();
        data.cellSide = side;
        // These are the lattice's vertex indices, not slots of this mesh.
        for (int i = 0; i < 3; ++i)
            data.cornerIds[i] = corner(c[i])->index;
        face.getFaceDataMap().setFaceData(data);
    }
}

}  // namespace Kalvex::Shatter

#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

void KXMesh::rebuild(bool o0, bool o1, bool o2, bool o3, bool o4, bool o5) {
    const bool options[7] = {o0, o1, o2, o3, o4, o5, false};
    rebuild(options);
}

void KXMesh::rebuild(const bool options[7]) {
    if (options[0]) {
        if (deleteFacesByFlag(kFaceDeleted))
            valid_ &= ~kMeshPurgeStale;
        valid_ |= kMeshFaces;
    }
    if (options[1])
        buildEdges(true, true);
    if (options[2])
        buildPolygons(true);
    if (options[3])
        buildElements(true);
    if (options[4])
        buildVertIndex(true);
    if (options[5])
        buildTriIndex(true);
    if (options[6] && isValid(kMeshEdges))
        selectOpenEdges();
}

// Selects every open edge and the side of the face that holds it. Edges are flagged per edge and
// faces per face, so no two iterations write one record.
void KXMesh::selectOpenEdges() {
    parallelForEach(0, getNumEdges(), [this](int i) {
        if (edges_[i].isOpen())
            edges_[i].flags |= kEdgeSelected;
    });
    parallelForEach(0, getNumFaces(), [this](int f) {
        KXFace& face = faces_[f];
        for (int k = 0; k < 3; ++k) {
            int e = face.e[k];
            if (e >= 0 && e < getNumEdges() && edges_[e].isOpen() && edges_[e].face0 == f)
                face.flags |= kFaceEdgeSelected << k;
        }
    });
}

}  // namespace Kalvex

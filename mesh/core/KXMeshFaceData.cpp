#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

bool KXMesh::ensureFaceDataMaps() {
    parallelForEach(0, getNumFaces(), [this](int f) { faces_[f].getFaceDataMap(); });
    return true;
}

void KXMesh::clearFaceData(int type) {
    parallelForEach(0, getNumFaces(),
                    [this, type](int f) { faces_[f].getFaceDataMap().clearFaceData(type); });
}

void KXMesh::eraseFaceData(int type) {
    parallelForEach(0, getNumFaces(), [this, type](int f) {
        if (KXFaceDataMap* map = faces_[f].findFaceDataMap())
            map->eraseFaceData(type);
    });
}

void KXMesh::releaseFaceDataMaps() {
    parallelForEach(0, getNumFaces(), [this](int f) { faces_[f].releaseFaceDataMap(); });
}

}  // namespace Kalvex

#include "mesh/KXMesh.h"

namespace Kalvex {

namespace {

template <class Container>
void release(Container& c) {
    Container().swap(c);
}

}  // namespace

void KXMesh::dropBits(bool updateFlags, unsigned bits) {
    if (updateFlags)
        valid_ &= ~bits;
}

void KXMesh::clearVerts() {
    release(verts_);
}

void KXMesh::clearFaces(bool updateFlags) {
    release(faces_);
    dropBits(updateFlags, kMeshFaces);
    clearVertFaces(updateFlags);
}

void KXMesh::clearEdges(bool updateFlags) {
    release(edges_);
    release(vertEdges_);
    dropBits(updateFlags, kMeshEdges);
}

void KXMesh::clearPolygons(bool updateFlags) {
    release(polygons_);
    dropBits(updateFlags, kMeshPolygons);
}

void KXMesh::clearElements(bool updateFlags) {
    release(elements_);
    dropBits(updateFlags, kMeshElements);
}

void KXMesh::clearBBox(bool updateFlags) {
    bbox_.init();
    dropBits(updateFlags, kMeshBBox);
}

void KXMesh::clearUVWMaps(bool updateFlags) {
    uvwMaps_.clear();
    dropBits(updateFlags, kMeshUVWMaps);
}

void KXMesh::clearVNormalMaps(bool updateFlags) {
    normalMaps_.clear();
    dropBits(updateFlags, kMeshVNormalMaps);
}

void KXMesh::clearVertFaces(bool updateFlags) {
    release(vertFaces_);
    dropBits(updateFlags, kMeshVertFaces);
}

void KXMesh::clearColorMaps(bool updateFlags) {
    colorMaps_.clear();
    dropBits(updateFlags, kMeshColorMaps);
}

void KXMesh::clearMaps(bool updateFlags) {
    clearUVWMaps(updateFlags);
    clearColorMaps(updateFlags);
    clearVNormalMaps(updateFlags);
}

}  // namespace Kalvex

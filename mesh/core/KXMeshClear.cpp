/*
 * Discards a mesh's data one kind at a time, each method emptying its containers and then, through
 * dropBits, clearing the matching validity bit if updateFlags is set. With updateFlags false the
 * bit stays set over emptied data, so the caller has to refill it or settle the bit itself.
 * Clearing faces also reaches into the channels and the vertex face lists, which depend on them.
 */
#include "mesh/KXMesh.h"

namespace Kalvex {

namespace {

// Swapping with a temporary frees the storage as well; clear() on a vector would keep its
// capacity.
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

// Valid channels lose their map faces with the faces (their values stay), so that they keep one
// map face per face.
void KXMesh::clearFaces(bool updateFlags) {
    release(faces_);
    auto clearMapFaces = [](auto& maps) {
        for (auto& entry : maps)
            entry.second.clearFaces();
    };
    if (valid_ & kMeshUVWMaps)
        clearMapFaces(uvwMaps_);
    if (valid_ & kMeshVNormalMaps)
        clearMapFaces(normalMaps_);
    if (valid_ & kMeshColorMaps)
        clearMapFaces(colorMaps_);
    dropBits(updateFlags, kMeshFaces);
    // These lists refer to faces by index, so they cannot outlive them.
    clearVertFaces(updateFlags);
}

void KXMesh::clearEdges(bool updateFlags) {
    release(edges_);
    // The per-vertex lists hold edge indices and share the edges' validity bit, so both go
    // together.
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
    // Back to the empty box, from which addVertex can grow a correct one again.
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

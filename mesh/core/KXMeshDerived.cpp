#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

// Body of the parallel box reduction: each piece extends its own box over its vertices.
struct KXCalcBBox {
    const KXVertex* verts;
    KXBBox box;

    explicit KXCalcBBox(const KXVertex* v) : verts(v) {}
    KXCalcBBox(KXCalcBBox& o, tbb::split) : verts(o.verts) {}
    void operator()(const KXRange& r) {
        for (int i = r.begin(); i < r.end(); ++i)
            box += verts[i].pos();
    }
    void join(const KXCalcBBox& o) { box += o.box; }
};

void KXMesh::calcBBox(bool force) {
    if (isValid(kMeshBBox) && !force)
        return;
    KXCalcBBox body(verts_.data());
    parallelReduce(0, getNumVerts(), body);
    bbox_ = body.box;
    valid_ |= kMeshBBox;
}

namespace {

// Empties every inner list but keeps its storage for the rebuild.
template <class List>
void resetLists(std::vector<List>& lists, size_t count) {
    lists.resize(count);
    for (List& list : lists)
        list.clear();
}

}  // namespace

void KXMesh::buildVertFaces(bool force) {
    if (isValid(kMeshVertFaces) && !force)
        return;
    resetLists(vertFaces_, verts_.size());
    for (int f = 0; f < getNumFaces(); ++f) {
        const KXFace& face = faces_[f];
        if (face.flags & kFaceDeleted)
            continue;
        for (int k = 0; k < 3; ++k)
            vertFaces_[face.v[k]].push_back({f, k});
    }
    valid_ |= kMeshVertFaces;
}

void KXMesh::purgeDeletedFaces(bool force) {
    if (isValid(kMeshFaces) && !force)
        return;
    if (deleteFacesByFlag(kFaceDeleted))
        valid_ &= ~kMeshPurgeStale;
    valid_ |= kMeshFaces;
}

}  // namespace Kalvex

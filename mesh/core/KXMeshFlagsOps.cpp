#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

template <class Records, class F>
void forEachRecord(Records& records, F f) {
    parallelForEach(0, static_cast<int>(records.size()), [&](int i) { f(records[i]); });
}

template <class Records, class Mask>
void setSelectedSerially(Records& records, Mask bit, bool on) {
    for (auto& r : records)
        r.flags = on ? (r.flags | bit) : (r.flags & ~bit);
}

}  // namespace

void KXMesh::setVertFlags(int mask) {
    forEachRecord(verts_, [mask](KXVertex& v) { v.flags |= mask; });
}
void KXMesh::clearVertFlags(int mask) {
    forEachRecord(verts_, [mask](KXVertex& v) { v.flags &= ~mask; });
}
void KXMesh::setEdgeFlags(int mask) {
    forEachRecord(edges_, [mask](KXEdge& e) { e.flags |= mask; });
}
void KXMesh::clearEdgeFlags(int mask) {
    forEachRecord(edges_, [mask](KXEdge& e) { e.flags &= ~mask; });
}
void KXMesh::setFaceFlags(unsigned mask) {
    forEachRecord(faces_, [mask](KXFace& f) { f.flags |= mask; });
}
void KXMesh::clearFaceFlags(unsigned mask) {
    forEachRecord(faces_, [mask](KXFace& f) { f.flags &= ~mask; });
}
void KXMesh::setVertScratch(int value) {
    forEachRecord(verts_, [value](KXVertex& v) { v.scratch = value; });
}

void KXMesh::setVertsSelected(bool on) {
    setSelectedSerially(verts_, kVertSelected, on);
}
void KXMesh::setEdgesSelected(bool on) {
    setSelectedSerially(edges_, kEdgeSelected, on);
}
void KXMesh::setFacesSelected(bool on) {
    setSelectedSerially(faces_, kFaceSelected, on);
}
void KXMesh::setFaceEdgesSelected(bool on) {
    setSelectedSerially(faces_, kFaceAllEdgesSelected, on);
}

void KXMesh::setVertSelection(const KXBitset& verts) {
    parallelForEach(0, getNumVerts(), [&](int i) {
        KXVertex& v = verts_[i];
        v.flags = verts.test(i) ? (v.flags | kVertSelected) : (v.flags & ~kVertSelected);
    });
}

void KXMesh::transformVerts(const KXMatrix4& m) {
    // A vertex rebuilt from its new position starts with flags 0 and scratch -1.
    parallelForEach(0, getNumVerts(),
                    [&](int i) { verts_[i] = KXVertex(m.pointTransform(verts_[i].pos())); });
}

}  // namespace Kalvex

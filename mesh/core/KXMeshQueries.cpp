#include "mesh/KXMesh.h"

namespace Kalvex {

bool KXMesh::getFaceNormal(const KXFace& face, float eps, KXPoint3& out) const {
    const KXPoint3 p = verts_[face.v[0]].pos();
    out = (verts_[face.v[1]].pos() - p) ^ (verts_[face.v[2]].pos() - p);
    return out.normalize(eps);
}

bool KXMesh::getFaceNormal(int face, float eps, KXPoint3& out) const {
    return getFaceNormal(faces_[face], eps, out);
}

KXPoint3 KXMesh::getFaceNormal(int face, float eps) const {
    KXPoint3 n;
    getFaceNormal(face, eps, n);
    return n;
}

float KXMesh::getFaceArea(const KXFace& face) const {
    const KXPoint3 a = verts_[face.v[0]].pos();
    return ((verts_[face.v[1]].pos() - a) ^ (verts_[face.v[2]].pos() - a)).length() * 0.5f;
}

float KXMesh::getFaceArea(int face) const {
    return getFaceArea(faces_[face]);
}

bool KXMesh::flagDegenerateFaces(unsigned flag, float minArea) {
    bool any = false;
    for (KXFace& face : faces_) {
        if (face.flags & kFaceDeleted)
            continue;
        const int* v = face.v;
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2] || getFaceArea(face) <= minArea) {
            face.flags |= flag;
            any = true;
        }
    }
    return any;
}

std::pair<bool, std::vector<int>> KXMesh::getSmallFaces(float minArea) const {
    std::vector<int> small;
    for (int f = 0; f < getNumFaces(); ++f) {
        if (getFaceArea(f) <= minArea)
            small.push_back(f);
    }
    return {!small.empty(), std::move(small)};
}

bool KXMesh::flagIsolatedVerts(int flag) {
    bool any = false;
    for (int v = 0; v < getNumVerts(); ++v) {
        KXVertex& vert = verts_[v];
        const bool unused = v >= static_cast<int>(vertFaces_.size()) || vertFaces_[v].empty();
        if (!(vert.flags & kVertDeleted) && unused) {
            vert.flags |= flag;
            any = true;
        }
    }
    return any;
}

bool KXMesh::getOpenEdges(KXBitset& verts, KXBitset& edges, bool stopAtFirst) const {
    for (int i = 0; i < getNumEdges(); ++i) {
        const KXEdge& e = edges_[i];
        if (!e.isOpen())
            continue;
        verts.set(e.vert0);
        verts.set(e.vert1);
        edges.set(i);
        if (stopAtFirst)
            return false;
    }
    return edges.none();
}

bool KXMesh::hasOpenEdges() const {
    for (const KXEdge& e : edges_) {
        if (e.isOpen())
            return true;
    }
    return false;
}

void KXMesh::markFaceEdges(int face) {
    for (int e : faces_[face].e) {
        if (e >= 0)
            edges_[e].flags |= kEdgeMarked;
    }
}

}  // namespace Kalvex

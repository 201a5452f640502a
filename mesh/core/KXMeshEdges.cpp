#include <algorithm>

#include "mesh/KXMesh.h"

namespace Kalvex {

namespace {

// Room for one open edge in this many faces on top of a closed surface's edges.
constexpr std::size_t kOpenEdgeShare = 8;

// The edge of the list at vertex a that runs to b. Every edge listed at a ends there, so its
// other end is b exactly when the xor of its two ends is a ^ b; the xors sit in a list of their
// own, dense enough that the search stays in the nearest cache.
int findEdge(const std::vector<int>& endsXor, const KXVertEdgeList& list, int a, int b) {
    const int key = a ^ b;
    for (int id : list) {
        if (endsXor[static_cast<std::size_t>(id)] == key)
            return id;
    }
    return kNone;
}

// Unites one side bit of a face with the matching flag of the edge that already has face0.
void uniteSideBit(KXFace& face0, int side0, KXFace& face, int side, KXEdge& edge, unsigned sideBit,
                  int edgeFlag) {
    bool faceHas = (face.flags & (sideBit << side)) != 0;
    if (faceHas == ((edge.flags & edgeFlag) != 0))
        return;
    face0.flags |= sideBit << side0;
    face.flags |= sideBit << side;
    edge.flags |= edgeFlag;
}

}  // namespace

// A new open edge of side k of face f, listed at both ends; it takes the face's side bits.
int KXMesh::addSideEdge(int f, int k, int a, int b) {
    KXEdge edge(a, b);
    edge.face0 = f;
    edge.side0 = static_cast<int16_t>(k);
    const unsigned flags = faces_[f].flags;
    if (flags & (kFaceEdgeVisible << k))
        edge.flags |= kEdgeVisible;
    if (flags & (kFaceEdgeSelected << k))
        edge.flags |= kEdgeSelected;
    const int id = getNumEdges();
    edges_.push_back(edge);
    vertEdges_[a].push_back(id);
    if (b != a)
        vertEdges_[b].push_back(id);
    faces_[f].e[k] = id;
    return id;
}

// A copy of vertex x with an empty edge list; the face uses it in place of x.
int KXMesh::duplicateCorner(int f, int corner) {
    const int id = getNumVerts();
    verts_.push_back(verts_[faces_[f].v[corner]]);
    vertEdges_.emplace_back();
    faces_[f].v[corner] = id;
    return id;
}

void KXMesh::buildEdges(bool force, bool splitEdgeless) {
    if (isValid(kMeshEdges) && !force)
        return;
    edges_.clear();
    for (auto& list : vertEdges_)
        list.clear();
    vertEdges_.resize(verts_.size());
    // A closed surface has one and a half edges per face; an open one more, which the list
    // grows for. Deleted faces that a cut left in the list have none.
    std::size_t live = 0;
    for (const KXFace& face : faces_)
        live += (face.flags & kFaceDeleted) ? 0 : 1;
    edges_.reserve(live * 3 / 2 + live / kOpenEdgeShare);
    std::vector<int> endsXor;
    endsXor.reserve(edges_.capacity());

    std::vector<int> toSplit;
    for (int i = 0; i < getNumFaces(); ++i) {
        KXFace& face = faces_[i];
        if (face.flags & kFaceDeleted)
            continue;
        bool edgeless = false;
        for (int k = 0; k < 3; ++k) {
            const int a = face.v[k], b = face.v[(k + 1) % 3];
            const int found = findEdge(endsXor, vertEdges_[a], a, b);
            if (found == kNone) {
                addSideEdge(i, k, a, b);
                endsXor.push_back(a ^ b);
                continue;
            }
            KXEdge& edge = edges_[found];
            if (edge.face1 != kNone) {
                face.e[k] = kNone;
                edgeless = true;
                continue;
            }
            edge.face1 = i;
            edge.side1 = static_cast<int16_t>(k);
            KXFace& first = faces_[edge.face0];
            uniteSideBit(first, edge.side0, face, k, edge, kFaceEdgeVisible, kEdgeVisible);
            uniteSideBit(first, edge.side0, face, k, edge, kFaceEdgeSelected, kEdgeSelected);
            face.e[k] = found;
        }
        if (edgeless)
            toSplit.push_back(i);
    }
    if (splitEdgeless) {
        for (int f : toSplit)
            splitOffFace(f);
    }
    valid_ |= kMeshEdges;
}

// Detaches a face at the vertices of its sides that found no edge (their vertex pair already had
// two faces), so that every side of it ends with an edge of its own.
void KXMesh::splitOffFace(int f) {
    KXFace& face = faces_[f];
    auto edgelessCount = [&] { return (face.e[0] < 0) + (face.e[1] < 0) + (face.e[2] < 0); };
    if (edgelessCount() == 1) {
        const int s = face.e[0] < 0 ? 0 : face.e[1] < 0 ? 1 : 2;
        const int g = (s + 2) % 3;  // the side that ends at v[s]
        KXEdge& G = edges_[face.e[g]];
        if (G.face1 == kNone) {
            const int old = face.v[s];
            const int id = duplicateCorner(f, s);
            (G.vert0 == old ? G.vert0 : G.vert1) = id;
            auto& oldList = vertEdges_[old];
            oldList.erase(std::find(oldList.begin(), oldList.end(), face.e[g]));
            vertEdges_[id].push_back(face.e[g]);
            addSideEdge(f, s, id, face.v[(s + 1) % 3]);
            return;
        }
        // The face leaves G, which stays with its other face; side g becomes edgeless too.
        if (G.face0 == f) {
            G.face0 = G.face1;
            G.side0 = G.side1;
        }
        G.face1 = kNone;
        G.side1 = -1;
        face.e[g] = kNone;
    }
    if (edgelessCount() == 2) {
        const int h = face.e[0] >= 0 ? 0 : face.e[1] >= 0 ? 1 : 2;
        const int c = (h + 2) % 3;  // the corner the two edgeless sides share
        const int id = duplicateCorner(f, c);
        addSideEdge(f, c, id, face.v[(c + 1) % 3]);
        addSideEdge(f, (c + 2) % 3, id, face.v[(c + 2) % 3]);
        return;
    }
    const int n0 = duplicateCorner(f, 0), n1 = duplicateCorner(f, 1), n2 = duplicateCorner(f, 2);
    addSideEdge(f, 0, n0, n1);
    addSideEdge(f, 1, n1, n2);
    addSideEdge(f, 2, n2, n0);
}

}  // namespace Kalvex

#include <bit>
#include <vector>

#include "mesh/KXMesh.h"
#include "mesh/core/KXGrowth.h"

namespace Kalvex {

namespace {

// During the call the deleted mark of an edge stands for an edge split at its midpoint, and that
// of a face for a face to be replaced by its pieces.
constexpr int kEdgeHalved = kEdgeDeleted;
constexpr unsigned kFaceReplaced = kFaceDeleted;
// The midpoints lie inside the box, but the vertex index misses them.
constexpr unsigned kSubdivideStaleBits = kMeshAllValid & ~(kMeshFaces | kMeshBBox);
constexpr int kMaxPiecesPerFace = 4;
// Bit k of a face's split mask is set when side k is halved.
constexpr unsigned kAllSidesSplit = 0x7;
// A side whose visibility is decided here rather than taken from the parent.
constexpr int kHidden = -1;
constexpr int kShown = -2;

// Piece corners: 0 to 2 the parent's corners, 3 to 5 the midpoints of its sides.
struct Piece {
    int corner[3];
    int side[3];  // the parent side whose visibility it takes, or kHidden / kShown
};

int mod3(int i) {
    return i % 3;
}

// Appends a piece of face i. The list was reserved, so the parent reference stays valid.
void addPiece(std::vector<KXFace>& faces, int i, const int* ids, const Piece& p) {
    faces.push_back(faces[i]);
    KXFace& piece = faces.back();
    const unsigned parentFlags = faces[i].flags;
    unsigned flags = (piece.flags & ~(kFaceAllEdgesVisible | kFaceReplaced)) | kFaceSliced;
    for (int k = 0; k < 3; ++k) {
        piece.v[k] = ids[p.corner[k]];
        const bool visible = p.side[k] == kShown ||
                             (p.side[k] >= 0 && (parentFlags & (kFaceEdgeVisible << p.side[k])));
        if (visible)
            flags |= kFaceEdgeVisible << k;
    }
    piece.flags = flags;
}

void splitFace(std::vector<KXFace>& faces, int i, const std::vector<int>& midOfEdge) {
    const KXFace& f = faces[i];
    int ids[6] = {f.v[0], f.v[1], f.v[2], kNone, kNone, kNone};
    unsigned mask = 0;
    for (int k = 0; k < 3; ++k) {
        if (f.e[k] >= 0 && midOfEdge[f.e[k]] >= 0) {
            ids[3 + k] = midOfEdge[f.e[k]];
            mask |= 1u << k;
        }
    }
    if (mask == kAllSidesSplit) {
        const Piece pieces[kMaxPiecesPerFace] = {{{3, 1, 4}, {0, 1, kShown}},
                                                 {{4, 2, 5}, {1, 2, kShown}},
                                                 {{5, 0, 3}, {2, 0, kShown}},
                                                 {{3, 4, 5}, {kShown, kShown, kShown}}};
        for (const Piece& p : pieces)
            addPiece(faces, i, ids, p);
    } else if (std::has_single_bit(mask)) {
        const int s = std::countr_zero(mask);
        const int s1 = mod3(s + 1), s2 = mod3(s + 2);
        addPiece(faces, i, ids, {{3 + s, s1, s2}, {s, s1, kHidden}});
        addPiece(faces, i, ids, {{3 + s, s2, s}, {kHidden, s2, s}});
    } else if (mask != 0) {
        // q is the split side that follows the unsplit one.
        const int unsplit = std::countr_zero(~mask & kAllSidesSplit);
        const int q = mod3(unsplit + 1), q1 = mod3(q + 1), q2 = mod3(q + 2);
        addPiece(faces, i, ids, {{3 + q, q1, 3 + q1}, {q, q1, kHidden}});
        addPiece(faces, i, ids, {{3 + q, 3 + q1, q}, {kHidden, kHidden, q}});
        addPiece(faces, i, ids, {{3 + q1, q2, q}, {q1, q2, kHidden}});
    }
}

}  // namespace

bool KXMesh::subdivideFaces(KXBitset faces) {
    buildEdges(false, false);
    const int faceCount = getNumFaces();
    faces.resize(faceCount);

    // Faces deleted on entry may hold edge ids of an older edge list: they split nothing and get
    // no pieces.
    KXBitset deletedOnEntry(faceCount);
    for (int i = 0; i < faceCount; ++i)
        deletedOnEntry[i] = (faces_[i].flags & kFaceDeleted) != 0;
    faces -= deletedOnEntry;

    KXBitset halve(edges_.size());
    for (size_t i = faces.find_first(); i != KXBitset::npos; i = faces.find_next(i)) {
        for (int e : faces_[i].e) {
            if (e >= 0)  // a side without an edge is not split
                halve.set(e);
        }
    }
    const int firstNew = getNumVerts();
    verts_.resize(firstNew + halve.count(), KXVertex(KXPoint3(0.0f), kVertNew, 0));

    std::vector<int> midOfEdge(edges_.size(), kNone);
    int next = firstNew;
    for (size_t e = halve.find_first(); e != KXBitset::npos; e = halve.find_next(e)) {
        KXEdge& edge = edges_[e];
        edge.flags |= kEdgeHalved;
        midOfEdge[e] = next;
        setVertex(next++, (verts_[edge.vert0].pos() + verts_[edge.vert1].pos()) * 0.5f);
        for (int f : {edge.face0, edge.face1}) {
            if (f >= 0) {
                faces_[f].flags |= kFaceReplaced;
                faces.set(f);
            }
        }
    }

    reserveForAppend(faces_, faces_.size() + kMaxPiecesPerFace * faces.count());
    for (int i = 0; i < faceCount; ++i) {
        if ((faces_[i].flags & kFaceReplaced) && !deletedOnEntry[i])
            splitFace(faces_, i, midOfEdge);
    }
    const bool added = getNumFaces() > faceCount;
    if (added) {
        clearValidFlags(kSubdivideStaleBits);
        if (deleteFacesByFlag(kFaceReplaced))
            clearValidFlags(kSubdivideStaleBits);
        addValidFlags(kMeshFaces);
    }
    return added;
}

}  // namespace Kalvex

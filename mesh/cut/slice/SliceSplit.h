#pragma once

#include <cstdint>

#include "mesh/core/KXMeshRecords.h"

// How a triangle crossed by the cut plane falls apart. Shared by the plane slices; internal to
// the cutting code.
namespace Kalvex::slicing {

// A piece corner: a corner of the parent face, or the cut vertex on one of its sides.
enum PieceCorner : int8_t { kC0, kC1, kC2, kM0, kM1, kM2 };
// What a piece side lies on: a side of the parent (keeps its visibility), the cut line, or a
// diagonal inside the parent (hidden).
enum PieceSide : int8_t { kOrig0, kOrig1, kOrig2, kCut, kDiag };

struct SplitPiece {
    PieceCorner corner[3];
    PieceSide side[3];
};

// One way a face is crossed. The pieces of `near` lie on the side of `testCorner`, those of
// `far` on the other side; together they tile the parent face.
struct SplitCase {
    int testCorner;
    int nearCount;
    SplitPiece near[2];
    int farCount;
    SplitPiece far[1];
};

// One split side: two halves, one on each side.
inline bool isSingleSplit(const SplitCase& c) {
    return c.nearCount == 1;
}

// Bit k is set when side k of a face is split.
using SplitMask = unsigned;

// The case of a set of split sides; null for no split side and for all three, which a plane
// cannot produce.
const SplitCase* findSplitCase(SplitMask mask);

// The split case of face f, or null when the face is to be treated as not split: a side without
// an edge never counts as split, and with one split side the opposite corner has to lie on the
// plane, or else a removed corner would stay in a kept piece.
template <class IsSplitEdge>
const SplitCase* faceSplitCase(const KXFace& f, const KXVertex* verts, IsSplitEdge isSplit) {
    SplitMask mask = 0;
    for (int k = 0; k < 3; ++k) {
        if (f.e[k] >= 0 && isSplit(f.e[k]))
            mask |= 1u << k;
    }
    const SplitCase* c = findSplitCase(mask);
    if (!c || !isSingleSplit(*c))
        return c;
    const int apex = (c->testCorner + 2) % 3;
    return (verts[f.v[apex]].flags & (kVertAbove | kVertBelow)) ? nullptr : c;
}

// The vertex ids that a piece draws on: the parent's corners, then the cut vertex of each side
// (-1 where the side is not split).
struct PieceVerts {
    int id[6];
};

inline PieceVerts pieceVerts(const KXFace& parent, const int* cutVertOfEdge) {
    PieceVerts p;
    for (int k = 0; k < 3; ++k) {
        p.id[k] = parent.v[k];
        p.id[3 + k] = parent.e[k] >= 0 ? cutVertOfEdge[parent.e[k]] : kNone;
    }
    return p;
}

// Turns a copy of the parent face into a piece: its corners, and its side bits from the parent's
// visibility. cutBits (visible and/or selected, as side-0 bits) is what a cut side gets; its
// other selected bits stay as copied. The piece loses the deleted mark and gets kFaceSliced.
inline void shapePiece(KXFace& piece, const SplitPiece& shape, const PieceVerts& ids,
                       unsigned parentFlags, unsigned cutBits) {
    unsigned flags = piece.flags & ~(kFaceAllEdgesVisible | kFaceDeleted);
    for (int i = 0; i < 3; ++i) {
        piece.v[i] = ids.id[shape.corner[i]];
        const PieceSide s = shape.side[i];
        if (s <= kOrig2) {
            flags |= (parentFlags & (kFaceEdgeVisible << s)) ? kFaceEdgeVisible << i : 0u;
        } else if (s == kCut) {
            flags = (flags & ~(kFaceEdgeSelected << i)) | (cutBits << i);
        }
    }
    piece.flags = flags | kFaceSliced;
}

}  // namespace Kalvex::slicing

#include <vector>

#include "mesh/KXMesh.h"
#include "mesh/cut/slice/SlicePlane.h"
#include "mesh/cut/slice/SliceSplit.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

using slicing::SplitCase;

constexpr int kVertClassBits = kVertAbove | kVertBelow | kVertOnCut;
constexpr int kCutVertFlags = kVertOnCut | kVertNew;
// A cut side of a kept piece is the rim of the opening: visible and selected.
constexpr unsigned kCutSideBits = kFaceEdgeVisible | kFaceEdgeSelected;
// Everything but the face list goes stale when faces are replaced and vertices added.
constexpr unsigned kSliceStaleBits = kMeshAllValid & ~kMeshFaces;

using slicing::hasCornerBelow;
using slicing::SplitEdgeTest;

// Replaces every split face by the pieces on the kept side and drops the faces with a removed
// corner. In parallel the pieces are appended under the lock into the reserved face list, so the
// records other workers read never move; serially the list may grow, so no reference into it is
// held across an append.
struct SplitFaces {
    std::vector<KXFace>* faces;
    const KXVertex* verts;
    const int* cutVertOfEdge;
    SplitEdgeTest isSplit;
    KXOptionalLock* lock;

    void operator()(const KXRange& r) const {
        const bool parallel = r.grainsize() != 0;
        for (int i = r.begin(); i != r.end(); ++i)
            splitFace(i, parallel);
    }

    void splitFace(int i, bool parallel) const {
        KXFace& f = (*faces)[i];
        if (f.flags & kFaceDeleted)
            return;
        const SplitCase* c =
            (f.flags & kFaceSplit) ? slicing::faceSplitCase(f, verts, isSplit) : nullptr;
        if (!c) {
            if (hasCornerBelow(f, verts))
                f.flags |= kFaceDeleted;
            return;
        }
        const unsigned parentFlags = f.flags;
        const bool keepNear = (verts[f.v[c->testCorner]].flags & kVertAbove) != 0;
        const int count = keepNear ? c->nearCount : c->farCount;
        const slicing::SplitPiece* shapes = keepNear ? c->near : c->far;
        const slicing::PieceVerts ids = slicing::pieceVerts(f, cutVertOfEdge);
        f.flags |= kFaceDeleted;

        int first = 0;
        auto append = [&] {
            first = static_cast<int>(faces->size());
            for (int j = 0; j < count; ++j)
                faces->push_back((*faces)[i]);
        };
        if (parallel)
            lockedCall(*lock, append);
        else
            append();

        for (int j = 0; j < count; ++j) {
            KXFace& piece = (*faces)[first + j];
            slicing::shapePiece(piece, shapes[j], ids, parentFlags, kCutSideBits);
            piece.flags &= ~kFaceSplit;
        }
    }
};

// One vertex on every split edge, numbered in edge order; marks the faces beside it. Answers how
// many faces lie beside split edges, counted once per edge: as many pieces as a cut can add.
int createCutVerts(KXMesh& mesh, const slicing::SlicePlane& plane, int splitCount,
                   std::vector<int>& cutVertOfEdge) {
    std::vector<KXVertex>& verts = mesh.getVerts();
    std::vector<KXEdge>& edges = mesh.getEdges();
    std::vector<KXFace>& faces = mesh.getFaces();
    const int firstNew = mesh.getNumVerts();
    verts.resize(firstNew + splitCount, KXVertex(KXPoint3(0.0f), kCutVertFlags, 0));
    cutVertOfEdge.assign(edges.size(), kNone);

    KXOptionalCounter next(firstNew);
    int besideSplitEdges = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
        const KXEdge& e = edges[i];
        if ((e.flags & kEdgeDeleted) || !(e.flags & kEdgeSplit))
            continue;
        for (int face : {e.face0, e.face1}) {
            if (face >= 0) {
                faces[face].flags |= kFaceSplit;
                ++besideSplitEdges;
            }
        }
        const int v = next.draw();
        cutVertOfEdge[i] = v;
        mesh.setVertex(v, plane.crossing(verts[e.vert0].pos(), verts[e.vert1].pos()));
    }
    return besideSplitEdges;
}

// A face list that is full moves every record to grow. Further cuts of the same piece and the
// caps that follow them then append into the headroom instead of moving the list again.
void reserveFaces(std::vector<KXFace>& faces, size_t needed) {
    constexpr size_t kHeadroomDivisor = 8;
    if (faces.capacity() < needed)
        faces.reserve(needed + needed / kHeadroomDivisor);
}

void deleteRemovedVerts(std::vector<KXVertex>& verts) {
    parallelForEach(0, static_cast<int>(verts.size()), [v = verts.data()](int i) {
        if ((v[i].flags & kVertBelow) && !(v[i].flags & kVertDeleted))
            v[i].flags |= kVertDeleted;
    });
}

// Nothing crosses the plane: the faces touching the far side go whole.
bool removeWithoutCut(KXMesh& mesh) {
    std::vector<KXVertex>& verts = mesh.getVerts();
    bool anyRemoved = false;
    for (KXVertex& v : verts) {
        if ((v.flags & kVertBelow) && !(v.flags & kVertDeleted)) {
            v.flags |= kVertDeleted;
            anyRemoved = true;
        }
    }
    if (!anyRemoved)
        return false;
    bool anyFace = false;
    for (KXFace& f : mesh.getFaces()) {
        if (!(f.flags & kFaceDeleted) && hasCornerBelow(f, verts.data())) {
            f.flags |= kFaceDeleted;
            anyFace = true;
        }
    }
    return anyFace;
}

// The most faces the split faces can add is one per split side, the pieces of one side. Only a
// parallel run needs the count: its workers append while others read, so the room must be there
// before they start. A serial run counts nothing and appends as it goes.
void splitAcrossPlane(KXMesh& mesh, const slicing::SlicePlane& plane, int splitCount) {
    std::vector<int> cutVertOfEdge;
    const int besideSplitEdges = createCutVerts(mesh, plane, splitCount, cutVertOfEdge);

    std::vector<KXFace>& faces = mesh.getFaces();
    const int faceCount = mesh.getNumFaces();
    const SplitEdgeTest isSplit{mesh.getEdges().data(), kEdgeSplit};
    slicing::SplitFaceRule rule;
    rule.marked = kFaceSplit;
    rule.ignored = kFaceDeleted;
    rule.room = slicing::PieceRoom::kOneSide;
    rule.countSerially = false;
    slicing::KXCheckSplitFaces sizing(faces.data(), mesh.getVerts().data(), isSplit, rule);
    parallelReduce(0, faceCount, sizing);
    reserveFaces(faces, faceCount + (sizing.serial ? besideSplitEdges : sizing.count));

    KXOptionalLock lock;
    parallelFor(0, faceCount,
                SplitFaces{&faces, mesh.getVerts().data(), cutVertOfEdge.data(), isSplit, &lock});
    deleteRemovedVerts(mesh.getVerts());
}

}  // namespace

bool KXMesh::sliceSimpleRemove(KXPoint3& n, float d, float tolerance, int& newFaces) {
    if (faces_.empty())
        return false;
    const int faceCount = getNumFaces();
    slicing::VertexReach reach(verts_.data(), kVertDeleted);
    parallelReduce(0, getNumVerts(), reach);
    const slicing::SlicePlane plane{n, d, tolerance, reach.reach};
    slicing::VertClassRule rule;
    rule.ignored = kVertDeleted;
    rule.cleared = kVertClassBits;
    rule.onPlane = kVertOnCut;
    parallelFor(0, getNumVerts(), slicing::ClassifyVerts{verts_.data(), plane, rule});

    slicing::KXCheckSplitEdges splitEdges(edges_.data(), verts_.data(), kEdgeSplit, kEdgeDeleted);
    parallelReduce(0, getNumEdges(), splitEdges);

    bool changed = true;
    if (splitEdges.count == 0)
        changed = removeWithoutCut(*this);
    else
        splitAcrossPlane(*this, plane, splitEdges.count);

    newFaces = getNumFaces() - faceCount;
    if (changed) {
        clearValidFlags(kSliceStaleBits);
        addValidFlags(kMeshFaces);
    }
    return changed;
}

}  // namespace Kalvex

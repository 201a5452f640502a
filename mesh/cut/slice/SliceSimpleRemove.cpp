#include <algorithm>
#include <vector>

#include "mesh/KXMesh.h"
#include "mesh/cut/slice/SliceSplit.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

using slicing::SplitCase;

constexpr int kVertClassBits = kVertAbove | kVertBelow | kVertOnCut;
constexpr int kVertOffPlane = kVertAbove | kVertBelow;
constexpr int kCutVertFlags = kVertOnCut | kVertNew;
// A cut side of a kept piece is the rim of the opening: visible and selected.
constexpr unsigned kCutSideBits = kFaceEdgeVisible | kFaceEdgeSelected;
// Everything but the face list goes stale when faces are replaced and vertices added.
constexpr unsigned kSliceStaleBits = kMeshAllValid & ~kMeshFaces;

bool hasRemovedCorner(const KXFace& f, const KXVertex* verts) {
    return ((verts[f.v[0]].flags | verts[f.v[1]].flags | verts[f.v[2]].flags) & kVertBelow) != 0;
}

// Strict comparisons: a vertex at exactly the tolerance lies on the cut.
struct ClassifyVerts {
    KXVertex* verts;
    KXPoint3 n;
    float d, tolerance;

    void operator()(const KXRange& r) const {
        for (int i = r.begin(); i != r.end(); ++i) {
            KXVertex& v = verts[i];
            if (v.flags & kVertDeleted)
                continue;
            const float s = d - (n.x * v.x + n.y * v.y + n.z * v.z);
            const int side = s > tolerance ? kVertBelow : s < -tolerance ? kVertAbove : kVertOnCut;
            v.flags = (v.flags & ~kVertClassBits) | side;
        }
    }
};

// An edge is split when its ends lie off the plane on opposite sides.
struct KXCheckSplitEdges {
    KXEdge* edges;
    const KXVertex* verts;
    int count = 0;

    KXCheckSplitEdges(KXEdge* e, const KXVertex* v) : edges(e), verts(v) {}
    KXCheckSplitEdges(KXCheckSplitEdges& o, tbb::split) : edges(o.edges), verts(o.verts) {}
    void join(const KXCheckSplitEdges& o) { count += o.count; }

    void operator()(const KXRange& r) {
        for (int i = r.begin(); i != r.end(); ++i) {
            KXEdge& e = edges[i];
            if (e.flags & kEdgeDeleted)
                continue;
            e.flags &= ~kEdgeSplit;
            const int a = verts[e.vert0].flags, b = verts[e.vert1].flags;
            if ((a & kVertOffPlane) && (b & kVertOffPlane) && ((a ^ b) & kVertBelow)) {
                e.flags |= kEdgeSplit;
                ++count;
            }
        }
    }
};

struct SplitEdgeTest {
    const KXEdge* edges;
    bool operator()(int e) const { return (edges[e].flags & kEdgeSplit) != 0; }
};

// The most faces the split faces can add: one per split side. Only a parallel run needs it: its
// workers append while others read, so the room must be there before they start. A serial run
// (one call, grain size 0) counts nothing and appends as it goes.
struct KXCheckSplitFaces {
    const KXFace* faces;
    const KXVertex* verts;
    SplitEdgeTest isSplit;
    int count = 0;
    bool serial = false;

    KXCheckSplitFaces(const KXFace* f, const KXVertex* v, SplitEdgeTest t)
        : faces(f), verts(v), isSplit(t) {}
    KXCheckSplitFaces(KXCheckSplitFaces& o, tbb::split)
        : faces(o.faces), verts(o.verts), isSplit(o.isSplit) {}
    void join(const KXCheckSplitFaces& o) { count += o.count; }

    void operator()(const KXRange& r) {
        if (r.grainsize() == 0) {
            serial = true;
            return;
        }
        for (int i = r.begin(); i != r.end(); ++i) {
            const KXFace& f = faces[i];
            if ((f.flags & kFaceDeleted) || !(f.flags & kFaceSplit))
                continue;
            if (const SplitCase* c = slicing::faceSplitCase(f, verts, isSplit))
                count += c->nearCount;
        }
    }
};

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
            if (hasRemovedCorner(f, verts))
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
int createCutVerts(KXMesh& mesh, const KXPoint3& n, float d, int splitCount,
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
        const KXPoint3 p0 = verts[e.vert0].pos(), p1 = verts[e.vert1].pos();
        // The ends' distances, taken as the classification took them, lie beyond the tolerance
        // on opposite sides, so their difference is not zero. The plane's product with the
        // edge itself may be: far from the origin, with a tolerance below the rounding of the
        // coordinates, it rounds to nothing, and the cut vertex went to infinity.
        const float s0 = d - (n.x * p0.x + n.y * p0.y + n.z * p0.z);
        const float s1 = d - (n.x * p1.x + n.y * p1.y + n.z * p1.z);
        const float t = std::clamp(s0 / (s0 - s1), 0.0f, 1.0f);
        mesh.setVertex(v, p0 + (p1 - p0) * t);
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
        if (!(f.flags & kFaceDeleted) && hasRemovedCorner(f, verts.data())) {
            f.flags |= kFaceDeleted;
            anyFace = true;
        }
    }
    return anyFace;
}

void splitAcrossPlane(KXMesh& mesh, const KXPoint3& n, float d, int splitCount) {
    std::vector<int> cutVertOfEdge;
    const int besideSplitEdges = createCutVerts(mesh, n, d, splitCount, cutVertOfEdge);

    std::vector<KXFace>& faces = mesh.getFaces();
    const int faceCount = mesh.getNumFaces();
    const SplitEdgeTest isSplit{mesh.getEdges().data()};
    KXCheckSplitFaces sizing(faces.data(), mesh.getVerts().data(), isSplit);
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
    parallelFor(0, getNumVerts(), ClassifyVerts{verts_.data(), n, d, tolerance});

    KXCheckSplitEdges splitEdges(edges_.data(), verts_.data());
    parallelReduce(0, getNumEdges(), splitEdges);

    bool changed = true;
    if (splitEdges.count == 0)
        changed = removeWithoutCut(*this);
    else
        splitAcrossPlane(*this, n, d, splitEdges.count);

    newFaces = getNumFaces() - faceCount;
    if (changed) {
        clearValidFlags(kSliceStaleBits);
        addValidFlags(kMeshFaces);
    }
    return changed;
}

}  // namespace Kalvex

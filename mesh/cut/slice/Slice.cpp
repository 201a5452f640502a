#include <array>
#include <utility>
#include <vector>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXSliceParams.h"
#include "mesh/cut/slice/SlicePlane.h"
#include "mesh/cut/slice/SliceRecord.h"
#include "mesh/cut/slice/SliceSplit.h"
#include "mesh/geometry/GeometryUtils.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

using slicing::SplitCase;

// During the call the deleted mark of an edge stands for a split edge, and that of a face for a
// face to be replaced or removed; both are gone or rebuilt by the end.
constexpr int kEdgeCut = kEdgeDeleted;
constexpr unsigned kFaceReplaced = kFaceDeleted;
constexpr int kVertOffPlane = kVertAbove | kVertBelow;
constexpr unsigned kSliceStaleBits = kMeshAllValid & ~(kMeshVertIndex | kMeshBBox);

class SliceOperation;

// Splits the faces beside the cut edges. Remove mode appends the pieces under the lock into the
// reserved face list; the other modes draw their slots from the counter.
struct SplitFaces {
    SliceOperation* op;
    void operator()(const KXRange& r) const;
};

class SliceOperation {
public:
    SliceOperation(KXMesh& mesh, const KXSliceParams& params)
        : mesh_(mesh), p_(params), verts_(mesh.getVerts()), faces_(mesh.getFaces()) {}

    bool run() {
        mesh_.clearFaceFlags(kFaceSliced);
        if (p_.restrictToMask)
            markCutActive();
        classify();
        slicing::KXCheckSplitEdges splitEdges(mesh_.getEdges().data(), verts_.data(), kEdgeCut);
        parallelReduce(0, mesh_.getNumEdges(), splitEdges);
        if (splitEdges.count == 0)
            return p_.removeBelow && removeWithoutCut();

        faceCount_ = mesh_.getNumFaces();
        createCutVerts(splitEdges.count);
        prepareSlots();
        parallelFor(0, faceCount_, SplitFaces{this});
        mesh_.clearValidFlags(kSliceStaleBits);
        if (wantsInterpolation())
            recordInterpolation();
        removeReplacedFaces();
        if (p_.removeBelow)
            removeBelowSide();
        else
            keepVertIndices();
        slicing::rebuildSliceChannels(mesh_, record_, p_);
        finish();
        return true;
    }

    void splitFace(int i, bool parallel);

private:
    bool matches(const KXFace& f) const {
        return !p_.restrictToMask ||
               (f.flags & ~kFaceReplaced & static_cast<unsigned>(p_.faceMask));
    }
    bool separated() const { return !p_.removeBelow && p_.separateSides; }
    bool wantsInterpolation() const {
        return p_.transferNormals || p_.transferUVW || p_.computeInterpolation;
    }
    slicing::SlicePlane plane() const { return {p_.normal, p_.d, p_.tolerance}; }
    slicing::SplitEdgeTest isCut() const { return {mesh_.getEdges().data(), kEdgeCut}; }

    void markCutActive() {
        mesh_.clearVertFlags(kVertCutActive);
        for (const KXFace& f : faces_) {
            if (matches(f)) {
                for (int v : f.v)
                    verts_[v].flags |= kVertCutActive;
            }
        }
    }

    // Vertices outside the faces the cut is restricted to stay unclassified: they count as on
    // the plane, so no edge of theirs is split.
    void classify() {
        slicing::VertClassRule rule;
        rule.active = p_.restrictToMask ? kVertCutActive : 0;
        rule.cleared = kVertOffPlane | kVertNew;
        parallelFor(0, mesh_.getNumVerts(), slicing::ClassifyVerts{verts_.data(), plane(), rule});
    }

    // One vertex per split edge (a pair in the separated mode), numbered in edge order.
    void createCutVerts(int splitCount) {
        const int perEdge = separated() ? 2 : 1;
        const int firstNew = mesh_.getNumVerts();
        verts_.resize(firstNew + splitCount * perEdge, KXVertex(KXPoint3(0.0f), kVertNew, 0));
        std::vector<KXEdge>& edges = mesh_.getEdges();
        cutVertOfEdge_.assign(edges.size(), kNone);
        record_.firstCutVert = firstNew;

        const slicing::SlicePlane cutPlane = plane();
        int next = firstNew;
        for (size_t i = 0; i < edges.size(); ++i) {
            const KXEdge& e = edges[i];
            if (!(e.flags & kEdgeCut))
                continue;
            if (e.face0 >= 0)
                faces_[e.face0].flags |= kFaceReplaced;
            if (e.face1 >= 0)
                faces_[e.face1].flags |= kFaceReplaced;
            cutVertOfEdge_[i] = next;
            const KXPoint3 p = cutPlane.crossing(verts_[e.vert0].pos(), verts_[e.vert1].pos());
            for (int k = 0; k < perEdge; ++k)
                mesh_.setVertex(next + k, p);
            next += perEdge;
        }
    }

    // Face slots the split faces need: both halves of a face with one split side, the two
    // triangles of the quadrilateral and the corner triangle otherwise.
    void prepareSlots() {
        slicing::SplitFaceRule rule;
        rule.marked = kFaceReplaced;
        slicing::KXCheckSplitFaces slots(faces_.data(), verts_.data(), isCut(), rule);
        parallelReduce(0, faceCount_, slots);
        const int total = faceCount_ + slots.count;
        if (p_.removeBelow)
            faces_.reserve(total);
        else
            faces_.resize(total);
        record_.sourceFace.resize(total, kNone);
        slotCounter_.shared = faceCount_;
        slotCounter_.plain = faceCount_;
    }

    void keepWhole(KXFace& f, int i) {
        f.flags &= ~kFaceReplaced;
        f.getFaceDataMap().setFaceData(KXSliceFaceData(i));
        record_.sourceFace[i] = i;
    }

    int takeSlots(int count, bool parallel);
    void writePieces(int parent, const SplitCase& c, int first, bool both);

    void recordInterpolation() {
        record_.oldCorners.resize(faceCount_);
        for (int i = 0; i < faceCount_; ++i)
            record_.oldCorners[i] = {faces_[i].v[0], faces_[i].v[1], faces_[i].v[2]};
        record_.weights.assign(mesh_.getNumVerts() - record_.firstCutVert, {});
        for (size_t f = faceCount_; f < faces_.size(); ++f) {
            const KXFace& piece = faces_[f];
            if (!(piece.flags & kFaceSliced))
                continue;
            const int parent = record_.sourceFace[f];
            const KXFace& pf = faces_[parent];
            for (int v : piece.v) {
                if (!(verts_[v].flags & kVertNew))
                    continue;
                record_.weights[v - record_.firstCutVert].add(
                    parent, barycentric(verts_[pf.v[0]].pos(), verts_[pf.v[1]].pos(),
                                        verts_[pf.v[2]].pos(), verts_[v].pos()));
            }
        }
    }

    void removeReplacedFaces() {
        size_t kept = 0;
        for (size_t f = 0; f < faces_.size(); ++f) {
            if (!(faces_[f].flags & kFaceReplaced))
                record_.sourceFace[kept++] = record_.sourceFace[f];
        }
        record_.sourceFace.resize(kept);
        if (mesh_.deleteFacesByFlag(kFaceReplaced))
            mesh_.clearValidFlags(kSliceStaleBits);
        mesh_.addValidFlags(kMeshFaces);
    }

    void releaseSharedCorners();
    void flagIsolatedAsBelow();
    void removeBelowVerts();
    void setScratchToIndex();
    void keepVertIndices();
    void removeBelowSide();
    bool removeWithoutCut();
    void dropChannelFaces();
    void finish();

    KXMesh& mesh_;
    const KXSliceParams& p_;
    std::vector<KXVertex>& verts_;
    std::vector<KXFace>& faces_;
    int faceCount_ = 0;
    std::vector<int> cutVertOfEdge_;
    slicing::SliceRecord record_;
    KXOptionalLock lock_;
    KXOptionalCounter slotCounter_;
};

void SplitFaces::operator()(const KXRange& r) const {
    const bool parallel = r.grainsize() != 0;
    for (int i = r.begin(); i != r.end(); ++i)
        op->splitFace(i, parallel);
}

int SliceOperation::takeSlots(int count, bool parallel) {
    if (!p_.removeBelow)
        return parallel ? slotCounter_.shared.fetch_add(count, std::memory_order_relaxed)
                        : std::exchange(slotCounter_.plain, slotCounter_.plain + count);
    int first = 0;
    auto append = [&] {
        first = static_cast<int>(faces_.size());
        faces_.resize(faces_.size() + count);
    };
    if (parallel)
        lockedCall(lock_, append);
    else
        append();
    return first;
}

void SliceOperation::splitFace(int i, bool parallel) {
    KXFace& f = faces_[i];
    const SplitCase* c =
        (f.flags & kFaceReplaced) ? slicing::faceSplitCase(f, verts_.data(), isCut()) : nullptr;
    if (!c) {
        if (p_.removeBelow && matches(f) && slicing::hasCornerBelow(f, verts_.data()))
            f.flags |= kFaceReplaced;
        else
            keepWhole(f, i);
        return;
    }
    // Remove mode keeps only the part on the kept side of a face the cut applies to; every other
    // split face keeps both parts.
    const bool both = !p_.removeBelow || !matches(f);
    const bool keepNear = (verts_[f.v[c->testCorner]].flags & kVertAbove) != 0;
    const int count = both ? c->nearCount + c->farCount : keepNear ? c->nearCount : c->farCount;
    const int first = takeSlots(count, parallel);
    writePieces(i, *c, first, both);
}

void SliceOperation::writePieces(int parent, const SplitCase& c, int first, bool both) {
    KXFace& f = faces_[parent];
    const unsigned parentFlags = f.flags;
    const bool match = matches(f);
    unsigned cutBits = 0;
    if (match)
        cutBits = p_.removeBelow ? kFaceEdgeVisible | kFaceEdgeSelected : kFaceEdgeVisible;

    // In the separated mode the near pieces take the first vertex of each cut pair when they lie
    // on the above side, the second otherwise; the far pieces the other one.
    const bool nearAbove = (verts_[f.v[c.testCorner]].flags & kVertAbove) != 0;
    slicing::PieceVerts nearIds = slicing::pieceVerts(f, cutVertOfEdge_.data());
    slicing::PieceVerts farIds = nearIds;
    if (separated()) {
        for (int k = 3; k < 6; ++k) {
            if (nearIds.id[k] < 0)
                continue;
            nearIds.id[k] += nearAbove ? 0 : 1;
            farIds.id[k] += nearAbove ? 1 : 0;
        }
    }

    int slot = first;
    auto emit = [&](const slicing::SplitPiece* shapes, int count, const slicing::PieceVerts& ids) {
        for (int j = 0; j < count; ++j, ++slot) {
            KXFace& piece = faces_[slot];
            piece = f;
            slicing::shapePiece(piece, shapes[j], ids, parentFlags, cutBits);
            piece.getFaceDataMap().setFaceData(KXSliceFaceData(parent));
            record_.sourceFace[slot] = parent;
        }
    };
    if (both || nearAbove)
        emit(c.near, c.nearCount, nearIds);
    if (both || !nearAbove)
        emit(c.far, c.farCount, farIds);
}

// A vertex that a kept face outside the restriction still uses stays.
void SliceOperation::releaseSharedCorners() {
    if (!p_.restrictToMask)
        return;
    for (const KXFace& f : faces_) {
        for (int v : f.v)
            verts_[v].flags &= ~kVertBelow;
    }
}

void SliceOperation::flagIsolatedAsBelow() {
    if (!p_.removeIsolatedVerts)
        return;
    mesh_.buildVertFaces(true);
    mesh_.flagIsolatedVerts(kVertBelow);
}

// Drops the vertices flagged below. Each kept vertex's scratch first counts the removed vertices
// before it, which is also how far its id moves down.
void SliceOperation::removeBelowVerts() {
    int removed = 0;
    for (KXVertex& v : verts_) {
        if (v.flags & kVertBelow)
            ++removed;
        else
            v.scratch = removed;
    }
    if (removed > 0) {
        parallelForEach(0, mesh_.getNumFaces(), [f = faces_.data(), v = verts_.data()](int i) {
            for (int& corner : f[i].v)
                corner -= v[corner].scratch;
        });
        mesh_.deleteVertsByFlag(static_cast<unsigned>(kVertBelow));
    }
    mesh_.clearValidFlags(kMeshVertIndex | kMeshVertFaces);
}

void SliceOperation::setScratchToIndex() {
    for (size_t i = 0; i < verts_.size(); ++i)
        verts_[i].scratch += static_cast<int>(i);
}

// Both sides stay: no vertex moves, but the vertex index misses the cut vertices.
void SliceOperation::keepVertIndices() {
    for (size_t i = 0; i < verts_.size(); ++i)
        verts_[i].scratch = static_cast<int>(i);
    mesh_.clearValidFlags(kMeshVertIndex);
}

void SliceOperation::removeBelowSide() {
    mesh_.clearValidFlags(kMeshBBox);
    releaseSharedCorners();
    flagIsolatedAsBelow();
    removeBelowVerts();
    setScratchToIndex();
}

// Keeps every channel that is carried over in step with the faces that survive.
void SliceOperation::dropChannelFaces() {
    auto compact = [this](std::vector<KXMapFace>& mapFaces) {
        size_t kept = 0;
        for (size_t f = 0; f < mapFaces.size() && f < faces_.size(); ++f) {
            if (!(faces_[f].flags & kFaceReplaced))
                mapFaces[kept++] = mapFaces[f];
        }
        mapFaces.resize(kept);
    };
    if (p_.transferNormals) {
        for (auto& [id, map] : mesh_.getVNormalMaps())
            compact(map.getFaces());
        mesh_.setVNormalMapsValid();
    } else {
        mesh_.getVNormalMaps().clear();
    }
    if (p_.transferUVW) {
        for (auto& [id, map] : mesh_.getUVWMaps())
            compact(map.getFaces());
        mesh_.setUVWMapsValid();
    } else {
        mesh_.getUVWMaps().clear();
    }
}

// Nothing crosses the plane: the faces with a corner beyond it go whole.
bool SliceOperation::removeWithoutCut() {
    bool anyBelow = false;
    for (const KXVertex& v : verts_)
        anyBelow = anyBelow || (v.flags & kVertBelow);
    if (!anyBelow)
        return false;
    mesh_.clearValidFlags(kMeshBBox);
    bool anyFace = false;
    for (KXFace& f : faces_) {
        if (matches(f) && slicing::hasCornerBelow(f, verts_.data())) {
            f.flags |= kFaceReplaced;
            anyFace = true;
        }
    }
    if (anyFace) {
        mesh_.clearValidFlags(kMeshAllValid);
        dropChannelFaces();
        mesh_.deleteFacesByFlag(kFaceReplaced);
        mesh_.addValidFlags(kMeshFaces);
    }
    releaseSharedCorners();
    flagIsolatedAsBelow();
    removeBelowVerts();
    return anyFace;
}

void SliceOperation::finish() {
    if (p_.clearNewVertFlag)
        mesh_.clearVertFlags(kVertNew);
    if (p_.clearSlicedFaceFlag)
        mesh_.clearFaceFlags(kFaceSliced);
    if (p_.eraseSliceFaceData)
        mesh_.eraseFaceData(KXSliceFaceData::kType);
}

}  // namespace

bool KXMesh::slice(KXSliceParams& params) {
    return SliceOperation(*this, params).run();
}

}  // namespace Kalvex

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXSliceParams.h"
#include "mesh/cut/slice/SliceRecord.h"
#include "mesh/cut/slice/SliceSplit.h"
#include "mesh/geometry/GeometryUtils.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

using slicing::SplitCase;

// During the call edge flag 0x4 marks a split edge and face flag 0x4 a face to be replaced or
// removed; both are gone or rebuilt by the end.
constexpr int kEdgeCut = kEdgeDeleted;
constexpr unsigned kFaceReplaced = kFaceDeleted;
constexpr int kVertOffPlane = kVertAbove | kVertBelow;
constexpr unsigned kSliceStaleBits = kMeshAllValid & ~(kMeshVertIndex | kMeshBBox);

struct CutEdgeTest {
    const KXEdge* edges;
    bool operator()(int e) const { return (edges[e].flags & kEdgeCut) != 0; }
};

// Vertices outside the faces the cut is restricted to stay unclassified: they count as on the
// plane, so no edge of theirs is split.
struct ClassifyVerts {
    KXVertex* verts;
    KXPoint3 n;
    float d, tolerance;
    bool restricted;

    void operator()(const KXRange& r) const {
        for (int i = r.begin(); i != r.end(); ++i) {
            KXVertex& v = verts[i];
            v.flags &= ~(kVertOffPlane | kVertNew);
            if (restricted && !(v.flags & kVertCutActive))
                continue;
            const float s = d - (n.x * v.x + n.y * v.y + n.z * v.z);
            v.flags |= s > tolerance ? kVertBelow : s < -tolerance ? kVertAbove : 0;
        }
    }
};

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
            const int a = verts[e.vert0].flags, b = verts[e.vert1].flags;
            if ((a & kVertOffPlane) && (b & kVertOffPlane) && ((a ^ b) & kVertBelow)) {
                e.flags |= kEdgeCut;
                ++count;
            } else {
                e.flags &= ~kEdgeCut;
            }
        }
    }
};

// Face slots the split faces need: both halves of a face with one split side, the two triangles
// of the quadrilateral and the corner triangle otherwise.
struct KXCheckSplitFaces {
    const KXFace* faces;
    const KXVertex* verts;
    CutEdgeTest isCut;
    int count = 0;

    KXCheckSplitFaces(const KXFace* f, const KXVertex* v, CutEdgeTest t)
        : faces(f), verts(v), isCut(t) {}
    KXCheckSplitFaces(KXCheckSplitFaces& o, tbb::split)
        : faces(o.faces), verts(o.verts), isCut(o.isCut) {}
    void join(const KXCheckSplitFaces& o) { count += o.count; }

    void operator()(const KXRange& r) {
        for (int i = r.begin(); i != r.end(); ++i) {
            if (!(faces[i].flags & kFaceReplaced))
                continue;
            if (const SplitCase* c = slicing::faceSplitCase(faces[i], verts, isCut))
                count += c->nearCount + c->farCount;
        }
    }
};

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
        KXCheckSplitEdges splitEdges(mesh_.getEdges().data(), verts_.data());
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
    bool hasBelowCorner(const KXFace& f) const {
        return ((verts_[f.v[0]].flags | verts_[f.v[1]].flags | verts_[f.v[2]].flags) &
                kVertBelow) != 0;
    }

    void markCutActive() {
        mesh_.clearVertFlags(kVertCutActive);
        for (const KXFace& f : faces_) {
            if (matches(f)) {
                for (int v : f.v)
                    verts_[v].flags |= kVertCutActive;
            }
        }
    }

    void classify() {
        parallelFor(0, mesh_.getNumVerts(),
                    ClassifyVerts{verts_.data(), p_.normal, p_.d, p_.tolerance, p_.restrictToMask});
    }

    // One vertex per split edge (a pair in the separated mode), numbered in edge order.
    void createCutVerts(int splitCount) {
        const int perEdge = separated() ? 2 : 1;
        const int firstNew = mesh_.getNumVerts();
        verts_.resize(firstNew + splitCount * perEdge, KXVertex(KXPoint3(0.0f), kVertNew, 0));
        std::vector<KXEdge>& edges = mesh_.getEdges();
        cutVertOfEdge_.assign(edges.size(), kNone);
        record_.firstCutVert = firstNew;

        const KXPoint3& n = p_.normal;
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
            const KXPoint3 p0 = verts_[e.vert0].pos(), p1 = verts_[e.vert1].pos();
            // The ends' distances, taken as the classification took them, lie beyond the
            // tolerance on opposite sides, so their difference is not zero; the plane's product
            // with the edge itself may round to nothing far from the origin.
            const float s0 = p_.d - (n.x * p0.x + n.y * p0.y + n.z * p0.z);
            const float s1 = p_.d - (n.x * p1.x + n.y * p1.y + n.z * p1.z);
            const float t = std::clamp(s0 / (s0 - s1), 0.0f, 1.0f);
            for (int k = 0; k < perEdge; ++k)
                mesh_.setVertex(next + k, p0 + (p1 - p0) * t);
            next += perEdge;
        }
    }

    void prepareSlots() {
        KXCheckSplitFaces slots(faces_.data(), verts_.data(), CutEdgeTest{mesh_.getEdges().data()});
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
        (f.flags & kFaceReplaced)
            ? slicing::faceSplitCase(f, verts_.data(), CutEdgeTest{mesh_.getEdges().data()})
            : nullptr;
    if (!c) {
        if (p_.removeBelow && matches(f) && hasBelowCorner(f))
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
        if (matches(f) && hasBelowCorner(f)) {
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

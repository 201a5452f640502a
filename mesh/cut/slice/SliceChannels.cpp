/*
 * Rebuilds the normal and UVW channels after a slice has replaced faces, and empties the ones the
 * parameters do not carry over. For each map a collector traces every corner of the new faces back
 * to its parent face, then copies the old value or blends the parent's three, and the map is
 * overwritten with the result. This relies on sourceFace being compacted in step with the face
 * list, on each vertex's scratch holding its index from before vertices were removed, and on the
 * sliced and new flags still being set.
 */
#include <array>
#include <vector>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXSliceParams.h"
#include "mesh/cut/slice/SliceRecord.h"

namespace Kalvex::slicing {

namespace {

// Finds, corner by corner in face order, the value every face corner takes after the cut. Old
// values are copied on first use, so the rebuilt channel holds only used values; a cut vertex
// gets one value per parent face, shared by all pieces of that parent.
template <class T, class Copy, class Blend>
class ValueCollector {
public:
    // The record must already hold its weights, because cutValue_ is sized from them here. The old
    // map is held by reference and must stay unchanged until collect has returned.
    ValueCollector(const KXMesh& mesh, const SliceRecord& record, const KXMap<T>& old, Copy copy,
                   Blend blend)
        : mesh_(mesh),
          record_(record),
          old_(old),
          copy_(copy),
          blend_(blend),
          oldToNew_(old.getNumValues(), kNone),
          cutValue_(record.weights.size(), {kNone, kNone}) {}

    // Per face corner (3 per face), the index of its value in values(); -1 where the previous
    // channel had none to give.
    std::vector<int> collect() {
        const std::vector<KXFace>& faces = mesh_.getFaces();
        std::vector<int> corners(faces.size() * 3, kNone);
        for (size_t f = 0; f < faces.size(); ++f) {
            const int source = record_.sourceFace[f];
            if (source < 0 || source >= old_.getNumFaces())
                continue;
            for (int k = 0; k < 3; ++k)
                corners[f * 3 + k] = cornerValue(faces[f], source, k);
        }
        return corners;
    }

    std::vector<T>& values() { return values_; }

private:
    int cornerValue(const KXFace& face, int source, int k) {
        const KXMapFace& parentMap = old_.getFace(source);
        // An unsplit face still has its corners in the parent's order, so corner k maps straight
        // to corner k.
        if (!(face.flags & kFaceSliced))
            return copyOld(parentMap[k]);
        const KXVertex& v = mesh_.getVertex(face.v[k]);
        const std::array<int, 3>& parentCorners = record_.oldCorners[source];
        if (!(v.flags & kVertNew)) {
            // A piece may list the parent's corners in another order, so the old corner is found
            // by vertex; scratch and oldCorners both use the numbering from before removal.
            for (int j = 0; j < 3; ++j) {
                if (parentCorners[j] == v.scratch)
                    return copyOld(parentMap[j]);
            }
            return kNone;
        }
        // Cut vertices are numbered on from firstCutVert: if that is 100, a scratch of 103 selects
        // weights entry 3.
        const int cut = v.scratch - record_.firstCutVert;
        if (cut < 0 || cut >= static_cast<int>(record_.weights.size()))
            return kNone;
        // The two faces beside a cut edge have a slot each, so their values stay apart and a seam
        // in the channel survives the cut.
        const int slot = record_.weights[cut].slotOf(source);
        if (slot < 0 || !inRange(parentMap))
            return kNone;
        int& value = cutValue_[cut][slot];
        if (value < 0) {
            // Taken before the push, so it is the index of the element about to be added. Later
            // pieces of this parent reuse it, and their own face no longer affects the value.
            value = static_cast<int>(values_.size());
            const KXPoint3& w = record_.weights[cut].bary[slot];
            values_.push_back(blend_(old_.getValue(parentMap[0]), old_.getValue(parentMap[1]),
                                     old_.getValue(parentMap[2]), w, face));
        }
        return value;
    }

    bool inRange(const KXMapFace& m) const {
        for (int k = 0; k < 3; ++k) {
            if (m[k] < 0 || m[k] >= old_.getNumValues())
                return false;
        }
        return true;
    }

    int copyOld(int oldValue) {
        if (oldValue < 0 || oldValue >= old_.getNumValues())
            return kNone;
        // If old value 7 is the first one used it becomes 0, and later corners that refer to 7 get
        // 0 again.
        int& value = oldToNew_[oldValue];
        if (value < 0) {
            value = static_cast<int>(values_.size());
            values_.push_back(copy_(old_.getValue(oldValue)));
        }
        return value;
    }

    const KXMesh& mesh_;
    const SliceRecord& record_;
    const KXMap<T>& old_;
    Copy copy_;
    Blend blend_;
    std::vector<int> oldToNew_;
    std::vector<std::array<int, 2>> cutValue_;
    std::vector<T> values_;
};

template <class T, class Copy, class Blend>
ValueCollector<T, Copy, Blend> makeCollector(const KXMesh& mesh, const SliceRecord& record,
                                             const KXMap<T>& old, Copy copy, Blend blend) {
    return ValueCollector<T, Copy, Blend>(mesh, record, old, copy, blend);
}

void rebuildUVW(KXMesh& mesh, const SliceRecord& record, KXUVWMap& map) {
    auto collector = makeCollector(
        mesh, record, static_cast<const KXUVWMap&>(map), [](const KXPoint3& t) { return t; },
        [](const KXPoint3& t0, const KXPoint3& t1, const KXPoint3& t2, const KXPoint3& w,
           const KXFace&) { return t0 * w.x + t1 * w.y + t2 * w.z; });
    // The collector reads the old values and faces through map, so it has to finish before either
    // is overwritten.
    const std::vector<int> corners = collector.collect();
    map.getValues() = std::move(collector.values());
    const int faceCount = mesh.getNumFaces();
    map.setNumFaces(faceCount, false, KXMapFace());
    for (int f = 0; f < faceCount; ++f)
        map.setFace(f, KXMapFace(corners[f * 3], corners[f * 3 + 1], corners[f * 3 + 2]));
}

// A copied normal keeps its direction and smoothing bits; its corner list is rebuilt.
void rebuildNormals(KXMesh& mesh, const SliceRecord& record, KXVNormalMap& map) {
    auto collector = makeCollector(
        mesh, record, static_cast<const KXMap<KXVNormal>&>(map),
        [](const KXVNormal& n) { return KXVNormal(n.normal, n.bits); },
        [](const KXVNormal& n0, const KXVNormal& n1, const KXVNormal& n2, const KXPoint3& w,
           const KXFace& face) {
            // Blending shortens normals: two perpendicular unit normals at half weight each give a
            // length of about 0.71.
            KXPoint3 n = n0.normal * w.x + n1.normal * w.y + n2.normal * w.z;
            n.normalize(0.0f);
            return KXVNormal(n, face.smoothing);
        });
    const std::vector<int> corners = collector.collect();
    map.getValues() = std::move(collector.values());
    const int faceCount = mesh.getNumFaces();
    map.setNumFaces(faceCount, false, KXMapFace());
    for (int f = 0; f < faceCount; ++f) {
        for (int k = 0; k < 3; ++k) {
            if (corners[f * 3 + k] >= 0)
                map.setFaceCorner(f, k, corners[f * 3 + k]);
        }
    }
}

}  // namespace

void rebuildSliceChannels(KXMesh& mesh, const SliceRecord& record, const KXSliceParams& params) {
    if (params.transferNormals) {
        for (auto& [id, map] : mesh.getVNormalMaps())
            rebuildNormals(mesh, record, map);
        mesh.setVNormalMapsValid();
    } else {
        // These maps still describe the faces from before the cut, so they are emptied and lose
        // their valid mark.
        mesh.getVNormalMaps().clear();
        mesh.clearVNormalMapsValid();
    }
    if (params.transferUVW) {
        for (auto& [id, map] : mesh.getUVWMaps())
            rebuildUVW(mesh, record, map);
        mesh.setUVWMapsValid();
    } else {
        mesh.getUVWMaps().clear();
        mesh.clearUVWMapsValid();
    }
}

}  // namespace Kalvex::slicing

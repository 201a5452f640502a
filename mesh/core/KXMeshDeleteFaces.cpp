#include <algorithm>

#include "mesh/KXMesh.h"
#include "mesh/core/KXGrowth.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

// Survivor ids after dropping the marked records: each moves down by the marks below it.
std::vector<int> renumber(const std::vector<char>& marked) {
    std::vector<int> ids(marked.size(), kNone);
    int next = 0;
    for (size_t i = 0; i < marked.size(); ++i) {
        if (!marked[i])
            ids[i] = next++;
    }
    return ids;
}

template <class T>
void dropMarked(std::vector<T>& records, const std::vector<char>& marked) {
    size_t kept = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (marked[i])
            continue;
        if (kept != i)
            records[kept] = std::move(records[i]);
        ++kept;
    }
    records.erase(records.begin() + static_cast<long>(kept), records.end());
    releaseSlack(records);
}

int remap(const std::vector<int>& ids, int id) {
    return id < 0 ? id : ids[id];
}

}  // namespace

void KXMesh::deleteFaces(const KXBitset& faces, KXBitset* vertsOut, unsigned keepMask) {
    if (faces.none())
        return;
    const unsigned w = valid_;
    auto kept = [&](unsigned bit) { return (w & bit) && (keepMask & bit); };
    DeleteKeep keep;
    keep.edges = kept(kMeshEdges);
    keep.elements = kept(kMeshElements) && (w & kMeshPolygons);
    keep.polygons = keep.elements || kept(kMeshPolygons);
    keep.channels = (kept(kMeshUVWMaps) ? kMeshUVWMaps : 0) |
                    (kept(kMeshVNormalMaps) ? kMeshVNormalMaps : 0) |
                    (kept(kMeshColorMaps) ? kMeshColorMaps : 0);
    unsigned lost = kMeshEdges | kMeshPolygons | kMeshElements | kMeshMapBits;
    if (keep.edges)
        lost &= ~kMeshEdges;
    if (keep.polygons)
        lost &= ~kMeshPolygons;
    if (keep.elements)
        lost &= ~kMeshElements;
    lost &= ~keep.channels;
    valid_ &= ~lost;

    flagFacesForDeletion(faces, vertsOut);

    // Every face flagged deleted goes, also one flagged before the call, so the new face ids
    // count all of them.
    std::vector<char> dropped(faces_.size(), 0);
    for (size_t f = 0; f < faces_.size(); ++f)
        dropped[f] = (faces_[f].flags & kFaceDeleted) != 0;
    dropMapFaces(dropped, keep.channels);
    const std::vector<int> faceIds = renumber(dropped);
    if (keep.edges)
        keepEdgesAfterDelete(dropped, faceIds);
    if (keep.polygons)
        keepPolygonsAfterDelete(faceIds, keep.elements);
    removeFaces(kFaceDeleted, false);
}

void KXMesh::flagFacesForDeletion(const KXBitset& faces, KXBitset* vertsOut) {
    const int n = std::min(getNumFaces(), static_cast<int>(faces.size()));
    if (!vertsOut) {
        parallelForEach(0, n, [&](int f) {
            if (faces.test(f))
                faces_[f].flags |= kFaceDeleted;
        });
        return;
    }
    vertsOut->resize(verts_.size());
    for (size_t f = faces.find_first(); f != KXBitset::npos && f < static_cast<size_t>(n);
         f = faces.find_next(f)) {
        faces_[f].flags |= kFaceDeleted;
        for (int v : faces_[f].v)
            vertsOut->set(v);
    }
    for (const KXFace& face : faces_) {
        if (!(face.flags & kFaceDeleted)) {
            for (int v : face.v)
                vertsOut->reset(v);
        }
    }
}

// Deleted faces leave their edges; an edge left without faces is removed and the remaining edge
// ids close up. Runs on one thread: two deleted faces can share an edge.
void KXMesh::keepEdgesAfterDelete(const std::vector<char>& dropped,
                                  const std::vector<int>& faceIds) {
    std::vector<char> marked(edges_.size(), 0);
    bool anyMarked = false;
    for (size_t f = 0; f < dropped.size(); ++f) {
        if (!dropped[f])
            continue;
        const int face = static_cast<int>(f);
        for (int e : faces_[f].e) {
            if (e < 0 || e >= getNumEdges())
                continue;
            KXEdge& g = edges_[e];
            if (g.face1 == face) {
                g.face1 = kNone;
                g.side1 = -1;
            } else if (g.face0 == face && g.face1 == kNone) {
                g.face0 = kNone;
                g.flags |= kEdgeDeleted;
                marked[e] = 1;
                anyMarked = true;
            } else if (g.face0 == face) {
                g.face0 = g.face1;
                g.side0 = g.side1;
                g.face1 = kNone;
                g.side1 = -1;
            }
        }
    }
    if (anyMarked) {
        const std::vector<int> edgeIds = renumber(marked);
        for (int e = 0; e < getNumEdges(); ++e) {
            const KXEdge& g = edges_[e];
            if (marked[e])
                continue;
            if (g.face0 >= 0)
                faces_[g.face0].e[g.side0] = edgeIds[e];
            if (g.face1 >= 0)
                faces_[g.face1].e[g.side1] = edgeIds[e];
        }
        for (auto& list : vertEdges_) {
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](int e) { return e >= 0 && marked[e]; }),
                       list.end());
            for (int& e : list)
                e = remap(edgeIds, e);
        }
        dropMarked(edges_, marked);
    }
    parallelForEach(0, getNumEdges(), [&](int e) {
        edges_[e].face0 = remap(faceIds, edges_[e].face0);
        edges_[e].face1 = remap(faceIds, edges_[e].face1);
    });
}

// Polygons lose their deleted faces; empty polygons go, and with them elements left empty.
void KXMesh::keepPolygonsAfterDelete(const std::vector<int>& faceIds, bool keepElements) {
    std::vector<char> marked(polygons_.size(), 0);
    bool anyMarked = false;
    for (size_t p = 0; p < polygons_.size(); ++p) {
        auto& list = polygons_[p].faces;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](int f) { return faces_[f].flags & kFaceDeleted; }),
                   list.end());
        if (list.empty()) {
            polygons_[p].flags |= kPolygonDeleted;
            marked[p] = 1;
            anyMarked = true;
        }
    }
    if (anyMarked) {
        const std::vector<int> polygonIds = renumber(marked);
        for (size_t p = 0; p < polygons_.size(); ++p) {
            for (int f : polygons_[p].faces)
                faces_[f].polygon = polygonIds[p];
        }
        if (keepElements)
            dropEmptyElements(marked, polygonIds);
        dropMarked(polygons_, marked);
    }
    parallelForEach(0, getNumPolygons(), [&](int p) {
        for (int& f : polygons_[p].faces)
            f = faceIds[f];
    });
}

void KXMesh::dropEmptyElements(const std::vector<char>& droppedPolygons,
                               const std::vector<int>& polygonIds) {
    std::vector<char> marked(elements_.size(), 0);
    for (size_t l = 0; l < elements_.size(); ++l) {
        auto& list = elements_[l].polygons;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](int p) { return droppedPolygons[p] != 0; }),
                   list.end());
        if (list.empty()) {
            elements_[l].flags |= kElementDeleted;
            marked[l] = 1;
            continue;
        }
        for (int& p : list)
            p = polygonIds[p];
    }
    const std::vector<int> elementIds = renumber(marked);
    for (KXPolygon& p : polygons_)
        p.element = remap(elementIds, p.element);
    dropMarked(elements_, marked);
}

}  // namespace Kalvex

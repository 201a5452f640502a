#include <algorithm>

#include "mesh/KXMesh.h"
#include "mesh/core/KXGrowth.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

// Removes the records for which drop(index) holds, keeping the order of the rest.
template <class T, class Drop>
bool compactByIndex(std::vector<T>& records, Drop drop) {
    size_t kept = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (drop(i))
            continue;
        if (kept != i)
            records[kept] = std::move(records[i]);
        ++kept;
    }
    const bool removed = kept != records.size();
    records.erase(records.begin() + static_cast<long>(kept), records.end());
    releaseSlack(records);
    return removed;
}

template <class T, class Mask>
bool compactByFlag(std::vector<T>& records, Mask mask) {
    return compactByIndex(records, [&](size_t i) { return (records[i].flags & mask) != 0; });
}

template <class Maps>
void compactMapFacesOf(Maps& maps, const std::vector<char>& dropped) {
    for (auto& [id, channel] : maps) {
        auto& faces = channel.getFaces();
        compactByIndex(faces, [&](size_t i) { return i < dropped.size() && dropped[i]; });
    }
}

// Only the marked map faces go: a map face whose first index is -1 is a face without map
// values, and it stays with its face.
template <class Maps>
void compactMarkedMapFaces(Maps& maps) {
    for (auto& [id, channel] : maps) {
        auto& faces = channel.getFaces();
        compactByIndex(faces, [&](size_t i) { return faces[i].v[0] == kMapFaceDropped; });
    }
}

template <class Maps>
void markMapFace(Maps& maps, int face) {
    for (auto& [id, channel] : maps) {
        if (face < channel.getNumFaces())
            channel.getFace(face).v[0] = kMapFaceDropped;
    }
}

}  // namespace

bool KXMesh::deleteFacesByFlag(unsigned mask) {
    return removeFaces(mask, true);
}

// Valid channels that are in step with the faces drop the map faces of the removed faces, so
// that they stay in step.
bool KXMesh::removeFaces(unsigned mask, bool withChannels) {
    std::vector<char> dropped(faces_.size(), 0);
    bool any = false;
    for (size_t f = 0; f < faces_.size(); ++f) {
        dropped[f] = (faces_[f].flags & mask) != 0;
        any |= dropped[f] != 0;
    }
    if (!any)
        return false;
    if (withChannels)
        dropMapFaces(dropped, valid_);
    compactByIndex(faces_, [&](size_t i) { return dropped[i] != 0; });
    return true;
}

// The channels of the kinds in `kinds` whose map-face count matches the face count.
void KXMesh::dropMapFaces(const std::vector<char>& dropped, unsigned kinds) {
    auto inStep = [&](auto& maps) {
        for (auto& [id, channel] : maps) {
            if (channel.getNumFaces() != static_cast<int>(dropped.size()))
                return false;
        }
        return true;
    };
    if ((kinds & kMeshUVWMaps) && inStep(uvwMaps_))
        compactMapFacesOf(uvwMaps_, dropped);
    if ((kinds & kMeshVNormalMaps) && inStep(normalMaps_))
        compactMapFacesOf(normalMaps_, dropped);
    if ((kinds & kMeshColorMaps) && inStep(colorMaps_))
        compactMapFacesOf(colorMaps_, dropped);
}

bool KXMesh::deleteEdgesByFlag(unsigned mask) {
    return compactByFlag(edges_, mask);
}
bool KXMesh::deletePolygonsByFlag(unsigned mask) {
    return compactByFlag(polygons_, mask);
}
bool KXMesh::deleteElementsByFlag(unsigned mask) {
    return compactByFlag(elements_, mask);
}
bool KXMesh::deleteVertsByFlag(unsigned mask) {
    return compactByFlag(verts_, mask);
}

void KXMesh::removeMapFace(int face) {
    if (valid_ & kMeshColorMaps)
        markMapFace(colorMaps_, face);
    if (valid_ & kMeshUVWMaps)
        markMapFace(uvwMaps_, face);
    if (valid_ & kMeshVNormalMaps)
        markMapFace(normalMaps_, face);
}

void KXMesh::compactMapFaces() {
    if (valid_ & kMeshColorMaps)
        compactMarkedMapFaces(colorMaps_);
    if (valid_ & kMeshUVWMaps)
        compactMarkedMapFaces(uvwMaps_);
    if (valid_ & kMeshVNormalMaps)
        compactMarkedMapFaces(normalMaps_);
}

// Each survivor at or above the first removed vertex keeps in its scratch the number of removed
// vertices below it. Vertices flagged deleted before the call go as well, so they are counted,
// and the renumbering starts at the first of them when it lies below the first set bit.
void KXMesh::deleteVerts(const KXBitset& verts) {
    size_t first = verts.find_first();
    if (first == KXBitset::npos)
        return;
    for (size_t i = 0; i < first && i < verts_.size(); ++i) {
        if (verts_[i].flags & kVertDeleted) {
            first = i;
            break;
        }
    }
    int removed = 0;
    for (size_t i = first; i < verts_.size(); ++i) {
        KXVertex& v = verts_[i];
        if (i < verts.size() && verts.test(i))
            v.flags |= kVertDeleted;
        if (v.flags & kVertDeleted)
            ++removed;
        else
            v.scratch = removed;
    }
    const int s = static_cast<int>(first);
    parallelForEach(0, getNumFaces(), [this, s](int f) {
        for (int& x : faces_[f].v) {
            if (x >= s)
                x -= verts_[x].scratch;
        }
    });
    deleteVertsByFlag(kVertDeleted);
}

void KXMesh::purgeDeleted() {
    int next = 0;
    for (KXVertex& v : verts_) {
        if (!(v.flags & kVertDeleted))
            v.scratch = next++;
    }
    removeFaces(kFaceDeleted, true);
    parallelForEach(0, getNumFaces(), [this](int f) {
        for (int& x : faces_[f].v)
            x = verts_[x].scratch;
    });
    deleteVertsByFlag(kVertDeleted);
}

}  // namespace Kalvex

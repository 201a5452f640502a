#include "mesh/KXMesh.h"
#include "mesh/core/KXChannelPadding.h"
#include "mesh/core/KXGrowth.h"

namespace Kalvex {

// The box grows even while its bit is clear, so that a mesh built vertex by vertex from the
// empty box has the right box; the bit itself is never set here.
int KXMesh::addVertex(const KXPoint3& p) {
    verts_.emplace_back(p);
    bbox_ += p;
    return getNumVerts() - 1;
}

void KXMesh::padValidChannels(int count) {
    if (valid_ & kMeshUVWMaps)
        padChannels(uvwMaps_, count);
    if (valid_ & kMeshVNormalMaps)
        padChannels(normalMaps_, count);
    if (valid_ & kMeshColorMaps)
        padChannels(colorMaps_, count);
}

int KXMesh::addFaces(unsigned count, const KXFace& face) {
    const int first = getNumFaces();
    faces_.insert(faces_.end(), count, face);
    padValidChannels(static_cast<int>(count));
    return first;
}

void KXMesh::addFace(int a, int b, int c, int smoothing) {
    addFaces(1, KXFace(a, b, c, smoothing));
}

// The raw primitive of triangulation: the channels are left to the caller, which gives the new
// faces their own map faces (capping does) so that valid channels stay one map face per face.
int KXMesh::addTriangles(const std::vector<std::array<int, 3>>& triangles) {
    if (triangles.empty())
        return kNone;
    const int first = getNumFaces();
    reserveForAppend(faces_, faces_.size() + triangles.size());
    for (const auto& t : triangles) {
        if (t[0] != t[1] && t[1] != t[2] && t[0] != t[2])
            faces_.emplace_back(t[0], t[1], t[2]);
    }
    return first;
}

// Halving triangulation: every other corner is cut off, then the kept corners are triangulated
// again, which keeps the triangles of long polygons from becoming slivers of one fan.
int KXMesh::addPolygon(int n, const int* ids) {
    if (n < 3)
        return kNone;
    const int first = getNumFaces();
    std::vector<int> ring(ids, ids + n);
    reserveForAppend(faces_, faces_.size() + static_cast<size_t>(n - 2));
    for (;;) {
        const size_t m = ring.size();
        for (size_t i = 0; i + 1 < m; i += 2)
            faces_.emplace_back(ring[i], ring[i + 1], ring[(i + 2) % m]);
        if (m < 5)
            break;
        std::vector<int> even;
        for (size_t i = 0; i < m; i += 2)
            even.push_back(ring[i]);
        ring.swap(even);
    }
    padValidChannels(getNumFaces() - first);
    return first;
}

}  // namespace Kalvex

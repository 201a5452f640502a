#include "mesh/KXMesh.h"

namespace Kalvex {

namespace {

// The face and side across an edge from face f, or (-1, -1).
std::pair<int, int> across(const KXEdge& edge, int f) {
    if (edge.face1 == f)
        return {edge.face0, edge.side0};
    return {edge.face1, edge.side1};
}

}  // namespace

// The edge of side k of a live face, or null where the side has none. A deleted face keeps the
// edge ids of an earlier build, which may name another face's edge or none at all, so it joins
// no polygon or element but its own.
const KXEdge* KXMesh::sideEdge(const KXFace& face, int k) const {
    const int e = face.e[k];
    if (e < 0 || e >= getNumEdges() || (face.flags & kFaceDeleted))
        return nullptr;
    return &edges_[e];
}

void KXMesh::buildPolygons(bool force) {
    if (isValid(kMeshPolygons) && !force)
        return;
    // Polygon records are reused in place so that their face lists keep their storage.
    size_t count = 0;
    std::vector<char> marked(faces_.size(), 0);
    std::vector<std::pair<int, int>> queue;
    auto queueAcross = [&](int f, int side) {
        const KXEdge* edge = sideEdge(faces_[f], side);
        if (!edge || (edge->flags & kEdgeVisible))
            return;
        auto [g, gs] = across(*edge, f);
        if (g >= 0 && !marked[g]) {
            marked[g] = 1;
            queue.emplace_back(g, gs);
        }
    };
    for (int i = 0; i < getNumFaces(); ++i) {
        if (marked[i])
            continue;
        marked[i] = 1;
        if (count == polygons_.size())
            polygons_.emplace_back();
        KXPolygon& polygon = polygons_[count];
        const int id = static_cast<int>(count++);
        polygon.faces.clear();
        polygon.faces.push_back(i);
        polygon.element = kNone;
        polygon.flags = 0;
        faces_[i].polygon = id;
        queue.clear();
        for (int j = 0; j < 3; ++j)
            queueAcross(i, j);
        for (size_t q = 0; q < queue.size(); ++q) {
            auto [l, u] = queue[q];
            polygon.faces.push_back(l);
            faces_[l].polygon = id;
            queueAcross(l, (u + 1) % 3);
            queueAcross(l, (u + 2) % 3);
        }
    }
    polygons_.resize(count);
    valid_ |= kMeshPolygons;
    valid_ &= ~kMeshElements;
}

void KXMesh::buildElements(bool force) {
    if (isValid(kMeshElements) && !force)
        return;
    size_t count = 0;
    for (KXPolygon& p : polygons_)
        p.element = kNone;
    std::vector<int> work;
    for (int i = 0; i < getNumPolygons(); ++i) {
        if (polygons_[i].element != kNone)
            continue;
        if (count == elements_.size())
            elements_.emplace_back();
        KXElement& element = elements_[count];
        const int id = static_cast<int>(count++);
        element.polygons.clear();
        element.flags = 0;
        work.assign(1, i);
        for (size_t w = 0; w < work.size(); ++w) {
            KXPolygon& p = polygons_[work[w]];
            if (p.element != kNone)
                continue;
            element.polygons.push_back(work[w]);
            p.element = id;
            for (int f : p.faces) {
                for (int k = 0; k < 3; ++k) {
                    const KXEdge* edge = sideEdge(faces_[f], k);
                    if (!edge)
                        continue;
                    for (int g : {edge->face0, edge->face1}) {
                        if (g < 0)
                            continue;
                        const int q = faces_[g].polygon;
                        if (q >= 0 && polygons_[q].element == kNone)
                            work.push_back(q);
                    }
                }
            }
        }
    }
    elements_.resize(count);
    valid_ |= kMeshElements;
}

}  // namespace Kalvex

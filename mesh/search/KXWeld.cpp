#include <cmath>

#include "mesh/KXMesh.h"
#include "mesh/search/KXFlannIndex.h"

namespace Kalvex {

namespace {

// Every neighbour in reach, exactly, in the tree's own order (which decides the survivor).
flann::SearchParams radiusSearchParams(bool sorted) {
    flann::SearchParams params(flann::FLANN_CHECKS_UNLIMITED, 0.0f, sorted);
    params.max_neighbors = -1;
    params.use_heap = flann::FLANN_Undefined;
    params.cores = 0;
    params.matrices_in_gpu_ram = false;
    return params;
}

bool isFinite(const KXVertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The search squares the radius, so a negative one would reach as far as its opposite.
bool reaches(float radius) {
    return radius > 0.0f;
}

using KXWeldGroups = std::vector<std::vector<int>>;

// One radius search per selected vertex not yet in a group. A search that finds any vertex
// besides its own (selected or not) forms a group of the selected, ungrouped and unmerged
// vertices it found, in the tree's order; the first of them survives. Squared distances must
// be strictly below radius^2, so radius 0 reaches nothing.
KXWeldGroups findGroups(const KXVertexTree::Impl& tree, const std::vector<KXVertex>& verts,
                        const KXBitset& selected, float radius, const KXBitset* merged,
                        KXBitset& visited) {
    KXWeldGroups groups;
    if (!reaches(radius))
        return groups;
    flann::SearchParams params = radiusSearchParams(false);
    std::vector<std::vector<size_t>> found;
    std::vector<std::vector<float>> dists;
    size_t count = std::min(selected.size(), verts.size());
    auto takes = [&](size_t j) {
        return j < count && selected[j] && !visited[j] &&
               !(merged && j < merged->size() && (*merged)[j]);
    };
    for (size_t i = 0; i < count; ++i) {
        if (!selected[i] || visited[i] || !isFinite(verts[i]))
            continue;
        flann::Matrix<float> query(const_cast<float*>(&verts[i].x), 1, 3, sizeof(KXVertex));
        tree.index->radiusSearch(query, found, dists, radius * radius, params);
        if (found[0].size() <= 1)
            continue;
        std::vector<int> group;
        for (size_t row : found[0]) {
            size_t j = static_cast<size_t>(tree.vertexOf(row));
            if (!takes(j))
                continue;
            visited.set(j);
            group.push_back(static_cast<int>(j));
        }
        if (!group.empty())
            groups.push_back(std::move(group));
    }
    return groups;
}

// The survivor moves to the mean of its group; the others are flagged deleted and name it.
void mergeGroups(std::vector<KXVertex>& verts, const KXWeldGroups& groups) {
    for (const std::vector<int>& group : groups) {
        KXVertex& survivor = verts[group[0]];
        KXPoint3 sum = survivor.pos();
        for (size_t k = 1; k < group.size(); ++k)
            sum += verts[group[k]].pos();
        KXPoint3 mean = sum / static_cast<float>(group.size());
        survivor.x = mean.x, survivor.y = mean.y, survivor.z = mean.z;
        for (size_t k = 1; k < group.size(); ++k) {
            verts[group[k]].flags |= kVertDeleted;
            verts[group[k]].scratch = group[0];
        }
    }
}

bool isSurvivorOf(const std::vector<KXVertex>& verts, int c) {
    return c >= 0 && static_cast<size_t>(c) < verts.size() && !(verts[c].flags & kVertDeleted);
}

// Walks the vertices in order with d, the number of deleted vertices so far: a vertex that
// stays gets index k - d; the corners of a merged vertex go to its survivor's final index, or
// wait in the survivor's list when the survivor comes later. Survivors keep d in scratch.
void renumberWeldedCorners(KXMesh& mesh, const KXBitset& visited) {
    std::vector<KXVertex>& verts = mesh.getVerts();
    std::vector<KXFace>& faces = mesh.getFaces();
    std::vector<KXVertCornerList>& vertFaces = mesh.getVertFaces();
    int deleted = 0;
    int count = mesh.getNumVerts();
    for (int k = 0; k < count; ++k) {
        KXVertex& v = verts[k];
        KXVertCornerList& corners = vertFaces[k];
        if (v.flags & kVertDeleted) {
            ++deleted;
            int c = v.scratch;
            if (!isSurvivorOf(verts, c) || corners.empty())
                continue;
            if (c < k) {
                for (const KXFaceCorner& fc : corners)
                    faces[fc.face].v[fc.corner] = c - verts[c].scratch;
            } else {
                KXVertCornerList& into = vertFaces[c];
                into.insert(into.end(), corners.begin(), corners.end());
            }
            continue;
        }
        if (static_cast<size_t>(k) < visited.size() && visited[k])
            v.scratch = deleted;
        if (deleted > 0)
            for (const KXFaceCorner& fc : corners)
                faces[fc.face].v[fc.corner] = k - deleted;
    }
}

// Faces whose corners met in one vertex are removed with their map faces.
void removeCollapsedFaces(KXMesh& mesh) {
    std::vector<KXFace>& faces = mesh.getFaces();
    bool any = false;
    for (int i = 0; i < mesh.getNumFaces(); ++i) {
        const int* v = faces[i].v;
        if (v[0] != v[1] && v[1] != v[2] && v[0] != v[2])
            continue;
        faces[i].flags |= kFaceDeleted;
        mesh.removeMapFace(i);
        any = true;
    }
    if (!any)
        return;
    mesh.deleteFacesByFlag(kFaceDeleted);
    mesh.compactMapFaces();
}

}  // namespace

bool KXMesh::weldVerts(const KXBitset& verts, float radius) {
    buildVertIndex(false);
    const KXVertexTree::Impl* tree = vertIndex_.impl();
    if (!tree)
        return false;
    KXBitset visited(verts.size());
    KXWeldGroups groups = findGroups(*tree, verts_, verts, radius, nullptr, visited);
    if (groups.empty())
        return false;

    // Positions move and faces go: the trees, the topology caches and the box are stale.
    clearValidFlags(kMeshVertIndex | kMeshEdges | kMeshPolygons | kMeshElements | kMeshBBox |
                    kMeshTriIndex);
    if (!isValid(kMeshFaces))
        purgeDeletedFaces(false);
    // Lists marked valid but not sized to the vertices cannot be current.
    buildVertFaces(getVertFaces().size() != verts_.size());
    mergeGroups(verts_, groups);
    renumberWeldedCorners(*this, visited);
    deleteVertsByFlag(kVertDeleted);
    removeCollapsedFaces(*this);
    clearValidFlags(kMeshVertFaces);
    return true;
}

// Leaves the merged vertices in place, flagged deleted and marked in merged, so that a series of
// calls over parts of one mesh can compact once at the end. The vertex tree and the face lists
// stay marked valid for the next call of the series: the tree still holds the merged vertices,
// which the merged set keeps out of later groups.
bool KXMesh::weldVerts(const KXBitset& verts, float radius, KXBitset& merged) {
    buildVertIndex(false);
    const KXVertexTree::Impl* tree = vertIndex_.impl();
    if (!tree)
        return false;
    KXBitset visited(verts.size());
    KXWeldGroups groups = findGroups(*tree, verts_, verts, radius, &merged, visited);
    if (groups.empty())
        return false;

    clearValidFlags(kMeshEdges | kMeshPolygons | kMeshElements | kMeshBBox | kMeshTriIndex);
    // Lists marked valid but not sized to the vertices cannot be current.
    buildVertFaces(getVertFaces().size() != verts_.size());
    mergeGroups(verts_, groups);
    if (merged.size() < verts_.size())
        merged.resize(verts_.size());
    std::vector<int> survivorOf(verts_.size(), kNone);
    for (const std::vector<int>& group : groups)
        for (size_t k = 1; k < group.size(); ++k)
            survivorOf[group[k]] = group[0];
    for (size_t j = 0; j < survivorOf.size(); ++j) {
        int survivor = survivorOf[j];
        if (survivor == kNone)
            continue;
        merged.set(j);
        KXVertCornerList& from = vertFaces_[j];
        KXVertCornerList& into = vertFaces_[survivor];
        for (const KXFaceCorner& fc : from)
            faces_[fc.face].v[fc.corner] = survivor;
        into.reserve(into.size() + from.size());
        into.insert(into.end(), from.begin(), from.end());
    }
    return true;
}

bool KXMesh::findCloseVerts(const std::vector<size_t>& verts,
                            std::vector<std::vector<size_t>>& neighbours, float radius,
                            bool sorted) {
    neighbours.assign(verts.size(), {});
    const KXVertexTree::Impl* tree = vertIndex_.impl();
    if (!tree || verts.empty() || !reaches(radius))
        return false;
    // A vertex that is not in the mesh queries an undefined point, which is near nothing.
    std::vector<float> rows;
    rows.reserve(3 * verts.size());
    for (size_t v : verts) {
        KXPoint3 p = v < verts_.size() ? verts_[v].pos() : KXPoint3(NAN);
        rows.insert(rows.end(), {p.x, p.y, p.z});
    }
    std::vector<std::vector<float>> dists;
    flann::Matrix<float> queries(rows.data(), verts.size(), 3);
    int total = tree->index->radiusSearch(queries, neighbours, dists, radius * radius,
                                          radiusSearchParams(sorted));
    if (!tree->rowVertex.empty())
        for (std::vector<size_t>& list : neighbours)
            for (size_t& row : list)
                row = static_cast<size_t>(tree->vertexOf(row));
    return total > 1;
}

}  // namespace Kalvex

#include <algorithm>
#include <cmath>

#include <flann/algorithms/kdtree_single_index.h>

#include "mesh/KXMesh.h"
#include "mesh/search/KXFlannIndex.h"
#include "mesh/search/KXTreeWalk.h"

namespace Kalvex {

namespace {

constexpr size_t kReservedBoxes = 10;

bool isFinite(const KXVertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The tree is built over the vertex records in place (three floats with the record's stride)
// and keeps its own reordered copy of them, which is all its searches read. A position that is
// not finite is near nothing, but in the tree it would spoil the node boxes that the ray walk
// reads (one undefined bound hides a whole subtree), so when there are any the tree is built
// over a copy of the other positions and keeps the map back to vertex ids. No vertex to index
// leaves no tree: the search library cannot build over no points.
std::unique_ptr<KXVertexTree::Impl> makeVertexTree(std::vector<KXVertex>& verts) {
    if (verts.empty())
        return nullptr;
    auto impl = std::make_unique<KXVertexTree::Impl>();
    bool allFinite = std::all_of(verts.begin(), verts.end(), isFinite);
    std::vector<float> rows;
    flann::Matrix<float> dataset(&verts[0].x, verts.size(), 3, sizeof(KXVertex));
    if (!allFinite) {
        for (size_t i = 0; i < verts.size(); ++i) {
            if (!isFinite(verts[i]))
                continue;
            impl->rowVertex.push_back(static_cast<int>(i));
            rows.insert(rows.end(), {verts[i].x, verts[i].y, verts[i].z});
        }
        dataset = flann::Matrix<float>(rows.data(), impl->rowVertex.size(), 3);
    }
    if (dataset.rows == 0)
        return nullptr;
    impl->index = createIndex(
        dataset, flann::KDTreeSingleIndexParams(kVertexTreeLeafSize, kVertexTreeReorder));
    impl->index->buildIndex();
    impl->hasView = readVertexTreeView(*impl->index, impl->view);
    return impl;
}

}  // namespace

void KXMesh::buildVertIndex(bool force) {
    if (isValid(kMeshVertIndex) && !force)
        return;
    vertIndex_.reset(makeVertexTree(verts_));
    addValidFlags(kMeshVertIndex);
}

// A mesh without faces gets no tree: its ray queries find nothing, and its one leaf is the box.
// The box is brought up to date as for any build.
void KXMesh::buildTriIndex(bool force) {
    if (isValid(kMeshTriIndex) && !force)
        return;
    triIndex_.attach(this);
    if (faces_.empty()) {
        calcBBox(false);
        triIndex_.clear();
        addValidFlags(kMeshTriIndex);
        return;
    }
    auto impl = std::make_unique<KXTriangleTree::Impl>();
    impl->index = createIndex(flann::Matrix<float>(nullptr, 0, 3),
                              flann::KDTreeTrianglesIndexParams(kTriangleTreeLeafSize));
    auto* triangles = dynamic_cast<KXTriangleIndex*>(impl->index.get());
    if (!triangles) {
        clearValidFlags(kMeshTriIndex);
        return;
    }
    triangles->setMesh(this);
    triangles->buildIndex();
    triIndex_.reset(std::move(impl));
    addValidFlags(kMeshTriIndex);
}

bool KXMesh::getTriTreeBoxes(std::vector<KXBBox>& out) {
    if (out.capacity() < kReservedBoxes)
        out.reserve(kReservedBoxes);
    if (!isValid(kMeshTriIndex))
        buildTriIndex(false);
    const KXTriangleTree::Impl* impl = triIndex_.impl();
    if (!impl) {
        if (faces_.empty())
            out.push_back(bbox_);
        return true;
    }
    const KXTriangleIndex* triangles = impl->triangles();
    if (!triangles)
        return false;
    if (triangles->root())
        listLeafBoxes(triangles->root(), bbox_, out);
    return true;
}

bool KXMesh::getVertTreeBoxes(std::vector<KXBBox>& out) {
    if (out.capacity() < kReservedBoxes)
        out.reserve(kReservedBoxes);
    if (!isValid(kMeshVertIndex))
        buildVertIndex(false);
    const KXVertexTree::Impl* impl = vertIndex_.impl();
    if (!impl)
        return true;
    if (!impl->hasView)
        return false;
    impl->view.leafBoxes(impl->view, out);
    return true;
}

}  // namespace Kalvex

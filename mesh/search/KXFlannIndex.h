#pragma once

// What the mesh's two tree wrappers hold. Only the search folder's sources include this header.

#include <memory>
#include <vector>

#include <flann/algorithms/dist.h>
#include <flann/algorithms/nn_index.h>

#include "mesh/geometry/KXRay.h"
#include "mesh/search/KDTreeTrianglesIndex.h"
#include "mesh/search/KXSpatialIndex.h"

namespace Kalvex {

using KXFlannDistance = flann::L2<float>;
using KXFlannIndex = flann::NNIndex<KXFlannDistance>;
using KXTriangleIndex = flann::KDTreeTrianglesIndex<KXFlannDistance>;

// Vertex tree leaves hold at most this many points; the tree keeps its own copy of them.
inline constexpr int kVertexTreeLeafSize = 10;
inline constexpr bool kVertexTreeReorder = true;
inline constexpr int kTriangleTreeLeafSize = 10;

// Makes the index that params' "algorithm" names over dataset: the triangle tree for its own
// id, every other kind as the search library's factory makes it (whose errors stand).
std::unique_ptr<KXFlannIndex> createIndex(const flann::Matrix<float>& dataset,
                                          const flann::IndexParams& params);

// What the ray walk and the box listing read of a built vertex tree: the root box as the tree
// keeps it, the root node and the permutation of its points. The node type belongs to the
// search library, so the walks that know it are reached through the two function pointers.
struct KXVertexTreeView {
    const void* root = nullptr;
    const std::vector<int>* order = nullptr;
    KXBBox rootBox;
    // Appends the points (tree rows) of every leaf whose box the ray meets, breadth first.
    void (*rayRows)(const KXVertexTreeView&, const KXRay&, float eps,
                    std::vector<int>& rows) = nullptr;
    void (*leafBoxes)(const KXVertexTreeView&, std::vector<KXBBox>& out) = nullptr;
};

// Reads the view of a vertex tree; false when the index is not a single KD-tree.
bool readVertexTreeView(KXFlannIndex& index, KXVertexTreeView& view);

struct KXVertexTree::Impl {
    std::unique_ptr<KXFlannIndex> index;
    // Tree row to vertex id; empty when every vertex went in, so that row i is vertex i.
    std::vector<int> rowVertex;
    bool hasView = false;
    KXVertexTreeView view;

    Impl() = default;
    Impl(const Impl& o);
    Impl& operator=(const Impl&) = delete;

    int vertexOf(size_t row) const {
        return rowVertex.empty() ? static_cast<int>(row) : rowVertex[row];
    }
};

struct KXTriangleTree::Impl {
    std::unique_ptr<KXFlannIndex> index;

    Impl() = default;
    Impl(const Impl& o) : index(o.index->clone()) {}
    Impl& operator=(const Impl&) = delete;

    // Null when the index is of another kind.
    const KXTriangleIndex* triangles() const {
        return dynamic_cast<const KXTriangleIndex*>(index.get());
    }
};

}  // namespace Kalvex

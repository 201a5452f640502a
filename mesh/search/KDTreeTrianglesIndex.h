#pragma once

// The mesh's triangle KD-tree as an index kind of the search library. Only the search folder's
// sources include this header: the library's headers are slow to compile.

#include <cstdio>
#include <vector>

#include <flann/algorithms/dist.h>
#include <flann/algorithms/nn_index.h>
#include <flann/util/allocator.h>

#include "mesh/geometry/KXBBox.h"

namespace Kalvex {
class KXMesh;
}

namespace flann {

// The library's own ids stop at 7; the triangle tree takes the next one.
inline constexpr flann_algorithm_t FLANN_INDEX_KDTREE_TRIANGLES = static_cast<flann_algorithm_t>(8);

struct KDTreeTrianglesIndexParams : public IndexParams {
    explicit KDTreeTrianglesIndexParams(int leaf_max_size = 10) {
        (*this)["algorithm"] = FLANN_INDEX_KDTREE_TRIANGLES;
        (*this)["leaf_max_size"] = leaf_max_size;
    }
};

// A KD-tree over the faces of one mesh. Every face lands in exactly one leaf; where faces cross
// a cut the two child boxes overlap instead of the face being listed twice. Node boxes are not
// stored: they follow from the mesh box by clipping at each cut. The search entry point of the
// base class finds nothing; the mesh's ray queries walk the tree directly.
template <typename Distance>
class KDTreeTrianglesIndex : public NNIndex<Distance> {
public:
    using BaseClass = NNIndex<Distance>;
    using ElementType = typename Distance::ElementType;
    using DistanceType = typename Distance::ResultType;

    // Leaves have null children and own vind_[left, right). An inner node's lower child lies
    // at or below divlow along divfeat, its upper child at or above divhigh.
    struct Node {
        int left;
        int right;
        int divfeat;
        float divlow;
        float divhigh;
        Node* child1;
        Node* child2;
    };

    KDTreeTrianglesIndex(const Matrix<ElementType>& dataset, const IndexParams& params,
                         Distance d = Distance());
    KDTreeTrianglesIndex(const KDTreeTrianglesIndex& other);
    KDTreeTrianglesIndex& operator=(const KDTreeTrianglesIndex&) = delete;
    ~KDTreeTrianglesIndex() override;

    flann_algorithm_t getType() const override { return FLANN_INDEX_KDTREE_TRIANGLES; }
    int usedMemory() const override;
    void loadIndex(FILE* stream) override;
    void saveIndex(FILE* stream) override;
    BaseClass* clone() const override { return new KDTreeTrianglesIndex(*this); }
    void findNeighbors(ResultSet<DistanceType>&, const ElementType*,
                       const SearchParams&) const override {}

    void setMesh(Kalvex::KXMesh* mesh) { mesh_ = mesh; }
    Kalvex::KXMesh* mesh() const { return mesh_; }
    int leafMaxSize() const { return leaf_max_size_; }
    // Null until built.
    const Node* root() const { return root_node_; }
    const std::vector<int>& faceOrder() const { return vind_; }

protected:
    void freeIndex() override;
    void buildIndexImpl() override;

private:
    struct Split {
        int axis = 0;
        int count = 0;  // faces of the lower child
        float lo = 0.0f;
        float hi = 0.0f;
    };

    Node* newNode();
    Node* divideTree(int count, const Kalvex::KXBBox& box);
    bool meanSplit(int* faces, int count, Split& split) const;
    int selectDivision(const float spread[3]) const;
    void planeSplit(int* faces, int count, int axis, float cut, int& lim1, int& lim2) const;
    Node* copyTree(const Node* src);

    Kalvex::KXMesh* mesh_ = nullptr;
    int leaf_max_size_ = 10;
    std::vector<int> vind_;
    Node* root_node_ = nullptr;
    PooledAllocator pool_;

    using BaseClass::size_;
};

extern template class KDTreeTrianglesIndex<L2<float>>;

}  // namespace flann

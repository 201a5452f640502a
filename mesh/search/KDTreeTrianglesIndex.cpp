#include "mesh/search/KDTreeTrianglesIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include <flann/util/saving.h>

#include "host/runtime/CRand.h"
#include "mesh/KXMesh.h"

namespace flann {

namespace {

// The mean and spread of a split come from at most this many faces, the first of the range.
constexpr int kMaxSampleFaces = 101;

// The axis is drawn uniformly: all three axes are candidates whatever their spread.
constexpr int kAxisCandidates = 3;
constexpr double kRandScale = 1.0 / (crt::RAND_MAX_VALUE + 1.0);

float corner(const Kalvex::KXMesh& mesh, int face, int k, int axis) {
    return mesh.getVerts()[mesh.getFaces()[face].v[k]].pos()[axis];
}

bool isFiniteFace(const Kalvex::KXMesh& mesh, int face) {
    for (int k = 0; k < 3; ++k)
        for (int a = 0; a < 3; ++a)
            if (!std::isfinite(corner(mesh, face, k, a)))
                return false;
    return true;
}

bool isBelow(const Kalvex::KXMesh& mesh, int face, int axis, float cut) {
    return corner(mesh, face, 0, axis) <= cut && corner(mesh, face, 1, axis) <= cut &&
           corner(mesh, face, 2, axis) <= cut;
}

bool reachesBelow(const Kalvex::KXMesh& mesh, int face, int axis, float cut) {
    return corner(mesh, face, 0, axis) < cut || corner(mesh, face, 1, axis) < cut ||
           corner(mesh, face, 2, axis) < cut;
}

// Moves the faces that satisfy keep to the front with a two-ended scan starting at first;
// returns one past the last kept face. The swap order fixes the samples of deeper splits.
template <class Keep>
int partition(int* faces, int first, int count, Keep keep) {
    int l = first, r = count - 1;
    while (l <= r) {
        if (keep(faces[l])) {
            ++l;
            continue;
        }
        while (r >= l && !keep(faces[r]))
            --r;
        if (r < l)
            break;
        std::swap(faces[l], faces[r]);
        ++l, --r;
    }
    return l;
}

}  // namespace

template <typename Distance>
KDTreeTrianglesIndex<Distance>::KDTreeTrianglesIndex(const Matrix<ElementType>& dataset,
                                                     const IndexParams& params, Distance d)
    : BaseClass(params, d), leaf_max_size_(get_param(params, "leaf_max_size", 10)) {
    this->setDataset(dataset);
}

template <typename Distance>
KDTreeTrianglesIndex<Distance>::KDTreeTrianglesIndex(const KDTreeTrianglesIndex& other)
    : BaseClass(other), leaf_max_size_(other.leaf_max_size_), vind_(other.vind_) {
    if (other.root_node_)
        root_node_ = copyTree(other.root_node_);
}

template <typename Distance>
KDTreeTrianglesIndex<Distance>::~KDTreeTrianglesIndex() {
    freeIndex();
}

template <typename Distance>
int KDTreeTrianglesIndex<Distance>::usedMemory() const {
    return static_cast<int>(size_ * sizeof(int)) + pool_.usedMemory + pool_.wastedMemory;
}

// Only the base state travels through an archive: the tree is rebuilt from the mesh.
template <typename Distance>
void KDTreeTrianglesIndex<Distance>::loadIndex(FILE* stream) {
    freeIndex();
    serialization::LoadArchive la(stream);
    BaseClass::serialize(la);
}

template <typename Distance>
void KDTreeTrianglesIndex<Distance>::saveIndex(FILE* stream) {
    serialization::SaveArchive sa(stream);
    BaseClass::serialize(sa);
}

// Nodes are plain data owned by the pool, so releasing the pool releases the tree.
template <typename Distance>
void KDTreeTrianglesIndex<Distance>::freeIndex() {
    pool_.free();
    root_node_ = nullptr;
}

template <typename Distance>
void KDTreeTrianglesIndex<Distance>::buildIndexImpl() {
    if (!mesh_)
        throw FLANNException("The triangle index has no mesh to build from");
    mesh_->calcBBox(false);
    int count = mesh_->getNumFaces();
    size_ = static_cast<size_t>(count);
    vind_.resize(size_);
    std::iota(vind_.begin(), vind_.end(), 0);
    // The same mesh gives the same tree on every build.
    crt::srand(static_cast<unsigned>(count));
    root_node_ = divideTree(count, mesh_->getBBox());
}

template <typename Distance>
typename KDTreeTrianglesIndex<Distance>::Node* KDTreeTrianglesIndex<Distance>::newNode() {
    return new (pool_) Node();
}

// Top-down subdivision with an explicit stack, so that a deep tree cannot exhaust the call
// stack. A node's box becomes the union of its children's boxes once both are done; the cut
// values are read back from the children's boxes at that point.
template <typename Distance>
typename KDTreeTrianglesIndex<Distance>::Node* KDTreeTrianglesIndex<Distance>::divideTree(
    int count, const Kalvex::KXBBox& rootBox) {
    struct Frame {
        int left, right;
        Kalvex::KXBBox box, lower, upper;
        int parent;
        bool isLower;
        int stage = 0;
        Node* node = nullptr;
        Split split;
    };
    Node* root = nullptr;
    std::vector<Frame> stack;
    stack.push_back({0, count, rootBox, {}, {}, -1, false, 0, nullptr, {}});
    while (!stack.empty()) {
        int self = static_cast<int>(stack.size()) - 1;
        Frame& f = stack.back();
        if (f.stage == 0) {
            f.node = newNode();
            if (f.parent < 0)
                root = f.node;
            else if (f.isLower)
                stack[f.parent].node->child1 = f.node;
            else
                stack[f.parent].node->child2 = f.node;
            int n = f.right - f.left;
            if (n <= leaf_max_size_ || !meanSplit(&vind_[f.left], n, f.split)) {
                f.node->left = f.left;
                f.node->right = f.right;
                stack.pop_back();
                continue;
            }
            int axis = f.split.axis;
            f.node->divfeat = axis;
            f.lower = f.box;
            f.lower.max()[axis] = f.split.lo;
            f.upper = f.box;
            f.upper.min()[axis] = f.split.hi;
            f.stage = 1;
            Frame child{f.left, f.left + f.split.count, f.lower, {}, {}, self, true, 0, nullptr,
                        {}};
            stack.push_back(child);
        } else if (f.stage == 1) {
            f.stage = 2;
            Frame child{
                f.left + f.split.count, f.right, f.upper, {}, {}, self, false, 0, nullptr, {}};
            stack.push_back(child);
        } else {
            int axis = f.split.axis;
            f.node->divlow = f.lower.max()[axis];
            f.node->divhigh = f.upper.min()[axis];
            Kalvex::KXBBox joined = f.lower + f.upper;
            if (f.parent >= 0)
                (f.isLower ? stack[f.parent].lower : stack[f.parent].upper) = joined;
            stack.pop_back();
        }
    }
    return root;
}

template <typename Distance>
bool KDTreeTrianglesIndex<Distance>::meanSplit(int* faces, int count, Split& split) const {
    const Kalvex::KXMesh& mesh = *mesh_;
    // Faces with an undefined corner would make the mean undefined and every split fail, so
    // they stay out of the sample (they still go to one side of the cut).
    int n = std::min(count, kMaxSampleFaces);
    int sampled = 0;
    float mean[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < n; ++i)
        if (isFiniteFace(mesh, faces[i])) {
            ++sampled;
            for (int k = 0; k < 3; ++k)
                for (int a = 0; a < 3; ++a)
                    mean[a] += corner(mesh, faces[i], k, a);
        }
    float scale = 1.0f / static_cast<float>(3 * sampled);
    for (float& m : mean)
        m *= scale;
    float spread[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < n; ++i)
        if (isFiniteFace(mesh, faces[i]))
            for (int k = 0; k < 3; ++k)
                for (int a = 0; a < 3; ++a) {
                    float d = corner(mesh, faces[i], k, a) - mean[a];
                    spread[a] += d * d;
                }

    int axis = selectDivision(spread);
    if (sampled == 0)
        return false;
    float cut = mean[axis];
    int lim1 = 0, lim2 = 0;
    planeSplit(faces, count, axis, cut, lim1, lim2);
    bool nothingBelow = lim1 == 0;
    bool nothingAbove = lim2 == count;
    if ((nothingBelow && lim2 == 0) || (lim1 == count) || (nothingBelow && nothingAbove))
        return false;

    split.axis = axis;
    split.lo = split.hi = cut;
    if (lim1 == lim2) {
        split.count = lim1;
    } else if (nothingBelow) {
        // The crossing faces join the lower child, whose box grows to hold them.
        split.count = lim2;
        for (int i = 0; i < lim2; ++i)
            for (int k = 0; k < 3; ++k)
                split.lo = std::max(split.lo, corner(mesh, faces[i], k, axis));
    } else {
        // The crossing faces join the upper child, whose box grows down to hold them.
        split.count = lim1;
        for (int i = lim1; i < lim2; ++i)
            for (int k = 0; k < 3; ++k)
                split.hi = std::min(split.hi, corner(mesh, faces[i], k, axis));
    }
    return true;
}

// The axes ordered by decreasing spread (ties keep x, y, z order), then one drawn at random.
template <typename Distance>
int KDTreeTrianglesIndex<Distance>::selectDivision(const float spread[3]) const {
    int order[3] = {0, 1, 2};
    for (int i = 1; i < 3; ++i)
        for (int j = i; j > 0 && spread[order[j]] > spread[order[j - 1]]; --j)
            std::swap(order[j], order[j - 1]);
    int pick = static_cast<int>(kAxisCandidates * (crt::rand() * kRandScale));
    return order[pick];
}

// Afterwards faces [0, lim1) lie wholly at or below the cut, [lim1, lim2) cross it and the rest
// lie at or above it.
template <typename Distance>
void KDTreeTrianglesIndex<Distance>::planeSplit(int* faces, int count, int axis, float cut,
                                                int& lim1, int& lim2) const {
    const Kalvex::KXMesh& mesh = *mesh_;
    lim1 = partition(faces, 0, count, [&](int f) { return isBelow(mesh, f, axis, cut); });
    lim2 = partition(faces, lim1, count, [&](int f) { return reachesBelow(mesh, f, axis, cut); });
}

template <typename Distance>
typename KDTreeTrianglesIndex<Distance>::Node* KDTreeTrianglesIndex<Distance>::copyTree(
    const Node* src) {
    Node* root = newNode();
    *root = *src;
    std::vector<std::pair<const Node*, Node*>> todo{{src, root}};
    while (!todo.empty()) {
        auto [from, to] = todo.back();
        todo.pop_back();
        if (!from->child1 || !from->child2) {
            to->child1 = to->child2 = nullptr;
            continue;
        }
        to->child1 = newNode();
        *to->child1 = *from->child1;
        to->child2 = newNode();
        *to->child2 = *from->child2;
        todo.push_back({from->child2, to->child2});
        todo.push_back({from->child1, to->child1});
    }
    return root;
}

template class KDTreeTrianglesIndex<L2<float>>;

}  // namespace flann

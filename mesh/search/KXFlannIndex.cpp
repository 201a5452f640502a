/*
 * Makes the index that a set of parameters asks for and exposes the inside of a built single
 * KD-tree to the ray walk and the box listing. A reader posing as an archive collects pointers to
 * the tree's root and permutation, copies its root box and picks the two walk functions for its
 * node type. The view therefore borrows from the index and holds only while that index lives and
 * is not rebuilt.
 */
#include "mesh/search/KXFlannIndex.h"

#include <type_traits>

#include <flann/algorithms/all_indices.h>

#include "mesh/search/KXTreeWalk.h"

namespace Kalvex {

std::unique_ptr<KXFlannIndex> createIndex(const flann::Matrix<float>& dataset,
                                          const flann::IndexParams& params) {
    // With no default given, a missing "algorithm" entry throws.
    auto algorithm = flann::get_param<flann::flann_algorithm_t>(params, "algorithm");
    if (algorithm == flann::FLANN_INDEX_KDTREE_TRIANGLES)
        return std::make_unique<KXTriangleIndex>(dataset, params);
    return std::unique_ptr<KXFlannIndex>(
        flann::create_index_by_type(algorithm, dataset, params, KXFlannDistance()));
}

namespace {

template <class Node>
void vertexRayRows(const KXVertexTreeView& view, const KXRay& ray, float eps,
                   std::vector<int>& rows) {
    const std::vector<int>& order = *view.order;
    walkRay(static_cast<const Node*>(view.root), view.rootBox, ray, KXRayWalk{eps, true},
            [&](int left, int right) {
                // These are tree rows, not vertex ids: with rowVertex {0, 2, 3}, row 1 is vertex
                // 2.
                rows.insert(rows.end(), order.begin() + left, order.begin() + right);
            });
}

template <class Node>
void vertexLeafBoxes(const KXVertexTreeView& view, std::vector<KXBBox>& out) {
    listLeafBoxes(static_cast<const Node*>(view.root), view.rootBox, out);
}

// A saving archive that writes nothing: handed to the single KD-tree's public serialisation,
// it is shown the root box, the point permutation and the root node in turn, and keeps where
// they are. Everything else the tree shows it is passed over.
class KXTreeViewReader {
public:
    using is_saving = std::true_type;
    using is_loading = std::false_type;

    explicit KXTreeViewReader(KXVertexTreeView& view) : view_(view) {}

    void setObject(void*) {}
    void* getObject() { return nullptr; }

    template <class T>
    KXTreeViewReader& operator&(T& value) {
        read(value);
        return *this;
    }

    bool complete() const { return view_.root && view_.order && haveBox_; }

private:
    // Catches what the more specialised overloads below do not match.
    template <class T>
    void read(T&) {}

    void read(std::vector<int>& order) { view_.order = &order; }

    template <class Interval>
    requires requires(Interval i) {
        i.low;
        i.high;
    }
    void read(std::vector<Interval>& box) {
        // Without exactly three intervals the box stays unread and complete() fails.
        haveBox_ = box.size() == 3;
        for (int k = 0; k < 3 && haveBox_; ++k) {
            view_.rootBox.min()[k] = box[k].low;
            view_.rootBox.max()[k] = box[k].high;
        }
    }

    template <class Node>
    requires requires(Node n) {
        n.divfeat;
        n.divlow;
        n.child1;
        n.child2;
    }
    void read(Node& root) {
        view_.root = &root;
        // The node type is known only here, so the walks that cast root back to it are chosen now.
        view_.rayRows = &vertexRayRows<Node>;
        view_.leafBoxes = &vertexLeafBoxes<Node>;
    }

    KXVertexTreeView& view_;
    bool haveBox_ = false;
};

}  // namespace

bool readVertexTreeView(KXFlannIndex& index, KXVertexTreeView& view) {
    auto* tree = dynamic_cast<flann::KDTreeSingleIndex<KXFlannDistance>*>(&index);
    if (!tree)
        return false;
    // Clears old pointers, which complete() would otherwise count as read.
    view = KXVertexTreeView();
    KXTreeViewReader reader(view);
    tree->serialize(reader);
    return reader.complete();
}

// The view is read again from the clone, since the pointers in o.view lead into the other tree.
KXVertexTree::Impl::Impl(const Impl& o) : index(o.index->clone()), rowVertex(o.rowVertex) {
    hasView = readVertexTreeView(*index, view);
}

}  // namespace Kalvex

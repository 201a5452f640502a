#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "mesh/KXMesh.h"

namespace Kalvex::Shatter {

// Cut from a copy of the whole input, every element would cost as much as the whole mesh. The
// tree halves the set of elements again and again by their boxes and cuts the mesh down to each
// half's padded box (capped, so each part is closed again), until a handful of elements share
// a small closed part. An element's piece is then cut from its part: the part holds all of the
// mesh that lies in the element, and its box caps lie outside every element of the part.
//
// The parts are cut node by node, each from its parent's, so that the cutting of the elements
// of one part can start while other parts are still being cut. A part is let go as soon as its
// children have theirs, or its elements are done, which keeps only the parts in use in memory.
class SourceTree {
public:
    // boxes: each element's box in mesh space; an empty box keeps the element on the whole
    // source. The tree depends on the boxes and the source alone, not on the thread count.
    // Only the root is laid out here: build cuts the rest. The tolerances are those of the
    // cut: distance, and the flatness of the clean-up after each box side.
    SourceTree(std::shared_ptr<const KXMesh> source, const std::vector<KXBBox>& boxes,
               float tolerance, float flatness = 0.0f);

    static constexpr int kRoot = 0;

    // Cuts the part of a node from its parent's (the root has the source) and decides whether it
    // is halved again: then its children are laid out and returned, to be built after it;
    // otherwise its elements now have their part. Nodes are built parent before child, each
    // once, on any thread.
    std::vector<int> build(int node);
    // The elements whose part a built leaf is.
    const std::vector<int>& elementsOf(int node) const { return nodeAt(node).elements; }
    // The elements that keep the whole source.
    const std::vector<int>& wholeSourceElements() const { return whole_; }
    // Builds every node, a level at a time, and keeps every part.
    void buildAll();

    // The closed part of the source an element is cut from; its leaf must have been built.
    const KXMesh& sourceFor(int element) const;
    // The element is cut: its part may go once every element of it is.
    void elementDone(int element);
    int getNumParts() const { return parts_.load(); }

private:
    struct Node {
        std::vector<int> elements;  // sorted
        KXBBox box;
        int parent = -1;
        std::shared_ptr<const KXMesh> part;
        std::atomic<int> pendingChildren{0};
        std::atomic<int> pendingElements{0};
    };

    const Node& nodeAt(int node) const;
    Node& nodeAt(int node);
    std::vector<int> layOutChildren(int node);
    void releaseFromParent(int node);

    std::shared_ptr<const KXMesh> source_;
    std::vector<KXBBox> boxes_;
    float tolerance_;
    float flatness_;
    // A deque keeps its nodes in place while workers add more.
    std::deque<Node> nodes_;
    mutable std::mutex nodesLock_;
    std::vector<int> partOf_;  // the leaf node of each element; -1 for the whole source
    std::vector<int> whole_;
    std::atomic<int> parts_{0};
    bool keepParts_ = false;
};

// The part of a closed mesh inside a box, capped on the box sides, without the corners the sides
// leave on straight lines; null when the capping leaves it open (the caller then keeps the
// larger mesh).
std::shared_ptr<const KXMesh> cutToBox(const KXMesh& mesh, const KXBBox& box, float tolerance,
                                       float flatness = 0.0f);

}  // namespace Kalvex::Shatter

#pragma once

// Breadth-first walks over either KD-tree. Both node kinds carry left, right, divfeat, divlow,
// divhigh, child1 and child2; a node's box follows from its parent's by clipping at the cut.

#include <cmath>
#include <vector>

#include "mesh/geometry/KXBBox.h"

namespace Kalvex {

template <class Node>
struct KXTreeEntry {
    KXBBox box;
    const Node* node;
};

template <class Node>
bool isLeaf(const Node& n) {
    return !n.child1 && !n.child2;
}

template <class Node>
KXBBox lowerChildBox(KXBBox box, const Node& n) {
    box.max()[n.divfeat] = n.divlow;
    return box;
}

template <class Node>
KXBBox upperChildBox(KXBBox box, const Node& n) {
    box.min()[n.divfeat] = n.divhigh;
    return box;
}

// The slab test and every walk below need a direction with some length; a zero, infinite or
// undefined ray meets nothing.
inline bool isUsableRay(const KXRay& ray) {
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(ray.origin[k]) || !std::isfinite(ray.direction[k]))
            return false;
    return ray.direction.x != 0.0f || ray.direction.y != 0.0f || ray.direction.z != 0.0f;
}

// The boxes of all leaves in the order a breadth-first walk reaches them.
template <class Node>
void listLeafBoxes(const Node* root, const KXBBox& rootBox, std::vector<KXBBox>& out) {
    std::vector<KXTreeEntry<Node>> queue{{rootBox, root}};
    for (size_t i = 0; i < queue.size(); ++i) {
        KXTreeEntry<Node> e = queue[i];
        if (isLeaf(*e.node)) {
            out.push_back(e.box);
            continue;
        }
        queue.push_back({lowerChildBox(e.box, *e.node), e.node->child1});
        queue.push_back({upperChildBox(e.box, *e.node), e.node->child2});
    }
}

// How a walk treats the boxes. The triangle tree's walk looks into every entry it queues. Leaf
// boxes of the vertex tree are tight, so a ray aimed at a point on a box's corner or on a cut
// meets it in one point, which rounding may lose: its walk drops only entries whose box grown
// by eps the ray misses, and takes a child whose side of the cut the ray passes within eps.
struct KXRayWalk {
    float eps = 0.0f;
    bool dropMisses = false;
};

// Calls onLeaf(left, right) for every leaf the ray may reach, breadth first. A child is taken
// when the part of the ray inside the node's box, from its entry point (or from the origin when
// the ray starts inside or past the box) to its exit point, reaches the child's side of the cut.
template <class Node, class OnLeaf>
void walkRay(const Node* root, const KXBBox& rootBox, const KXRay& ray, const KXRayWalk& rule,
             OnLeaf&& onLeaf) {
    const float eps = rule.eps;
    const float margin = rule.dropMisses ? eps : 0.0f;
    std::vector<KXTreeEntry<Node>> queue{{rootBox, root}};
    for (size_t i = 0; i < queue.size(); ++i) {
        KXTreeEntry<Node> e = queue[i];
        KXBBox box = e.box;
        box.min() -= KXPoint3(margin);
        box.max() += KXPoint3(margin);
        float tNear = 0.0f, tFar = 0.0f;
        if (!box.intersectRay(ray, tNear, tFar) && rule.dropMisses)
            continue;
        const Node& n = *e.node;
        if (isLeaf(n)) {
            onLeaf(n.left, n.right);
            continue;
        }
        float o = ray.origin[n.divfeat], d = ray.direction[n.divfeat];
        float pNear = o + d * tNear, pFar = o + d * tFar;
        float q = tNear >= -eps ? pNear : o;
        if (n.divlow + margin >= q || n.divlow + margin >= pFar)
            queue.push_back({lowerChildBox(e.box, n), n.child1});
        if (q + margin >= n.divhigh || pFar + margin >= n.divhigh)
            queue.push_back({upperChildBox(e.box, n), n.child2});
    }
}

}  // namespace Kalvex

/*
 * Keeps the tree of cluster levels: finds and adds levels by mask, copies whole trees and evens
 * out the borders between clusters. Smoothing asks each element's neighbours for their cluster
 * under the level's mask, and moves elements directly between the clusters of the list. A copy
 * cannot keep pointers into the old tree, so every level maps old clusters to new ones and hands
 * that map to its children.
 */
#include "shatter/clusters/ClusterLevel.h"

#include <vector>

#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

namespace {

constexpr int kMinSmoothedCluster = 4;

// Where an element's sides lead: how many sides face one other cluster (the scan stops at a
// second cluster or a second open side, and judges on what it has counted by then).
struct BorderScan {
    bool open = false;
    Cluster* target = nullptr;
    int hits = 0;
};

BorderScan scanSides(const ShatterElement& e, const Cluster& own, int level) {
    BorderScan scan;
    for (int side = 0; side < e.getNumSides(); ++side) {
        const ShatterElement* nb = e.getNeighbour(side);
        Cluster* there = nb ? nb->getCluster(level) : nullptr;
        // A side without a neighbour and a neighbour without a cluster on this level both count as
        // open.
        if (!there) {
            if (scan.open)
                break;
            scan.open = true;
        } else if (there != &own) {
            if (!scan.target) {
                scan.target = there;
                scan.hits = 1;
            } else if (there != scan.target) {
                // Sides leading to A, A, B, A therefore count 2 hits on A, not 3.
                break;
            } else {
                ++scan.hits;
            }
        }
    }
    return scan;
}

void smoothCluster(Cluster& c, int level) {
    if (c.getNumElements() < kMinSmoothedCluster)
        return;
    bool lost = false;
    std::size_t j = 0;
    while (j < c.getElements().size()) {
        ShatterElement* e = c.getElements()[j];
        if (e->getNumSides() == 0) {
            ++j;
            continue;
        }
        const BorderScan scan = scanSides(*e, c, level);
        // Three sides on the other cluster are enough, or two when an open side was seen before
        // the scan ended.
        if (scan.hits > 2 || (scan.open && scan.hits > 1)) {
            scan.target->addElement(e);
            c.removeElement(e);
            lost = true;
            if (c.getNumElements() <= kMinSmoothedCluster)
                break;
            continue;  // index j now holds the next element
        }
        ++j;
    }
    // The box is worked out once after the loop instead of after each lost element.
    if (lost)
        c.updateBox();
}

}  // namespace

// Moves take effect at once, so the order of the list matters: an element handed to a later
// cluster is looked at again in the same pass.
void smoothClusterBorders(std::list<Cluster>& clusters, int level, int passes) {
    for (int pass = 0; pass < passes; ++pass)
        for (Cluster& c : clusters)
            smoothCluster(c, level);
}

ClusterLevel::ClusterLevel() : kind_(kClusterFreshRootKind), mask_(0), parent_(nullptr) {}

ClusterLevel::ClusterLevel(int kind, int mask, ClusterLevel* parent)
    : kind_(kind), mask_(mask), params_(makeClusterParams(kind)), parent_(parent) {}

ClusterLevel::~ClusterLevel() {
    // Left to member destruction, the clusters would go before the children, being declared last;
    // clear keeps children first.
    clear();
}

ClusterLevel& ClusterLevel::findLevel(int mask, bool create) {
    ClusterLevel* level = this;
    for (int bit = level->kind_ * 2; bit <= kClusterLastKind; bit *= 2) {
        if (!(mask & bit))
            continue;
        auto it = level->children_.find(bit);
        // Only the first missing child is created and returned, even if the mask holds higher
        // bits, so a deep path has to be built one kind at a time.
        if (it == level->children_.end())
            return create ? level->addChild(bit) : *level;
        level = &it->second;
        bit = level->kind_;  // continue above the child's own kind
    }
    return *level;
}

ClusterLevel& ClusterLevel::addChild(int kind) {
    // try_emplace would keep an existing entry, so the old child and everything below it is erased
    // first. Map nodes do not move, which keeps the children's parent pointers valid.
    children_.erase(kind);
    auto [it, inserted] = children_.try_emplace(kind, kind, kind | mask_, this);
    return it->second;
}

Cluster& ClusterLevel::addCluster(Cluster* source) {
    return clusters_.emplace_back(this, source);
}

void ClusterLevel::clearClusters() {
    clusters_.clear();
}

void ClusterLevel::clear() {
    children_.clear();
    clearClusters();
}

void ClusterLevel::clearElements() {
    for (Cluster& c : clusters_)
        c.forgetElements();
    for (auto& [kind, child] : children_)
        child.clearElements();
}

void ClusterLevel::copyHierarchy(const ClusterLevel& from) {
    copyLevel(from, {});
}

void ClusterLevel::copyLevel(const ClusterLevel& from, const CopyMap& parentCopies) {
    // This destroys the clusters and children here before anything is read, so from must be
    // neither this level nor one below it.
    clear();
    kind_ = from.kind_;
    mask_ = from.mask_;
    params_ = from.params_ ? from.params_->clone() : nullptr;

    // Sources point within the same list; they are found again by position.
    std::vector<const Cluster*> sourceOrder;
    std::vector<Cluster*> copies;
    for (const Cluster& c : from.clusters_) {
        Cluster& copy = addCluster();
        copy.copyContents(c);
        sourceOrder.push_back(&c);
        copies.push_back(&copy);
    }
    // Needs a pass of its own, since a source may stand later in the list than the cluster naming
    // it.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const Cluster* source = sourceOrder[i]->getSource();
        for (std::size_t j = 0; source && j < sourceOrder.size(); ++j) {
            if (sourceOrder[j] == source) {
                copies[i]->setSource(copies[j]);
                break;
            }
        }
    }
    CopyMap mine;
    for (std::size_t i = 0; i < copies.size(); ++i)
        mine[sourceOrder[i]] = copies[i];
    // Debris settings may refer to clusters of this level or of its parent, so both maps are
    // joined before relinking.
    if (auto* debris = dynamic_cast<ByDebrisParams*>(params_.get())) {
        CopyMap known = parentCopies;
        known.insert(mine.begin(), mine.end());
        debris->relinkClusters(known);
    }
    for (const auto& [kind, child] : from.children_) {
        // The child is built empty in place, as levels cannot be copied, and then filled; it gets
        // this level's map as its parent's.
        auto [it, inserted] = children_.try_emplace(kind, child.kind_, child.mask_, this);
        it->second.copyLevel(child, mine);
    }
}

}  // namespace Kalvex::Shatter

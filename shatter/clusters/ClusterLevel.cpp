#include "shatter/clusters/ClusterLevel.h"

#include <vector>

namespace Kalvex::Shatter {

ClusterLevel::ClusterLevel() : kind_(kClusterFreshRootKind), mask_(0), parent_(nullptr) {}

ClusterLevel::ClusterLevel(int kind, int mask, ClusterLevel* parent)
    : kind_(kind), mask_(mask), params_(makeClusterParams(kind)), parent_(parent) {}

ClusterLevel::~ClusterLevel() {
    clear();
}

ClusterLevel& ClusterLevel::findLevel(int mask, bool create) {
    ClusterLevel* level = this;
    for (int bit = level->kind_ * 2; bit <= kClusterLastKind; bit *= 2) {
        if (!(mask & bit))
            continue;
        auto it = level->children_.find(bit);
        if (it == level->children_.end())
            return create ? level->addChild(bit) : *level;
        level = &it->second;
        bit = level->kind_;  // continue above the child's own kind
    }
    return *level;
}

ClusterLevel& ClusterLevel::addChild(int kind) {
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
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const Cluster* source = sourceOrder[i]->getSource();
        for (std::size_t j = 0; source && j < sourceOrder.size(); ++j) {
            if (sourceOrder[j] == source) {
                copies[i]->setSource(copies[j]);
                break;
            }
        }
    }
    for (const auto& [kind, child] : from.children_) {
        auto [it, inserted] = children_.try_emplace(kind, child.kind_, child.mask_, this);
        it->second.copyHierarchy(child);
    }
}

}  // namespace Kalvex::Shatter

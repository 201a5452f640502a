#pragma once

#include <list>
#include <map>
#include <memory>
#include <unordered_map>

#include "shatter/clusters/Cluster.h"
#include "shatter/clusters/ClusterParams.h"

namespace Kalvex::Shatter {

// Border smoothing over any list of clusters of one level: an element with more than two sides
// on one other cluster (or two, when it also lies on the lattice surface) moves there. Clusters
// of fewer than 4 elements are left alone and none is made smaller than 4.
void smoothClusterBorders(std::list<Cluster>& clusters, int level, int passes);

// One level of the cluster tree: its clusters, the settings that built them, and the finer
// levels below it, keyed by kind. Clusters are held in a list so that pointers to them stay
// valid while others are added or erased.
class ClusterLevel {
public:
    // A fresh root: kind 129, mask 0, no settings, no parent.
    ClusterLevel();
    ClusterLevel(int kind, int mask, ClusterLevel* parent);
    ClusterLevel(const ClusterLevel&) = delete;
    ClusterLevel& operator=(const ClusterLevel&) = delete;
    ~ClusterLevel();

    int getKind() const { return kind_; }
    int getMask() const { return mask_; }
    // The fragment stage turns the root into the fragment level.
    void setKindAndMask(int kind, int mask) { kind_ = kind, mask_ = mask; }
    ClusterLevel* getParent() const { return parent_; }
    ClusterParams* getParams() const { return params_.get(); }
    // Both need a level of a kind with settings (texture map to crumbs).
    void setParams(const ClusterParams& p) { params_->copyFrom(p); }
    void resetParams() { params_->reset(); }
    std::map<int, ClusterLevel>& getChildren() { return children_; }
    const std::map<int, ClusterLevel>& getChildren() const { return children_; }
    std::list<Cluster>& getClusters() { return clusters_; }
    const std::list<Cluster>& getClusters() const { return clusters_; }

    // Walks down by the kinds of mask, from twice this level's kind up; a missing child is
    // created when asked, else the walk stops at the current level. Never fails.
    ClusterLevel& findLevel(int mask, bool create);
    // Puts a fresh child of the kind in place (replacing one of the same kind) and returns it.
    ClusterLevel& addChild(int kind);
    Cluster& addCluster(Cluster* source = nullptr);

    // Destroys the clusters, each leaving its elements.
    void clearClusters();
    // Destroys the children, then the clusters.
    void clear();
    // Empties every cluster's element list here and below, without touching the elements.
    void clearElements();

    // Hands elements that stick out into a neighbouring cluster over to it, passes times.
    void smoothBorders(int passes) { smoothClusterBorders(clusters_, mask_, passes); }

    // Deep copy of another level and everything below it. The copied clusters list the source's
    // elements, unregistered: the engine that copies re-points them at its own elements.
    void copyHierarchy(const ClusterLevel& from);
    // After a copy: points the debris layers kept in the settings at the copying engine's
    // elements, as the clusters are.
    template <class Owner>
    void relinkLayers(const Owner& owner) {
        if (auto* debris = dynamic_cast<ByDebrisParams*>(params_.get()))
            debris->relinkElements(owner);
    }

private:
    using CopyMap = std::unordered_map<const Cluster*, const Cluster*>;
    // The parent's copies let a debris cache keyed by a parent cluster follow it.
    void copyLevel(const ClusterLevel& from, const CopyMap& parentCopies);

    int kind_;
    int mask_;
    std::unique_ptr<ClusterParams> params_;
    ClusterLevel* parent_;
    std::map<int, ClusterLevel> children_;
    std::list<Cluster> clusters_;
};

}  // namespace Kalvex::Shatter

#pragma once

#include <vector>

#include "mesh/KXMesh.h"
#include "shatter/clusters/ClusterLevel.h"

namespace Kalvex::Shatter {

// The cluster of each element id on the level of one mask, built once from the level's lists;
// null for an id without one. A mask names one path of the tree, so the level found for it is
// the only one whose clusters elements list under that mask.
class ClusterLookup {
public:
    ClusterLookup(ClusterLevel& root, int mask);
    Cluster* byElement(int elementId) const;
    Cluster* ofFace(const KXFace& face) const;
    ClusterLevel& level() const { return *level_; }

private:
    ClusterLevel* level_;
    std::vector<Cluster*> byId_;
};

}  // namespace Kalvex::Shatter

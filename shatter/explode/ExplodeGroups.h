#pragma once

#include <functional>
#include <vector>

#include "mesh/KXMesh.h"
#include "shatter/clusters/ClusterLevel.h"

namespace Kalvex::Shatter {

struct ExplodeOptions {
    bool elementMode = false;   // one group per element id
    bool byComponents = false;  // else one group per connected part of a cluster, or per cluster
    bool damageSplit = false;   // damaged clusters give no group
    int numElements = 0;        // the lattice's element count
    // Asked only when a group comes out empty: whether it stays.
    std::function<bool()> keepEmpty = [] { return false; };
};

// One set of faces per piece of the level's clusters, in list order. A face belongs to the
// piece holding the element its engine record names; a face without an element to none. The
// faces are grouped by element once for all clusters.
std::vector<KXBitset> explodeGroups(const KXMesh& mesh, const ClusterLevel& level,
                                    const ExplodeOptions& options);

}  // namespace Kalvex::Shatter

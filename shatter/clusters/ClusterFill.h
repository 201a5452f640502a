#pragma once

#include <climits>
#include <cstddef>

#include "shatter/clusters/ClusterLevel.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

// An element's slot in a table indexed by element id.
inline std::size_t idOf(const ShatterElement& e) {
    return static_cast<std::size_t>(e.getId());
}

// The one flood fill of the clustering kinds: walks c's list while it grows and appends every
// neighbour across a side that accept takes, stopping once c holds limit elements. accept sees
// each candidate neighbour and decides alone, so it must refuse elements c already holds.
template <class Accept>
void floodFill(Cluster& c, const Accept& accept, int limit = INT_MAX) {
    for (std::size_t i = 0; i < c.getElements().size(); ++i) {
        ShatterElement* e = c.getElements()[i];
        for (int side = 0; side < e->getNumSides(); ++side) {
            if (c.getNumElements() >= limit)
                return;
            ShatterElement* nb = e->getNeighbour(side);
            if (nb && accept(*nb))
                c.addElement(nb);
        }
    }
}

// A new cluster of the level starting from e, grown over the neighbours that have no cluster
// on the level yet and that accept takes.
template <class Accept>
Cluster& growCluster(ClusterLevel& level, ShatterElement* e, const Accept& accept) {
    const int mask = level.getMask();
    Cluster& c = level.addCluster();
    c.addElement(e);
    floodFill(c, [&](const ShatterElement& nb) { return !nb.hasClusterAt(mask) && accept(nb); });
    return c;
}

// The one damage gate of the kinds that divide their parent's clusters. Below the damage
// level a kind divides only clusters whose damage matches its setting; the others are carried
// over unchanged when damage is used, and left out when it is not.
enum class DamageGate { Divide, Copy, LeaveOut };
DamageGate damageGate(const ClusterLevel& level, const Cluster& parent, bool useDamage);

// Carries a cluster unchanged into the level: box, flags and elements, which join the copy.
Cluster& copyCluster(ClusterLevel& level, const Cluster& from);

}  // namespace Kalvex::Shatter

#pragma once

#include <list>
#include <vector>

#include "mesh/KXMesh.h"
#include "shatter/clusters/ClusterLevel.h"
#include "shatter/lattice/Tetrahedron.h"

namespace Kalvex::Shatter {

// Whether a point lies in the unit box about the origin: the damage gizmo in its own frame.
bool insideUnitBox(const KXPoint3& p);

// Two passes over the tetrahedra in index order. A tetrahedron with three or more sides facing
// the lattice surface, a removed tetrahedron or one of the other damage state takes that state,
// at once for the rest of the pass, so that lone spikes and pits of the selection are evened
// out. Undamaged ones change only on the damaged side of the gizmo. Newly damaged ids are
// appended to ids, and ids whose tetrahedron ended undamaged are dropped from it.
void settleTetraBorders(std::vector<Tetrahedron>& tetrahedra, const KXMatrix4& gizmoToUnit,
                        bool invertGizmo, std::vector<int>& ids);

// The clusters of the damage level: the pieces to remove and those to join.
struct DamageRegions {
    std::list<Cluster*> removal;
    std::list<Cluster*> merge;
};

// Rebuilds the damage level below the root: one cluster per connected region of equal damage
// within each root cluster, damaged ones flagged and listed for removal, the others listed for
// joining when glue is on. The level's finer levels belong to the old damage and are dropped.
DamageRegions buildDamageLevel(ClusterLevel& root, bool glue);

// Undamaged regions of fewer than minElements elements join the damage; their ids are appended.
void absorbSmallRegions(ClusterLevel& level, int minElements, DamageRegions& regions,
                        std::vector<int>& ids);

}  // namespace Kalvex::Shatter

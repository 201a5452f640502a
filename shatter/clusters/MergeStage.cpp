/*
 * Turns the parameters at time t and the lattice's type and size into merge settings, then has the
 * namespace's free function edit the mesh in place.
 */
#include "shatter/KXShatter.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/clusters/MergePieces.h"
#include "shatter/fragment/CutSettings.h"

namespace Kalvex::Shatter {

bool KXShatter::mergeClusterPieces(KXMesh& mesh, TimeValue t, const std::list<Cluster*>& removal,
                                   const std::list<Cluster*>& merge) {
    if (removal.empty() && merge.empty())
        return true;
    MergeSettings settings;
    Interval local = FOREVER;
    // With maximum precision only faces of no area at all are slivers.
    if (params.getInt(kParamMeshMaxPrecision, t, local) != 0) {
        settings.areaLimit = kMaxPrecisionTolerance;
    } else {
        const float tolerance = params.getFloat(kParamAbsErr, t, local);
        // Squared because the limit is an area: a tolerance of 0.1 gives 0.01.
        settings.areaLimit = tolerance * tolerance;
    }
    if (!merge.empty())
        settings.weldRadius = params.getFloat(kParamGlueWeldThreshold, t, local);
    settings.rejoinCorners = lattice.type == kLatticeTetra;
    settings.numElements = lattice.getNumElements();
    // The qualifier is needed: inside this member the bare name finds the member itself, which
    // hides the free function.
    Shatter::mergeClusterPieces(mesh, removal, merge, settings);
    return true;
}

}  // namespace Kalvex::Shatter

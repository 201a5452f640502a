/*
 * Splits the finished output mesh into face groups, one per piece. It settles the grouping mode
 * from the stage switches, glues a copy of the output where the stages have not done so, and hands
 * it to explodeGroups. When it returns false, explodeResult stays cleared.
 */
#include "shatter/KXShatter.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/clusters/MergePieces.h"
#include "shatter/explode/ExplodeGroups.h"
#include "shatter/finish/Seams.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

bool KXShatter::explode(TimeValue t, bool glue, bool byElements, bool anyLatticeType) {
    clearExplode(explodeResult);
    Interval local = FOREVER;
    const bool voronoi = params.getInt(kParamFragmentType, t, local) == kLatticeVoronoi;
    const bool fragmentOn = params.getInt(kParamFragmentGo, t, local) != 0;
    const bool damageOn = params.getInt(kParamDamageGo, t, local) != 0;
    const bool clustersOn = params.getInt(kParamClustersGo, t, local) != 0;

    ExplodeOptions options;
    options.elementMode =
        (voronoi || anyLatticeType) && fragmentOn && !damageOn && !clustersOn && !glue;
    // The stages glue already when the glue switch is on and one of them ran.
    const bool glueHere =
        !options.elementMode && glue &&
        !(params.getInt(kParamMeshGlue, t, local) != 0 && (damageOn || clustersOn));
    options.byComponents = byElements;

    // Levels above the damage level need their parameters; without them there is nothing to
    // explode.
    ClusterLevel& level = clusters.root.findLevel(clusterKinds, false);
    if (level.getKind() > kClusterDamageLevel && !level.getParams())
        return false;
    // With this set, damaged clusters go to removal in the gluing below and get no group
    // afterwards.
    options.damageSplit = level.getKind() == kClusterDamageLevel &&
                          params.getInt(kParamClustersUseDamage, t, local) == 0;

    if (output)
        explodeResult.mesh = *output;
    if (glueHere) {
        std::list<Cluster*> removal, merge;
        for (Cluster& c : level.getClusters()) {
            const bool damaged = options.damageSplit && (c.getFlags() & kClusterDamaged);
            (damaged ? removal : merge).push_back(&c);
        }
        // Has to precede the grouping, whose face sets index the mesh as it stands after merging.
        mergeClusterPieces(explodeResult.mesh, t, removal, merge);
    }

    options.numElements = lattice.getNumElements();
    // Captures locals by reference, so it may be called only while explode is running.
    options.keepEmpty = [&] {
        Interval v = FOREVER;
        return voronoi && params.getInt(kParamVoronoiType, t, v) == kVoronoiCustom;
    };
    explodeResult.groups = explodeGroups(explodeResult.mesh, level, options);
    explodeResult.valid = resultValid;
    return true;
}

}  // namespace Kalvex::Shatter

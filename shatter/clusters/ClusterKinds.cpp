#include "shatter/clusters/ClusterKinds.h"

#include <memory>

#include "shatter/KXShatter.h"
#include "shatter/clusters/DebrisKinds.h"
#include "shatter/clusters/PCloudKind.h"

namespace Kalvex::Shatter {

namespace {

// A level whose kind has nothing to divide carries its parent's clusters over unchanged.
void carryParentClusters(ClusterLevel& level) {
    level.clearClusters();
    level.getChildren().clear();
    if (!level.getParent())
        return;
    for (const Cluster& c : level.getParent()->getClusters())
        level.addCluster().assignFrom(c);
}

template <class Params>
bool differs(const ClusterParams* stored, const Params& wanted) {
    const auto* same = dynamic_cast<const Params*>(stored);
    return !same || *same != wanted;
}

template <class Params>
void runKind(KXShatter& engine, int kind, int& mask, const Params& wanted) {
    mask |= kind;
    ClusterLevel& level = engine.clusters.root.findLevel(mask, true);
    if (!differs(level.getParams(), wanted) && !level.getClusters().empty())
        return;
    carryParentClusters(level);
    level.setParams(wanted);
}

bool wantsDebris(const ClusterSettings& s, int mask) {
    if (s.debrisAmount < 1 && s.debrisLayers < 1)
        return false;
    return mask >= kClusterByTxtMap ||
           (s.useDamage && (mask & (kClusterFragmentLevel | kClusterDamageLevel)));
}

}  // namespace

void buildClusterLevels(KXShatter& engine, const ClusterSettings& s, int& mask) {
    if (s.textureOn && s.texmap) {
        runKind(engine, kClusterByTxtMap, mask,
                ByTxtMapParams(s.useDamage, s.clustersGizmo, s.texmap, s.threshold, s.blackAsDebris,
                               s.mapGizmo, s.tile));
    }
    if (s.radialCount >= 1) {
        runKind(engine, kClusterByRadial, mask,
                ByRadialParams(s.radialCount, s.bias, s.seed, s.useDamage, s.centerGizmo,
                               s.cutStrength(), s.noiseScale, s.clustersGizmo, s.chaos));
    }
    if (s.halfCount >= 1) {
        runKind(engine, kClusterByHalf, mask,
                ByHalfParams(s.halfCount, s.bias, s.seed, s.useDamage, s.center, s.chaos,
                             s.halfVariation, s.cutStrength(), s.noiseScale, s.clustersGizmo));
    }
    if (s.pcloudCount >= 1) {
        runKind(
            engine, kClusterByPCloud, mask,
            ByPCloudParams(s.pcloudCount, s.bias, s.seed, s.useDamage, s.center, s.clustersGizmo));
    }
    if (wantsDebris(s, mask)) {
        mask |= kClusterByDebris;
        buildDebrisLevel(engine.clusters.root.findLevel(mask, true),
                         ByDebrisParams(s.debrisLayers + 1, s.debrisAmount));
    }
    if (s.crumbMax >= 2 &&
        ((mask & kClusterByDebris) || ((mask & kClusterByTxtMap) && s.blackAsDebris))) {
        mask |= kClusterByCrumb;
        buildCrumbLevel(engine.clusters.root.findLevel(mask, true),
                        ByCrumbParams(s.seed, s.crumbMin, s.crumbMax),
                        engine.lattice.type == kLatticeTetra);
    }
}

}  // namespace Kalvex::Shatter

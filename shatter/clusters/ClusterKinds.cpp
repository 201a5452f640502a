/*
 * Runs the enabled clustering kinds one after another, each on the level that the mask gathered so
 * far leads to. For each kind the wanted settings are put together and handed to its builder with
 * that level. A builder that returns false ends the whole run, while a kind that is switched off
 * is passed over and leaves the mask alone. Debris and crumbs decide from the mask whether they
 * run, so they have to come last.
 */
#include "shatter/clusters/ClusterKinds.h"

#include "host/scene/Texmap.h"
#include "shatter/KXShatter.h"
#include "shatter/clusters/CutKinds.h"
#include "shatter/clusters/DebrisKinds.h"
#include "shatter/clusters/PCloudKind.h"
#include "shatter/clusters/TxtMapKind.h"

namespace Kalvex::Shatter {

namespace {

template <class Build>
bool runKind(ClusterLevel& root, int kind, int& mask, const Build& build) {
    // The bit has to be set before the lookup, because findLevel follows the mask down. With
    // texture map and radial both on, the radial level becomes a child of the texture map level.
    mask |= kind;
    ClusterLevel& level = root.findLevel(mask, true);
    if (build(level))
        return true;
    // Without the reset, a later run with equal settings would take the emptied level for a
    // finished one.
    level.resetParams();
    level.clear();
    mask ^= kind;
    return false;
}

bool wantsTxtMap(const ClusterSettings& s) {
    // The null test must precede the load; a map whose load returns 0 only skips this kind and
    // does not fail the run.
    return s.textureOn && s.texmap && s.texmap->LoadMapFiles(s.time) != 0;
}

bool wantsDebris(const ClusterSettings& s, int mask) {
    if (s.debrisAmount < 1 && s.debrisLayers < 1)
        return false;
    // The comparison holds once the mask has the texture map bit or a higher one, so debris needs
    // an earlier clustering kind, or else damage in use on a fragment or damage level.
    return mask >= kClusterByTxtMap ||
           (s.useDamage && (mask & (kClusterFragmentLevel | kClusterDamageLevel)));
}

bool wantsCrumbs(const ClusterSettings& s, int mask) {
    return s.crumbMax >= 2 &&
           ((mask & kClusterByDebris) || ((mask & kClusterByTxtMap) && s.blackAsDebris));
}

}  // namespace

bool buildClusterLevels(KXShatter& engine, const ClusterSettings& s, int& mask,
                        const KindContext& ctx) {
    ClusterLevel& root = engine.clusters.root;
    if (wantsTxtMap(s)) {
        const ByTxtMapParams wanted(s.useDamage, s.clustersGizmo, s.texmap, s.threshold,
                                    s.blackAsDebris, s.mapGizmo, s.tile);
        const KXBBox inputBox = engine.getInputBox();
        if (!runKind(root, kClusterByTxtMap, mask, [&](ClusterLevel& level) {
                return buildTxtMapLevel(level, wanted, inputBox, s.time, ctx);
            }))
            return false;
    }
    if (s.radialCount >= 1) {
        const ByRadialParams wanted(s.radialCount, s.bias, s.seed, s.useDamage, s.centerGizmo,
                                    s.cutStrength(), s.noiseScale, s.clustersGizmo, s.chaos);
        if (!runKind(root, kClusterByRadial, mask,
                     [&](ClusterLevel& level) { return buildRadialLevel(level, wanted, ctx); }))
            return false;
    }
    if (s.halfCount >= 1) {
        const ByHalfParams wanted(s.halfCount, s.bias, s.seed, s.useDamage, s.center, s.chaos,
                                  s.halfVariation, s.cutStrength(), s.noiseScale, s.clustersGizmo);
        if (!runKind(root, kClusterByHalf, mask,
                     [&](ClusterLevel& level) { return buildHalfLevel(level, wanted, ctx); }))
            return false;
    }
    if (s.pcloudCount >= 1) {
        const ByPCloudParams wanted(s.pcloudCount, s.bias, s.seed, s.useDamage, s.center,
                                    s.clustersGizmo);
        if (!runKind(root, kClusterByPCloud, mask,
                     [&](ClusterLevel& level) { return buildPCloudLevel(level, wanted, ctx); }))
            return false;
    }
    // Debris and crumbs never poll the cancel key.
    if (wantsDebris(s, mask)) {
        runKind(root, kClusterByDebris, mask, [&](ClusterLevel& level) {
            // No layers but an amount of 3 still passes wantsDebris, and the builder then gets a
            // layer value of 1.
            buildDebrisLevel(level, ByDebrisParams(s.debrisLayers + 1, s.debrisAmount), ctx);
            return true;
        });
    }
    if (wantsCrumbs(s, mask)) {
        runKind(root, kClusterByCrumb, mask, [&](ClusterLevel& level) {
            buildCrumbLevel(level, ByCrumbParams(s.seed, s.crumbMin, s.crumbMax), ctx);
            return true;
        });
    }
    return true;
}

}  // namespace Kalvex::Shatter

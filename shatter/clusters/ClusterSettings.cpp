/*
 * Reads the parameters of the cluster stage at one time into a plain struct. The interval that a
 * read narrows decides what a later change of the parameter redoes: the level structure, the
 * finishing steps or the colours. A new parameter must therefore be read into the interval of the
 * work that uses it.
 */
#include "shatter/clusters/ClusterSettings.h"

#include <algorithm>

#include "shatter/api/KXParamIds.h"

namespace Kalvex::Shatter {

namespace {
// Cuts need some noise to stay off the lattice planes.
constexpr float kMinCutStrength = 0.02f;
constexpr float kPercent = 100.0f;

KXMatrix4 matrix(ParamStore& params, int id, TimeValue t, Interval& valid) {
    KXMatrix4 m;
    params.getParam(id, t, m, valid, 0);
    return m;
}
}  // namespace

float ClusterSettings::cutStrength() const {
    // A strength of 0 gives 0.02, while 0.5 stays 0.5. The field itself keeps the value that was
    // read.
    return std::max(noiseStrength, kMinCutStrength);
}

ClusterSettings readClusterSettings(ParamStore& params, TimeValue t, ClusterIntervals& valid,
                                    ClusterPath path) {
    ClusterSettings s;
    s.time = t;
    Interval local = FOREVER;
    Interval& all = valid.all;
    Interval& str = valid.str;
    s.glue = params.getInt(kParamMeshGlue, t, local) != 0;
    s.relax = params.getFloat(kParamMeshRelax, t, str);
    s.tessellate = static_cast<float>(params.getInt(kParamTesselate, t, str));
    s.preserveNormals = params.getInt(kParamPreserveNormals, t, local) != 0;
    s.damageOn = params.getInt(kParamDamageGo, t, local) != 0;

    s.clustersGizmo = matrix(params, kParamClustersGizmoTM, t, all);
    s.mapGizmo = matrix(params, kParamMapGizmoTM, t, all);
    s.centerGizmo = matrix(params, kParamCenterGizmoTM, t, all);
    // The gizmos are brought into the space of the input object. Translations sit in row 3, so the
    // left matrix applies first and the inverse has to stand on the right. With the input at x =
    // 100 and a gizmo at x = 130, neither turned nor scaled, the gizmo ends at x = 30.
    KXMatrix4 toObject = matrix(params, kParamInputTM, t, all);
    toObject.invert();
    s.clustersGizmo = s.clustersGizmo * toObject;
    s.mapGizmo = s.mapGizmo * toObject;
    s.centerGizmo = s.centerGizmo * toObject;
    // Taken after the product, so the centre is in object space too.
    s.center = s.centerGizmo.getRow(3);

    s.textureOn = params.getInt(kParamClustersByTextureMapEnable, t, all) != 0;
    params.getParam(kParamClustersByTextureMap, t, s.texmap, all, 0);
    s.tile = params.getInt(kParamClustersByTextureMapTile, t, all) != 0;
    s.threshold = params.getFloat(kParamClustersByTextureMapThreshold, t, all);
    s.blackAsDebris = params.getInt(kParamClustersByTextureMapBlackAsDebris, t, all) != 0;
    s.radialCount = params.getInt(kParamClustersByRadialCount, t, all);
    s.halfCount = params.getInt(kParamClustersByHalfCount, t, all);
    s.halfVariation = params.getInt(kParamClustersVarByHalf, t, all);
    s.pcloudCount = params.getInt(kParamClustersByPcloudCount, t, all);
    s.chaos = params.getInt(kParamClustersChaos, t, all);
    s.noiseScale = params.getFloat(kParamClustersNoiseScale, t, all);
    s.noiseStrength = params.getFloat(kParamClustersNoiseStrength, t, all);
    s.bias = params.getFloat(kParamClustersBias, t, all);
    // The seed feeds both the cuts and the preview colours, so its validity is collected apart and
    // narrows both intervals.
    Interval seedValid = FOREVER;
    s.seed = params.getInt(kParamClustersSeed, t, seedValid);
    all &= seedValid;
    valid.color &= seedValid;
    // With damage off, the switch stays false and its parameter does not shorten the interval.
    if (s.damageOn)
        s.useDamage = params.getInt(kParamClustersUseDamage, t, all) != 0;
    s.debrisAmount = params.getInt(kParamClustersSingleAmount, t, all);
    s.debrisLayers = params.getInt(kParamClustersSingleLayersCount, t, all);
    s.singleTessellate = params.getInt(kParamClustersSingleTessellate, t, str) != 0;
    s.singleRemove = params.getInt(kParamClustersSingleRemove, t, str) != 0;
    // A build asks for the debris scale only when the debris stay; a refresh reads it whatever
    // the removal switch says, and the map scale too, so that a change of either lapses the
    // finishing. A build takes the map scale into the caller's interval when it maps.
    if (path == ClusterPath::kRefresh || !s.singleRemove) {
        const float singleScale = params.getFloat(kParamClustersSingleScale, t, str);
        // With the debris removed there is nothing to shrink, so the scale becomes 1, which the
        // finishing steps take as no scaling.
        s.singleScale = s.singleRemove ? 1.0f : singleScale;
    }
    s.crumbMin = params.getInt(kParamClustersCrumbMin, t, all);
    s.crumbMax = params.getInt(kParamClustersCrumbMax, t, all);
    s.preview = static_cast<float>(params.getInt(kParamClustersPreviewScale, t, str)) / kPercent;
    if (path == ClusterPath::kRefresh)
        params.getFloat(kParamMeshMapScale, t, str);
    s.previewColor = params.getInt(kParamClustersPreviewColor, t, valid.color) != 0;
    return s;
}

}  // namespace Kalvex::Shatter

#pragma once

#include "host/geom/Interval.h"
#include "mesh/geometry/KXMatrix4.h"
#include "shatter/params/ParamStore.h"

namespace Kalvex::Shatter {

// What the cluster stage reads, taken on the calling thread before any work. Each read narrows
// the interval of what depends on it: the cluster structure, the finishing steps or the
// colours.
struct ClusterSettings {
    TimeValue time = 0;
    bool glue = false;
    float relax = 0.0f;
    float tessellate = 0.0f;
    bool preserveNormals = false;
    bool damageOn = false;
    bool useDamage = false;

    KXMatrix4 clustersGizmo, mapGizmo, centerGizmo;
    KXPoint3 center;

    bool textureOn = false;
    Texmap* texmap = nullptr;
    bool tile = false;
    float threshold = 0.0f;
    bool blackAsDebris = false;
    int radialCount = 0, halfCount = 0, halfVariation = 0, pcloudCount = 0, chaos = 0;
    float noiseScale = 0.0f, noiseStrength = 0.0f, bias = 0.0f;
    int seed = 0;
    int debrisAmount = 0, debrisLayers = 0;
    int crumbMin = 0, crumbMax = 0;

    bool singleTessellate = false;
    bool singleRemove = false;
    float singleScale = 1.0f;
    float preview = 1.0f;
    bool previewColor = false;

    // The strength the radial and halving cuts use.
    float cutStrength() const;
};

struct ClusterIntervals {
    Interval all = FOREVER;
    Interval str = FOREVER;
    Interval color = FOREVER;
};

// Which path of the stage reads: a build, or a refresh of the finishing steps alone.
enum class ClusterPath { kBuild, kRefresh };

// Reads every setting of the stage at t. The structure's interval is narrowed by all that the
// levels are built from, crumb sizes included, so animating any of them rebuilds.
ClusterSettings readClusterSettings(ParamStore& params, TimeValue t, ClusterIntervals& valid,
                                    ClusterPath path);

}  // namespace Kalvex::Shatter

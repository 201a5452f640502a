#pragma once

#include "mesh/geometry/KXBBox.h"
#include "shatter/params/ParamStore.h"

namespace Kalvex::Shatter {

// What some defaults are computed from: the input mesh's box, and whether the mesh holds one.
struct InputFrame {
    KXBBox box;
    bool hasBox = false;
};

// The lattice type and point source a fragment group starts with.
struct FragmentDefaults {
    bool fragmentOn = false;
    int fragmentType = 0;
    int tetraType = 0;
    int voronoiType = 0;
};

// Each defines its group anew, with an unbounded validity and one value per id (the custom-point
// and object lists with none); ids outside the group keep their values.
void initGeneralParams(ParamStore& store);
void initFragmentParams(ParamStore& store, const InputFrame& input, const FragmentDefaults& d);
void initDamageParams(ParamStore& store, const InputFrame& input, bool damageOn);
void initClusterParams(ParamStore& store, const InputFrame& input, bool clustersOn);
void initTransformParams(ParamStore& store);

// A new engine's defaults: the three stage switches first (damage and clusters off whatever the
// flags say), then the general and fragment groups with a Voronoi lattice; the flags decide only
// whether the damage and cluster settings get their defaults too.
void setDefaultParams(ParamStore& store, const InputFrame& input, bool fragmentOn, bool withDamage,
                      bool withClusters);
// Every group, with a tetrahedral lattice and the three switches as given.
void initAllParams(ParamStore& store, const InputFrame& input, bool fragmentOn, bool damageOn,
                   bool clustersOn);

}  // namespace Kalvex::Shatter

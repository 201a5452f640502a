#pragma once

#include "shatter/clusters/ClusterLevel.h"
#include "shatter/clusters/KindContext.h"

namespace Kalvex::Shatter {

// Peels single elements off the borders of the level's clusters in layers, least connected
// first. Rebuilt from the parent level whenever the layers or the amount differ.
void buildDebrisLevel(ClusterLevel& level, const ByDebrisParams& wanted, const KindContext& ctx);

// Gathers single-element debris into crumbs of random size between the minimum and the
// maximum (the minimum alone when it lies above the maximum). Rebuilt only when the settings
// differ.
void buildCrumbLevel(ClusterLevel& level, const ByCrumbParams& wanted, const KindContext& ctx);

}  // namespace Kalvex::Shatter

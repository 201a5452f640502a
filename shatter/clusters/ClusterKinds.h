#pragma once

#include "shatter/clusters/ClusterSettings.h"

namespace Kalvex::Shatter {

class KXShatter;

// Builds or reuses one level per enabled kind, in the fixed order texture map, radial, halving,
// point cloud, debris, crumbs; each that runs ORs its kind into mask. A level is rebuilt only
// when the wanted settings differ from those it was built with.
void buildClusterLevels(KXShatter& engine, const ClusterSettings& s, int& mask);

}  // namespace Kalvex::Shatter

#pragma once

#include "shatter/clusters/ClusterSettings.h"
#include "shatter/clusters/KindContext.h"

namespace Kalvex::Shatter {

class KXShatter;

// Builds or reuses one level per enabled kind, in the fixed order texture map, radial, halving,
// point cloud, debris, crumbs; each that runs ORs its kind into mask. A level is rebuilt only
// when the wanted settings differ from those it was built with. False when the user cancelled:
// the level being built is then emptied and forgets its settings, its kind leaves mask, and
// the levels built before it stay as they are.
bool buildClusterLevels(KXShatter& engine, const ClusterSettings& s, int& mask,
                        const KindContext& ctx);

}  // namespace Kalvex::Shatter

#pragma once

#include "shatter/clusters/ClusterLevel.h"
#include "shatter/clusters/KindContext.h"

namespace Kalvex::Shatter {

// Radial clusters: after splitting off what lies outside the clusters gizmo, every cluster is
// cut by count noisy planes through the axis of the centre gizmo, turned evenly about it (and
// tilted at random by up to chaos degrees). Rebuilt only when the settings differ. False when
// the user cancelled; the level is then half built and the caller cancels the stage.
bool buildRadialLevel(ClusterLevel& level, const ByRadialParams& wanted, const KindContext& ctx);

// Halving clusters: one cluster is cut across its longest side per pass. The passes are kept,
// so a higher count alone goes on from the last one; any other change starts again from the
// gizmo. False when the user cancelled.
bool buildHalfLevel(ClusterLevel& level, const ByHalfParams& wanted, const KindContext& ctx);

}  // namespace Kalvex::Shatter

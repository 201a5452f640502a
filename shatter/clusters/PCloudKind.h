#pragma once

#include "shatter/clusters/ClusterLevel.h"
#include "shatter/clusters/KindContext.h"

namespace Kalvex::Shatter {

// Brings the stored centres to the wanted settings: kept while the generator's inputs agree,
// so raising the count adds centres without moving the old ones; then stores the settings.
void updateCenters(ByPCloudParams& stored, const ByPCloudParams& wanted);

// Groups the elements of each parent cluster around the nearest centre; elements outside the
// gizmo box group together. Rebuilt only when the settings differ. False when the user
// cancelled; the caller then cancels the stage.
bool buildPCloudLevel(ClusterLevel& level, const ByPCloudParams& wanted, const KindContext& ctx);

}  // namespace Kalvex::Shatter

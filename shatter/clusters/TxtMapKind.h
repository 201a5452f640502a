#pragma once

#include "host/geom/Interval.h"
#include "shatter/clusters/ClusterLevel.h"
#include "shatter/clusters/KindContext.h"

namespace Kalvex::Shatter {

// Groups the elements of each parent cluster by the brightness of the texture map projected
// through the map gizmo over the input box: white regions by flood fill, black elements either
// as single debris or handed to their white neighbours. Rebuilt only when the settings differ.
// False when the user cancelled; the caller then cancels the stage.
bool buildTxtMapLevel(ClusterLevel& level, const ByTxtMapParams& wanted, const KXBBox& inputBox,
                      TimeValue t, const KindContext& ctx);

}  // namespace Kalvex::Shatter

#pragma once

#include <cfloat>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXCap.h"

namespace Kalvex::cap {

// Below this a direction counts as zero when the plane frame is built.
inline constexpr float kFrameEpsilon = FLT_EPSILON;

// Sets the cap's frame for the plane normal . p = d, gives every contour point its plane
// coordinates and groups the contours; true when nesting made at least one polygon.
bool projectAndNest(const KXMesh& mesh, const KXPoint3& normal, float d, KXCap& cap);

}  // namespace Kalvex::cap

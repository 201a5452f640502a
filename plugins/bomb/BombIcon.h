#pragma once

#include "host/mesh/Mesh.h"

namespace bomb {

// Smoothing group of every face of the icon and the range.
inline constexpr uint32_t kDisplaySmoothing = 2;

// Counts of the icon in model units: a square frame holding two bundles of sticks either side
// of a block, with the letters B, M, B under it.
inline constexpr int kIconVerts = 363;
inline constexpr int kIconFaces = 593;

// Fills mesh with the icon, every point multiplied by scale.
void BuildIcon(Mesh& mesh, float scale);

}  // namespace bomb

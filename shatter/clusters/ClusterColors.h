#pragma once

#include "mesh/KXMesh.h"
#include "shatter/clusters/ClusterLevel.h"

namespace Kalvex::Shatter {

// The colour channel the cluster preview paints.
inline constexpr int kClusterColorChannel = 0;
inline constexpr const char* kClusterColorChannelName = "clusters_color_0";

// Gives each cluster of the level a pale random one, three draws per cluster in list order, and
// paints every face's corners with its cluster's colour. Every cluster takes the draw of its
// place, coloured before or not: a colour kept from an earlier seed would differ from what the
// same settings give the first time. Faces whose element has no cluster on the level are left
// unpainted.
void colorClusters(ClusterLevel& level, KXMesh& mesh, int seed);

}  // namespace Kalvex::Shatter

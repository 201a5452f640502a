#pragma once

#include "mesh/KXMesh.h"
#include "shatter/clusters/ClusterLevel.h"

namespace Kalvex::Shatter {

// The colour channel the cluster preview paints.
inline constexpr int kClusterColorChannel = 0;
inline constexpr const char* kClusterColorChannelName = "clusters_color_0";

// Gives each cluster of the level without a colour yet a pale random one and paints every
// face's corners with its cluster's colour. Three draws per cluster whether it is recoloured or
// not, so the colours of later clusters do not depend on which earlier ones kept theirs. Faces
// whose element has no cluster on the level are left unpainted.
void colorClusters(ClusterLevel& level, KXMesh& mesh, int seed);

}  // namespace Kalvex::Shatter

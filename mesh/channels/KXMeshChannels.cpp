/*
 * Looks up a color, UVW or normal channel by id, adding one on first use.
 */
#include "mesh/KXMesh.h"

namespace Kalvex {

KXMap<KXColor>& KXMesh::getColorMap(int id) {
    return colorMaps_[id];
}

KXMap<KXPoint3>& KXMesh::getUVWMap(int id) {
    return uvwMaps_[id];
}

KXVNormalMap& KXMesh::getVNormalMap(int id) {
    return normalMaps_[id];
}

}  // namespace Kalvex

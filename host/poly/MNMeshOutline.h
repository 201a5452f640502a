#pragma once

#include <vector>

#include "host/poly/MNMesh.h"

// A corner of a polygon: the face and the index of the corner in it, which is also the index of
// the side that starts there.
struct MNCorner {
    int face, side;
};

// Turns face `target` into the polygon through the given corners of other faces, keeping its
// material, groups and flags. Each corner brings its vertex, the visibility and selection of the
// side it starts, and its map vertex in every map kept in step with the faces.
void ReplaceByOutline(MNMesh& m, int target, const std::vector<MNCorner>& outline);

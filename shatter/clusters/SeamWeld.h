#pragma once

#include <vector>

#include "mesh/KXMesh.h"

namespace Kalvex::Shatter {

// Welds the seam of one glued piece: the selected corners of `faces` that lie within `radius`
// of each other join, nearest pairs first, but two corners of one element's piece never do.
// Each element's piece is closed on its own, so two of its corners are two places on it; only
// copies of one place cut by neighbouring elements are the same point. Merged vertices stay in
// the mesh, unused and marked in `merged`.
void weldSeam(KXMesh& mesh, const std::vector<int>& faces, float radius, KXBitset& merged);

}  // namespace Kalvex::Shatter

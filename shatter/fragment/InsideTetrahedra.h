#pragma once

#include <vector>

#include "shatter/lattice/Tetrahedron.h"

namespace Kalvex::Shatter {

// Appends the listed tetrahedra, each wholly inside the input and so its own fragment, to the
// fragment mesh: 4 corners and 4 inner sides each, in list order. The slots are reserved first,
// so the writes run in parallel without overlapping; every map channel gets a map face per new
// face, pointing at a value of its own until the inner faces are mapped.
void writeInsideTetrahedra(KXMesh& mesh, const std::vector<int>& ids,
                           const std::vector<Tetrahedron>& tetrahedra, int materialId);

}  // namespace Kalvex::Shatter

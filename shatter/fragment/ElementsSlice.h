#pragma once

#include <vector>

#include "mesh/KXMesh.h"
#include "shatter/finish/InnerFaces.h"
#include "shatter/fragment/CutSettings.h"

namespace Kalvex::Shatter {

class VoroLattice;

// Elements mode: every classified cell cuts its own piece of the source, and the pieces stay
// apart, in cell order. Pieces record their source face in the smoothing field. Pieces of 3
// faces or fewer are dropped; false when none is left or there are no cells.
bool sliceElementPieces(std::vector<KXMesh>& pieces, VoroLattice& lattice,
                        const KXMatrix4& latticeToMesh, const KXMesh& source,
                        const CutSettings& settings);

// Gives every piece the input's UVW channels and normals through its source faces and box-maps
// its inner faces. The mapping is read by the caller before the loop.
void finishElementPieces(std::vector<KXMesh>& pieces, const KXMesh& input,
                         const BoxMapParams& mapping);

}  // namespace Kalvex::Shatter

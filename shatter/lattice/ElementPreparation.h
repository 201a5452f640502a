#pragma once

#include <vector>

#include "shatter/lattice/Lattice.h"

namespace Kalvex::Shatter {

// Places the lattice corners in mesh space and tells, per tetrahedron, whether it lies outside
// the input (kStateOutside), wholly inside it (kStateInside) or holds surface (kStateCrossing).
// Both loops run in parallel; each writes only its own entries.
std::vector<int> classifyTetrahedra(Lattice& lattice, const SurfaceProbe& probe,
                                    const KXMatrix4& latticeToMesh);

// Clears each cell's removed and inside flags and classifies it again (VoroCell).
void classifyVoronoiCells(VoroLattice& lattice, const SurfaceProbe& probe,
                          const KXMatrix4& latticeToMesh);

}  // namespace Kalvex::Shatter

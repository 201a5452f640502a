#pragma once

#include <array>
#include <vector>

#include "mesh/geometry/KXBBox.h"
#include "shatter/lattice/Lattice.h"

namespace Kalvex::Shatter {

// Moves every corner of a built grid from its place (gridPos) by its drawn offset, as far as
// the grid stays a tiling: no tetrahedron turns over or flattens, and the grid's outer sides
// stay outside the lattice box, so that every point of the box lies in exactly one tetrahedron.
// A corner keeps its whole offset unless one of its tetrahedra would suffer; then it is drawn
// back towards its place until all of them are sound. Offsets are indexed like the vertices.
void settleJitter(Lattice& lattice, std::vector<KXPoint3> offsets, const KXBBox& box);

// The corners of every tetrahedron of the grid's cells, as vertex indices, in the order the
// fragment stage creates them.
std::vector<std::array<int, 4>> gridTetrahedra(const Lattice& lattice);

// Six times the volume of the tetrahedron over four points, in the corner order of the
// tetrahedron tables (positive when every side faces out).
double orientedVolume6(const KXPoint3& p0, const KXPoint3& p1, const KXPoint3& p2,
                       const KXPoint3& p3);

}  // namespace Kalvex::Shatter

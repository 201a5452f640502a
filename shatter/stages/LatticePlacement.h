#pragma once

#include "mesh/KXMesh.h"

namespace Kalvex::Shatter {

// Where the lattice lies in the input mesh's space, both ways.
struct LatticePlacement {
    KXMatrix4 latticeToMesh;
    KXMatrix4 meshToLattice;
};

// The lattice goes to the mesh by its mesh position followed by the inverse of the input's
// placement. Cells are built around the input box in lattice space through the exact inverse of
// that product, so an off-centre input with a turned or scaled gizmo is still covered. False
// when the placement or the product has no inverse: a flattened gizmo is refused like a
// placement without one.
bool placeLattice(const KXMatrix4& meshPosition, const KXMatrix4& inputPlacement,
                  LatticePlacement& out);

// A stretch below 1 on some axis.
bool isStretched(const KXPoint3& stretch);

// The placement of cells stretched by the lattice: every point p becomes (p - c) / stretch + c
// about the centre c of the box. Cells so placed cut the mesh itself, at its own scale, where
// the tolerances mean what they say; a mesh squeezed to the cells and stretched back afterwards
// would have its cut errors stretched with it, a hundredfold on an axis stretched to the limit.
KXMatrix4 stretchedCellPlacement(const KXBBox& box, const KXPoint3& stretch);

}  // namespace Kalvex::Shatter

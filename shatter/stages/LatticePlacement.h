#pragma once

#include <memory>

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

// A stretch below 1 on some axis: the lattice then cuts a copy of the input squeezed by it.
bool isStretched(const KXPoint3& stretch);
KXPoint3 reciprocal(const KXPoint3& s);

// The input squeezed by the stretch about the centre of its box, with its own box and triangle
// tree (the input's describe another shape).
std::unique_ptr<KXMesh> squeezedCopy(const KXMesh& input, const KXPoint3& stretch);

// Every vertex p becomes (p - c) * scale + c about the centre c of the box.
void rescaleAbout(KXMesh& mesh, const KXBBox& box, const KXPoint3& scale);

}  // namespace Kalvex::Shatter

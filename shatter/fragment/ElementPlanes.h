#pragma once

#include "mesh/geometry/KXMatrix4.h"
#include "shatter/fragment/CutSettings.h"

namespace Kalvex::Shatter {

class Tetrahedron;
class VoroCell;

// A plane's normal carried through a transform: the inverse transpose of its linear part, so
// that the mapped plane holds the mapped points of the plane also under uneven scaling or
// shear. Unit length; zero when the transform is singular.
KXPoint3 mapPlaneNormal(const KXMatrix4& m, const KXPoint3& normal);

// The four sides of a tetrahedron in mesh space, each keeping the tetrahedron's side. A side
// whose corners coincide or line up cuts nothing and is left out.
CutPlanes tetrahedronPlanes(const Tetrahedron& tetrahedron);

// The sides of a Voronoi cell in mesh space. Sides whose mesh-space area is at most the square
// of the distance tolerance, or that are no wider than the tolerance, are too small to cut
// anything reliably and are left out.
CutPlanes voroCellPlanes(const VoroCell& cell, const KXMatrix4& latticeToMesh,
                         float distanceTolerance);

}  // namespace Kalvex::Shatter

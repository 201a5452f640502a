#pragma once

#include "shatter/lattice/Lattice.h"

namespace Kalvex::Shatter {

// What the tetrahedral lattice is built from, read on the calling thread.
struct TetraGridSettings {
    int subtype = kTetraCubes;
    int counts[3] = {3, 3, 3};  // cells per axis
    KXPoint3 width;             // the lattice box's size; the box is centred on the origin
    int seed = 1;
    int noiseScale = 100;  // jitter of the corners, in percent
    KXMatrix4 rotation;    // the gizmo's rotation
    ElementLimit limit;
};

// Grows the grid from the cell at the origin to every cell whose box overlaps the lattice box,
// giving each lattice point one shared vertex. False when the origin lies outside the box.
// Counts below 1 give an empty lattice; a grid bound to pass the element limit throws
// ElementsRestrictException before it is built.
bool buildTetraGrid(Lattice& lattice, const TetraGridSettings& settings);

}  // namespace Kalvex::Shatter

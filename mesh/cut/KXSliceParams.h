#pragma once

#include "mesh/geometry/KXPoint3.h"

namespace Kalvex {

// The settings of KXMesh::slice. A vertex at p lies at s = d - normal.p from the plane; it counts
// as on the plane while |s| <= tolerance.
//
// Modes: removeBelow throws away the part where s > tolerance; otherwise both parts stay, joined
// along the cut, or with separateSides given a vertex each at every cut point.
struct KXSliceParams {
    KXPoint3 normal{0.0f, 0.0f, 1.0f};
    float d = 0.0f;
    float tolerance = 0.0f;
    bool separateSides = false;
    bool removeBelow = true;
    // Cut only around faces whose flags share a bit with faceMask.
    bool restrictToMask = false;
    int faceMask = 0;
    // A channel that is not carried across the cut is removed.
    bool transferNormals = false;
    bool transferUVW = false;
    // Work out the barycentric records of the new vertices even without a transfer.
    bool computeInterpolation = false;
    // Clean-up after a cut.
    bool eraseSliceFaceData = false;
    bool clearNewVertFlag = false;
    bool clearSlicedFaceFlag = false;
    // Remove mode: also drop the vertices no face uses any more.
    bool removeIsolatedVerts = false;
};

}  // namespace Kalvex

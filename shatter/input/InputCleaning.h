#pragma once

namespace Kalvex {
class KXMesh;
}

namespace Kalvex::Shatter {

// How the input is made ready for cutting.
struct InputCleaning {
    float relativeError = 0.001f;  // turns the shortest edge into the absolute tolerance
    bool clean = true;             // weld and cap at all
    bool weld = true;              // weld the vertices of open edges first
    float weldRadius = 0.1f;
    bool cap = true;  // then close what welding left open
};

// The shortest side over all faces, +FLT_MAX without faces.
float shortestEdge(const KXMesh& mesh);

// Welds and caps the mesh until it is closed, then rebuilds its box and triangle tree so they
// describe the cleaned mesh. False (the mesh then unusable) with fewer than 4 faces, with a
// position that is not finite, or when the cleaning cannot close it. tolerance receives the
// shortest edge of the result times the relative error.
bool cleanInputMesh(KXMesh& mesh, const InputCleaning& settings, float& tolerance);

}  // namespace Kalvex::Shatter

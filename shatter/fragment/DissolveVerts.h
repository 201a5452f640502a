#pragma once

namespace Kalvex {
class KXMesh;
}

namespace Kalvex::Shatter {

// Which vertices the clean-up examines and how it tells faces of one origin apart.
struct DissolveOptions {
    int firstVertex = 0;
    float distanceTolerance = 0.0f;
    float flatnessTolerance = 0.0f;
    // Every live vertex, with edge visibility as a further limit; otherwise only the vertices a
    // cut made (kVertNew), which may not join faces of three or more origins.
    bool allVertices = false;
    // Faces share an origin by smoothing group (elements mode) instead of by engine face data.
    bool groupBySmoothing = false;
};

// Removes the vertices that no longer shape a cut piece, those inside a flat region or on a
// straight crease or border, and fills each hole with faces that keep the attributes of the faces
// they replace. Needs the vertex face lists and keeps them current; flags what it removes
// deleted and compacts nothing.
void dissolveRedundantVerts(KXMesh& mesh, const DissolveOptions& options);

}  // namespace Kalvex::Shatter

#pragma once

#include <optional>

#include "mesh/KXMesh.h"

namespace KalvexTest {

// Every directed edge of the live faces, by vertex index, is used as often as its reverse.
void expectClosed(const Kalvex::KXMesh& mesh);
// Signed volume enclosed by the live faces; positive for outward winding. Open meshes give the
// volume of the cone from their first corner.
double meshVolume(const Kalvex::KXMesh& mesh);
void expectVolume(const Kalvex::KXMesh& mesh, double expected, double relativeTolerance = 1e-5);
// The live faces are a sound fracture by the exact judge: each element (or, without elements,
// each connected part) a closed, outward 2-manifold without zero-area triangles that crosses
// neither itself nor another, adding up to the expected volume when one is given.
void expectSound(const Kalvex::KXMesh& mesh, std::optional<double> volume = std::nullopt,
                 double relativeTolerance = 1e-5);
// Every channel of every kind marked valid has one map face per face and indexes its values.
void expectChannelsInStep(const Kalvex::KXMesh& mesh);

}  // namespace KalvexTest

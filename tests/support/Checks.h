#pragma once

#include "mesh/KXMesh.h"

namespace KalvexTest {

// Every directed edge of the live faces, by vertex index, is used as often as its reverse.
void expectClosed(const Kalvex::KXMesh& mesh);
// Signed volume enclosed by the live faces; positive for outward winding. Open meshes give the
// volume of the cone from their first corner.
double meshVolume(const Kalvex::KXMesh& mesh);
void expectVolume(const Kalvex::KXMesh& mesh, double expected, double relativeTolerance = 1e-5);
// Every channel of every kind marked valid has one map face per face and indexes its values.
void expectChannelsInStep(const Kalvex::KXMesh& mesh);

}  // namespace KalvexTest

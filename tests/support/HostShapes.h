#pragma once

#include "host/mesh/Mesh.h"
#include "tests/support/Shapes.h"

namespace KalvexTest {

// Which channels a host mesh builder fills.
struct HostChannels {
    bool uvw = false;        // channel 1: a planar projection, one value per vertex
    bool hidden = false;     // hidden channel -2: one value per face corner
    bool colors = false;     // channel 0: one colour per vertex
    bool normals = false;    // computed from the smoothing groups, then all specified explicitly
    bool selection = false;  // every other vertex and every third face selected
};

Mesh toHostMesh(const ShapeData& data, const HostChannels& channels = {});
Mesh hostCube(const HostChannels& channels = {});

}  // namespace KalvexTest

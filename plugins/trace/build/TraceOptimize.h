#pragma once

#include "plugins/trace/build/TraceProgress.h"
#include "plugins/trace/build/TraceTypes.h"

namespace trace {

struct OptimizeSettings {
    bool removeInterior = false, removeExterior = false;
    bool optimizeInterior = true, optimizeExterior = true;  // already off for removed regions
    float bias = 0.1f;
    bool autoEdge = true;
    bool removeCollinear = true;
};

// Deletes the removed regions, merges the flat pixel triangles of the optimised ones, drops
// border vertices on straight runs of their outlines and sets which edges show. The face sets
// are those of the mesh on entry. False when Esc stopped it.
bool removeAndOptimize(Mesh& mesh, const BitArray& interiorFaces, const BitArray& exteriorFaces,
                       const OptimizeSettings& s, TraceProgress& progress);

// Shows the outline of every face whose material (0 or 1) has its bit in regions and, with
// autoEdge, hides the edges between two faces of such materials inside it.
void setRegionEdgeVisibility(Mesh& mesh, bool autoEdge, int regions);

}  // namespace trace

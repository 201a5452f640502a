/*
 * Empties the trace cache in two separate steps, one for the source and its face sets, one for the
 * grid and the later stages' meshes.
 */
#include "plugins/trace/build/TraceTypes.h"

namespace trace {

void TraceStageCache::resetSource() {
    pinned.SetSize(0);
    interiorFaces.SetSize(0);
    exteriorFaces.SetSize(0);
    source.reset();
    rows.clear();
    colors.clear();
    width = height = 0;
    noSource = true;
}

void TraceStageCache::clearStageMeshes() {
    grid.setNumVerts(0);
    grid.setNumFaces(0);
    gridEdges.reset();
    relaxed.reset();
    fractured.reset();
    optimized.reset();
    extended.reset();
    shelled.reset();
}

}  // namespace trace

#pragma once

#include "host/mesh/MeshAdjacency.h"
#include "plugins/trace/build/TraceProgress.h"
#include "plugins/trace/build/TraceTypes.h"

namespace trace {

// Replaces out with the chains of edges between interior faces (material 0) and the rest, or
// open edges of interior faces; a closed chain repeats its first vertex. Chains of fewer than
// four entries are dropped. Uses the given edge list, or builds one for the call.
int traceBorderLoops(const Mesh& mesh, BorderLoops& out, const AdjEdgeList* adjacency);

// Pulls every unpinned loop vertex toward its two loop neighbours, in place, iterations times.
// False when Esc stopped it.
bool relaxBorderLoops(Mesh& mesh, const BorderLoops& loops, const BitArray& pinned, int iterations,
                      TraceProgress& progress);

// Makes the faces of the set their own element; face indices stay.
void detachFaceSet(Mesh& mesh, const BitArray& faces);

}  // namespace trace

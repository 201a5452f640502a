#pragma once

#include <functional>

#include "host/mesh/Mesh.h"

// Flags of OptimizeMesh.
inline constexpr int OPTIMIZE_SAVEMATBOUNDRIES = 0x1;

// Removes the inner vertices of flat regions of the selected faces by collapsing each onto a
// neighbour: a vertex goes only when every face around it is selected, its fan is a closed disc
// whose faces lie in one plane (normals within normalThresh radians) and, with
// OPTIMIZE_SAVEMATBOUNDRIES, share one material. Outlines, material boundaries and every
// vertex next to an unselected face stay, no face turns over or collapses, and since a collapse
// only merges a vertex into a neighbour no T-junction appears. Shorter edges collapse first.
// bias (0 to 1) guards against slivers: a collapse may leave no face whose shape quality (1
// for equilateral, 0 for flat) is below bias, unless the fan already held a worse one, which
// it may then not make worse. A maxEdge above 0 refuses collapses that make a longer edge.
// An edgeThresh above 0 (radians) then shows each edge between two selected faces whose
// normals part by at least that angle and hides the others; 0 leaves edge visibility alone.
HOST_API void OptimizeMesh(Mesh& mesh, float normalThresh, float edgeThresh, float bias,
                           float maxEdge, int flags);

// Removes each vertex of the set that sits on one simple run of open edges by merging it into
// the border neighbour before it (or after it, when that would turn a face over), in ascending
// index order. keepGoing is asked after each vertex; when it answers false the removals so far
// stand and -1 is returned, else the number of vertices removed.
HOST_API int RemoveBorderVertices(Mesh& mesh, const BitArray& verts,
                                  const std::function<bool()>& keepGoing);

#pragma once

#include <functional>

#include "mesh/KXMesh.h"
#include "shatter/KXShatterStages.h"

namespace Kalvex::Shatter {

// Marks the faces a cut made (engine record side 0 or more) as selected inner faces and the
// faces of the input surface as not inner; every vertex and side ends selected except those of
// input-surface faces. False for a mesh without faces.
bool markInnerFaces(KXMesh& mesh);

// Subdivides the seam faces (selected faces whose three vertices are selected) when amount is
// not 0, then selects again as markInnerFaces does. True when it changed the mesh; the caller
// then empties the adjacency's validity.
bool subdivideSeams(KXMesh& mesh, float amount);

// The number of elements of a face's cluster on the level being relaxed, by element id; 0 when
// the element has none.
using ClusterSizeOf = std::function<int(int elementId)>;

// Relaxes the seam vertices towards their neighbours across visible edges: twice by the full
// amount for clusters of 20 elements or more, once by half for clusters of 2 to 19, never for
// single elements. Amounts of 0 or above 1 change nothing.
bool smoothSeams(KXMesh& mesh, float amount, const ClusterSizeOf& clusterSize,
                 VertexAdjacency& adjacency);

// Empties the explode result: its mesh, its groups and its validity.
void clearExplode(ExplodeResult& result);

}  // namespace Kalvex::Shatter

#pragma once

#include <array>
#include <vector>

#include "mesh/geometry/KXPoint3.h"

namespace Kalvex {

class KXMesh;
struct KXSliceParams;

namespace slicing {

// Where a cut vertex sits in the faces it was cut from: a cut vertex lies on one edge, so it has
// at most the two faces of that edge as parents.
struct CutVertWeights {
    int parent[2] = {-1, -1};
    KXPoint3 bary[2];

    void add(int face, const KXPoint3& uvw) {
        for (int i = 0; i < 2; ++i) {
            if (parent[i] == face)
                return;
            if (parent[i] < 0) {
                parent[i] = face, bary[i] = uvw;
                return;
            }
        }
    }
    int slotOf(int face) const { return parent[0] == face ? 0 : parent[1] == face ? 1 : -1; }
};

// What a cut remembers of the mesh before it, for carrying the map channels across. Vertex and
// face ids here are those before the call; a vertex's scratch field names its id before the call.
struct SliceRecord {
    int firstCutVert = 0;
    std::vector<std::array<int, 3>> oldCorners;  // per face at entry
    std::vector<CutVertWeights> weights;         // per cut vertex, from firstCutVert on
    std::vector<int> sourceFace;                 // per face after the cut
};

// Rebuilds or removes the normal and UVW channels after a cut, one map face per face.
void rebuildSliceChannels(KXMesh& mesh, const SliceRecord& record, const KXSliceParams& params);

}  // namespace slicing
}  // namespace Kalvex

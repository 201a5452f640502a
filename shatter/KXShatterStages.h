#pragma once

#include <vector>

#include "host/geom/Interval.h"
#include "mesh/KXMesh.h"
#include "shatter/clusters/ClusterLevel.h"

namespace Kalvex::Shatter {

// Which stage's mesh is the engine's output.
inline constexpr int kOutputInput = 0;
inline constexpr int kOutputFragment = 1;
inline constexpr int kOutputDamage = 2;
inline constexpr int kOutputClusters = 3;

// Fracture the whole input, or each of its mesh elements on its own.
inline constexpr int kModeMesh = 0;
inline constexpr int kModeElements = 1;

// Every stage record keeps its results and one validity per step that can be recomputed alone;
// all validities start empty.

struct InputStage {
    Interval valid;
    KXMesh mesh;
};

struct FragmentStage {
    Interval sliceValid;     // the cut of the input by the elements; gates the damage stage
    Interval pointsValid;    // the lattice points
    Interval elementsValid;  // the elements built from the points
    Interval materialValid;  // the inner-face material of the fragment mesh
    KXMesh mesh;
    std::vector<KXMesh> pieces;  // elements mode: one mesh per input element
    float maxElementVolume = 0.0f;
    int numFragments = 0;
};

struct DamageStage {
    KXMesh mesh;
    KXMesh baseMesh;  // before the finishing pass, so that it can be redone alone
    Interval totalValid, innerValid, randomValid, bySizeValid, scratchesValid, chunksValid,
        noiseValid, materialValid, strValid;
    std::vector<int> randomIds, bySizeIds, scratchIds, chunkIds, noiseIds;
};

struct ClusterStage {
    KXMesh mesh;
    KXMesh baseMesh;    // clustered and glued, after debris removal
    KXMesh debrisMesh;  // the same before debris removal
    int kindMask = 0;
    ClusterLevel root;
    Interval allValid, colorValid, materialValid, strValid;

    ClusterStage() = default;
    // The hierarchy is copied level by level; its clusters still list the source's elements
    // until the copying engine re-points them.
    ClusterStage(const ClusterStage& o);
    ClusterStage& operator=(const ClusterStage&) = delete;
};

// Per vertex: its distinct neighbours in order of first appearance, which of those edges some
// face shows, and how many face corners meet there.
struct VertexAdjacency {
    std::vector<std::vector<int>> neighbours;
    std::vector<KXBitset> visibleEdges;
    std::vector<int> cornerCounts;
    KXBitset selected;
    int numVerts = 0;
    Interval valid;
    int numFaces = -1;

    void clear();
    void init(int n);
    void build(const KXMesh& mesh);
};

// Element ids gathered while slicing.
struct SliceElementLists {
    std::vector<int> removedIds;
    std::vector<int> surfaceIds;
    std::vector<int> innerIds;
};

struct ExplodeResult {
    Interval valid;
    std::vector<KXBitset> groups;  // one set of faces of mesh per piece
    KXMesh mesh{0u};
};

}  // namespace Kalvex::Shatter

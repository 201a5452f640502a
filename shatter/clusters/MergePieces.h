#pragma once

#include <list>
#include <span>
#include <vector>

#include "mesh/KXMesh.h"
#include "shatter/clusters/Cluster.h"

namespace Kalvex::Shatter {

// How pieces are joined: faces of area up to areaLimit count as slivers, seams weld within
// weldRadius, and on a tetrahedral lattice corners that share a lattice vertex are rejoined.
struct MergeSettings {
    float areaLimit = 0.0f;
    float weldRadius = 0.0f;
    bool rejoinCorners = false;
    int numElements = 0;  // the lattice's element count: element ids lie below it
};

// The faces of a mesh grouped by the element their engine record names, built in one pass.
// Faces without an element (id -1, or an id out of range) belong to no group.
class FacesByElement {
public:
    FacesByElement(const KXMesh& mesh, int numElements);
    // In face order; empty for an id out of range.
    std::span<const int> facesOf(int elementId) const;
    int size() const { return static_cast<int>(offsets_.size()) - 1; }

private:
    std::vector<int> offsets_;
    std::vector<int> faces_;
};

// The connected groups of a cluster's elements, in the order its list meets them: each group
// is grown breadth first across sides whose neighbour belongs to the same cluster.
std::vector<std::vector<ShatterElement*>> clusterComponents(const Cluster& cluster,
                                                            int numElements);

// Drops the pieces of the removal clusters and joins the pieces of each merge cluster into
// closed pieces, editing mesh in place. Every valid channel keeps one map face per face.
void mergeClusterPieces(KXMesh& mesh, const std::list<Cluster*>& removal,
                        const std::list<Cluster*>& merge, const MergeSettings& settings);

}  // namespace Kalvex::Shatter

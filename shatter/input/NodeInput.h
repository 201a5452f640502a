#pragma once

#include <vector>

#include "host/geom/Interval.h"
#include "mesh/geometry/KXMatrix4.h"

class INode;

namespace Kalvex::Shatter {

// The value of a scene-node parameter: the node and what kind of points it can give. The kind
// is decided once, when the value is made from a node; the store keeps the pointer only.
struct NodeInput {
    static constexpr int kShape = 0;
    static constexpr int kMesh = 1;
    static constexpr int kParticles = 2;
    static constexpr int kNone = 3;

    int kind = kNone;
    INode* node = nullptr;

    NodeInput() = default;
    NodeInput(int nodeKind, INode* n) : kind(nodeKind), node(n) {}
    // Classifies the node's object as the scene stands now.
    explicit NodeInput(INode* const& n);

    bool isValid() const { return kind != kNone && node != nullptr; }
    bool operator==(const NodeInput& o) const { return kind == o.kind && node == o.node; }

    // The node's object-to-world transform at t; a zero matrix when the value is not valid.
    KXMatrix4 getObjectTM(TimeValue t) const;
    // Every few vertices of the node's mesh, evenly spread over the vertex order, so that
    // percent of them are taken; in object space.
    bool addMeshVertices(TimeValue t, float percent, std::vector<KXPoint3>& points) const;
    // The live ones among every few particles at t, percent of the system's count in all.
    bool addParticles(TimeValue t, float percent, std::vector<KXPoint3>& points) const;
    // Points evenly spaced by length along every curve of the node's shapes, about step apart
    // and about limit per shape; in world space.
    bool addSplinePoints(TimeValue t, float step, int limit, std::vector<KXPoint3>& points) const;
};

}  // namespace Kalvex::Shatter

#pragma once

class INode;

namespace Kalvex::Shatter {

// The value of a scene-node parameter: the node and what kind of points it can give. The store
// keeps the pointer only and never dereferences it.
struct NodeInput {
    static constexpr int kShape = 0;
    static constexpr int kMesh = 1;
    static constexpr int kParticles = 2;
    static constexpr int kNone = 3;

    int kind = kNone;
    INode* node = nullptr;

    NodeInput() = default;
    NodeInput(int nodeKind, INode* n) : kind(nodeKind), node(n) {}

    bool isValid() const { return kind != kNone && node != nullptr; }
    bool operator==(const NodeInput& o) const { return kind == o.kind && node == o.node; }
};

}  // namespace Kalvex::Shatter

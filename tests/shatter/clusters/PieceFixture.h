#pragma once

#include <array>
#include <memory>
#include <vector>

#include "mesh/KXMesh.h"
#include "shatter/clusters/ClusterLevel.h"
#include "shatter/lattice/ShatterElement.h"

namespace KalvexTest {

// A box element with six sides: -x, +x, -y, +y, -z, +z; neighbours are set by the fixture.
class BoxElement final : public Kalvex::Shatter::ShatterElement {
public:
    using ShatterElement::ShatterElement;
    int getNumSides() const override { return 6; }
    ShatterElement* getNeighbour(int side) const override { return neighbours[side]; }
    std::array<ShatterElement*, 6> neighbours{};
};

// A row of cubes along x, each its own closed piece with its own vertices, the way the
// fragment stage leaves them: every face names its element and side, and a UVW channel runs in
// step with the faces.
struct CubeRow {
    CubeRow(int count, float size);
    std::vector<std::unique_ptr<BoxElement>> elements;
    Kalvex::KXMesh mesh{Kalvex::kMeshFaces};
    Kalvex::Shatter::ClusterLevel level{1, 1, nullptr};

    // Puts the listed elements into a new cluster of the level.
    Kalvex::Shatter::Cluster& cluster(const std::vector<int>& ids);
    int numElements() const { return static_cast<int>(elements.size()); }
};

}  // namespace KalvexTest

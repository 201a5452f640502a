#pragma once

#include <cstdint>
#include <vector>

#include "mesh/geometry/KXPoint3.h"

namespace Kalvex {
class KXMesh;
}

namespace Kalvex::Shatter {

class Tetrahedron;

inline constexpr uint32_t kLatticeVertexTested = 0x4;
inline constexpr uint32_t kLatticeVertexInside = 0x40000000;
inline constexpr uint32_t kLatticeEdgeClassified = 0x40000000;

// How an edge or a tetrahedron lies against the input mesh.
inline constexpr int kStateUnclassified = -2;
inline constexpr int kStateOutside = -1;
inline constexpr int kStateCrossing = 0;
inline constexpr int kStateInside = 1;

// A corner shared by the tetrahedra around it.
struct LatticeVertex {
    int index = -1;
    KXPoint3 gridPos;  // lattice space, set by the lattice stage
    KXPoint3 pos;      // mesh space, set by the fragment stage
    std::vector<int> edgeIds;
    std::vector<int> faceIds;
    uint32_t flags = 0;

    bool isInside() const { return (flags & kLatticeVertexInside) != 0; }
    // Marks the vertex tested, and inside when pos lies inside the mesh.
    bool testInside(const KXMesh& mesh, float tolerance);
};

// An edge shared by every tetrahedron that has it, in creation order.
struct LatticeEdge {
    LatticeVertex* from = nullptr;
    LatticeVertex* to = nullptr;
    std::vector<Tetrahedron*> tetrahedra;
    std::vector<int> faceIds;
    int state = kStateUnclassified;
    uint32_t flags = 0;

    LatticeEdge() = default;
    LatticeEdge(LatticeVertex* a, LatticeVertex* b) : from(a), to(b) {}
    // Crossing when its ends disagree or a ray along it meets the surface before its far end;
    // else inside or outside by its first end. Needs both ends tested.
    int classify(const KXMesh& mesh, float tolerance);
};

// A triangular side shared by at most two tetrahedra: the one that created it, and the one
// across (null on the lattice boundary).
struct LatticeFace {
    LatticeVertex* corners[3] = {nullptr, nullptr, nullptr};
    int edgeIds[3] = {-1, -1, -1};
    Tetrahedron* first = nullptr;
    Tetrahedron* second = nullptr;
};

// An outer side of the grid: the direction from a cell towards a missing neighbour cell.
struct LatticeBorderFace {
    int dx = 0, dy = 0, dz = 0;
    int x = 0, y = 0, z = 0;
};

}  // namespace Kalvex::Shatter

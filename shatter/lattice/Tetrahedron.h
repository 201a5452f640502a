#pragma once

#include <vector>

#include "shatter/lattice/LatticeRecords.h"
#include "shatter/lattice/ShatterElement.h"
#include "shatter/lattice/SurfaceProbe.h"

namespace Kalvex::Shatter {

// Corner pairs of the six edges and corner triples of the four sides. The lattice builder
// orders corners so that every side's normal, (P1 - P0) x (P2 - P0), points outwards.
inline constexpr int kTetraEdgeVertices[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
inline constexpr int kTetraFaceVertices[4][3] = {{0, 1, 2}, {0, 3, 1}, {1, 3, 2}, {2, 3, 0}};
// The edges of each side, in the side's order.
inline constexpr int kTetraFaceEdges[4][3] = {{0, 1, 2}, {3, 4, 0}, {4, 5, 1}, {5, 3, 2}};

// A tetrahedron of the tetrahedral lattice. Its corners, edges and sides are shared records of
// the lattice that holds it; it stays bound to that lattice's edge and face vectors, also when
// assigned from a tetrahedron of another lattice.
class Tetrahedron : public ShatterElement {
public:
    Tetrahedron(std::vector<LatticeFace>* faceList, std::vector<LatticeEdge>* edgeList)
        : faceList_(faceList), edgeList_(edgeList) {}
    Tetrahedron(const Tetrahedron&) = default;
    Tetrahedron& operator=(const Tetrahedron& o);

    int getNumSides() const override { return 4; }
    ShatterElement* getNeighbour(int side) const override;
    // A tetrahedron that holds no input surface is its own fragment: the box of its corners.
    void updateBox(const KXMesh& mesh) override;

    LatticeVertex* corner(int i) const { return corners_[i]; }
    void setCorner(int i, LatticeVertex* v) { corners_[i] = v; }
    int edge(int k) const { return edges_[k]; }
    void setEdge(int k, int e) { edges_[k] = e; }
    int side(int j) const { return sides_[j]; }
    void setSide(int j, int f) { sides_[j] = f; }
    const LatticeEdge& edgeRecord(int k) const {
        return (*edgeList_)[static_cast<std::size_t>(edges_[k])];
    }
    std::vector<LatticeFace>* faceList() const { return faceList_; }
    std::vector<LatticeEdge>* edgeList() const { return edgeList_; }

    KXPoint3 cornerPos(int i) const { return corners_[i]->pos; }
    KXPoint3 cornerGridPos(int i) const { return corners_[i]->gridPos; }
    // Unit outward normal of a side from the corners' mesh positions; zero when degenerate.
    KXPoint3 faceNormal(int side) const;

    // The tetrahedron in mesh space as planes.
    ConvexRegion meshRegion() const;
    // kStateCrossing when the surface touches it anywhere, else kStateInside or kStateOutside
    // by where its centre lies. Reads only; safe on several workers.
    int classifyAgainstMesh(const SurfaceProbe& probe) const;

    // Writes the tetrahedron as its own fragment into reserved slots of the fragment mesh: four
    // corners at vertexBase + 4 * listIndex, four inner sides at faceBase + 4 * listIndex.
    void writeToMesh(KXMesh& mesh, int vertexBase, int faceBase, int listIndex,
                     int materialId) const;

private:
    LatticeVertex* corners_[4] = {nullptr, nullptr, nullptr, nullptr};
    int edges_[6] = {-1, -1, -1, -1, -1, -1};
    int sides_[4] = {-1, -1, -1, -1};
    std::vector<LatticeFace>* faceList_;
    std::vector<LatticeEdge>* edgeList_;
};

}  // namespace Kalvex::Shatter

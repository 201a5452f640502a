#pragma once

#include <vector>

#include "mesh/geometry/KXMatrix4.h"
#include "shatter/lattice/ShatterElement.h"
#include "shatter/lattice/SurfaceProbe.h"

namespace Kalvex::Shatter {

class VoroLattice;

// One polygonal side of a cell: towards a neighbour cell, or on the container wall.
struct VoroFace {
    std::vector<int> vertices;  // into the cell's vertices, in the order the cell lists them
    int neighbour = -1;         // the cell across, -1 on the wall
    KXPoint3 normal;            // unit, away from the seed
    float area = 0.0f;
};

// A Voronoi cell: the part of the lattice nearer its seed point than any other. Vertices are
// relative to the seed, in lattice space. A cell with no vertices has no geometry.
class VoroCell : public ShatterElement {
public:
    explicit VoroCell(VoroLattice* lattice = nullptr) : lattice_(lattice) {}

    int getNumSides() const override { return static_cast<int>(faces_.size()); }
    ShatterElement* getNeighbour(int side) const override;

    VoroLattice* getLattice() const { return lattice_; }
    void bindTo(VoroLattice* lattice) { lattice_ = lattice; }
    std::vector<VoroFace>& getFaces() { return faces_; }
    const std::vector<VoroFace>& getVoroFaces() const { return faces_; }
    std::vector<KXPoint3>& getVertices() { return vertices_; }
    const std::vector<KXPoint3>& getVertices() const { return vertices_; }
    bool hasGeometry() const { return !vertices_.empty(); }
    void clearGeometry() {
        faces_.clear();
        vertices_.clear();
    }

    KXPoint3 seedPoint() const;
    KXPoint3 faceNormal(int i) const { return faces_[static_cast<std::size_t>(i)].normal; }
    // Vertex i in mesh space, through the lattice-to-mesh transform.
    KXPoint3 meshVertex(int i, const KXMatrix4& latticeToMesh) const;

    // The cell in mesh space as the planes that cut it (outward whatever the transform's
    // handedness), without the sides too narrow for the tolerance to cut.
    ConvexRegion meshRegion(const KXMatrix4& latticeToMesh, float tolerance) const;
    // Sets the flags the slicing reads: a cell that the surface touches anywhere is inside (a
    // surface element) and gets cut; an untouched one is wholly inside the mesh (flags left as
    // they are) or wholly outside (removed); a cell without geometry is removed.
    void classifyAgainstMesh(const SurfaceProbe& probe, const KXMatrix4& latticeToMesh);

    // Replaces out by the closed polyhedron of the cell in mesh space: every side fanned from
    // its first vertex, each face inner and selected with the material id, its fan outline
    // visible, and (unless noFaceData) stamped with the cell and side.
    void buildMesh(KXMesh& out, int materialId, const KXMatrix4& latticeToMesh,
                   bool noFaceData) const;

private:
    std::vector<VoroFace> faces_;
    std::vector<KXPoint3> vertices_;
    VoroLattice* lattice_;
};

}  // namespace Kalvex::Shatter

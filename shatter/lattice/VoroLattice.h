#pragma once

#include <array>
#include <vector>

#include "mesh/geometry/KXMatrix4.h"
#include "shatter/KXRandom.h"
#include "shatter/lattice/VoroCell.h"

namespace Kalvex::Shatter {

// The 4 x 3 part of a transform, row by row: what the surface-face filter compares.
using TransformRows = std::array<float, 12>;

inline TransformRows transformRows(const KXMatrix4& m) {
    TransformRows rows{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            rows[r * 3 + c] = m.at(r, c);
    return rows;
}

// The settings the surface-face filter was last built with; a filter is rebuilt only when one
// of them, or the mesh, changes.
struct SurfaceFilterKeys {
    int seed = 0;
    float bias = 0.0f;
    TransformRows transform{};  // the lattice placement; all zeros until one is set
    int noiseMode = 0;          // a noise kind; 0 keeps every face
    float frequency = 0.0f, gain = 0.0f, low = 0.0f, high = 0.0f;
};

// The Voronoi half of the lattice: seed points in lattice space, the cells computed from them,
// and the cached list of input faces on which surface seed points may lie.
class VoroLattice {
public:
    VoroLattice();
    // A full copy: the cells are bound to the copy and keep no cluster links; the generator goes
    // on exactly as the source's would.
    VoroLattice(const VoroLattice& o);
    VoroLattice& operator=(const VoroLattice&) = delete;

    // Computes one cell per point, in a container holding the points and the input box (both in
    // lattice space). Of equal points the first keeps the cell and the others stay empty under
    // their ids; so does a point that is not finite. With no points the cells are left alone.
    void buildCells(const KXBBox& inputBox);

    void resetCells(unsigned n);
    void clearCells();
    void clearPoints();
    void resetSurfaceFaces();
    void clear();

    std::vector<VoroCell>& getCells() { return cells_; }
    const std::vector<VoroCell>& getCells() const { return cells_; }
    int getNumCells() const { return static_cast<int>(cells_.size()); }

    void setPoint(int i, const KXPoint3& p) { points_[static_cast<std::size_t>(i)] = p; }
    void setPointAndGrow(int i, const KXPoint3& p) {
        setPoint(i, p);
        box_ += p;
    }
    KXPoint3& getPoint(int i) { return points_[static_cast<std::size_t>(i)]; }
    const KXPoint3& getPoint(int i) const { return points_[static_cast<std::size_t>(i)]; }
    const std::vector<KXPoint3>& getPoints() const { return points_; }
    int getNumPoints() const { return static_cast<int>(points_.size()); }
    void resizePoints(int n) { points_.resize(static_cast<std::size_t>(n > 0 ? n : 0)); }

    const KXBBox& getBox() const { return box_; }
    void setBox(const KXBBox& box) { box_ = box; }
    void setTransform(const KXMatrix4& m) { keys_.transform = transformRows(m); }
    KXPoint3 getTransformTranslation() const {
        return {keys_.transform[9], keys_.transform[10], keys_.transform[11]};
    }

    void setSeed(int seed);
    int getSeed() const { return keys_.seed; }
    // A value in [0, 2^31) from the lattice's generator.
    int randomSeed31() { return random31(generator_); }
    KXRandomEngine& generator() { return generator_; }

    // Rebuilds the surface-face list when the mesh, the box or a key changed: the generator is
    // reseeded, the points removed, the box replaced. The box counts because the points fill it:
    // kept over a stretch, they would fill the old one. Noise mode 0 keeps every face; any other
    // keeps the faces whose three corners all read noise within [low, high].
    void filterSurfaceFaces(const KXMesh& mesh, const KXBBox& box, const SurfaceFilterKeys& keys);
    const std::vector<int>& getSurfaceFaces() const { return surfaceFaces_; }
    int getNumSurfaceFaces() const { return static_cast<int>(surfaceFaces_.size()); }
    // A copied engine points the cached filter at its own input mesh.
    void rebindFilterMesh(const KXMesh* mesh) {
        if (filterMesh_)
            filterMesh_ = mesh;
    }

private:
    void bindCells();

    KXBBox box_;
    std::vector<VoroCell> cells_;
    std::vector<KXPoint3> points_;
    const KXMesh* filterMesh_ = nullptr;  // null: no cached filter
    KXBBox filterBox_;                    // the box the points were made in
    SurfaceFilterKeys keys_;
    KXRandomEngine generator_;
    std::vector<int> surfaceFaces_;
};

}  // namespace Kalvex::Shatter

/*
 * Runs the classification of lattice elements against the input mesh in parallel, handing each
 * tetrahedron or Voronoi cell to its own test.
 */
#include "shatter/lattice/ElementPreparation.h"

#include "mesh/parallel/KXParallel.h"

namespace Kalvex::Shatter {

std::vector<int> classifyTetrahedra(Lattice& lattice, const SurfaceProbe& probe,
                                    const KXMatrix4& latticeToMesh) {
    std::vector<LatticeVertex>& vertices = lattice.vertices;
    // Corners are shared between tetrahedra, so this loop must finish before the next one tests
    // any of them.
    parallelForEach(0, static_cast<int>(vertices.size()), [&](int i) {
        LatticeVertex& v = vertices[static_cast<std::size_t>(i)];
        v.pos = latticeToMesh.pointTransform(v.gridPos);
    });
    std::vector<int> states(lattice.tetrahedra.size(), kStateUnclassified);
    parallelForEach(0, static_cast<int>(states.size()), [&](int i) {
        states[static_cast<std::size_t>(i)] =
            lattice.tetrahedra[static_cast<std::size_t>(i)].classifyAgainstMesh(probe);
    });
    return states;
}

void classifyVoronoiCells(VoroLattice& lattice, const SurfaceProbe& probe,
                          const KXMatrix4& latticeToMesh) {
    std::vector<VoroCell>& cells = lattice.getCells();
    parallelForEach(0, static_cast<int>(cells.size()), [&](int i) {
        VoroCell& cell = cells[static_cast<std::size_t>(i)];
        // The test only sets marks, and a cell wholly inside gets none, so the marks of an earlier
        // run must go first.
        cell.clearFlags(kElementRemoved | kElementInside);
        cell.classifyAgainstMesh(probe, latticeToMesh);
    });
}

}  // namespace Kalvex::Shatter

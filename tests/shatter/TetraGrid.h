/*
 * Fills a lattice with a small box of cells split into tetrahedra, as input for tests. A first
 * pass walks the cells and stores their corners once per position; a second walks the grid, picks
 * four corners per tetrahedron from the split tables and hands them to the lattice. The passes
 * must stay apart, as the second takes pointers into the vertex array, which growth could
 * invalidate. For 2 x 1 x 1 cubes this gives 12 vertices and 10 tetrahedra.
 */
#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "shatter/lattice/Lattice.h"

namespace KalvexTest {

// Builds the tetrahedra of a box of cells the way the lattice and fragment stages do: shared
// corners found by position, cells in grid order, mesh positions equal to lattice positions.
inline void buildTetraGrid(Kalvex::Shatter::Lattice& lattice, int nx, int ny, int nz, int subtype) {
    using namespace Kalvex;
    using namespace Kalvex::Shatter;
    lattice.subtype = subtype;
    const int cornersPerCell = subtype == kTetraCubes ? kCubeCorners : kDensityCorners;
    std::map<std::tuple<float, float, float>, int> byPosition;
    auto vertexAt = [&](const KXPoint3& p) {
        // The 0 is a placeholder until the new index is known. Positions match just when all three
        // floats are equal, without tolerance.
        auto [it, added] = byPosition.try_emplace({p.x, p.y, p.z}, 0);
        if (added) {
            it->second = static_cast<int>(lattice.vertices.size());
            LatticeVertex& v = lattice.vertices.emplace_back();
            v.index = it->second;
            v.gridPos = v.pos = p;
        }
        return it->second;
    };
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y)
            for (int z = 0; z < nz; ++z) {
                std::vector<int>& cell = lattice.grid[x][y][z];
                for (int c = 0; c < cornersPerCell; ++c) {
                    // Even and odd cubes alternate like a chessboard, so that the diagonals of two
                    // neighbours meet on their shared wall: cell (0, 0, 0) is even, (1, 0, 0) odd.
                    KXPoint3 offset = subtype == kTetraDensity ? kDensityCellCorners[c]
                                      : (x + y + z) % 2 == 0   ? kEvenCubeCorners[c]
                                                               : kOddCubeCorners[c];
                    cell.push_back(vertexAt(KXPoint3(float(x), float(y), float(z)) + offset));
                }
            }
    const int perCell = subtype == kTetraCubes ? kTetrahedraPerCube : kTetrahedraPerDensityCell;
    lattice.allocateTetrahedra(lattice.getNumCellsForStats(), ElementLimit());
    int index = 0;
    for (auto& [x, plane] : lattice.grid)
        for (auto& [y, row] : plane)
            for (auto& [z, cell] : row)
                for (int t = 0; t < perCell; ++t) {
                    const int* c =
                        subtype == kTetraCubes ? kCubeTetrahedra[t] : kDensityTetrahedra[t];
                    LatticeVertex* corners[4];
                    // c holds corner numbers within the cell, which cell turns into indices of
                    // lattice vertices.
                    for (int i = 0; i < 4; ++i)
                        corners[i] = &lattice.vertices[static_cast<std::size_t>(
                            cell[static_cast<std::size_t>(c[i])])];
                    lattice.setupTetrahedron(corners, index, index * 7);
                    ++index;
                }
}

}  // namespace KalvexTest

#pragma once

#include <map>
#include <vector>

#include "mesh/geometry/KXMatrix4.h"
#include "shatter/lattice/ElementLimit.h"
#include "shatter/lattice/Tetrahedron.h"
#include "shatter/lattice/VoroLattice.h"

namespace Kalvex::Shatter {

inline constexpr int kLatticeNone = -1;
inline constexpr int kLatticeTetra = 0;
inline constexpr int kLatticeVoronoi = 1;

// Voronoi subtypes: the point sources.
inline constexpr int kVoronoiIrregular = 0;
inline constexpr int kVoronoiCustom = 1;
inline constexpr int kVoronoiRadial = 2;
inline constexpr int kVoronoiObjects = 3;
inline constexpr int kVoronoiUniform = 4;

// Tetrahedral subtypes: cubes of 5 tetrahedra, or skewed 12-corner cells of 12.
inline constexpr int kTetraCubes = 0;
inline constexpr int kTetraDensity = 1;
inline constexpr int kCubeCorners = 8;
inline constexpr int kDensityCorners = 12;
inline constexpr int kTetrahedraPerCube = 5;
inline constexpr int kTetrahedraPerDensityCell = 12;

// Cell corner offsets, in cell units, in the order the tetrahedron tables read them. Odd cubes
// (x + y + z odd) turn a quarter about z so that the diagonals of neighbouring cubes meet.
extern const KXPoint3 kEvenCubeCorners[kCubeCorners];
extern const KXPoint3 kOddCubeCorners[kCubeCorners];
extern const KXPoint3 kDensityCellCorners[kDensityCorners];
// The tetrahedra of a cell as corner indices, in creation order.
extern const int kCubeTetrahedra[kTetrahedraPerCube][4];
extern const int kDensityTetrahedra[kTetrahedraPerDensityCell][4];

// The existing cells of the grid, each with the vertex indices of its corners (-1 while
// unassigned). Ordered by x, then y, then z: the order tetrahedra are built in.
using LatticeGrid = std::map<int, std::map<int, std::map<int, std::vector<int>>>>;

// The engine's lattice: which kind is active, the tetrahedral lattice with its shared corners,
// edges and sides, and the Voronoi lattice.
class Lattice {
public:
    Lattice();
    // A deep copy whose records point into the copy only; its elements keep no cluster links.
    Lattice(const Lattice& o);
    Lattice& operator=(const Lattice&) = delete;

    int type = kLatticeTetra;
    int subtype = kTetraCubes;
    KXPoint3 stretch{1.0f, 1.0f, 1.0f};
    std::vector<LatticeBorderFace> borderFaces;
    LatticeGrid grid;
    std::vector<LatticeVertex> vertices;
    std::vector<LatticeEdge> edges;
    std::vector<LatticeFace> faces;
    std::vector<Tetrahedron> tetrahedra;
    VoroLattice voronoi;

    // Tetrahedra or Voronoi cells by type, removed ones included.
    int getNumElements() const;
    // The element count the limit and the statistics use: seed points, or grid cells times the
    // tetrahedra per cell. 64-bit: the grid may be far beyond any limit.
    int64_t getNumCellsForStats() const;
    int64_t getNumGridCells() const;
    void clearTetra();

    // The origin of grid cell (a, b, c) in lattice space.
    KXPoint3 gridToLocal(float a, float b, float c, const KXMatrix4& m,
                         const KXPoint3& width) const;

    // Makes room for n tetrahedra after checking n against the limit, then reseeds the runtime
    // generator with 0.
    void allocateTetrahedra(int64_t n, const ElementLimit& limit);
    // Gives tetrahedron index its id, key and corners, and links it to the shared edges and
    // sides, creating those that are new.
    Tetrahedron& setupTetrahedron(LatticeVertex* const corners[4], int index, int key);
    int findOrAddEdge(LatticeVertex* a, LatticeVertex* b, Tetrahedron* t);
    int findOrAddFace(LatticeVertex* const corners[3], const int edgeIds[3], Tetrahedron* t);

private:
    void relinkCopiedRecords();
};

// The tetrahedra a grid of cells would hold, for the limit check before anything is built.
int64_t tetrahedraForCells(int64_t cells, int subtype);

}  // namespace Kalvex::Shatter

/*
 * Manages the seed points, the cells and the cached list of faces that may carry surface points.
 * The cells reach their seeds and neighbours through a pointer back to the lattice, so it is set
 * again whenever they are copied or resized. The filter settings, mesh address and box together
 * decide whether the face list still holds; replacing it also drops the points and restarts the
 * generator.
 */
#include "shatter/lattice/VoroLattice.h"

#include "mesh/KXMesh.h"
#include "shatter/noise/KXNoise.h"

namespace Kalvex::Shatter {

namespace {

// The surface filter's fixed noise settings.
constexpr float kFrequencyUnits = 100.0f;  // the setting is in hundredths
constexpr int kFilterOctaves = 3;
constexpr float kFilterLacunarity = 5.0f;

// Floats are compared exactly, so the smallest change in a setting counts, and a NaN setting never
// matches and forces a rebuild.
bool sameKeys(const SurfaceFilterKeys& a, const SurfaceFilterKeys& b) {
    return a.seed == b.seed && a.bias == b.bias && a.transform == b.transform &&
           a.noiseMode == b.noiseMode && a.frequency == b.frequency && a.gain == b.gain &&
           a.low == b.low && a.high == b.high;
}

}  // namespace

VoroLattice::VoroLattice() : generator_(0) {
    // No longer equal to the default mode 0, which is a real setting that keeps every face.
    keys_.noiseMode = -1;
}

VoroLattice::VoroLattice(const VoroLattice& o)
    : box_(o.box_),
      cells_(o.cells_),
      points_(o.points_),
      filterMesh_(o.filterMesh_),
      filterBox_(o.filterBox_),
      keys_(o.keys_),
      generator_(o.generator_),
      surfaceFaces_(o.surfaceFaces_) {
    // The copied cells still point at the source lattice; without this they would read its points
    // and neighbours.
    bindCells();
    // The copy's clusters are its own; the engine that copies links them again.
    for (VoroCell& cell : cells_)
        cell.clearClusters();
}

void VoroLattice::bindCells() {
    for (VoroCell& cell : cells_)
        cell.bindTo(this);
}

// Cells that already exist keep their contents; only added ones start empty. Growing may move the
// cells, so pointers to them do not last across this call.
void VoroLattice::resetCells(unsigned n) {
    cells_.resize(n, VoroCell(this));
    bindCells();
}

void VoroLattice::clearCells() {
    // Swapping with an empty vector gives the memory back, which clear() alone need not do.
    std::vector<VoroCell>().swap(cells_);
}

void VoroLattice::clearPoints() {
    std::vector<KXPoint3>().swap(points_);
}

void VoroLattice::resetSurfaceFaces() {
    keys_.noiseMode = -1;
    // The null mesh makes the next filterSurfaceFaces call rebuild, since the address of a real
    // mesh never equals it.
    filterMesh_ = nullptr;
    std::vector<int>().swap(surfaceFaces_);
}

void VoroLattice::clear() {
    clearPoints();
    clearCells();
    resetSurfaceFaces();
}

void VoroLattice::setSeed(int seed) {
    keys_.seed = seed;
    generator_.seed(static_cast<uint32_t>(seed));
}

void VoroLattice::filterSurfaceFaces(const KXMesh& mesh, const KXBBox& box,
                                     const SurfaceFilterKeys& keys) {
    // An unchanged request leaves the points and the generator's progress alone. The mesh is
    // compared by address, so after editing it in place call resetSurfaceFaces first.
    if (filterMesh_ == &mesh && filterBox_ == box && sameKeys(keys_, keys))
        return;
    generator_.seed(static_cast<uint32_t>(keys.seed));
    clearPoints();
    box_ = box;
    filterBox_ = box;
    // This also replaces the seed and transform set earlier through setSeed and setTransform.
    keys_ = keys;
    filterMesh_ = &mesh;
    surfaceFaces_.clear();

    const int numFaces = mesh.getNumFaces();
    if (keys.noiseMode == kNoiseNone) {
        surfaceFaces_.resize(static_cast<std::size_t>(numFaces));
        for (int f = 0; f < numFaces; ++f)
            surfaceFaces_[static_cast<std::size_t>(f)] = f;
        return;
    }

    // Declared before the noise that is given its address, so it outlives it.
    KXNoise lookup;
    KXNoise noise;
    noise.setSeed(keys.seed);
    noise.setNoiseType(keys.noiseMode);
    // Divided, not multiplied by 0.01: the two differ in the last place for some settings, and
    // the points are tested against the quotient.
    noise.setFrequency(keys.frequency / kFrequencyUnits);
    noise.setInterp(kInterpLinear);
    noise.setFractalType(kFractalFBM);
    noise.setFractalOctaves(kFilterOctaves);
    noise.setFractalLacunarity(kFilterLacunarity);
    noise.setFractalGain(keys.gain);
    noise.setCellularDistanceFunction(kCellularNatural);
    noise.setCellularReturnType(kCellularDistance);
    noise.setCellularNoiseLookup(&lookup);

    auto inRange = [&](int v) {
        const KXPoint3 p = mesh.getVertPos(v);
        const float value = noise.getNoise(p.x, p.y, p.z);
        // Both limits count as inside. A NaN value, or low above high, rejects the corner.
        return value >= keys.low && value <= keys.high;
    };
    for (int f = 0; f < numFaces; ++f) {
        const KXFace& face = mesh.getFace(f);
        // Faces are visited in order, so the list is ascending, and it may end up empty.
        if (inRange(face.v[0]) && inRange(face.v[1]) && inRange(face.v[2]))
            surfaceFaces_.push_back(f);
    }
}

}  // namespace Kalvex::Shatter

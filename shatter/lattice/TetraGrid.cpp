/*
 * Grows a tetrahedral grid cell by cell, breadth first, from the cell at the origin. enqueue
 * registers a cell and counts it against the element limit; fillCell then queues its overlapping
 * neighbours and gives its slots their vertices, sharing points already reached through an exact
 * integer key. The order of the walk fixes both the vertex indices and the order of the random
 * draws, so changing it changes the result for a given seed. Jitter is applied last, by
 * settleJitter, once all slots are filled.
 */
#include "shatter/lattice/TetraGrid.h"

#include <array>
#include <cmath>
#include <deque>
#include <unordered_map>

#include "shatter/KXRandom.h"
#include "shatter/lattice/TetraJitter.h"

namespace Kalvex::Shatter {

namespace {

// Every slot point of both subtypes lies on a grid of 1/35 of a cell (fifths and sevenths), so
// a lattice point scaled by 35 and rounded names it exactly, whichever cell reaches it.
constexpr float kPointGrid = 35.0f;
constexpr float kCubeJitter = 0.25f;
constexpr float kDensityJitter = 0.2f;

struct PointKey {
    int64_t x, y, z;
    bool operator==(const PointKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

// Equality decides which points are the same; a collision here costs only time. Negative
// coordinates wrap to unsigned values, which is well defined.
struct PointKeyHash {
    std::size_t operator()(const PointKey& k) const {
        uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

// Takes the point before cell size and rotation, so the key depends on neither. A coordinate of
// 0.2 gives 7 and 1/7 gives 5, even when two cells reach it with slightly different rounding.
PointKey keyOf(const KXPoint3& gridPoint) {
    return {std::llround(gridPoint.x * kPointGrid), std::llround(gridPoint.y * kPointGrid),
            std::llround(gridPoint.z * kPointGrid)};
}

// The cell origin in grid units, before the cell size and the rotation.
KXPoint3 gridOrigin(int subtype, int x, int y, int z) {
    const float a = static_cast<float>(x), b = static_cast<float>(y), c = static_cast<float>(z);
    if (subtype == kTetraCubes)
        return {a, b, c};
    // Density cells step along slanted axes: cell (1, 0, 0) starts at (0.8, -0.2, -2/7), which is
    // (28, -7, -10) in steps of 1/35.
    return {0.8f * a, 0.8f * b - 0.2f * a - 0.2f * c, (140.0f * c - 70.0f * a) / 245.0f};
}

const KXPoint3& slotOffset(int subtype, int slot, bool oddCell) {
    if (subtype == kTetraDensity)
        return kDensityCellCorners[slot];
    return oddCell ? kOddCubeCorners[slot] : kEvenCubeCorners[slot];
}

// Strict on both sides: a cell that only shares a face with the lattice box does not overlap it
// and is left out of the grid.
bool overlaps(const KXBBox& a, const KXBBox& b) {
    for (int k = 0; k < 3; ++k) {
        if (!(a.pmin[k] < b.pmax[k] && b.pmin[k] < a.pmax[k]))
            return false;
    }
    return true;
}

// Good for one build, since build moves the drawn offsets away. It keeps references to the lattice
// and the settings, so both must outlive it.
class GridBuilder {
public:
    GridBuilder(Lattice& lattice, const TetraGridSettings& s)
        : lattice_(lattice), s_(s), generator_(static_cast<uint32_t>(s.seed)) {
        slots_ = s.subtype == kTetraCubes ? kCubeCorners : kDensityCorners;
        // buildTetraGrid has already turned away counts below 1, so this cannot divide by zero.
        // The jitter and cell boxes below depend on cell_.
        for (int k = 0; k < 3; ++k)
            cell_[k] = s.width[k] / static_cast<float>(s.counts[k]);
        box_ = KXBBox(s.width * -0.5f, s.width * 0.5f);
        if (s.noiseScale > 0) {
            const float k = s.subtype == kTetraCubes ? kCubeJitter : kDensityJitter;
            // At 100 percent, a picked cell component of 2 gives a jitter of 0.5 for cubes and 0.4
            // for density cells.
            jitter_ = static_cast<float>(s.noiseScale) / 100.0f * k * cell_[cell_.minComponent()];
        }
        // Centred on the origin so that it can be turned about its own middle; visitNeighbours
        // moves it to a cell's origin plus halfCell_.
        cellBox_ = KXBBox(cell_ * -0.5f, cell_ * 0.5f);
        if (!s.rotation.isIdentity())
            cellBox_ = cellBox_.transformed(s.rotation);
        halfCell_ = s.rotation.vectorTransform(cell_) * 0.5f;
    }

    bool build() {
        // The first cell is queued without an overlap test, so the box must hold the origin. The
        // negated form also refuses NaN widths.
        if (!(box_.pmin.x <= 0.0f && 0.0f <= box_.pmax.x && box_.pmin.y <= 0.0f &&
              0.0f <= box_.pmax.y && box_.pmin.z <= 0.0f && 0.0f <= box_.pmax.z))
            return false;
        enqueue(0, 0, 0);
        while (!queue_.empty()) {
            const auto [x, y, z] = queue_.front();
            queue_.pop_front();
            fillCell(x, y, z);
        }
        lattice_.vertices.shrink_to_fit();
        if (jitter_ > 0.0f)
            settleJitter(lattice_, std::move(offsets_), box_);
        return true;
    }

private:
    void enqueue(int x, int y, int z) {
        // Registering the cell now, before it is filled, lets isKnown keep it from being queued
        // twice. The slots hold -1 until fillCell reaches the cell.
        lattice_.grid[x][y][z].assign(static_cast<std::size_t>(slots_), -1);
        queue_.push_back({x, y, z});
        ++cells_;
        // The walk may reach more cells than the counts promise (a turned gizmo); it stops as
        // soon as it is bound to pass the limit.
        checkElementLimit(tetrahedraForCells(cells_, s_.subtype), s_.limit);
    }

    KXPoint3 local(const KXPoint3& grid) const { return s_.rotation.vectorTransform(grid * cell_); }

    void visitNeighbours(int x, int y, int z) {
        for (int dz = -1; dz <= 1; ++dz)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0 && dz == 0)
                        continue;
                    const int nx = x + dx, ny = y + dy, nz = z + dz;
                    if (isKnown(nx, ny, nz))
                        continue;
                    KXBBox moved = cellBox_;
                    const KXPoint3 shift = local(gridOrigin(s_.subtype, nx, ny, nz)) + halfCell_;
                    moved.pmin += shift;
                    moved.pmax += shift;
                    // Cells start at whole steps from the origin, not centred on it. For cubes
                    // without rotation, width 3 and count 3 give a box from -1.5 to 1.5, so cells
                    // -2 to 1 overlap: four per axis, not three. The test depends on the neighbour
                    // alone, so a cell refused here is refused from all sides and its border
                    // records stay true.
                    if (overlaps(moved, box_))
                        enqueue(nx, ny, nz);
                    else if (std::abs(dx) + std::abs(dy) + std::abs(dz) == 1)
                        lattice_.borderFaces.push_back({dx, dy, dz, x, y, z});
                }
    }

    // Looks up with find because operator[] would add empty rows to the grid.
    bool isKnown(int x, int y, int z) const {
        auto px = lattice_.grid.find(x);
        if (px == lattice_.grid.end())
            return false;
        auto py = px->second.find(y);
        return py != px->second.end() && py->second.count(z) != 0;
    }

    void fillCell(int x, int y, int z) {
        visitNeighbours(x, y, z);
        std::vector<int>& slots = lattice_.grid[x][y][z];
        const KXPoint3 origin = gridOrigin(s_.subtype, x, y, z);
        const KXPoint3 originLocal = local(origin);
        // Comparing with 0 rather than 1 matters for negative cells: -3 % 2 is -1 in C++.
        const bool odd = ((x + y + z) % 2) != 0;
        for (int slot = 0; slot < slots_; ++slot) {
            const KXPoint3& offset = slotOffset(s_.subtype, slot, odd);
            // The 0 is a placeholder, replaced at once for a new point. For a known point the
            // first cell's vertex is used, so neighbouring cells share indices.
            auto [it, added] = points_.try_emplace(keyOf(origin + offset), 0);
            if (added)
                it->second = addVertex(originLocal + local(offset));
            slots[static_cast<std::size_t>(slot)] = it->second;
        }
    }

    // The jitter is drawn here, in the walk's order, and applied once the grid is whole: how far
    // a corner may move depends on all its tetrahedra.
    int addVertex(const KXPoint3& position) {
        if (jitter_ > 0.0f) {
            // Three separate statements fix the order of the draws; as arguments of one call their
            // order would be unspecified.
            const float jz = randomFloat(generator_, 1.0f, -1.0f);
            const float jy = randomFloat(generator_, 1.0f, -1.0f);
            const float jx = randomFloat(generator_, 1.0f, -1.0f);
            // One entry per vertex, so offsets_ and the lattice's vertices share their indices.
            offsets_.push_back(KXPoint3(jx, jy, jz) * jitter_);
        }
        const int index = static_cast<int>(lattice_.vertices.size());
        LatticeVertex& v = lattice_.vertices.emplace_back();
        v.index = index;
        v.gridPos = position;
        return index;
    }

    Lattice& lattice_;
    const TetraGridSettings& s_;
    KXRandomEngine generator_;
    int slots_ = 0;
    KXPoint3 cell_;
    KXBBox box_, cellBox_;
    KXPoint3 halfCell_;
    float jitter_ = 0.0f;
    int64_t cells_ = 0;
    std::deque<std::array<int, 3>> queue_;
    std::unordered_map<PointKey, int, PointKeyHash> points_;
    std::vector<KXPoint3> offsets_;  // the drawn jitter of each vertex
};

}  // namespace

bool buildTetraGrid(Lattice& lattice, const TetraGridSettings& settings) {
    lattice.clearTetra();
    lattice.subtype = settings.subtype;
    // 64 bits wide, as the product can outgrow an int: 2000 cells per axis make 8,000,000,000.
    int64_t cells = 1;
    for (int count : settings.counts) {
        // True with an empty lattice: only an origin outside the box is reported as false.
        if (count < 1)
            return true;
        cells *= count;
    }
    // At least as many cells as the counts ask for will overlap the box.
    checkElementLimit(tetrahedraForCells(cells, settings.subtype), settings.limit);
    try {
        return GridBuilder(lattice, settings).build();
    } catch (...) {
        lattice.clearTetra();  // no half-built grid is left to draw or to cut with
        throw;
    }
}

}  // namespace Kalvex::Shatter

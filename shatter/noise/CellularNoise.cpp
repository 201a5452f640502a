#include <algorithm>
#include <cmath>

#include "shatter/noise/KXNoise.h"
#include "shatter/noise/NoiseBasis.h"

// Cellular noise: one feature point at a random place in every lattice cell; a position reads
// the distances to the nearest two of them (searched in the 27 cells around it) or a value tied
// to the nearest.

namespace Kalvex::Shatter {

namespace {

// Feature points stay within this share of their cell around its centre, so the nearest two
// always lie within the 27 cells searched.
constexpr float kJitter = 0.45f;

// A Manhattan length is up to sqrt(3) times the straight one; this brings its typical values
// back to the same range.
constexpr float kManhattanScale = 0.6f;

float measure(int kind, float dx, float dy, float dz) {
    const float euclidean = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float manhattan = (std::fabs(dx) + std::fabs(dy) + std::fabs(dz)) * kManhattanScale;
    switch (kind) {
        case kCellularManhattan:
            return manhattan;
        case kCellularNatural:
            return (euclidean + manhattan) * 0.5f;
        default:
            return euclidean;
    }
}

}  // namespace

struct CellularNearest {
    float d1 = 1e30f, d2 = 1e30f;
    uint32_t cellHash = 0;
    float fx = 0.0f, fy = 0.0f, fz = 0.0f;  // the nearest feature point
};

float KXNoise::cellular(float px, float py, float pz) const {
    const noise::LatticePoint p(px, py, pz);
    const float x = p.x, y = p.y, z = p.z;
    const int64_t cx = noise::cellOf(x), cy = noise::cellOf(y), cz = noise::cellOf(z);
    CellularNearest near;
    for (int64_t i = cx - 1; i <= cx + 1; ++i) {
        for (int64_t j = cy - 1; j <= cy + 1; ++j) {
            for (int64_t k = cz - 1; k <= cz + 1; ++k) {
                const uint32_t h = noise::hashPoint(seed_, i, j, k);
                // Three offsets from three further hashes of the same cell.
                const float px = static_cast<float>(i) + 0.5f +
                                 kJitter * noise::hashToUnit(noise::hashPoint(h, i, j, k));
                const float py = static_cast<float>(j) + 0.5f +
                                 kJitter * noise::hashToUnit(noise::hashPoint(h + 1, i, j, k));
                const float pz = static_cast<float>(k) + 0.5f +
                                 kJitter * noise::hashToUnit(noise::hashPoint(h + 2, i, j, k));
                const float d = measure(cellularDistance_, px - x, py - y, pz - z);
                if (d < near.d1) {
                    near.d2 = near.d1;
                    near.d1 = d;
                    near.cellHash = h;
                    near.fx = px, near.fy = py, near.fz = pz;
                } else if (d < near.d2) {
                    near.d2 = d;
                }
            }
        }
    }

    return std::clamp(cellularValue(near), -1.0f, 1.0f);
}

// Distances lie in about [0, 1]; they are spread onto [-1, 1].
float KXNoise::cellularValue(const CellularNearest& near) const {
    const float d1 = near.d1, d2 = near.d2;
    switch (cellularReturn_) {
        case kCellularCellValue:
            return noise::hashToUnit(near.cellHash);
        case kCellularNoiseLookup:
            return lookup_ ? lookup_->getNoise(near.fx, near.fy, near.fz) : 0.0f;
        case kCellularDistance:
            return d1 * 2.0f - 1.0f;
        case kCellularDistance2:
            return d2 * 2.0f - 1.0f;
        case kCellularDistance2Add:
            return d1 + d2 - 1.0f;
        case kCellularDistance2Sub:
            return (d2 - d1) * 2.0f - 1.0f;
        case kCellularDistance2Mul:
            return d1 * d2 * 2.0f - 1.0f;
        case kCellularDistance2Div:
            return d2 > 0.0f ? (d1 / d2) * 2.0f - 1.0f : -1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace Kalvex::Shatter

/*
 * Both noises find the cell that holds the point, compute a number at each of its eight corners
 * from the hash of seed and corner, and pass them to one trilinear blend. Neighbouring cells hash
 * the same shared corners, so the field has no jumps between them.
 */
#include "shatter/noise/NoiseBasis.h"

// Value and gradient noise: random values, or random slopes, at the integer lattice points,
// blended across each cell.

namespace Kalvex::Shatter::noise {

namespace {

float gradientDot(int seed, int64_t x, int64_t y, int64_t z, float dx, float dy, float dz) {
    // The hash picks one of twelve slopes, so a corner keeps its slope for a given seed.
    const float* g = kEdgeGradients[hashPoint(seed, x, y, z) % 12];
    return g[0] * dx + g[1] * dy + g[2] * dz;
}

// Trilinear blend of the eight corner values that corner(i, j, k) gives.
template <class Corner>
float blendCell(float tx, float ty, float tz, const Corner& corner) {
    // Four blends along x, two along y, one along z.
    float x00 = lerp(corner(0, 0, 0), corner(1, 0, 0), tx);
    float x10 = lerp(corner(0, 1, 0), corner(1, 1, 0), tx);
    float x01 = lerp(corner(0, 0, 1), corner(1, 0, 1), tx);
    float x11 = lerp(corner(0, 1, 1), corner(1, 1, 1), tx);
    return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

}  // namespace

float valueNoise(int seed, LatticePoint p, int interp) {
    const int64_t x0 = cellOf(p.x), y0 = cellOf(p.y), z0 = cellOf(p.z);
    const float fx = p.x - static_cast<float>(x0), fy = p.y - static_cast<float>(y0),
                fz = p.z - static_cast<float>(z0);
    // Only the weights are curved: Hermite turns a fraction of 0.25 into 0.156.
    return blendCell(
        blend(fx, interp), blend(fy, interp), blend(fz, interp),
        [&](int i, int j, int k) { return hashToUnit(hashPoint(seed, x0 + i, y0 + j, z0 + k)); });
}

float gradientNoise(int seed, LatticePoint p, int interp) {
    const int64_t x0 = cellOf(p.x), y0 = cellOf(p.y), z0 = cellOf(p.z);
    const float fx = p.x - static_cast<float>(x0), fy = p.y - static_cast<float>(y0),
                fz = p.z - static_cast<float>(z0);
    return blendCell(blend(fx, interp), blend(fy, interp), blend(fz, interp),
                     [&](int i, int j, int k) {
                         // Offsets run from the corner to the point: a fraction of 0.25 gives 0.25
                         // and -0.75.
                         return gradientDot(seed, x0 + i, y0 + j, z0 + k, fx - i, fy - j, fz - k);
                     });
}

}  // namespace Kalvex::Shatter::noise

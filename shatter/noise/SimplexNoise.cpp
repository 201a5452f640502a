#include "shatter/noise/NoiseBasis.h"

// Simplex noise: the space is skewed so that each cube splits into six tetrahedra; a point sums
// the radially fading slopes of its tetrahedron's four corners only, so it costs four lookups
// instead of eight and shows no axis-aligned artefacts.

namespace Kalvex::Shatter::noise {

namespace {

constexpr float kSkew = 1.0f / 3.0f;
constexpr float kUnskew = 1.0f / 6.0f;
// Brings the peak of a sum of four fading corners to about 1.
constexpr float kScale = 32.0f;

// One corner's share: its slope times the distance, faded out to 0 at squared distance 0.6.
float corner(int seed, int64_t i, int64_t j, int64_t k, float x, float y, float z) {
    float t = 0.6f - x * x - y * y - z * z;
    if (t <= 0.0f)
        return 0.0f;
    const float* g = kEdgeGradients[hashPoint(seed, i, j, k) % 12];
    t *= t;
    return t * t * (g[0] * x + g[1] * y + g[2] * z);
}

}  // namespace

float simplexNoise(int seed, LatticePoint p) {
    const float s = (p.x + p.y + p.z) * kSkew;
    const int64_t i = cellOf(p.x + s), j = cellOf(p.y + s), k = cellOf(p.z + s);
    const float t = static_cast<float>(i + j + k) * kUnskew;
    const float x0 = p.x - (static_cast<float>(i) - t), y0 = p.y - (static_cast<float>(j) - t),
                z0 = p.z - (static_cast<float>(k) - t);

    // Which of the six tetrahedra: the order of the offsets along the axes.
    int i1, j1, k1, i2, j2, k2;
    if (x0 >= y0) {
        if (y0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        } else if (x0 >= z0) {
            i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
        } else {
            i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
        }
    } else {
        if (y0 < z0) {
            i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
        } else if (x0 < z0) {
            i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
        } else {
            i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
        }
    }

    float sum = corner(seed, i, j, k, x0, y0, z0);
    sum += corner(seed, i + i1, j + j1, k + k1, x0 - i1 + kUnskew, y0 - j1 + kUnskew,
                  z0 - k1 + kUnskew);
    sum += corner(seed, i + i2, j + j2, k + k2, x0 - i2 + 2.0f * kUnskew, y0 - j2 + 2.0f * kUnskew,
                  z0 - k2 + 2.0f * kUnskew);
    sum += corner(seed, i + 1, j + 1, k + 1, x0 - 1.0f + 3.0f * kUnskew, y0 - 1.0f + 3.0f * kUnskew,
                  z0 - 1.0f + 3.0f * kUnskew);
    return kScale * sum;
}

}  // namespace Kalvex::Shatter::noise

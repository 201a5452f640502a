#pragma once

#include <cmath>
#include <cstdint>

// The building blocks every kind of noise shares: hashing of lattice points and blending.

namespace Kalvex::Shatter::noise {

// Beyond 2^24 a float has no fraction left, so the field would be flat or undefined there;
// such coordinates (and those that are not finite) fold back into range before any lookup.
inline float foldCoordinate(float v) {
    constexpr float kLimit = 16777216.0f;  // 2^24
    if (!std::isfinite(v))
        return 0.0f;
    return std::fabs(v) < kLimit ? v : std::fmod(v, kLimit);
}

// Lattice cell of a folded coordinate.
inline int64_t cellOf(float v) {
    return static_cast<int64_t>(std::floor(v));
}

struct LatticePoint {
    float x, y, z;

    LatticePoint(float px, float py, float pz)
        : x(foldCoordinate(px)), y(foldCoordinate(py)), z(foldCoordinate(pz)) {}
};

// A well-mixed 32-bit hash of a lattice point and a seed.
inline uint32_t hashPoint(uint32_t seed, int64_t x, int64_t y, int64_t z) {
    uint64_t h = static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(x) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<uint64_t>(y) * 0x165667B19E3779F9ull;
    h ^= static_cast<uint64_t>(z) * 0x27D4EB2F165667C5ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    return static_cast<uint32_t>(h >> 16);
}

// Maps a hash evenly onto [-1, 1].
inline float hashToUnit(uint32_t h) {
    return static_cast<float>(h) * (2.0f / 4294967295.0f) - 1.0f;
}

inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The blend weight for the fraction t by the interpolation kind (linear, Hermite or quintic).
inline float blend(float t, int interp) {
    switch (interp) {
        case 0:
            return t;
        case 1:
            return t * t * (3.0f - 2.0f * t);
        default:
            return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    }
}

// The twelve edge directions of a cube: no axis is favoured, and every dot product is a sum of
// two offsets, which keeps gradient fields within about [-1, 1].
inline constexpr float kEdgeGradients[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                                {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                                {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};

float valueNoise(int seed, LatticePoint p, int interp);
float gradientNoise(int seed, LatticePoint p, int interp);
float simplexNoise(int seed, LatticePoint p);

}  // namespace Kalvex::Shatter::noise

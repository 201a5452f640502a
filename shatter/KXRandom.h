#pragma once

#include <cstdint>

#include <boost/random/mersenne_twister.hpp>

namespace Kalvex {

// Each stage owns its generator and seeds it explicitly, so the same settings give the same
// draws. Both functions take the upper bound first and consume exactly one draw.
using KXRandomEngine = boost::random::mt19937;

// lower + draw mod (upper - lower): in [lower, upper). Equal bounds leave no range to draw from:
// they give lower, still consuming the draw, rather than dividing by zero.
inline int64_t randomInt(KXRandomEngine& generator, int64_t upper, int64_t lower) {
    const int64_t draw = static_cast<int64_t>(generator());
    const int64_t range = upper - lower;
    return range == 0 ? lower : lower + draw % range;
}

// The upper bound of a draw of 31 bits: seeds and random keys, never negative as an int.
inline constexpr int64_t kRandom31Range = 0x80000000LL;

inline int random31(KXRandomEngine& generator) {
    return static_cast<int>(randomInt(generator, kRandom31Range, 0));
}

// One draw over 2^32 in float: a draw from 4294967168 up rounds to 1.
inline float unitDraw(KXRandomEngine& generator) {
    return static_cast<float>(generator()) / 4294967296.0f;
}

// Every step in float, so upper itself can come out.
inline float randomFloat(KXRandomEngine& generator, float upper, float lower) {
    const float range = upper - lower;
    return lower + unitDraw(generator) * range;
}

}  // namespace Kalvex

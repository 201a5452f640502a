#include "shatter/noise/KXNoise.h"

#include <cmath>

#include "shatter/noise/NoiseBasis.h"

namespace Kalvex::Shatter {

using noise::LatticePoint;

void KXNoise::setFractalOctaves(int octaves) {
    octaves_ = octaves < 1 ? 1 : octaves;
    updateBounding();
}

void KXNoise::setFractalGain(float gain) {
    gain_ = gain;
    updateBounding();
}

// The sum of the octaves' amplitudes, inverted: FBM of unit-range octaves then stays near
// [-1, 1] whatever the gain.
void KXNoise::updateBounding() {
    float amplitude = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves_; ++i) {
        total += std::fabs(amplitude);
        amplitude *= gain_;
    }
    bounding_ = total > 0.0f ? 1.0f / total : 1.0f;
}

float KXNoise::getNoise(float x, float y, float z) const {
    x *= frequency_, y *= frequency_, z *= frequency_;
    switch (kind_) {
        case kNoiseValueFractal:
        case kNoiseGradientFractal:
        case kNoiseSimplexFractal:
            return fractal(x, y, z);
        case kNoiseCellular:
            return cellular(x, y, z);
        case kNoiseValue:
            return noise::valueNoise(seed_, LatticePoint(x, y, z), interp_);
        default:
            return 0.0f;
    }
}

float KXNoise::single(int seed, float x, float y, float z) const {
    const LatticePoint p(x, y, z);
    switch (kind_) {
        case kNoiseValueFractal:
            return noise::valueNoise(seed, p, interp_);
        case kNoiseGradientFractal:
            return noise::gradientNoise(seed, p, interp_);
        default:
            return noise::simplexNoise(seed, p);
    }
}

// Octave i reads the field at lacunarity^i times the position, with its own seed so that the
// octaves do not line up at the origin, and weighs it by gain^i.
float KXNoise::fractal(float x, float y, float z) const {
    float sum = 0.0f, amplitude = 1.0f;
    for (int i = 0; i < octaves_; ++i) {
        float n = single(seed_ + i, x, y, z);
        switch (fractalType_) {
            case kFractalBillow:
                n = std::fabs(n) * 2.0f - 1.0f;
                break;
            case kFractalRigidMulti: {
                // Sharp ridges where the field crosses zero.
                float ridge = 1.0f - std::fabs(n);
                n = ridge * ridge * 2.0f - 1.0f;
                break;
            }
            default:
                break;
        }
        sum += n * amplitude;
        amplitude *= gain_;
        x *= lacunarity_, y *= lacunarity_, z *= lacunarity_;
    }
    return sum * bounding_;
}

}  // namespace Kalvex::Shatter

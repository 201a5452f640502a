#pragma once

namespace Kalvex::Shatter {

struct CellularNearest;

// Kinds of noise, by the numbers the settings store. The first three are summed over octaves.
inline constexpr int kNoiseNone = 0;
inline constexpr int kNoiseValueFractal = 1;
inline constexpr int kNoiseGradientFractal = 2;
inline constexpr int kNoiseSimplexFractal = 3;
inline constexpr int kNoiseCellular = 4;
inline constexpr int kNoiseValue = 5;

// How octaves are summed.
inline constexpr int kFractalFBM = 0;
inline constexpr int kFractalBillow = 1;
inline constexpr int kFractalRigidMulti = 2;

// How value and gradient noise blend between lattice points.
inline constexpr int kInterpLinear = 0;
inline constexpr int kInterpHermite = 1;
inline constexpr int kInterpQuintic = 2;

// How cellular noise measures the distance to a feature point.
inline constexpr int kCellularEuclidean = 0;
inline constexpr int kCellularManhattan = 1;
inline constexpr int kCellularNatural = 2;

// What cellular noise returns, from the nearest (d1) and second nearest (d2) feature point.
inline constexpr int kCellularCellValue = 0;    // a random value of the nearest cell
inline constexpr int kCellularNoiseLookup = 1;  // the lookup noise at the nearest feature point
inline constexpr int kCellularDistance = 2;     // d1
inline constexpr int kCellularDistance2 = 3;    // d2
inline constexpr int kCellularDistance2Add = 4;
inline constexpr int kCellularDistance2Sub = 5;
inline constexpr int kCellularDistance2Mul = 6;
inline constexpr int kCellularDistance2Div = 7;

inline constexpr int kDefaultNoiseSeed = 1337;

// Coherent 3D noise with values near [-1, 1]: a smooth function of position that depends only
// on its settings, so the same seed gives the same field on every run and thread. Reading is
// const and safe from several threads; settings are changed on one thread before reading.
class KXNoise {
public:
    explicit KXNoise(int seed = kDefaultNoiseSeed) : seed_(seed) { updateBounding(); }

    void setSeed(int seed) { seed_ = seed; }
    int getSeed() const { return seed_; }
    void setNoiseType(int kind) { kind_ = kind; }
    int getNoiseType() const { return kind_; }
    void setFrequency(float frequency) { frequency_ = frequency; }
    float getFrequency() const { return frequency_; }
    void setInterp(int interp) { interp_ = interp; }
    void setFractalType(int type) { fractalType_ = type; }
    void setFractalOctaves(int octaves);
    void setFractalLacunarity(float lacunarity) { lacunarity_ = lacunarity; }
    void setFractalGain(float gain);
    void setCellularDistanceFunction(int distance) { cellularDistance_ = distance; }
    void setCellularReturnType(int kind) { cellularReturn_ = kind; }
    // The noise that kCellularNoiseLookup reads; not owned, and may be null (the return is 0).
    void setCellularNoiseLookup(const KXNoise* lookup) { lookup_ = lookup; }

    // The noise at (x, y, z) scaled by the frequency; 0 for kNoiseNone or an unknown kind.
    float getNoise(float x, float y, float z) const;

private:
    float fractal(float x, float y, float z) const;
    float single(int seed, float x, float y, float z) const;
    float cellular(float x, float y, float z) const;
    float cellularValue(const CellularNearest& near) const;
    void updateBounding();

    int seed_;
    int kind_ = kNoiseSimplexFractal;
    float frequency_ = 0.01f;
    int interp_ = kInterpQuintic;
    int fractalType_ = kFractalFBM;
    int octaves_ = 3;
    float lacunarity_ = 2.0f;
    float gain_ = 0.5f;
    float bounding_ = 1.0f;  // scales a sum of octaves back near [-1, 1]
    int cellularDistance_ = kCellularEuclidean;
    int cellularReturn_ = kCellularCellValue;
    const KXNoise* lookup_ = nullptr;
};

}  // namespace Kalvex::Shatter

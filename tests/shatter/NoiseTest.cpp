/*
 * Samples configured noise generators at pseudo-random points and checks for repeatable output
 * from one seed, different output from another, a bounded range and small changes over small
 * steps. One helper lists the setting combinations and another turns a setting into a generator,
 * so the tests differ just in what they measure. The last test leaves the helpers aside and sets
 * unknown kinds and extreme coordinates directly.
 */
#include "shatter/noise/KXNoise.h"

#include <cmath>

#include <gtest/gtest.h>

#include "shatter/KXRandom.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

struct Setting {
    int kind, fractal, interp, distance, ret;
};

KXNoise makeNoise(const Setting& s, int seed) {
    KXNoise n(seed);
    n.setNoiseType(s.kind);
    n.setFrequency(0.37f);
    n.setFractalType(s.fractal);
    n.setInterp(s.interp);
    n.setFractalOctaves(4);
    n.setFractalGain(0.6f);
    n.setFractalLacunarity(2.5f);
    n.setCellularDistanceFunction(s.distance);
    n.setCellularReturnType(s.ret);
    return n;
}

// Gives 60 settings: 4 kinds x 3 fractal types x 3 interpolations make 36, and the cellular kind
// adds 3 distances x 8 return types. Options left at 0 are not crossed with the rest.
std::vector<Setting> everySetting() {
    std::vector<Setting> all;
    for (int kind : {kNoiseValueFractal, kNoiseGradientFractal, kNoiseSimplexFractal, kNoiseValue})
        for (int fractal = 0; fractal < 3; ++fractal)
            for (int interp = 0; interp < 3; ++interp)
                all.push_back({kind, fractal, interp, 0, 0});
    for (int distance = 0; distance < 3; ++distance)
        for (int ret = 0; ret < 8; ++ret)
            all.push_back({kNoiseCellular, 0, 0, distance, ret});
    return all;
}

}  // namespace

TEST(NoiseTest, EveryKindIsDeterministicBoundedAndSeeded) {
    // One lookup serves all three generators, so a and other differ in nothing but their seeds, 11
    // and 12.
    KXNoise lookup;
    for (const Setting& s : everySetting()) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << s.kind << " fractal " << s.fractal << " interp " << s.interp
                     << " distance " << s.distance << " return " << s.ret);
        KXNoise a = makeNoise(s, 11), b = makeNoise(s, 11), other = makeNoise(s, 12);
        a.setCellularNoiseLookup(&lookup);
        b.setCellularNoiseLookup(&lookup);
        other.setCellularNoiseLookup(&lookup);
        KXRandomEngine g(3);
        float lo = 1e9f, hi = -1e9f;
        int differs = 0;
        for (int i = 0; i < 3000; ++i) {
            float x = randomFloat(g, 40, -40), y = randomFloat(g, 40, -40),
                  z = randomFloat(g, 40, -40);
            float v = a.getNoise(x, y, z);
            ASSERT_EQ(v, b.getNoise(x, y, z));
            ASSERT_TRUE(std::isfinite(v));
            lo = std::min(lo, v), hi = std::max(hi, v);
            differs += v != other.getNoise(x, y, z);
        }
        EXPECT_GE(lo, -1.2f);
        EXPECT_LE(hi, 1.2f);
        EXPECT_GT(hi - lo, 0.5f);  // a field, not a constant
        EXPECT_GT(differs, 2000);  // the seed matters
    }
}

TEST(NoiseTest, SmoothKindsAreContinuous) {
    for (int kind :
         {kNoiseValueFractal, kNoiseGradientFractal, kNoiseSimplexFractal, kNoiseValue}) {
        KXNoise n = makeNoise({kind, kFractalFBM, kInterpQuintic, 0, 0}, 5);
        KXRandomEngine g(9);
        for (int i = 0; i < 500; ++i) {
            float x = randomFloat(g, 20, -20), y = randomFloat(g, 20, -20),
                  z = randomFloat(g, 20, -20);
            // With 4 octaves and lacunarity 2.5 the finest octave runs at 0.37 x 2.5^3, about 5.8,
            // so the step of 0.001 moves it by less than 0.006 of a cell.
            ASSERT_NEAR(n.getNoise(x, y, z), n.getNoise(x + 1e-3f, y, z), 0.05f) << kind;
        }
    }
}

TEST(NoiseTest, NoneUnknownAndHugeInputsAreSafe) {
    KXNoise n;
    n.setNoiseType(kNoiseNone);
    EXPECT_EQ(n.getNoise(1, 2, 3), 0.0f);
    n.setNoiseType(9);
    EXPECT_EQ(n.getNoise(1, 2, 3), 0.0f);
    for (int kind = 1; kind <= 5; ++kind) {
        n.setNoiseType(kind);
        // 3e38 is just below the largest float, about 3.4e38, so doubling it already overflows;
        // the result must be finite all the same.
        EXPECT_TRUE(std::isfinite(n.getNoise(3e38f, -3e38f, 1e30f)));
        n.getNoise(NAN, INFINITY, 0.0f);  // defined, whatever it gives
    }
}

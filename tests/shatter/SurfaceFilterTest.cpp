/*
 * Runs the surface face filter of the lattice on a torus, first to check when a cached result is
 * reused and then which faces the noise range lets through. Points added between two filter runs
 * serve as the marker: they survive an unchanged set of keys and are gone once a key differs.
 */
#include <gtest/gtest.h>

#include "shatter/lattice/VoroLattice.h"
#include "shatter/noise/KXNoise.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

SurfaceFilterKeys keysOf(int mode, float low, float high) {
    SurfaceFilterKeys k;
    k.seed = 3;
    k.noiseMode = mode;
    k.frequency = 50.0f;
    k.gain = 0.15f;
    k.low = low;
    k.high = high;
    return k;
}

}  // namespace

TEST(SurfaceFilterTest, CachedFilterKeepsPointsUntilAKeyChanges) {
    KXMesh mesh = KalvexTest::torus();
    VoroLattice v;
    const SurfaceFilterKeys keys = keysOf(kNoiseNone, 0.0f, 0.0f);
    v.filterSurfaceFaces(mesh, KXBBox(), keys);
    EXPECT_EQ(v.getNumSurfaceFaces(), mesh.getNumFaces());
    v.resizePoints(4);

    v.filterSurfaceFaces(mesh, KXBBox(), keys);
    EXPECT_EQ(v.getNumPoints(), 4);  // nothing changed: the points stay

    SurfaceFilterKeys biased = keys;
    biased.bias = 0.5f;
    v.filterSurfaceFaces(mesh, KXBBox(), biased);
    EXPECT_EQ(v.getNumPoints(), 0);

    // The filter reseeds the generator: the draws after it repeat.
    const int first = v.randomSeed31();
    // Without the reset the keys would match those of the last run, and the cached result could be
    // kept instead of filtering again.
    v.resetSurfaceFaces();
    v.filterSurfaceFaces(mesh, KXBBox(), biased);
    EXPECT_EQ(v.randomSeed31(), first);
}

TEST(SurfaceFilterTest, NoiseKeepsTheFacesInRange) {
    KXMesh mesh = KalvexTest::torus(2.0f, 0.5f, 48, 24);
    for (int mode :
         {kNoiseValueFractal, kNoiseGradientFractal, kNoiseSimplexFractal, kNoiseCellular}) {
        SCOPED_TRACE(mode);
        VoroLattice v;
        v.filterSurfaceFaces(mesh, KXBBox(), keysOf(mode, -0.2f, 0.2f));
        const int some = v.getNumSurfaceFaces();
        EXPECT_GT(some, 0);
        EXPECT_LT(some, mesh.getNumFaces());
        // Strictly ascending, so no face is listed twice.
        for (std::size_t i = 1; i < v.getSurfaceFaces().size(); ++i)
            EXPECT_LT(v.getSurfaceFaces()[i - 1], v.getSurfaceFaces()[i]);
        // The changed range is itself a new key, so the mesh is filtered again; no noise value
        // reaches 5.
        v.filterSurfaceFaces(mesh, KXBBox(), keysOf(mode, 5.0f, 6.0f));
        EXPECT_EQ(v.getNumSurfaceFaces(), 0);
    }
}

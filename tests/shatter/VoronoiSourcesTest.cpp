/*
 * Tests the generators that fill a lattice with points: irregular, radial, custom and elements
 * mode. Each takes a lattice, the lattice box and a settings struct, and the irregular one also
 * takes the mesh its points must lie in. The tests refill the same lattice with changed settings
 * to see which points survive, and compare with positions worked out by hand where the layout is
 * regular. No cells are built here; only the points and the box are read.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "shatter/lattice/BiasCurve.h"
#include "shatter/lattice/VoronoiSources.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// A cube of side 2 around the origin, ready for inside tests.
KXMesh centredCube() {
    KXMesh mesh = KalvexTest::toKXMesh(KalvexTest::boxData(KXPoint3(-1.0f), KXPoint3(1.0f)));
    mesh.calcBBox(true);
    mesh.buildTriIndex(true);
    return mesh;
}

const KXBBox kLatticeBox(KXPoint3(-1.0f), KXPoint3(1.0f));

// Fixes the seed at 4, so two calls differ only in the count unless a test changes more.
IrregularSettings irregular(int count) {
    IrregularSettings s;
    s.count = count;
    s.seed = 4;
    return s;
}

}  // namespace

TEST(VoronoiSourcesTest, IrregularPointsGrowAndShrinkAsOneSequence) {
    const KXMesh mesh = centredCube();
    VoroLattice v;
    fillIrregularPoints(v, mesh, kLatticeBox, irregular(50));
    const std::vector<KXPoint3> fifty = v.getPoints();
    ASSERT_EQ(fifty.size(), 50u);
    for (const KXPoint3& p : fifty)
        ASSERT_TRUE(isPointInsideMesh(p, mesh, 1e-3f));

    fillIrregularPoints(v, mesh, kLatticeBox, irregular(60));
    const std::vector<KXPoint3> sixty = v.getPoints();
    ASSERT_EQ(sixty.size(), 60u);
    // The first 50 of the 60 points must match exactly: raising the count appends to the sequence
    // and does not draw it anew.
    EXPECT_TRUE(std::equal(fifty.begin(), fifty.end(), sixty.begin()));

    // Shrinking and growing again must give the same points as before, so the random sequence has
    // to resume at the right place.
    fillIrregularPoints(v, mesh, kLatticeBox, irregular(50));
    EXPECT_EQ(v.getPoints(), fifty);
    fillIrregularPoints(v, mesh, kLatticeBox, irregular(60));
    EXPECT_EQ(v.getPoints(), sixty);

    // A fresh lattice with the same settings gives the same points; a new seed others.
    VoroLattice again;
    fillIrregularPoints(again, mesh, kLatticeBox, irregular(60));
    EXPECT_EQ(again.getPoints(), sixty);
    IrregularSettings reseeded = irregular(60);
    reseeded.seed = 5;
    // The count stays at 60, so the changed seed alone must cause the points to be drawn again.
    fillIrregularPoints(again, mesh, kLatticeBox, reseeded);
    EXPECT_NE(again.getPoints(), sixty);
}

TEST(VoronoiSourcesTest, IrregularPointsFallBackToTheSurfaceOrAreDropped) {
    // A thin slab fills little of its box: many points miss it ten times.
    KXMesh slab = KalvexTest::toKXMesh(
        KalvexTest::boxData(KXPoint3(-1.0f, -1.0f, -0.01f), KXPoint3(1.0f, 1.0f, 0.01f)));
    slab.calcBBox(true);
    slab.buildTriIndex(true);
    VoroLattice onSurface;
    fillIrregularPoints(onSurface, slab, kLatticeBox, irregular(40));
    // Without bias no point is lost: those that keep missing the slab end up on its surface,
    // within 0.01 of z = 0.
    EXPECT_EQ(onSurface.getNumPoints(), 40);
    for (const KXPoint3& p : onSurface.getPoints())
        ASSERT_LE(std::fabs(p.z), 0.01f + 1e-5f);

    IrregularSettings biased = irregular(40);
    biased.bias = 0.5f;
    VoroLattice dropped;
    fillIrregularPoints(dropped, slab, kLatticeBox, biased);
    // With a bias set there is no such fallback, so the same request for 40 points yields fewer.
    EXPECT_LT(dropped.getNumPoints(), 40);
}

TEST(VoronoiSourcesTest, RadialRingsAndRays) {
    RadialSettings s;
    s.radius = 2.0f;
    s.rings = s.rays = 2;
    s.focus = s.strength = 0.0f;
    VoroLattice v;
    fillRadialPoints(v, kLatticeBox, s);
    ASSERT_EQ(v.getNumPoints(), 4);
    // Two rings in a radius of 2 lie at 1 and 2, and two rays point along +x and -x. The points
    // come ring by ring, so index 1 is the second ray of the inner ring.
    const KXPoint3 expected[4] = {{1, 0, 0}, {-1, 0, 0}, {2, 0, 0}, {-2, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v.getPoint(i).x, expected[i].x, 1e-5f);
        EXPECT_NEAR(v.getPoint(i).y, 0.0f, 1e-5f);
    }

    s.divergence = 0.3f;
    s.restrictToPlane = true;
    s.rings = 5, s.rays = 7, s.ringRandom = 50.0f, s.rayRandom = 50.0f, s.twist = 30.0f;
    fillRadialPoints(v, kLatticeBox, s);
    // 5 rings times 7 rays; the random offsets and the twist move points but drop none.
    ASSERT_EQ(v.getNumPoints(), 35);
    for (const KXPoint3& p : v.getPoints())
        EXPECT_EQ(p.z, 0.0f);
}

TEST(VoronoiSourcesTest, CustomPointsMapFromWorldIntoTheLattice) {
    CustomSettings s;
    s.objectInverse.setTranslate(KXPoint3(-10.0f, 0.0f, 0.0f));  // the object sits at x = 10
    s.inputTM.setTranslate(KXPoint3(0.0f, -1.0f, 0.0f));
    s.points = {{10.5f, 1.0f, 0.0f}, {30.0f, 1.0f, 0.0f}};
    VoroLattice v;
    fillCustomPoints(v, kLatticeBox, s);
    ASSERT_EQ(v.getNumPoints(), 2);
    // 10.5 - 10 gives x = 0.5 and 1 - 1 gives y = 0; the second point lands at x = 30 - 10 = 20.
    EXPECT_EQ(v.getPoint(0), KXPoint3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(v.getBox().pmax.x, 20.0f);  // grown to hold a point outside the lattice box
}

TEST(VoronoiSourcesTest, BiasPullsTowardsTheCentre) {
    EXPECT_NEAR(biasCurve(0.0f, 0.0f, 0.7f), 0.9975f, 1e-3f);
    EXPECT_EQ(biasCurve(1.0f, 0.3f, 0.7f), 0.0f);
    EXPECT_EQ(biasCurve(0.4f, 0.3f, 0.0f), 0.0f);

    ElementsModeSettings s;
    s.count = 200;
    VoroLattice plain, pulled;
    fillElementsModePoints(plain, kLatticeBox, s);
    s.bias = 1.0f;
    fillElementsModePoints(pulled, kLatticeBox, s);
    double plainSum = 0.0, pulledSum = 0.0;
    // The box is centred on the origin, so the length of a point is its distance from the centre.
    // The pulled sum must be at least a tenth smaller.
    for (int i = 0; i < 200; ++i) {
        plainSum += plain.getPoint(i).length();
        pulledSum += pulled.getPoint(i).length();
    }
    EXPECT_LT(pulledSum, plainSum * 0.9);
}

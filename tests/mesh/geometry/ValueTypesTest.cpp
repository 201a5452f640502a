/*
 * Fixes the edge behaviour of points, boxes and the free geometry functions with small inputs
 * whose results can be worked out by hand. Much of it concerns degenerate input: zero vectors,
 * empty boxes, collapsed triangles, NaN and rays without a direction. The functions that turn a
 * normal onto Z normalize that normal in place, so the checks pass copies wherever the original
 * length still matters. Cached and array forms are compared with their direct counterparts.
 */
#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "mesh/geometry/GeometryUtils.h"
#include "mesh/geometry/KXBBox.h"

using namespace Kalvex;

namespace {

void expectNear(const KXPoint3& a, const KXPoint3& b, float eps = 1e-6f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Point3, NormalizeRefusesLengthsWithinEpsilon) {
    KXPoint3 zero;
    EXPECT_EQ(zero.normalized(), zero);
    // Even an epsilon of 0 refuses a zero length, so the limit itself counts as too short.
    EXPECT_FALSE(zero.normalize(0.0f));
    EXPECT_EQ(zero, KXPoint3());

    KXPoint3 tiny(1e-8f, 0.0f, 0.0f);
    // A refusal leaves the vector as it was. 1e-8 lies below FLT_EPSILON, about 1.2e-7, but is
    // long enough for an epsilon of 0.
    EXPECT_FALSE(tiny.normalize(FLT_EPSILON));
    EXPECT_EQ(tiny.x, 1e-8f);
    EXPECT_TRUE(tiny.normalize(0.0f));
    EXPECT_EQ(tiny, KXPoint3(1.0f, 0.0f, 0.0f));

    KXPoint3 p(3.0f, 0.0f, 4.0f);
    EXPECT_TRUE(p.normalize(FLT_EPSILON));
    expectNear(p, {0.6f, 0.0f, 0.8f});
}

TEST(Point3, ComponentSelectorsBreakTiesTowardsTheLowerIndex) {
    struct Case {
        KXPoint3 p;
        int maxC, maxAbs, minC, minAbs;
    };
    // In (-5, 1, 3) the signed and absolute answers differ: the maximum is 3 at index 2, but the
    // largest magnitude is 5 at index 0.
    const Case cases[] = {
        {{1, 2, 2}, 1, 1, 0, 0},
        {{2, 2, 2}, 0, 0, 0, 0},
        {{-5, 1, 3}, 2, 0, 0, 1},
        {{0, -1, -1}, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << " " << c.p.y << " " << c.p.z);
        EXPECT_EQ(c.p.maxComponent(), c.maxC);
        EXPECT_EQ(c.p.maxAbsComponent(), c.maxAbs);
        EXPECT_EQ(c.p.minComponent(), c.minC);
        EXPECT_EQ(c.p.minAbsComponent(), c.minAbs);
    }
    // On a tie the two-component maximum picks the higher index, unlike KXPoint3, where (2, 2, 2)
    // gives 0. The minimum still picks the lower.
    EXPECT_EQ(KXPoint2(1, 1).maxComponent(), 1);
    EXPECT_EQ(KXPoint2(1, 1).minComponent(), 0);
    EXPECT_EQ(KXPoint2(-3, 2).maxAbsComponent(), 0);
    EXPECT_EQ(KXPoint2(-3, 2).minAbsComponent(), 1);
}

TEST(Point3, CrossProductAndAxisConstructor) {
    EXPECT_EQ(KXPoint3(1, 0, 0) ^ KXPoint3(0, 1, 0), KXPoint3(0, 0, 1));
    KXPoint3 a(1, 2, 3);
    EXPECT_EQ(a ^= KXPoint3(4, 5, 6), KXPoint3(-3, 6, -3));
    EXPECT_EQ(a, KXPoint3(-3, 6, -3));
    // An index followed by a value sets that one axis and leaves the others zero.
    EXPECT_EQ(KXPoint3(2, 7.0f), KXPoint3(0, 0, 7));
}

TEST(BBox, EmptyBoxGrowsByPointsAndBoxes) {
    KXBBox box;
    EXPECT_TRUE(box.isEmpty());
    // The minimum of an empty box starts at the top of the float range, so the first point added
    // replaces it without a special case.
    EXPECT_EQ(box.min(), KXPoint3(FLT_MAX));
    box += KXPoint3(1, 2, 3);
    EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(box.min(), KXPoint3(1, 2, 3));
    EXPECT_EQ(box.max(), KXPoint3(1, 2, 3));
    KXBBox before = box;
    box += KXBBox();
    EXPECT_EQ(box, before);
    box += KXBBox({-1, 5, 0}, {0, 6, 1});
    EXPECT_EQ(box, KXBBox(-1, 1, 2, 6, 0, 3));

    // Six floats are read as a min and max pair per axis, but operator[] runs through min first
    // and then max: index 4 is max.y, which is 3 here.
    KXBBox interleaved(0, 1, 2, 3, 4, 5);
    EXPECT_EQ(interleaved.min(), KXPoint3(0, 2, 4));
    EXPECT_EQ(interleaved.max(), KXPoint3(1, 3, 5));
    EXPECT_EQ(interleaved[4], 3.0f);
    EXPECT_EQ(interleaved.center(), KXPoint3(0.5f, 2.5f, 4.5f));
    EXPECT_EQ(interleaved.size(), KXPoint3(1.0f));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    KXBBox withNan({nan, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(withNan == withNan);
}

TEST(BBox, RaySlabTest) {
    const KXBBox unit({0, 0, 0}, {1, 1, 1});
    const float inf = std::numeric_limits<float>::infinity();
    // Both distances are written on a miss too, as long as some axis constrains the ray.
    struct Case {
        const char* what;
        KXRay ray;
        bool hit;
        float tNear, tFar;
    };
    // A hit needs tNear <= tFar and tFar > 0: grazing a corner at 1 and 1 counts, leaving from the
    // far face with tFar = 0 does not. An axis whose direction is zero or infinite is skipped, so
    // the rays starting at x = 5 are judged by their other axes and report a hit.
    const Case cases[] = {
        {"from inside", {{0.5f, 0.5f, 0.5f}, {1, 0, 0}}, true, -0.5f, 0.5f},
        {"pointing away", {{2, 0.5f, 0.5f}, {1, 0, 0}}, false, -2.0f, -1.0f},
        {"grazing a corner", {{0, -1, 0.5f}, {1, 1, 0}}, true, 1.0f, 1.0f},
        {"from the far face", {{1, 0.5f, 0.5f}, {1, 0, 0}}, false, -1.0f, 0.0f},
        {"parallel beside the box in x", {{5, -1, -1}, {0, 1, 1}}, true, 1.0f, 2.0f},
        {"infinite direction along x", {{5, -1, 0.5f}, {inf, 1, 0}}, true, 1.0f, 2.0f},
        {"passing beside it", {{-1, 2, 0.5f}, {1, 1, 0}}, false, 1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The start values match no expected result, so a distance that was not written shows up.
        float tNear = 99.0f, tFar = 99.0f;
        EXPECT_EQ(unit.intersectRay(c.ray, tNear, tFar), c.hit);
        EXPECT_FLOAT_EQ(tNear, c.tNear);
        EXPECT_FLOAT_EQ(tFar, c.tFar);
    }
    // A ray without a direction constrains nothing: no hit, and the caller's values stay.
    float tNear = 7.0f, tFar = 8.0f;
    EXPECT_FALSE(unit.intersectRay({{0.5f, 0.5f, 0.5f}, {0, 0, 0}}, tNear, tFar));
    EXPECT_EQ(tNear, 7.0f);
    EXPECT_EQ(tFar, 8.0f);
}

TEST(Barycentric, CoordinatesInSpaceAndPlane) {
    KXPoint3 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    expectNear(barycentric(a, b, c, {0.5f, 0.5f, 0}), {0.5f, 0.25f, 0.25f});
    expectNear(barycentric(a, b, c, {2, 0, 0}), {0, 1, 0});
    // Off the plane the point is projected onto it.
    expectNear(barycentric(a, b, c, {0.5f, 0.5f, 3}), {0.5f, 0.25f, 0.25f});
    // Points outside the triangle are not clamped: (-2, 0) is 2a - b, which gives a negative
    // weight for b.
    expectNear(barycentric(KXPoint2(0, 0), KXPoint2(2, 0), KXPoint2(0, 2), KXPoint2(-2, 0)),
               {2, -1, 0});
    // Two equal corners leave no area and no coordinates.
    EXPECT_EQ(barycentric(a, a, c, {0.3f, 0.1f, 0}), KXPoint3());
    EXPECT_EQ(barycentric(KXPoint2(1, 1), KXPoint2(1, 1), KXPoint2(3, 0), KXPoint2(0, 0)),
              KXPoint3());
}

TEST(Barycentric, SetupAgreesWithTheDirectForm) {
    KXPoint2 a(1, 1), b(4, 2), c(2, 5);
    KXQuat cache;
    KXPoint2 e0, e1;
    float den = barycentricSetup2D(a, b, c, cache, e0, e1);
    EXPECT_EQ(den, cache.w);
    EXPECT_EQ(e0, b - a);
    // The query point is passed relative to corner a, because the setup stores edges rather than
    // positions. The list mixes inside and outside points with corner b itself.
    for (KXPoint2 p : {KXPoint2(2, 2), KXPoint2(0, 0), KXPoint2(4, 2), KXPoint2(3, 7)})
        expectNear(barycentricFromSetup2D(cache, e0, e1, p - a), barycentric(a, b, c, p));
    // With all corners equal the denominator is zero, and the cached form must give zeros as the
    // direct one does.
    barycentricSetup2D(a, a, a, cache, e0, e1);
    EXPECT_EQ(barycentricFromSetup2D(cache, e0, e1, KXPoint2(1, 0)), KXPoint3());
}

TEST(GeometryUtils, ClampsLineSidesAndPlaneDistances) {
    int i = 5;
    clampValue(i, 0, 3);
    EXPECT_EQ(i, 3);
    float f = -1.0f;
    clampValue(f, 0.0f, 1.0f);
    EXPECT_EQ(f, 0.0f);
    float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails both comparisons of a clamp and passes through unchanged.
    clampValue(nan, 0.0f, 1.0f);
    EXPECT_TRUE(std::isnan(nan));

    // Positive means left of the direction from a to b. Distances up to and including epsilon
    // collapse to exactly 0, as 0.5 does with epsilon 0.5.
    KXPoint2 a(0, 0), b(2, 0);
    EXPECT_FLOAT_EQ(signedDistanceToLine2D(a, b, {1, 3}, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(signedDistanceToLine2D(a, b, {1, -3}, 0.0f), -3.0f);
    EXPECT_EQ(signedDistanceToLine2D(a, b, {1, 0.5f}, 0.5f), 0.0f);
    EXPECT_EQ(sideOfLine2D(a, b, {5, 1}, 0.1f), 1);
    EXPECT_EQ(sideOfLine2D(a, b, {5, -1}, 0.1f), -1);
    EXPECT_EQ(sideOfLine2D(a, b, {5, 0.1f}, 0.1f), 0);

    KXPoint3 p0(0, 0, 0), p1(1, 0, 0), p2(0, 1, 0);
    // The plane's normal is (b - c) x (a - c): here -Z.
    EXPECT_FLOAT_EQ(signedDistanceToPlane(p0, p1, p2, {3, 3, 2}), -2.0f);
    // This overload does not normalize the normal: (0, 0, 2) times a height of 3 gives 6, twice
    // the true distance.
    EXPECT_FLOAT_EQ(signedDistanceToPlane(KXPoint3(0, 0, 2), {1, 1, 3}, {5, 5, 0}), 6.0f);
}

TEST(GeometryUtils, RotateToNormalFrameCarriesTheNormalOntoZ) {
    KXPoint3 up(0, 0, 5);
    EXPECT_EQ(rotateToNormalFrame(up, {1, 2, 3}), KXPoint3(1, 2, 3));
    EXPECT_EQ(up, KXPoint3(0, 0, 1));

    KXPoint3 x(1, 0, 0);
    expectNear(rotateToNormalFrame(x, {1, 0, 0}), {0, 0, 1});

    KXPoint3 n(1, -2, 2);
    // The call shortens its first argument to unit length, so the normal goes in as a copy while n
    // keeps its length of 3 as the point.
    KXPoint3 copy = n;
    expectNear(rotateToNormalFrame(copy, n), {0, 0, 3}, 1e-5f);
    // A rotation keeps lengths and the handedness of any frame.
    KXPoint3 m = n;
    KXPoint3 ex = rotateToNormalFrame(m, {1, 0, 0}), ey = rotateToNormalFrame(m, {0, 1, 0});
    expectNear(ex ^ ey, rotateToNormalFrame(m, {0, 0, 1}));
}

TEST(GeometryUtils, NormalOnMinusZTurnsByAHalfTurnNotAMirror) {
    KXPoint3 down(0, 0, -1);
    EXPECT_EQ(rotateToNormalFrame(down, {1, 2, 3}), KXPoint3(1, -2, -3));
    // The winding of a triangle seen in the plane matches that of a normal slightly off -Z.
    auto signedArea = [](KXPoint3 normal) {
        // The normal is the lambda's own copy; the first call normalizes it and the next two reuse
        // it.
        KXPoint2 a = rotateToNormalFrame2D(normal, {0, 0, 0});
        KXPoint2 b = rotateToNormalFrame2D(normal, {1, 0, 0});
        KXPoint2 c = rotateToNormalFrame2D(normal, {0, 1, 0});
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // Seen from below, the triangle winds clockwise. The half turn takes (0, 1) to (0, -1) and
    // gives an area term of -1; a mirror in Z would give +1 and flip the winding just at this
    // normal.
    EXPECT_LT(signedArea({0, 0, -1}), 0.0f);
    EXPECT_LT(signedArea({0.01f, 0, -1}), 0.0f);
    EXPECT_LT(signedArea({0, -0.01f, -1}), 0.0f);
}

TEST(GeometryUtils, ArrayFormsMatchTheSinglePointForms) {
    KXPoint3 pts[3] = {{1, 0, 0}, {0, 2, 0}, {1, 1, 1}};
    KXPoint3 out3[3];
    KXPoint2 out2[3];
    KXPoint3* in[3] = {&pts[0], &pts[1], &pts[2]};
    KXPoint3* o3[3] = {&out3[0], &out3[1], &out3[2]};
    KXPoint2* o2[3] = {&out2[0], &out2[1], &out2[2]};
    // Each form gets its own copy, since the first call would otherwise hand an already normalized
    // normal to the next.
    KXPoint3 n1(0, 3, 4), n2 = n1, n3 = n1;
    rotateToNormalFrame(n1, in, o3, 3);
    rotateToNormalFrame2D(n2, in, o2, 3);
    for (int i = 0; i < 3; ++i) {
        KXPoint3 n = n3;
        KXPoint3 single = rotateToNormalFrame(n, pts[i]);
        // Equality is exact, so the array form has to do the same arithmetic as the single-point
        // form.
        EXPECT_EQ(out3[i], single);
        EXPECT_EQ(out2[i], KXPoint2(single.x, single.y));
    }
    EXPECT_EQ(n1, KXPoint3(0, 0.6f, 0.8f));
}

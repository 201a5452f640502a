/*
 * Splits matrices into a sign, a rotation, a stretch with its own rotation, and a translation,
 * then multiplies the parts together again and compares the product with the input. The round trip
 * through decomposed() and compose() carries most checks, because the parts need not be unique
 * while their product is. Separate checks fix what the product cannot show: that rotations are
 * proper, which stretch rotation is picked, and what singular or non-finite input yields. The
 * decomposition takes its translation from column 3, whereas the matrix builders write it to row
 * 3.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "mesh/geometry/KXMatrix4.h"

using namespace Kalvex;

namespace {

constexpr float kPi = 3.1415927f;

// For a unit quaternion the conjugate is the inverse rotation, which supplies the U^T factor in
// compose().
KXQuat conjugate(const KXQuat& q) {
    return {-q.v.x, -q.v.y, -q.v.z, q.w};
}

KXMatrix4 diagonal(const KXPoint3& d) {
    KXMatrix4 m;
    m.setScale(d);
    return m;
}

// F R U K U^T with the translation in column 3: the matrix the parts describe, element for
// element as the decomposition reads it.
KXMatrix4 compose(const KXAffineParts& p) {
    // The sign f becomes a uniform scale of 1 or -1, so a mirrored matrix is expressed as a
    // negated rotation.
    KXMatrix4 m = diagonal(KXPoint3(p.f)) * p.q.toMatrix() * p.u.toMatrix() * diagonal(p.k) *
                  conjugate(p.u).toMatrix();
    for (int i = 0; i < 3; ++i)
        m.at(i, 3) = p.t[i];
    return m;
}

KXAffineParts decomposed(const KXMatrix4& m) {
    KXAffineParts p;
    m.decompose(p);
    return p;
}

float determinant3(const KXMatrix4& m) {
    KXPoint3 r0 = m.getRow(0), r1 = m.getRow(1), r2 = m.getRow(2);
    // The triple product r0 . (r1 x r2) of the rows; the translation and column 3 play no part.
    KXPoint3 c = r1 ^ r2;
    return r0.x * c.x + r0.y * c.y + r0.z * c.z;
}

// The linear block, with relative tolerance.
void expectSameLinear(const KXMatrix4& a, const KXMatrix4& b, float eps) {
    // The largest entry of the expected matrix sets the tolerance, since inputs range from about
    // 1e-38 to 3e38. The floor below keeps the tolerance above zero when that matrix is all zero.
    float scale = 0.0f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            scale = std::fmax(scale, std::fabs(b.at(r, c)));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a.at(r, c), b.at(r, c), eps * std::fmax(scale, 1e-30f)) << r << "," << c;
}

// Unit length alone would not rule out a faulty matrix conversion; a determinant of +1 shows that
// any reflection was moved into f.
void expectRotation(const KXQuat& q) {
    EXPECT_NEAR(q.v.x * q.v.x + q.v.y * q.v.y + q.v.z * q.v.z + q.w * q.w, 1.0f, 1e-5f);
    EXPECT_NEAR(determinant3(q.toMatrix()), 1.0f, 1e-5f);
}

KXMatrix4 rotation(void (KXMatrix4::*set)(float), float angle) {
    KXMatrix4 m;
    (m.*set)(angle);
    return m;
}

}  // namespace

TEST(AffineParts, DefaultIsTheIdentity) {
    KXAffineParts p;
    EXPECT_EQ(p.t, KXPoint3());
    EXPECT_EQ(p.k, KXPoint3());
    EXPECT_EQ(p.q, KXQuat(0, 0, 0, 1));
    EXPECT_EQ(p.u, KXQuat(0, 0, 0, 1));
}

TEST(PolarDecompose, DiagonalMatrices) {
    struct Case {
        KXPoint3 scale, k;
        float f;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 1.0f},
        {{2, 3, 4}, {2, 3, 4}, 1.0f},
        {{-1, 1, 1}, {1, 1, 1}, -1.0f},
        {{-2, -3, -4}, {2, 3, 4}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale.x << " " << c.scale.y << " " << c.scale.z);
        KXMatrix4 m = diagonal(c.scale);
        KXAffineParts p = decomposed(m);
        EXPECT_EQ(p.t, KXPoint3());
        EXPECT_EQ(p.f, c.f);
        EXPECT_NEAR((p.k - c.k).length(), 0.0f, 1e-6f);
        EXPECT_EQ(p.u, KXQuat(0, 0, 0, 1));
        // With f = -1 the rotation need not be the identity: diag(-1, 1, 1) is -1 times diag(1,
        // -1, -1), a half turn about X. Such cases are checked through the product alone.
        if (c.f > 0.0f) {
            EXPECT_EQ(p.q, KXQuat(0, 0, 0, 1));
            EXPECT_TRUE(transformPart(kPartScale, m).equals(diagonal(c.k), 1e-6f));
        }
        expectSameLinear(compose(p), m, 1e-6f);
    }
}

TEST(PolarDecompose, RotationsComeBackFromTheirQuaternion) {
    // The angles include a half turn, one just short of it and one close to zero, where different
    // quaternion components become small and a careless extraction loses precision.
    std::vector<KXMatrix4> rotations = {
        rotation(&KXMatrix4::setRotateX, 0.3f),
        rotation(&KXMatrix4::setRotateY, -2.0f),
        rotation(&KXMatrix4::setRotateZ, 3.0f),
        rotation(&KXMatrix4::setRotateX, 2.5f),  // its quaternion comes out with w < 0
        rotation(&KXMatrix4::setRotateX, kPi),
        rotation(&KXMatrix4::setRotateY, kPi - 1e-4f),
        rotation(&KXMatrix4::setRotateZ, 2e-3f),
        rotation(&KXMatrix4::setRotateX, 1.0f) * rotation(&KXMatrix4::setRotateY, 2.0f) *
            rotation(&KXMatrix4::setRotateZ, -2.5f),
    };
    // Guards the list itself: if no rotation produced a negative w, that sign would go untested
    // without notice.
    bool sawNegativeW = false;
    for (size_t i = 0; i < rotations.size(); ++i) {
        SCOPED_TRACE(i);
        const KXMatrix4& r = rotations[i];
        KXAffineParts p = decomposed(r);
        sawNegativeW = sawNegativeW || p.q.w < 0.0f;
        EXPECT_EQ(p.f, 1.0f);
        expectRotation(p.q);
        EXPECT_NEAR((p.k - KXPoint3(1)).length(), 0.0f, 1e-5f);
        EXPECT_TRUE(transformPart(kPartRotation, r).equals(r, 2e-6f));
    }
    EXPECT_TRUE(sawNegativeW);
}

TEST(PolarDecompose, GeneralMatricesAreRebuiltFromTheirParts) {
    KXMatrix4 shear;
    shear.at(1, 0) = 0.8f;
    shear.at(2, 1) = -0.3f;
    KXMatrix4 turn;
    turn.setEuler(0.4f, -1.3f, 2.2f);
    // The determinants are 3, 1 and -4, so the last matrix is the one that exercises f = -1.
    std::vector<KXMatrix4> matrices = {
        turn * diagonal({2, 0.5f, 3}),
        diagonal({1, 5, 0.2f}) * turn,
        shear * turn * diagonal({-1, 2, 2}),
    };
    for (size_t i = 0; i < matrices.size(); ++i) {
        SCOPED_TRACE(i);
        KXMatrix4 m = matrices[i];
        KXAffineParts p = decomposed(m);
        EXPECT_EQ(p.f, determinant3(m) < 0.0f ? -1.0f : 1.0f);
        expectRotation(p.q);
        expectRotation(p.u);
        expectSameLinear(compose(p), m, 1e-5f);
    }
}

TEST(PolarDecompose, ExtremeMagnitudesEndAndAreRebuilt) {
    KXMatrix4 turn;
    turn.setEuler(0.4f, -1.3f, 2.2f);
    // Conditioned far beyond float precision, at the top and at the bottom of float range:
    // the sign of such a determinant is noise, but the parts must still add up to the matrix.
    std::vector<KXMatrix4> matrices = {
        turn * diagonal({1e30f, 1.0f, 1e-30f}) * turn,
        diagonal(KXPoint3(3e38f)) * turn,
        diagonal(KXPoint3(1e-38f)) * turn,
        diagonal({1e-45f, 1.0f, 1.0f}) * turn,
    };
    // At these magnitudes squares leave the float range: 3e38 squared is infinite and 1e-38
    // squared is zero, so norms formed without rescaling would be useless. The sign f is left
    // unchecked here on purpose.
    for (size_t i = 0; i < matrices.size(); ++i) {
        SCOPED_TRACE(i);
        KXAffineParts p = decomposed(matrices[i]);
        expectRotation(p.q);
        expectRotation(p.u);
        expectSameLinear(compose(p), matrices[i], 1e-5f);
    }
}

TEST(PolarDecompose, SingularMatricesGetAProperRotation) {
    KXMatrix4 turn;
    turn.setEuler(0.7f, 0.2f, -0.9f);
    KXMatrix4 rankOne(false);
    const float a[3] = {1, -2, 0.5f}, b[3] = {3, 1, 2};
    // Each row is a multiple of b, which leaves two directions without any stretch and the
    // rotation there free to choose.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            rankOne.at(r, c) = a[r] * b[c];
    rankOne.at(3, 3) = 1.0f;
    // Rows that are exactly dependent in float, so the determinant is exactly 0.
    KXMatrix4 rankTwo;
    rankTwo.setRow(0, 1, 2, 3);
    rankTwo.setRow(1, -2, 0, 1);
    // Row 2 is the sum of rows 0 and 1, in small integers that float holds exactly.
    rankTwo.setRow(2, -1, 2, 4);
    std::vector<KXMatrix4> matrices = {
        diagonal({1, 1, 0}),        rankTwo, diagonal({-1, 1, 0}) * turn,
        diagonal({0, 4, 0}) * turn, rankOne, diagonal({0, 0, 0}),
    };
    for (size_t i = 0; i < matrices.size(); ++i) {
        SCOPED_TRACE(i);
        const KXMatrix4& m = matrices[i];
        KXAffineParts p = decomposed(m);
        // A zero determinant counts as positive, even with a mirrored axis: diag(-1, 1, 0) equals
        // diag(-1, 1, -1) times diag(1, 1, 0), and the first factor is a half turn about Y. The
        // free axis absorbs the reflection.
        EXPECT_EQ(p.f, 1.0f);
        expectRotation(p.q);
        expectRotation(p.u);
        expectSameLinear(compose(p), m, 1e-5f);
    }
}

TEST(PolarDecompose, StretchRotationIsTheOneNearestTheIdentity) {
    // S = R D R^T with R a small turn after a quarter turn about Z: the stretch rotation can be
    // any of R P for the 24 axis permutations P, and the small turn alone is the nearest.
    const float h = std::sqrt(0.5f);
    // Half of a 0.1 radian turn about the (1, 1, 1) diagonal; dividing by sqrt(3) makes the axis
    // unit length.
    const float c = std::cos(0.05f), s = std::sin(0.05f) / std::sqrt(3.0f);
    KXQuat small(s, s, s, c);
    KXMatrix4 r = small.toMatrix() * KXQuat(0, 0, h, h).toMatrix();
    KXMatrix4 stretch = r * diagonal({2, 3, 4}) * inverse(r);
    KXAffineParts p = decomposed(stretch);
    // Choosing the small turn moves the quarter turn into the stretch, where it swaps the X and Y
    // factors: (2, 3, 4) becomes (3, 2, 4).
    EXPECT_NEAR((p.k - KXPoint3(3, 2, 4)).length(), 0.0f, 1e-5f);
    // q and -q are the same rotation, so the sign of w is not fixed.
    EXPECT_NEAR(std::fabs(p.u.w), c, 1e-5f);
    EXPECT_TRUE(p.u.toMatrix().equals(small.toMatrix(), 1e-5f));
    // The matrix is symmetric with positive stretches, so nothing is left over for the main
    // rotation.
    EXPECT_TRUE(transformPart(kPartRotation, stretch).equals(KXMatrix4(true), 1e-5f));
}

TEST(PolarDecompose, NonFiniteInputEndsWithUndefinedParts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        KXMatrix4 m;
        m.setEuler(0.1f, 0.2f, 0.3f);
        m.at(1, 2) = bad;
        // Returning at all is part of the check, as an iteration that waits for convergence would
        // never see it with NaN. The parts come back as NaN, yet transformPart answers with the
        // identity.
        KXAffineParts p = decomposed(m);
        EXPECT_TRUE(std::isnan(p.q.w) && std::isnan(p.u.w) && std::isnan(p.k.x));
        EXPECT_TRUE(transformPart(kPartRotation, m).isIdentity());
    }
}

TEST(PolarDecompose, TranslationPartsReadRowThreeAndColumnThree) {
    KXMatrix4 m;
    m.setRotateZ(0.5f);
    m.translate({4, 5, 6});
    KXMatrix4 expected;
    expected.setTranslate({4, 5, 6});
    EXPECT_TRUE(transformPart(kPartTranslation, m) == expected);
    EXPECT_TRUE(transformPart(kPartTranslation, m).isIdentity() == false);
    // The shift in row 3 is invisible to decompose, which reads column 3, still zero here.
    EXPECT_EQ(decomposed(m).t, KXPoint3());
    // An unknown part number yields the identity.
    EXPECT_TRUE(transformPart(7, m).isIdentity());

    m.at(0, 3) = 1.0f, m.at(2, 3) = -2.0f;
    EXPECT_EQ(decomposed(m).t, KXPoint3(1, 0, -2));
}

TEST(PolarDecompose, InvertedPartsDescribeTheInverse) {
    KXMatrix4 turn;
    turn.setEuler(-0.4f, 1.1f, 0.6f);
    KXMatrix4 m = turn * diagonal({2, -0.5f, 3}) * turn;
    // With the translation in column 3 and row 3 cleared, the matrix is affine for column vectors.
    // Its inverse then has the inverted linear block and, in column 3, that block applied to -t.
    // The negative determinant takes f through the inversion as well.
    m.at(0, 3) = 1.0f, m.at(1, 3) = -2.0f, m.at(2, 3) = 0.5f;
    m.at(3, 0) = m.at(3, 1) = m.at(3, 2) = 0.0f;
    KXAffineParts p = decomposed(m);
    KXMatrix4 inv = compose(invertAffineParts(p));
    KXMatrix4 expected = inverse(m);
    expectSameLinear(inv, expected, 1e-5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(inv.at(i, 3), expected.at(i, 3), 1e-5f);

    // A zero stretch has no reciprocal and stays zero, so the result holds no infinity.
    p.k.set(2, 0, 4);
    EXPECT_EQ(invertAffineParts(p).k, KXPoint3(0.5f, 0, 0.25f));
}

/*
 * Checks the 4x4 matrix by sending hand-computed points through it under one convention: points
 * multiply from the left, the translation sits in row 3, and a plain operation acts after what the
 * matrix already holds while its pre form acts before. The mixed transform from sample() then
 * feeds the inversion and host conversion checks. Singular input has a contract of its own, a
 * printed line and an unchanged matrix. Quaternion rotations and transformed boxes are measured
 * against the same builders.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "mesh/geometry/KXBBox.h"
#include "mesh/geometry/KXMatrix4.h"

using namespace Kalvex;

namespace {

constexpr float kPi = 3.1415927f;

// The tolerance is absolute and applies per component, so larger coordinates need a wider eps from
// the caller.
void expectNear(const KXPoint3& a, const KXPoint3& b, float eps = 1e-6f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Scaling unevenly after the turn leaves rows that are neither unit length nor perpendicular, so a
// transpose could not pass for the inverse. The shift comes last, which keeps row 3 at exactly (1,
// -2, 4).
KXMatrix4 sample() {
    KXMatrix4 m;
    m.setEuler(0.3f, -1.1f, 2.0f);
    m.scale({2, 0.5f, 3});
    m.translate({1, -2, 4});
    return m;
}

}  // namespace

TEST(Matrix4, ComparisonIgnoresColumnThree) {
    EXPECT_TRUE(KXMatrix4(true) == KXMatrix4(true));
    EXPECT_TRUE(KXMatrix4(true).isIdentity());
    EXPECT_FALSE(KXMatrix4(false).isIdentity());
    KXMatrix4 m;
    // Column 3 escapes operator== but not isIdentity, so the two can disagree about the same
    // matrix.
    m.at(1, 3) = 5.0f;
    EXPECT_TRUE(m == KXMatrix4(true));
    EXPECT_FALSE(m.isIdentity());
    // Row 3 does count. The bound of equals is inclusive: a difference of 1e-3 passes with eps
    // 1e-3 and fails with 1e-4.
    m.at(3, 2) = 1e-3f;
    EXPECT_FALSE(m == KXMatrix4(true));
    EXPECT_TRUE(m.equals(KXMatrix4(true), 1e-3f));
    EXPECT_FALSE(m.equals(KXMatrix4(true), 1e-4f));
    // A NaN makes the matrix unequal to itself under any tolerance, so neither comparison may take
    // a shortcut for identical operands.
    m.at(0, 0) = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(m == m);
    EXPECT_FALSE(m.equals(m, 1.0f));
}

TEST(Matrix4, BuildersFollowTheRowVectorConvention) {
    KXMatrix4 m;
    m.setTranslate({1, 2, 3});
    EXPECT_EQ(m.pointTransform({0, 0, 0}), KXPoint3(1, 2, 3));
    // Vectors skip the translation that moved the same input as a point.
    EXPECT_EQ(m.vectorTransform({0, 0, 0}), KXPoint3(0, 0, 0));
    EXPECT_EQ(KXPoint3(1, 1, 1) * m, KXPoint3(2, 3, 4));

    struct Case {
        const char* what;
        void (KXMatrix4::*set)(float);
        KXPoint3 in, out;
    };
    // Positive angles run cyclically: Z takes X to Y, X takes Y to Z, and Y takes Z to X.
    const Case cases[] = {
        {"z", &KXMatrix4::setRotateZ, {1, 0, 0}, {0, 1, 0}},
        {"x", &KXMatrix4::setRotateX, {0, 1, 0}, {0, 0, 1}},
        {"y", &KXMatrix4::setRotateY, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (m.*c.set)(kPi / 2);
        expectNear(m.pointTransform(c.in), c.out);
    }
    // The angle-axis builder turns the other way.
    m.setAngleAxis({0, 0, 1}, kPi / 2);
    expectNear(m.pointTransform({1, 0, 0}), {0, -1, 0});
    KXMatrix4 rx;
    rx.setRotateX(-0.7f);
    m.setAngleAxis({1, 0, 0}, 0.7f);
    EXPECT_TRUE(m.equals(rx, 1e-7f));

    m.setScale({2, 3, 4});
    EXPECT_EQ(m.pointTransform({1, 1, 1}), KXPoint3(2, 3, 4));
}

TEST(Matrix4, PostOperationsActAfterAndPreOperationsBefore) {
    KXMatrix4 shift;
    shift.setTranslate({1, 0, 0});
    KXMatrix4 post = shift, pre = shift;
    post.rotateZ(kPi / 2);
    pre.preRotateZ(kPi / 2);
    // Shift then turn: (0, 0) -> (1, 0) -> (0, 1). Turn then shift: (0, 0) -> (1, 0).
    expectNear(post.pointTransform({0, 0, 0}), {0, 1, 0});
    expectNear(pre.pointTransform({0, 0, 0}), {1, 0, 0});

    // Shift then scale gives 1 -> 2 -> 4; with preScale the scale comes first, 1 -> 2 -> 3.
    KXMatrix4 a = shift, b = shift;
    a.scale({2, 2, 2});
    b.preScale({2, 2, 2});
    EXPECT_EQ(a.pointTransform({1, 0, 0}), KXPoint3(4, 0, 0));
    EXPECT_EQ(b.pointTransform({1, 0, 0}), KXPoint3(3, 0, 0));

    KXMatrix4 turn;
    turn.setRotateZ(kPi / 2);
    KXMatrix4 t1 = turn, t2 = turn;
    t1.translate({0, 0, 5});
    t2.preTranslate({1, 0, 0});
    expectNear(t1.pointTransform({1, 0, 0}), {0, 1, 5});
    expectNear(t2.pointTransform({0, 0, 0}), {0, 1, 0});

    // The arguments of setEuler are the Y, X and Z angles in that order, while the turns are
    // applied Z first, then X, then Y.
    KXMatrix4 euler;
    euler.setEuler(0.4f, 0.5f, 0.6f);
    KXMatrix4 rz, rx, ry;
    rz.setRotateZ(0.6f), rx.setRotateX(0.5f), ry.setRotateY(0.4f);
    EXPECT_TRUE(euler.equals(rz * rx * ry, 1e-6f));

    KXMatrix4 m = sample();
    m.noRot();
    EXPECT_EQ(m.getRow(3), sample().getRow(3));
    m.noTrans();
    EXPECT_TRUE(m.isIdentity());
}

TEST(Matrix4, RotateNegZToCarriesMinusZOntoTheDirection) {
    const float eps = 1.1920929e-7f;
    KXMatrix4 m;
    // +Z is exactly opposite to -Z, so the two directions define no rotation axis and a fixed one
    // has to be chosen.
    m.setRotateNegZTo({0, 0, 1}, eps);
    expectNear(m.pointTransform({0, 0, -1}), {0, 0, 1});
    expectNear(m.pointTransform({0, 1, 0}), {0, -1, 0});  // the half turn about X
    m.setRotateNegZTo({0, 0, -1}, eps);
    EXPECT_TRUE(m.isIdentity());
    for (KXPoint3 dir : {KXPoint3(1, 0, 0), KXPoint3(0.6f, 0, 0.8f), KXPoint3(0.36f, -0.48f, -0.8f),
                         KXPoint3(0, 0.6f, 0.8f)}) {
        m.setRotateNegZTo(dir, eps);
        expectNear(m.pointTransform({0, 0, -1}), dir);
        expectNear(m.pointTransform({0, 0, 1}), -dir);
    }
}

TEST(Matrix4, TransformPointsWithStrides) {
    KXMatrix4 m;
    m.setTranslate({1, 1, 1});
    // Strides count points, not floats. The (5, 5, 5) entries are the gaps that a stride of 2 must
    // step over.
    KXPoint3 pts[4] = {{0, 0, 0}, {5, 5, 5}, {1, 2, 3}, {5, 5, 5}};
    m.transformPoints(pts, 2, 2);
    EXPECT_EQ(pts[0], KXPoint3(1, 1, 1));
    EXPECT_EQ(pts[1], KXPoint3(5, 5, 5));
    EXPECT_EQ(pts[2], KXPoint3(2, 3, 4));
    float out[9] = {};
    // The first call changed pts in place, so the inputs are now (1, 1, 1) and (2, 3, 4). Their
    // results land at floats 0 to 2 and 6 to 8, and the gap at 3 to 5 keeps its zeros.
    m.transformPoints(pts, out, 2, 2, 2);
    EXPECT_EQ(out[0], 2.0f);
    EXPECT_EQ(out[6], 3.0f);
    EXPECT_EQ(out[8], 5.0f);
    EXPECT_EQ(out[3], 0.0f);
}

TEST(Matrix4, InverseUndoesTheTransform) {
    KXMatrix4 m = sample();
    KXMatrix4 inv = m;
    ASSERT_TRUE(inv.invert());
    EXPECT_TRUE((m * inv).equals(KXMatrix4(true), 1e-5f));
    expectNear(inv.pointTransform(m.pointTransform({3, -1, 2})), {3, -1, 2}, 1e-5f);
    // A leading zero needs the row swap of partial pivoting.
    KXMatrix4 swap(false);
    swap.at(0, 1) = swap.at(1, 0) = swap.at(2, 2) = swap.at(3, 3) = 1.0f;
    EXPECT_TRUE(inverse(swap) == swap);
}

TEST(Matrix4, SingularMatricesAreReportedAndLeftAlone) {
    KXMatrix4 flat;
    flat.setScale({1, 1, 0});
    KXMatrix4 withInf = sample();
    withInf.at(1, 1) = std::numeric_limits<float>::infinity();
    for (const KXMatrix4& m : {KXMatrix4(false), flat, withInf}) {
        // Inversion must not leave a half-reduced matrix behind on failure, hence the byte
        // comparison with the original below.
        KXMatrix4 copy = m;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(copy.invert());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Matrix singular in solver.\n");
        float a[16], b[16];
        copy.getValues(a), m.getValues(b);
        EXPECT_EQ(0, std::memcmp(a, b, sizeof(a)));
    }
    // The free function has no status to return and hands back its argument instead. The capture
    // just keeps the expected message out of the test log.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(inverse(flat) == flat);
    testing::internal::GetCapturedStdout();
}

TEST(Matrix4, TheHostTransformCrossesBothWays) {
    KXMatrix4 m = sample();
    Matrix3 h = m.toMatrix3();
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(KXPoint3(h.GetRow(r)), m.getRow(r));
    EXPECT_EQ(KXPoint3(h.PointTransform(Point3(1.0f, 2.0f, 3.0f))), m.pointTransform({1, 2, 3}));

    // Replacing the host's translation leaves rows 0 to 2 comparable with m. The host matrix has
    // no fourth column, so the conversion back must fill in 0, 0, 0, 1.
    h.SetTrans(Point3(1.0f, 2.0f, 3.0f));
    const KXMatrix4 back(h);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(back.getRow(r), m.getRow(r));
    EXPECT_EQ(back.getRow(3), KXPoint3(1, 2, 3));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(back.at(r, 3), r == 3 ? 1.0f : 0.0f);
}

TEST(Quat, ToMatrixTurnsLikeTheAngleAxisBuilder) {
    EXPECT_TRUE(KXQuat(0, 0, 0, 1).toMatrix().isIdentity());
    EXPECT_TRUE(KXQuat(0, 0, 0, -1).toMatrix().isIdentity());
    // A quaternion holds the half angle: a quarter turn has sin 45° and cos 45°, both sqrt(0.5).
    const float h = std::sqrt(0.5f);
    KXMatrix4 expected;
    expected.setAngleAxis({0, 0, 1}, kPi / 2);
    EXPECT_TRUE(KXQuat(0, 0, h, h).toMatrix().equals(expected, 1e-6f));
    // -q is the same rotation.
    EXPECT_TRUE(KXQuat(0, 0, -h, -h).toMatrix().equals(expected, 1e-6f));
    expected.setAngleAxis({1, 0, 0}, kPi);
    EXPECT_TRUE(KXQuat(1, 0, 0, 0).toMatrix().equals(expected, 1e-6f));
}

TEST(BBox, TransformedIsTheBoxOfTheEightCorners) {
    KXBBox box({0, 0, 0}, {2, 1, 1});
    KXMatrix4 m;
    m.setRotateZ(kPi / 4);
    m.translate({10, 0, 0});
    KXBBox t = box.transformed(m);
    // In the plane, corner (0, 1) turns to (-r, r), (2, 0) to (2r, 2r) and (2, 1) to (r, 3r). The
    // extremes thus come from different corners, and transforming just min and max would miss
    // them.
    const float r = std::sqrt(0.5f);
    expectNear(t.min(), {10 - r, 0, 0}, 1e-5f);
    expectNear(t.max(), {10 + 2 * r, 3 * r, 1}, 1e-5f);
    box *= m;
    EXPECT_EQ(box, t);
}

/*
 * Splits matrices with decomp_affine and checks the parts in two ways: compose multiplies them
 * together again for comparison with the source, and one turn and one mirror are checked part by
 * part.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "host/geom/Decompose.h"

namespace {

constexpr float kTolerance = 1e-5f;

void expectNear(const Matrix3& a, const Matrix3& b, const char* name) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a[r][c], b[r][c], kTolerance) << name << " row " << r << " col " << c;
}

// The parts put together again: turned by q, mirrored by f, stretched by k along u's axes.
Matrix3 compose(const AffineParts& p) {
    // u is a rotation, so its transpose undoes it. Going through u, k and back therefore stretches
    // along u's axes and leaves no turn behind.
    Matrix3 u = p.u.ToMatrix();
    Matrix3 back = u;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            back[r][c] = u[c][r];
    Matrix3 m = p.q.ToMatrix() * ScaleMatrix(Point3(p.f, p.f, p.f)) * u * ScaleMatrix(p.k) * back;
    // Set last because the product above is purely linear; the translation thus stays as it was
    // stored, neither turned nor stretched.
    m.SetTrans(p.t);
    return m;
}

TEST(DecomposeTest, TheTransformComesBackFromItsParts) {
    constexpr float kQuarter = std::numbers::pi_v<float> / 4.0f;
    Matrix3 turnedThenStretched =
        Matrix3::Rotation(0, 1, kQuarter) * ScaleMatrix(Point3(2.0f, 1.0f, 1.0f));
    turnedThenStretched.SetTrans(Point3(5.0f, -3.0f, 1.0f));
    // Stretching before the turn puts the stretch axes at an angle to the parent's, so this case
    // needs a u that is not the identity.
    Matrix3 stretchedThenTurned =
        ScaleMatrix(Point3(3.0f, 1.0f, 0.5f)) * Matrix3::Rotation(1, 2, 0.3f);
    Matrix3 mirrored = ScaleMatrix(Point3(-1.0f, 2.0f, 2.0f)) * Matrix3::Rotation(2, 0, 1.1f);
    const struct {
        const char* name;
        Matrix3 m;
    } cases[] = {{"identity", Matrix3()},
                 {"turned then stretched", turnedThenStretched},
                 {"stretched then turned", stretchedThenTurned},
                 {"mirrored", mirrored}};
    for (const auto& c : cases) {
        AffineParts parts;
        decomp_affine(c.m, &parts);
        expectNear(compose(parts), c.m, c.name);
    }

    // A turn followed by a stretch along the parent's axes is that turn and that stretch.
    AffineParts parts;
    decomp_affine(turnedThenStretched, &parts);
    expectNear(parts.q.ToMatrix(), Matrix3::Rotation(0, 1, kQuarter), "rotation");
    EXPECT_NEAR(parts.k.x, 2.0f, kTolerance);
    EXPECT_NEAR(parts.k.y, 1.0f, kTolerance);
    EXPECT_NEAR(parts.k.z, 1.0f, kTolerance);
    EXPECT_EQ(parts.f, 1.0f);
    decomp_affine(mirrored, &parts);
    // One negative scale makes the determinant -1 * 2 * 2 = -4, and that sign is carried by f.
    EXPECT_EQ(parts.f, -1.0f);
}

}  // namespace

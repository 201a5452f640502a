#include <gtest/gtest.h>

#include <numbers>

#include "host/shape/SplineShape.h"

namespace {

constexpr float kHandle = 0.55228475f;  // a cubic's handle length for a quarter of a unit circle

void addCorner(Spline3D* s, Point3 p) {
    s->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, p, p));
}

// A closed unit circle of four Bezier knots about the origin.
void addCircle(BezierShape& shape) {
    Spline3D* s = shape.NewSpline(KTYPE_BEZIER, LTYPE_CURVE);
    for (int k = 0; k < 4; ++k) {
        float a = static_cast<float>(k) * std::numbers::pi_v<float> / 2.0f;
        Point3 p(std::cos(a), std::sin(a), 0.0f), d(-std::sin(a), std::cos(a), 0.0f);
        s->AddKnot(SplineKnot(KTYPE_BEZIER, LTYPE_CURVE, p, p - d * kHandle, p + d * kHandle));
    }
    s->SetClosed();
}

void expectNear(Point3 a, Point3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(SplineLength, LengthsOfLinesAndCurves) {
    BezierShape shape;
    Spline3D* square = shape.NewSpline();
    for (Point3 p : {Point3(0.0f, 0.0f, 0.0f), Point3(2.0f, 0.0f, 0.0f), Point3(2.0f, 2.0f, 0.0f)})
        addCorner(square, p);
    EXPECT_FLOAT_EQ(shape.LengthOfCurve(0), 4.0f);
    // Lengths measured once follow later knots and the closure.
    addCorner(square, Point3(0.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(shape.LengthOfCurve(0), 6.0f);
    square->SetClosed();
    EXPECT_FLOAT_EQ(shape.LengthOfCurve(0), 8.0f);
    addCircle(shape);
    // The cubic circle strays from the true one by under 3e-4 of its radius.
    EXPECT_NEAR(shape.LengthOfCurve(1), 2.0f * std::numbers::pi_v<float>, 2e-3f);
    shape.NewSpline();
    EXPECT_EQ(shape.LengthOfCurve(2), 0.0f);
    EXPECT_EQ(shape.InterpCurve3D(2, 0.5f, PARAM_NORMALIZED), Point3::Origin);
}

// The normalised parameter runs evenly along the length even where the curve's own parameter
// does not: here the handles crowd the start of a straight segment and the second segment is
// three times as long as the first.
TEST(SplineLength, NormalisedParameterFollowsTheLength) {
    BezierShape shape;
    Spline3D* s = shape.NewSpline(KTYPE_BEZIER, LTYPE_CURVE);
    s->AddKnot(SplineKnot(KTYPE_BEZIER, LTYPE_CURVE, Point3(0.0f, 0.0f, 0.0f),
                          Point3(0.0f, 0.0f, 0.0f), Point3(0.1f, 0.0f, 0.0f)));
    s->AddKnot(SplineKnot(KTYPE_BEZIER, LTYPE_CURVE, Point3(1.0f, 0.0f, 0.0f),
                          Point3(0.2f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f)));
    addCorner(s, Point3(1.0f, 3.0f, 0.0f));
    EXPECT_NEAR(shape.LengthOfCurve(0), 4.0f, 1e-4f);
    struct Case {
        float u;
        Point3 expected;
    } cases[] = {{0.0f, Point3(0.0f, 0.0f, 0.0f)},  {0.125f, Point3(0.5f, 0.0f, 0.0f)},
                 {0.25f, Point3(1.0f, 0.0f, 0.0f)}, {0.5f, Point3(1.0f, 1.0f, 0.0f)},
                 {1.0f, Point3(1.0f, 3.0f, 0.0f)},  {1.5f, Point3(1.0f, 3.0f, 0.0f)}};
    for (const Case& c : cases)
        expectNear(shape.InterpCurve3D(0, c.u, PARAM_NORMALIZED), c.expected, 1e-4f);
    // The simple parameter gives each segment half, whatever its length.
    expectNear(shape.InterpCurve3D(0, 0.75f, PARAM_SIMPLE), Point3(1.0f, 1.5f, 0.0f), 1e-6f);

    BezierShape circle;
    addCircle(circle);
    for (float u : {0.1f, 0.3f, 0.6f, 0.85f}) {
        float a = u * 2.0f * std::numbers::pi_v<float>;
        expectNear(circle.InterpCurve3D(0, u, PARAM_NORMALIZED),
                   Point3(std::cos(a), std::sin(a), 0.0f), 2e-3f);
    }
}

TEST(SplineLength, LinesThroughTheCurvesKeepKnotsAndEnds) {
    SplineShape shape;
    Spline3D* square = shape.shape.NewSpline();
    for (Point3 p : {Point3(0.0f, 0.0f, 0.0f), Point3(2.0f, 0.0f, 0.0f), Point3(2.0f, 2.0f, 0.0f),
                     Point3(0.0f, 2.0f, 0.0f)})
        addCorner(square, p);
    square->SetClosed();
    Spline3D* open = shape.shape.NewSpline();
    addCorner(open, Point3(0.0f, 0.0f, 5.0f));
    addCorner(open, Point3(4.0f, 0.0f, 5.0f));
    PolyShape lines;
    shape.MakePolyShape(0, lines, 1, FALSE);
    ASSERT_EQ(lines.numLines(), 2);
    EXPECT_TRUE(lines.lines[0].IsClosed());
    EXPECT_EQ(lines.lines[0].numPts(), 8);  // a knot and a midpoint per side
    EXPECT_EQ(lines.lines[0].pts[1], Point3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(lines.lines[1].pts.back(), Point3(4.0f, 0.0f, 5.0f));
    shape.MakePolyShape(0, lines, 1, TRUE);
    EXPECT_EQ(lines.lines[0].numPts(), 4);  // straight sides need no inner points
    BezierShape back;
    back = lines;
    EXPECT_FLOAT_EQ(back.LengthOfCurve(0), 8.0f);
    EXPECT_FLOAT_EQ(back.LengthOfCurve(1), 4.0f);
}

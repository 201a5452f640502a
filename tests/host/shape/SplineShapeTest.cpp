/*
 * Sends a shape with two splines through a scene save and load and checks that closure, knots,
 * types and handles come back. `makeShape` builds the splines, `HostApp` writes and reads the
 * bytes, and the node's name serves to find the shape again after the reset. `HostApp::Get` hands
 * out shared state, so the scene is reset before the test and again at its end.
 */
#include <gtest/gtest.h>

#include "host/scene/HostApp.h"
#include "host/scene/Node.h"
#include "host/shape/SplineShape.h"

namespace {

// A closed corner square and an open curve, in a node of their own.
SplineShape* makeShape() {
    auto* s = new SplineShape();
    Spline3D* square = s->shape.NewSpline();
    for (Point3 p : {Point3(0.0f, 0.0f, 0.0f), Point3(2.0f, 0.0f, 0.0f), Point3(2.0f, 2.0f, 0.0f),
                     Point3(0.0f, 2.0f, 0.0f)})
        square->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, p, p));
    square->SetClosed();
    Spline3D* curve = s->shape.NewSpline(KTYPE_BEZIER, LTYPE_CURVE);
    curve->AddKnot(SplineKnot(KTYPE_BEZIER, LTYPE_CURVE, Point3(0.0f, 0.0f, 1.0f),
                              Point3(-1.0f, 0.0f, 1.0f), Point3(1.0f, 0.0f, 1.0f)));
    // This knot's type differs from the one its spline was made with, so a load that gave each
    // knot the spline's type would show.
    curve->AddKnot(SplineKnot(KTYPE_BEZIER_CORNER, LTYPE_CURVE, Point3(3.0f, 1.0f, 1.0f),
                              Point3(2.0f, 1.0f, 1.0f), Point3(4.0f, 1.0f, 1.0f)));
    return s;
}

}  // namespace

TEST(SplineShape, SavesAndLoadsWithTheScene) {
    HostApp& app = HostApp::Get();
    app.ResetScene();
    app.CreateObjectNode(makeShape())->SetName(L"shape");
    std::vector<uint8_t> bytes = app.SaveScene();
    app.ResetScene();
    ASSERT_TRUE(app.LoadScene(bytes));
    INode* node = app.GetINodeByName(L"shape");
    ASSERT_NE(node, nullptr);
    // The cast gives null if the load made an object of another class, and the assert then stops
    // the test before the pointer is used.
    auto* loaded = dynamic_cast<SplineShape*>(node->GetObjectRef());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->shape.SplineCount(), 2);
    const Spline3D& square = *loaded->shape.GetSpline(0);
    EXPECT_TRUE(square.Closed());
    ASSERT_EQ(square.KnotCount(), 4);
    EXPECT_EQ(square.GetKnot(2).Knot(), Point3(2.0f, 2.0f, 0.0f));
    const Spline3D& curve = *loaded->shape.GetSpline(1);
    EXPECT_FALSE(curve.Closed());
    EXPECT_EQ(curve.KnotType(), KTYPE_BEZIER);
    ASSERT_EQ(curve.KnotCount(), 2);
    EXPECT_EQ(curve.GetKnot(1).Ktype(), KTYPE_BEZIER_CORNER);
    EXPECT_EQ(curve.GetKnot(1).Ltype(), LTYPE_CURVE);
    EXPECT_EQ(curve.GetKnot(1).InVec(), Point3(2.0f, 1.0f, 1.0f));
    EXPECT_EQ(curve.GetKnot(1).OutVec(), Point3(4.0f, 1.0f, 1.0f));
    // Two knots of an open curve make one segment: start, two handles, end.
    EXPECT_EQ(curve.BezPoints().size(), 4u);  // curve points are made again on load
    // x = 3 and z = 1 come from the curve, y = 2 from the square; the last knot's out handle at x
    // = 4 does not widen the box.
    EXPECT_EQ(loaded->shape.GetBoundingBox().pmax, Point3(3.0f, 2.0f, 1.0f));
    // A cut short scene is refused rather than loaded half.
    for (size_t cut : {bytes.size() / 2, bytes.size() - 1}) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_FALSE(app.LoadScene(part)) << cut;
    }
    app.ResetScene();
}

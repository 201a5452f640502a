#include <algorithm>
#include <numbers>

#include "host/viewport/Graphics.h"
#include "host/viewport/HitLog.h"
#include "host/viewport/ViewExp.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

struct LevelCase {
    int level;
    size_t lines;
};

// What each level draws while nothing is fractured yet: the box of the lattice, the mapping
// cube, the damage and cluster boxes, the centre frame with its arrow, the map frame with its
// diagonals.
TEST_F(ShatterTest, EachLevelDrawsItsGizmo) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(100.0f, 50.0f, 20.0f));
    KalvexShatter* mod = applyTo(node);
    GraphicsWindow* gw = app().GetActiveViewExp().getGW();
    const LevelCase cases[] = {{0, 12}, {2, 12}, {3, 12}, {4, 12 + 5}, {5, 5}, {6, 7}};
    for (const LevelCase& c : cases) {
        XFormModes modes;
        mod->ActivateSubobjSel(c.level, modes);
        gw->clearDrawn();
        EXPECT_EQ(mod->Display(0, node, &app().GetActiveViewExp(), 0), 1) << c.level;
        EXPECT_EQ(gw->lines().size(), c.lines) << c.level;
    }
    // The damage box spans the input padded by 5 % of its largest side, in world space.
    XFormModes modes;
    mod->ActivateSubobjSel(kRefDamageGizmo, modes);
    gw->clearDrawn();
    mod->Display(0, node, &app().GetActiveViewExp(), 0);
    float maxX = -1e30f, minZ = 1e30f;
    for (const DrawnLine& l : gw->lines()) {
        maxX = std::max({maxX, l.a.x, l.b.x});
        minZ = std::min({minZ, l.a.z, l.b.z});
    }
    EXPECT_FLOAT_EQ(maxX, 102.5f);
    EXPECT_FLOAT_EQ(minZ, -2.5f);
}

// The Voronoi lattice box takes its scale from the polar decomposition of the gizmo: turned
// 45 degrees and then stretched twice along its parent's x, it draws twice as long in x as in
// y and z, where the lengths of the gizmo's rows would give it a square base.
TEST_F(ShatterTest, ATurnedThenStretchedLatticeGizmoDrawsItsStretch) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    mod->pblock->SetValue(kFragmentType, 0, kFragmentVoronoi);
    Matrix3 gizmo = Matrix3::Rotation(0, 1, std::numbers::pi_v<float> / 4.0f);
    gizmo.Scale(Point3(2.0f, 1.0f, 1.0f));
    static_cast<Matrix3Control*>(mod->GetReference(kRefLatticeGizmo))->Apply(gizmo);
    XFormModes modes;
    mod->ActivateSubobjSel(kRefLatticeGizmo, modes);
    GraphicsWindow* gw = app().GetActiveViewExp().getGW();
    gw->clearDrawn();
    ASSERT_EQ(mod->Display(0, node, &app().GetActiveViewExp(), 0), 1);
    Point3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (const DrawnLine& l : gw->lines())
        for (const Point3& p : {l.a, l.b})
            for (int i = 0; i < 3; ++i)
                lo[i] = std::min(lo[i], p[i]), hi[i] = std::max(hi[i], p[i]);
    Point3 size = hi - lo;
    ASSERT_GT(size.y, 0.0f);
    // The box's own margin keeps the ratio a little off 2; the row lengths would give 1.
    EXPECT_NEAR(size.x / size.y, 2.0f, 0.01f);
    EXPECT_NEAR(size.z / size.y, 1.0f, 0.01f);
}

TEST_F(ShatterTest, NothingIsDrawnWhileTheModifierIsClosed) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    app().EndEditing();
    GraphicsWindow* gw = app().GetActiveViewExp().getGW();
    gw->clearDrawn();
    EXPECT_EQ(mod->Display(0, node, &app().GetActiveViewExp(), 0), 0);
    EXPECT_TRUE(gw->lines().empty());
}

// The damage gizmo is hit on its lines and not inside them, and its box is the padded input.
TEST_F(ShatterTest, AGizmoIsHitOnItsLinesAndBoundedByThem) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(100.0f, 50.0f, 20.0f));
    KalvexShatter* mod = applyTo(node);
    XFormModes modes;
    mod->ActivateSubobjSel(kRefDamageGizmo, modes);
    ViewExp& vpt = app().GetActiveViewExp();
    Box3 box;
    mod->GetWorldBoundBox(0, node, &vpt, box);
    EXPECT_EQ(box.pmin, Point3(-2.5f, -2.5f, -2.5f));
    EXPECT_EQ(box.pmax, Point3(102.5f, 52.5f, 22.5f));

    vpt.ZoomExtents(box.pmin, box.pmax);
    // From above: a corner of the box, and its middle, where no line runs.
    IPoint2 corner = vpt.WorldToScreen(Point3(102.5f, 52.5f, 22.5f));
    IPoint2 middle = vpt.WorldToScreen(Point3(50.0f, 25.0f, 10.0f));
    ClearHitLog(&vpt);
    vpt.getGW()->clearDrawn();
    EXPECT_TRUE(mod->HitTest(0, node, HITTYPE_POINT, 0, 0, &corner, &vpt));
    ASSERT_EQ(HitLogOf(&vpt).size(), 1u);
    EXPECT_EQ(HitLogOf(&vpt)[0].node, node);
    EXPECT_FALSE(mod->HitTest(0, node, HITTYPE_POINT, 0, 0, &middle, &vpt));
    // Testing draws nothing into the viewport.
    EXPECT_TRUE(vpt.getGW()->lines().empty());
    app().EndEditing();
    EXPECT_FALSE(mod->HitTest(0, node, HITTYPE_POINT, 0, 0, &corner, &vpt));
}

}  // namespace

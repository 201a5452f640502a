#include <cmath>

#include "host/params/IParamBlock2.h"
#include "host/win32/Win32.h"
#include "tests/plugins/bomb/BombFixture.h"

namespace {

constexpr ParamID kIconType = 0, kIconSize = 1, kRange = 2, kAngle = 3, kRangeType = 12;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Lines each range part adds to the icon's; the cylinder's faces show its upright lines and
// circles twice.
constexpr size_t kCylinderLines = 96;
constexpr size_t kSphereLines = 4 * 14 + 2 * 14;
constexpr size_t kConeLines = 4 * 14 + 4 * 3 + 4 * 14;

}  // namespace

class BombDisplay : public BombTest {
protected:
    void SetUp() override {
        BombTest::SetUp();
        node = createByMouse();
        app().EndEditing();
        obj = node->GetObjectRef();
        pb = obj->GetParamBlockByID(0);
    }
    const std::vector<DrawnLine>& draw() {
        GraphicsWindow* gw = app().GetActiveViewExp().getGW();
        gw->clearDrawn();
        obj->Display(0, node, &app().GetActiveViewExp(), 0);
        return gw->lines();
    }
    Box3 localBox() {
        Box3 box;
        obj->GetLocalBoundBox(0, node, nullptr, box);
        return box;
    }

    INode* node = nullptr;
    Object* obj = nullptr;
    IParamBlock2* pb = nullptr;
};

TEST_F(BombDisplay, DrawsTheIconAndTheRangeOfEachType) {
    pb->SetValue(kIconType, 0, 1);
    size_t icon = draw().size();
    EXPECT_GT(icon, 0u);
    pb->SetValue(kIconType, 0, 2);
    EXPECT_EQ(draw().size(), icon + kCylinderLines);
    pb->SetValue(kIconType, 0, 0);
    EXPECT_EQ(draw().size(), icon + kSphereLines);  // the default angle draws the full sphere
    pb->SetValue(kAngle, 0, 90.0f * kDegrees);
    EXPECT_EQ(draw().size(), icon + kConeLines);
    // Default size: the icon at half its model size, the sphere of radius 20.
    pb->SetValue(kAngle, 0, 360.0f * kDegrees);
    Box3 box = localBox();
    EXPECT_NEAR(box.pmin.y, -47.37f * 0.5f, 0.01f);
    EXPECT_NEAR(box.pmax.z, 20.0f, 1e-3f);
}

TEST_F(BombDisplay, RangeScalesByRangeOrIconSize) {
    pb->SetValue(kIconType, 0, 2);
    pb->SetValue(kRange, 0, 100.0f);
    Box3 box = localBox();
    EXPECT_NEAR(box.pmax.x, 100.0f, 1e-3f);
    EXPECT_NEAR(box.pmin.z, -50.0f, 1e-3f);
    EXPECT_NEAR(box.pmax.z, 50.0f, 1e-3f);
    pb->SetValue(kRangeType, 0, 2);
    EXPECT_NEAR(localBox().pmax.x, 100.0f, 1e-3f);
    // Unlimited range draws at the icon's size, whatever the range says.
    pb->SetValue(kRangeType, 0, 0);
    pb->SetValue(kIconSize, 0, 30.0f);
    EXPECT_NEAR(localBox().pmax.x, 30.0f, 1e-3f);
    pb->SetValue(kIconSize, 0, 0.0f);
    EXPECT_TRUE(localBox().Width() == Point3::Origin);
}

TEST_F(BombDisplay, ColoursFollowSelectionAndFreezing) {
    node->SetWireColor(RGB(10, 200, 30));
    app().ClearNodeSelection();
    EXPECT_EQ(draw().front().color, Point3(10 / 255.0f, 200 / 255.0f, 30 / 255.0f));
    app().SelectNode(node);
    DWORD sel = GetUIColor(COLOR_SELECTION);
    EXPECT_EQ(draw().front().color,
              Point3(GetRValue(sel) / 255.0f, GetGValue(sel) / 255.0f, GetBValue(sel) / 255.0f));
    app().ClearNodeSelection();
    node->SetFrozen(true);
    GraphicsWindow* gw = app().GetActiveViewExp().getGW();
    gw->setColor(LINE_COLOR, 0.25f, 0.5f, 0.75f);
    EXPECT_EQ(draw().front().color, Point3(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(gw->getRndLimits() & GW_EDGES_ONLY, 0u);  // the limits are put back
}

TEST_F(BombDisplay, HitTestAndSnapAgainstTheDrawing) {
    pb->SetValue(kIconType, 0, 2);
    pb->SetValue(kRange, 0, 100.0f);
    ViewExp& vpt = app().GetActiveViewExp();
    GraphicsWindow* gw = vpt.getGW();
    // The cylinder's rim passes through (100, 0); nothing is drawn 60 units out beyond it.
    IPoint2 onRim = gw->worldToScreen(Point3(100.0f, 0.0f, 0.0f));
    IPoint2 outside = gw->worldToScreen(Point3(160.0f, 60.0f, 0.0f));
    EXPECT_EQ(obj->HitTest(0, node, HITTYPE_POINT, 0, HIT_ABORTONHIT, &onRim, &vpt), 1);
    EXPECT_EQ(obj->HitTest(0, node, HITTYPE_POINT, 0, 0, &outside, &vpt), 0);
    IPoint2 box[2] = {IPoint2(0, 0), IPoint2(gw->getWinSizeX(), gw->getWinSizeY())};
    EXPECT_GT(obj->HitTest(0, node, HITTYPE_BOX, 1, 0, box, &vpt), 100);
    SnapInfo snap;
    IPoint2 near(onRim.x + 2, onRim.y);
    obj->Snap(0, node, &snap, &near, &vpt);
    ASSERT_TRUE(snap.found);
    EXPECT_NEAR(snap.bestWorld.x, 100.0f, 1e-3f);
}

TEST_F(BombDisplay, DeadViewportsAreReportedAndChangeNothing) {
    ViewExp dead;
    dead.SetAlive(false);
    IPoint2 p(0, 0);
    SnapInfo snap;
    int before = LastAssertion().count;
    EXPECT_EQ(obj->Display(0, node, &dead, 0), 0);
    EXPECT_EQ(dead.getGW()->lines().size(), 0u);
    EXPECT_EQ(obj->HitTest(0, node, HITTYPE_POINT, 0, 0, &p, nullptr), 0);
    obj->Snap(0, node, &snap, &p, &dead);
    EXPECT_FALSE(snap.found);
    EXPECT_EQ(LastAssertion().count, before + 3);
    EXPECT_EQ(LastAssertion().function, "kxBomb_obj::Snap");
    // Without a node the boxes stay as they were.
    Box3 keep(Point3(1.0f, 2.0f, 3.0f), Point3(4.0f, 5.0f, 6.0f));
    obj->GetWorldBoundBox(0, nullptr, nullptr, keep);
    obj->GetLocalBoundBox(0, nullptr, nullptr, keep);
    EXPECT_EQ(keep.pmin, Point3(1.0f, 2.0f, 3.0f));
}

TEST_F(BombDisplay, WorldBoxFollowsTheNodeAndTheDrawingTheObjectOffset) {
    pb->SetValue(kIconType, 0, 1);
    Matrix3 tm;
    tm.SetTrans(Point3(100.0f, 0.0f, 0.0f));
    node->SetNodeTM(0, tm);
    node->SetObjOffsetPos(Point3(0.0f, 50.0f, 0.0f));
    Box3 local = localBox(), world;
    obj->GetWorldBoundBox(0, node, nullptr, world);
    EXPECT_NEAR(world.pmin.x - local.pmin.x, 100.0f, 1e-3f);
    EXPECT_NEAR(world.pmin.y - local.pmin.y, 0.0f, 1e-3f);
    Box3 drawn;
    for (const DrawnLine& l : draw())
        drawn += l.a, drawn += l.b;
    EXPECT_NEAR(drawn.pmin.y - local.pmin.y, 50.0f, 1e-3f);
    Box3 deform;
    obj->GetDeformBBox(0, deform, nullptr);
    EXPECT_EQ(deform.pmin, local.pmin);
}

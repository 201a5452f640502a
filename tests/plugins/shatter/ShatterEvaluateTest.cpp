/*
 * Drives the modifier through scene nodes, rollout controls and direct parameter writes, then
 * compares the parameter block, the gizmo controllers and the engine kept for each node. The
 * helpers read values back from the engine itself, so a test can tell a value that was stored from
 * one that was sent on. Many cases depend on how a value is written: setInHold makes the
 * modifier's linked changes happen, while a bare SetValue sets up counts without them. The rollout
 * tests need the modifier open for editing.
 */
#include "host/ui/UserInput.h"
#include "shatter/api/IKXShatter.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

using namespace Kalvex::Shatter;
namespace api = Kalvex::IKXShatter;
namespace params = Kalvex::IKXShatter::IKXParams;

// Asks the engine and not the parameter block, so a value that was stored but never sent shows up
// as a difference. The interval is there because getParam takes one; its content is not used.
Point3 engineNumCubes(ShatterHandle& h) {
    Point3 p;
    Interval none = NEVER;
    params::getParam<Point3>(h, kParamNumCubes, 0, p, none, 0);
    return p;
}

Matrix3 engineMatrix(ShatterHandle& h, int id) {
    Matrix3 m;
    Interval none = NEVER;
    params::getParam<Matrix3>(h, id, 0, m, none, 0);
    return m;
}

// The dialog item's id is the parameter id, which is why callers pass values such as kNumCubesX.
// The map must have an open rollout window.
HWND control(KalvexShatter* mod, int map, int id) {
    return GetDlgItem(mod->pblock->GetMap(map)->GetHWnd(), id);
}

TEST_F(ShatterTest, TheFirstEvaluationFitsTheGizmosAndSendsEverything) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(100.0f, 50.0f, 20.0f));
    KalvexShatter* mod = applyTo(node);
    IParamBlock2* pb = mod->pblock;
    EXPECT_EQ(pb->GetInt(kNumCubesX), 11);
    EXPECT_EQ(pb->GetInt(kNumCubesY), 6);
    EXPECT_EQ(pb->GetInt(kNumCubesZ), 3);
    EXPECT_EQ(pb->GetInt(kFragmentDensityX), 8);
    EXPECT_EQ(pb->GetInt(kFragmentDensityY), 2);
    EXPECT_EQ(pb->GetInt(kFragmentDensityZ), 2);
    EXPECT_FLOAT_EQ(pb->GetFloat(kVoronoiRadRadius), 50.0f);
    Matrix3 damage = gizmoValue(mod, kRefDamageGizmo);
    // The gizmo is the input padded by 5 % of its largest side: 100 gives 5, so the sides 100, 50
    // and 20 become 105, 55 and 25.
    EXPECT_FLOAT_EQ(damage.GetRow(0).x, 105.0f);
    EXPECT_FLOAT_EQ(damage.GetRow(1).y, 55.0f);
    EXPECT_FLOAT_EQ(damage.GetRow(2).z, 25.0f);

    ShatterHandle& h = engineOf(node, mod);
    EXPECT_EQ(engineNumCubes(h), Point3(11.0f, 6.0f, 3.0f));
    // The engine's mesh space is the input centred on its box.
    EXPECT_EQ(engineMatrix(h, kParamInputTM).GetTrans(), Point3(-50.0f, -25.0f, -10.0f));
    // The damage gizmo goes to the engine as its controller holds it, while the input matrix above
    // carries the shift by minus half the box size.
    EXPECT_EQ(engineMatrix(h, kParamDamageGizmoTM), damage);
    Point3 size;
    Interval none = NEVER;
    params::getParam<Point3>(h, kParamInputBoxSize, 0, size, none, 0);
    EXPECT_EQ(size, Point3(100.0f, 50.0f, 20.0f));

    // The reset button fits again and puts the point sources back to their defaults.
    setInHold(mod, kVoronoiIrrNum, 50);
    setInHold(mod, kVoronoiRadRingsCount, 3);
    setInHold(mod, kVoronoiCustomBias, 0.5f);
    // The button is a parameter too, so setting it in a hold presses it. The three values above
    // were moved off their defaults first, or the checks below would pass without a reset.
    setInHold(mod, kButtonReset, 1);
    EXPECT_EQ(pb->GetInt(kVoronoiIrrNum), 200);
    EXPECT_EQ(pb->GetInt(kVoronoiRadRingsCount), 10);
    EXPECT_FLOAT_EQ(pb->GetFloat(kVoronoiCustomBias), 0.0f);
}

TEST_F(ShatterTest, ABoxWithoutSizeLeavesTheFittedValuesAlone) {
    // Both corners are the same point, so all three sides are zero. Fitting would scale the damage
    // gizmo to nothing, a matrix with no inverse; instead the counts stay at 3 and the gizmo stays
    // the identity.
    INode* node = boxNode(Point3(5.0f, 5.0f, 5.0f), Point3(5.0f, 5.0f, 5.0f));
    KalvexShatter* mod = applyTo(node);
    EXPECT_EQ(mod->pblock->GetInt(kNumCubesX), 3);
    EXPECT_EQ(mod->pblock->GetInt(kFragmentDensityZ), 3);
    EXPECT_EQ(gizmoValue(mod, kRefDamageGizmo), Matrix3());
}

TEST_F(ShatterTest, OneModifierOnTwoNodesKeepsTwoEnginesAndChangesReachBoth) {
    INode* a = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f), L"A");
    INode* b = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(40.0f, 20.0f, 10.0f), L"B");
    KalvexShatter* mod = applyTo(a);
    // Passing the modifier puts the same instance on the second node. The parameters are then
    // shared, while the input and its box size belong to the node's own engine.
    applyTo(b, mod);
    ShatterHandle& ha = engineOf(a, mod);
    ShatterHandle& hb = engineOf(b, mod);
    EXPECT_NE(ha.get(), hb.get());
    Point3 sa, sb;
    Interval none = NEVER;
    params::getParam<Point3>(ha, kParamInputBoxSize, 0, sa, none, 0);
    params::getParam<Point3>(hb, kParamInputBoxSize, 0, sb, none, 0);
    EXPECT_EQ(sa, Point3(10.0f, 10.0f, 10.0f));
    EXPECT_EQ(sb, Point3(40.0f, 20.0f, 10.0f));
    // The group is sent whole, from all three counts.
    setInHold(mod, kNumCubesY, 7);
    EXPECT_EQ(engineNumCubes(ha).y, 7.0f);
    EXPECT_EQ(engineNumCubes(hb), engineNumCubes(ha));
    // The lock is on, so setting y has moved x as well; the expected x is read from the block and
    // not written as a number.
    EXPECT_EQ(engineNumCubes(ha).x, static_cast<float>(mod->pblock->GetInt(kNumCubesX)));
}

TEST_F(ShatterTest, AClonedModifierStartsFromCopiesWithoutFitting) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(100.0f, 50.0f, 20.0f));
    KalvexShatter* mod = applyTo(node);
    // Fitting this box gives 11, so a clone that fitted again would lose the 4 and fail the check
    // below.
    setInHold(mod, kNumCubesX, 4);
    INode* copy = app().CloneNode(node, L"Copy");
    auto* copyMod = static_cast<KalvexShatter*>(
        dynamic_cast<IDerivedObject*>(copy->GetObjectRef())->GetModifier(0));
    ASSERT_NE(copyMod, mod);
    copy->EvalWorldState(0);
    EXPECT_EQ(copyMod->pblock->GetInt(kNumCubesX), 4);
    EXPECT_EQ(gizmoValue(copyMod, kRefDamageGizmo), gizmoValue(mod, kRefDamageGizmo));
    EXPECT_NE(engineOf(copy, copyMod).get(), engineOf(node, mod).get());
    EXPECT_EQ(engineNumCubes(engineOf(copy, copyMod)).x, 4.0f);
}

TEST_F(ShatterTest, LockedCountsFollowTheDraggedSpinnerByTheirRatios) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(100.0f, 50.0f, 20.0f));
    KalvexShatter* mod = applyTo(node);
    IParamBlock2* pb = mod->pblock;
    // Written outside a hold so that the lock leaves the three counts at 3, 6 and 9.
    pb->SetValue(kNumCubesX, 0, 3);
    pb->SetValue(kNumCubesY, 0, 6);
    pb->SetValue(kNumCubesZ, 0, 9);
    // From 3 to 4 the other counts follow by 4/3: 6 becomes 8 and 9 becomes 12.
    ASSERT_TRUE(ui::SpinTo(control(mod, kMapLattice, kNumCubesX), 4.0f));
    EXPECT_EQ(pb->GetInt(kNumCubesX), 4);
    EXPECT_EQ(pb->GetInt(kNumCubesY), 8);
    EXPECT_EQ(pb->GetInt(kNumCubesZ), 12);
    // A ratio that would give less than one gives one.
    pb->SetValue(kNumCubesX, 0, 20);
    pb->SetValue(kNumCubesY, 0, 1);
    // From 20 to 2 the ratio is a tenth, so y would be 0.1 and is held at 1.
    ASSERT_TRUE(ui::SpinTo(control(mod, kMapLattice, kNumCubesX), 2.0f));
    EXPECT_EQ(pb->GetInt(kNumCubesY), 1);
    EXPECT_EQ(engineNumCubes(engineOf(node, mod)),
              Point3(2.0f, 1.0f, static_cast<float>(pb->GetInt(kNumCubesZ))));
}

// A count set outside the rollout keeps the proportions the counts had before it; ratios the
// rollout took for an earlier drag do not outlive that drag.
TEST_F(ShatterTest, LockedCountsSetOutsideTheRolloutKeepTheirProportions) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(100.0f, 50.0f, 20.0f));
    KalvexShatter* mod = applyTo(node);
    IParamBlock2* pb = mod->pblock;
    ASSERT_EQ(pb->GetInt(kNumCubesY), 6);
    // The fitted counts are 11, 6 and 3. With x at 20, y is 6 * 20 / 11 = 10.9 and z is 3 * 20 /
    // 11 = 5.45, rounded to 11 and 5.
    setInHold(mod, kNumCubesX, 20);
    EXPECT_EQ(pb->GetInt(kNumCubesY), 11);
    EXPECT_EQ(pb->GetInt(kNumCubesZ), 5);
    setInHold(mod, kFragmentDensityY, 4);
    EXPECT_EQ(pb->GetInt(kFragmentDensityX), 16);
    EXPECT_EQ(pb->GetInt(kFragmentDensityZ), 4);

    // This drag makes the rollout take ratios from 20, 11 and 5. Were they still in use at the
    // end, x = 20 would give y = 11 and z = 5 instead of the 10 and 10 that follow from 10, 5 and
    // 5.
    ASSERT_TRUE(ui::SpinTo(control(mod, kMapLattice, kNumCubesX), 22.0f));
    // As an undo would: the counts change outside a hold, so the lock does not act.
    pb->SetValue(kNumCubesX, 0, 10);
    pb->SetValue(kNumCubesY, 0, 5);
    pb->SetValue(kNumCubesZ, 0, 5);
    setInHold(mod, kNumCubesX, 20);
    EXPECT_EQ(pb->GetInt(kNumCubesY), 10);
    EXPECT_EQ(pb->GetInt(kNumCubesZ), 10);
}

TEST_F(ShatterTest, PairedLimitsStayOrdered) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    IParamBlock2* pb = mod->pblock;
    // A raised low is held back to the high; a lowered crumb maximum takes the minimum along.
    setInHold(mod, kDamageNoiseLow, 1.5f);
    EXPECT_FLOAT_EQ(pb->GetFloat(kDamageNoiseLow), pb->GetFloat(kDamageNoiseHigh));
    setInHold(mod, kVoronoiIrrNoiseHigh, 0.5f);
    EXPECT_FLOAT_EQ(pb->GetFloat(kVoronoiIrrNoiseHigh), pb->GetFloat(kVoronoiIrrNoiseLow));
    // The minimum has to be raised first, so that lowering the maximum to 5 crosses it. The result
    // of 5 and 5 shows that the minimum moved and the new maximum was kept.
    setInHold(mod, kClustersCrumbMin, 10);
    setInHold(mod, kClustersCrumbMax, 5);
    EXPECT_EQ(pb->GetInt(kClustersCrumbMin), 5);
    EXPECT_EQ(pb->GetInt(kClustersCrumbMax), 5);
}

TEST_F(ShatterTest, AChangedInputReachesTheEngineButAMaterialChangeDoesNot) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    ShatterHandle& h = engineOf(node, mod);
    ModContext* mc = contextOf(node, mod);
    // The input must be valid beforehand, or the false at the end would say nothing about the
    // vertex change.
    ASSERT_TRUE(api::IKXInput::IsValid(h, 0));
    mod->NotifyInputChanged(FOREVER, PART_MTL, REFMSG_CHANGE, mc);
    EXPECT_TRUE(api::IKXInput::IsValid(h, 0));
    // Moving a vertex of the base object tells the modifier through its node's pipeline.
    auto* base = static_cast<TriObject*>(node->GetBaseObject());
    // Writing to the mesh tells nobody; the notification on the next line is what carries the
    // change to the modifier.
    base->mesh.verts[0] = Point3(-5.0f, 0.0f, 0.0f);
    base->NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
    EXPECT_FALSE(api::IKXInput::IsValid(h, 0));
}

TEST_F(ShatterTest, DraggingAGizmoMovesItsControllerAndReachesTheEngineAtTheEnd) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    XFormModes modes;
    mod->ActivateSubobjSel(kRefMappingGizmo, modes);
    EXPECT_NE(modes.move, nullptr);
    Matrix3 identity;
    Point3 offset(1.0f, 2.0f, 3.0f);
    // The move is bracketed by start and finish, and the engine is read after the finish. Identity
    // matrices for parent and axis let the offset arrive in the controller unchanged.
    mod->TransformStart(0);
    mod->Move(0, identity, identity, offset);
    mod->TransformFinish(0);
    EXPECT_EQ(gizmoValue(mod, kRefMappingGizmo).GetTrans(), offset);
    EXPECT_EQ(engineMatrix(engineOf(node, mod), kParamMappingGizmoTM).GetTrans(), offset);
    // The centre offers move and rotate only; at the lattice level with the radial source,
    // neither move nor rotate.
    mod->ActivateSubobjSel(kRefCenterGizmo, modes);
    EXPECT_NE(modes.rotate, nullptr);
    EXPECT_EQ(modes.uscale, nullptr);
    // The modes depend on the fragment type and point source, so both are set before the level is
    // activated again to fill modes anew.
    mod->pblock->SetValue(kFragmentType, 0, kFragmentVoronoi);
    mod->pblock->SetValue(kVoronoiType, 0, kVoronoiRadial);
    mod->ActivateSubobjSel(kRefLatticeGizmo, modes);
    EXPECT_EQ(modes.move, nullptr);
    EXPECT_EQ(modes.rotate, nullptr);
    EXPECT_NE(modes.uscale, nullptr);
    // Rotating pivots about the gizmo's own origin.
    mod->ActivateSubobjSel(kRefMappingGizmo, modes);
    Quat turn = Quat::FromAxisAngle(Point3::ZAxis, 1.0f);
    // The gizmo sits at (1, 2, 3), so a turn of one radian about the world's z axis would shift
    // its x and y. An unchanged translation shows that the pivot is the gizmo itself.
    mod->Rotate(0, identity, identity, turn);
    EXPECT_EQ(gizmoValue(mod, kRefMappingGizmo).GetTrans(), offset);
}

TEST_F(ShatterTest, ASnapshotCopiesTheCurrentResultOnce) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    size_t before = app().Nodes().size();
    ASSERT_TRUE(ui::Click(control(mod, kMapDamage, kDamageOptSnapshot)));
    ASSERT_EQ(app().Nodes().size(), before + 1);
    INode* snap = app().GetINodeByName(L"Box_snapshot_");
    ASSERT_NE(snap, nullptr);
    auto* tri = dynamic_cast<TriObject*>(snap->GetObjectRef());
    ASSERT_NE(tri, nullptr);
    // Fragmenting was not switched on, so the current result is still the plain box: six sides of
    // two triangles.
    EXPECT_EQ(tri->mesh.getNumFaces(), 12);
    // Undo sets the button back without another snapshot.
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(app().Nodes().size(), before + 1);
    // A change made outside a hold, as a script makes it, only pushes the value.
    mod->pblock->SetValue(kDamageOptSnapshot, 0, 1);
    EXPECT_EQ(app().Nodes().size(), before + 1);
}

}  // namespace

namespace {

// A copied engine never calls the modifier it was copied from, which may be gone.
TEST_F(ShatterTest, ACopyWorksOnAfterItsSourceIsDeleted) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    applyTo(node);
    INode* copy = app().CloneNode(node, L"Copy");
    // Editing is closed before the source node goes, and the copy's modifier is opened below,
    // since Display draws nothing for a closed modifier.
    app().EndEditing();
    app().DeleteNode(node);
    auto* copyMod = static_cast<KalvexShatter*>(
        dynamic_cast<IDerivedObject*>(copy->GetObjectRef())->GetModifier(0));
    app().BeginEditing(copyMod);
    copy->EvalWorldState(0);
    // Goes through the copy's own parameter block to its own engine; the last check reads the 5
    // back from there after the source is gone.
    setInHold(copyMod, kNumCubesZ, 5);
    for (int level : {0, 1, 3}) {
        XFormModes modes;
        copyMod->ActivateSubobjSel(level, modes);
        EXPECT_EQ(copyMod->Display(0, copy, &app().GetActiveViewExp(), 0), 1);
    }
    EXPECT_EQ(engineNumCubes(engineOf(copy, copyMod)).z, 5.0f);
}

}  // namespace

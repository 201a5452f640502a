#include <algorithm>

#include "host/ui/CommandModes.h"
#include "host/ui/ModBoxCModes.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

bool hostHolds(const void* mode) {
    const auto& modes = CommandModes();
    return mode && std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// Takes what the level reports for its sub-object.
struct AxisRecorder : SubObjAxisCallback {
    Point3 center;
    Matrix3 tm;
    int centers = 0, tms = 0;
    void Center(Point3 c, int) override {
        center = c;
        ++centers;
    }
    void TM(Matrix3 m, int) override {
        tm = m;
        ++tms;
    }
};

}  // namespace

TEST_F(ShatterTest, LevelsOfferTheHostsTransformModesWhileTheModifierIsOpen) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    XFormModes modes;
    mod->ActivateSubobjSel(kRefMappingGizmo, modes);
    auto* move = static_cast<MoveModBoxCMode*>(static_cast<CommandMode*>(modes.move));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Object(), mod);
    auto* rotate = static_cast<ModBoxCMode*>(static_cast<CommandMode*>(modes.rotate));
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(rotate->GetKind(), ModBoxCMode::Kind::Rotate);
    for (void* m : {modes.scale, modes.uscale, modes.squash, modes.select})
        EXPECT_NE(m, nullptr);
    // The centre moves and rotates only.
    mod->ActivateSubobjSel(kRefCenterGizmo, modes);
    EXPECT_EQ(modes.move, static_cast<CommandMode*>(move));
    for (void* m : {modes.scale, modes.uscale, modes.squash, modes.select})
        EXPECT_EQ(m, nullptr);
    // Entering a level through the host puts the move mode in its list, and closing the
    // modifier takes it out again before it is freed.
    SetSubObjectLevel(kRefDamageGizmo);
    EXPECT_TRUE(hostHolds(move));
    app().EndEditing();
    EXPECT_FALSE(hostHolds(move));
    mod->ActivateSubobjSel(kRefMappingGizmo, modes);
    EXPECT_EQ(modes.move, nullptr);
}

TEST_F(ShatterTest, TheTransformAxisOfTheRadialLatticeSitsAtTheCenterGizmo) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    Matrix3 at;
    at.SetTrans(Point3(3.0f, 4.0f, 5.0f));
    SetXFormPacket place{at};
    static_cast<Control*>(mod->GetReference(kRefCenterGizmo))
        ->SetValue(0, &place, 1, CTRL_ABSOLUTE);
    mod->pblock->SetValue(kFragmentType, 0, kFragmentVoronoi);
    mod->pblock->SetValue(kVoronoiType, 0, kVoronoiRadial);
    XFormModes modes;
    mod->ActivateSubobjSel(kRefLatticeGizmo, modes);
    AxisRecorder axis;
    mod->GetSubObjectCenters(&axis, 0, nullptr, nullptr);
    mod->GetSubObjectTMs(&axis, 0, nullptr, nullptr);
    EXPECT_EQ(axis.centers, 1);
    EXPECT_EQ(axis.tms, 1);
    EXPECT_EQ(axis.center, Point3(3.0f, 4.0f, 5.0f));
    // The frame is the lattice gizmo's own, which has not moved.
    EXPECT_EQ(axis.tm.GetTrans(), Point3(0.0f, 0.0f, 0.0f));
    // The radial lattice only scales; a source type without a kind offers nothing.
    EXPECT_EQ(modes.move, nullptr);
    EXPECT_EQ(modes.rotate, nullptr);
    EXPECT_NE(modes.scale, nullptr);
    mod->pblock->SetValue(kVoronoiType, 0, 7);
    XFormModes none;
    mod->ActivateSubobjSel(kRefLatticeGizmo, none);
    EXPECT_EQ(none.move, nullptr);
    EXPECT_EQ(none.scale, nullptr);
}

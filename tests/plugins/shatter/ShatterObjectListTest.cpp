#include "host/ui/PickMode.h"
#include "host/ui/UserInput.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

class ObjectListTest : public ShatterTest {
protected:
    void SetUp() override {
        ShatterTest::SetUp();
        target = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f), L"Target");
        for (const MCHAR* n : {L"A", L"B", L"C"})
            sources.push_back(boxNode(Point3(20.0f, 0.0f, 0.0f), Point3(21.0f, 1.0f, 1.0f), n));
        mod = applyTo(target);
        // The list shows with the Voronoi lattice of the object source.
        HWND lattice = mod->pblock->GetMap(kMapLattice)->GetHWnd();
        for (int typeButton : {1175, 1205}) {
            ui::Click(GetDlgItem(lattice, typeButton));
            target->EvalWorldState(0);
        }
        theHold.ClearStacks();
    }
    void TearDown() override {
        SetKeyDown(VK_SHIFT, false);
        ClearPickMode();
        ShatterTest::TearDown();
    }
    void pressPick() {
        HWND lattice = mod->pblock->GetMap(kMapLattice)->GetHWnd();
        ASSERT_TRUE(ui::Click(GetDlgItem(lattice, 1283)));
    }
    void pressRemove() {
        HWND lattice = mod->pblock->GetMap(kMapLattice)->GetHWnd();
        ASSERT_TRUE(ui::Click(GetDlgItem(lattice, 1284)));
    }
    int listed() { return mod->pblock->Count(kVoronoiObjectObjList); }

    INode* target = nullptr;
    std::vector<INode*> sources;
    KalvexShatter* mod = nullptr;
};

TEST_F(ObjectListTest, ShiftPicksShareOneUndoEntryAndRefusedNodesStayOut) {
    pressPick();
    ASSERT_NE(GetCurPickMode(), nullptr);
    SetKeyDown(VK_SHIFT, true);
    EXPECT_TRUE(ClickInPickMode(sources[0]));
    EXPECT_FALSE(ClickInPickMode(target));      // the node the modifier works on
    EXPECT_FALSE(ClickInPickMode(sources[0]));  // already listed
    EXPECT_TRUE(ClickInPickMode(sources[1]));
    EXPECT_NE(GetCurPickMode(), nullptr);
    RightClickInPickMode();
    EXPECT_EQ(GetCurPickMode(), nullptr);
    ASSERT_EQ(listed(), 2);
    EXPECT_EQ(theHold.UndoDepth(), 1);
    EXPECT_EQ(theHold.UndoName(), MSTR(L"Add Objects"));
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(listed(), 0);
    ASSERT_TRUE(theHold.Redo());
    ASSERT_EQ(listed(), 2);
    EXPECT_EQ(mod->pblock->GetINode(kVoronoiObjectObjList, 0, 1), sources[1]);

    // Without Shift one pick ends the mode; a mode left without a pick leaves no entry.
    SetKeyDown(VK_SHIFT, false);
    pressPick();
    EXPECT_TRUE(ClickInPickMode(sources[2]));
    EXPECT_EQ(GetCurPickMode(), nullptr);
    EXPECT_EQ(theHold.UndoName(), MSTR(L"Add Object"));
    int depth = theHold.UndoDepth();
    pressPick();
    RightClickInPickMode();
    EXPECT_EQ(theHold.UndoDepth(), depth);
}

TEST_F(ObjectListTest, ShiftRemoveClearsTheListAndUndoBringsItBackInOrder) {
    pressPick();
    SetKeyDown(VK_SHIFT, true);
    for (INode* n : sources)
        ClickInPickMode(n);
    RightClickInPickMode();
    ASSERT_EQ(listed(), 3);
    // Remove without Shift and nothing selected does nothing.
    SetKeyDown(VK_SHIFT, false);
    int depth = theHold.UndoDepth();
    pressRemove();
    EXPECT_EQ(listed(), 3);
    EXPECT_EQ(theHold.UndoDepth(), depth);
    SetKeyDown(VK_SHIFT, true);
    pressRemove();
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(theHold.UndoName(), MSTR(L"Clear Object List"));
    ASSERT_TRUE(theHold.Undo());
    ASSERT_EQ(listed(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mod->pblock->GetINode(kVoronoiObjectObjList, 0, i), sources[i]);
}

}  // namespace

#include "host/scene/Particles.h"
#include "host/ui/ListView.h"
#include "host/ui/PickMode.h"
#include "host/ui/UserInput.h"
#include "shatter/api/IKXShatter.h"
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
    HWND listView() { return GetDlgItem(mod->pblock->GetMap(kMapLattice)->GetHWnd(), 1282); }
    // The rows of the list view, in their order.
    std::vector<std::wstring> rows() {
        std::vector<std::wstring> out;
        for (const auto& item : static_cast<ListViewWindow*>(listView())->items)
            out.push_back(item.text);
        return out;
    }
    // How many nodes the engine of the target takes its points from.
    int engineNodes() {
        int n = -1;
        Kalvex::IKXShatter::IKXParams::getCount<INode*>(
            engineOf(target, mod), Kalvex::Shatter::kParamVoronoiObjectObjList, n);
        return n;
    }
    void pickAll() {
        pressPick();
        SetKeyDown(VK_SHIFT, true);
        for (INode* n : sources)
            ClickInPickMode(n);
        RightClickInPickMode();
        SetKeyDown(VK_SHIFT, false);
    }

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

TEST_F(ObjectListTest, RemoveTakesTheSelectedRowsAndUndoAndRedoReachTheEngine) {
    // Picked in the order C, A, B; the list view shows them by name.
    std::swap(sources[0], sources[2]);
    std::swap(sources[1], sources[2]);
    pickAll();
    using Rows = std::vector<std::wstring>;
    ASSERT_EQ(rows(), (Rows{L"A", L"B", L"C"}));
    EXPECT_EQ(static_cast<ListViewWindow*>(listView())->items[0].image, 0);  // geometry
    EXPECT_EQ(engineNodes(), 3);

    ASSERT_TRUE(ui::ClickRow(listView(), L"A"));
    ASSERT_TRUE(ui::ClickRow(listView(), L"C", true));
    pressRemove();
    EXPECT_EQ(rows(), Rows{L"B"});
    ASSERT_EQ(listed(), 1);
    EXPECT_EQ(mod->pblock->GetINode(kVoronoiObjectObjList, 0, 0), sources[2]);
    EXPECT_EQ(theHold.UndoName(), MSTR(L"Remove Object(s)"));
    target->EvalWorldState(0);
    EXPECT_EQ(engineNodes(), 1);

    ASSERT_TRUE(theHold.Undo());
    ASSERT_EQ(listed(), 3);
    EXPECT_EQ(mod->pblock->GetINode(kVoronoiObjectObjList, 0, 0), sources[0]);
    EXPECT_EQ(mod->pblock->GetINode(kVoronoiObjectObjList, 0, 2), sources[2]);
    EXPECT_EQ(engineNodes(), 3);
    EXPECT_EQ(rows(), (Rows{L"A", L"B", L"C"}));
    ASSERT_TRUE(theHold.Redo());
    EXPECT_EQ(listed(), 1);
    EXPECT_EQ(rows(), Rows{L"B"});
    EXPECT_EQ(engineNodes(), 1);
}

TEST_F(ObjectListTest, ANodeThatLeftTheSceneIsShownDeletedAndNeverReachesTheEngine) {
    pickAll();
    ASSERT_TRUE(ui::ClickRow(listView(), L"B"));
    app().DeleteNode(sources[1]);
    target->EvalWorldState(0);
    EXPECT_EQ(engineNodes(), 2);
    // Entering the pick mode shows the list again; the selection stays on the rows it was on.
    ASSERT_TRUE(ui::ClickRow(listView(), L"C"));
    pressPick();
    RightClickInPickMode();
    auto& items = static_cast<ListViewWindow*>(listView())->items;
    ASSERT_EQ(rows(), (std::vector<std::wstring>{L"< Deleted >", L"A", L"C"}));
    EXPECT_EQ(items[0].image, I_IMAGENONE);
    EXPECT_EQ(items[2].state & LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(ListView_GetNextItem(listView(), -1, LVNI_SELECTED), 2);
    // Removing the deleted row's neighbours leaves the deleted entry alone.
    pressRemove();
    EXPECT_EQ(listed(), 2);
}

// A particle system is a point source: the picker and the block's validator both take it, the
// list shows it with the particle image and the engine gets it.
TEST_F(ObjectListTest, AParticleSystemIsAPointSource) {
    INode* particles = app().CreateObjectNode(new SimpleParticle);
    particles->SetName(L"P");
    pressPick();
    EXPECT_TRUE(ClickInPickMode(particles));
    ASSERT_EQ(listed(), 1);
    EXPECT_EQ(static_cast<ListViewWindow*>(listView())->items[0].image, 1);
    target->EvalWorldState(0);
    EXPECT_EQ(engineNodes(), 1);

    IParamBlock2* pb = mod->pblock;
    pb->SetCount(kVoronoiObjectObjList, 0);
    pb->SetCount(kVoronoiObjectObjList, 1);
    EXPECT_TRUE(pb->SetValue(kVoronoiObjectObjList, 0, particles, 0));
    EXPECT_EQ(pb->GetINode(kVoronoiObjectObjList, 0, 0), particles);
}

}  // namespace

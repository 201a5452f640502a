#include "host/ui/Toolbar.h"
#include "host/ui/Tooltips.h"
#include "host/ui/UserInput.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

class ToolbarTest : public ShatterTest {
protected:
    void SetUp() override {
        ShatterTest::SetUp();
        node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
        mod = applyTo(node);
        lattice = mod->pblock->GetMap(kMapLattice)->GetHWnd();
    }
    // A click on a toolbar button, then the evaluation after which the rollout is laid out.
    void click(int id) {
        ASSERT_TRUE(ui::Click(GetDlgItem(lattice, id)));
        node->EvalWorldState(app().GetTime());
    }
    bool shown(int id) { return IsWindowVisible(GetDlgItem(lattice, id)) != FALSE; }

    INode* node = nullptr;
    KalvexShatter* mod = nullptr;
    HWND lattice = nullptr;
};

TEST_F(ToolbarTest, TheTypeButtonsSetTheTypesAndTheRolloutShowsTheirControls) {
    constexpr int kTetra = 1174, kPointCloud = 1175, kRadial = 1204;
    EXPECT_TRUE(shown(kNumCubesX));
    EXPECT_FALSE(shown(kVoronoiIrrNum));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(lattice, kTetra)));  // the checked one
    click(kPointCloud);
    EXPECT_EQ(mod->pblock->GetInt(kFragmentType), kFragmentVoronoi);
    EXPECT_FALSE(shown(kNumCubesX));
    EXPECT_TRUE(shown(kVoronoiIrrNum));
    EXPECT_FALSE(shown(kVoronoiRadRadius));
    EXPECT_EQ(GetDlgItem(lattice, 1235)->Text(), L"Point Cloud");
    click(kRadial);
    EXPECT_EQ(mod->pblock->GetInt(kVoronoiType), kVoronoiRadial);
    EXPECT_TRUE(shown(kVoronoiRadRadius));
    EXPECT_FALSE(shown(kVoronoiIrrNum));
    EXPECT_TRUE(IsDlgButtonChecked(lattice, kRadial));
    // A type set by script leaves the layout as it is.
    mod->pblock->SetValue(kVoronoiType, 0, kVoronoiUniform);
    node->EvalWorldState(app().GetTime());
    EXPECT_TRUE(shown(kVoronoiRadRadius));
    EXPECT_FALSE(shown(kVoronoiUniNum));
}

TEST_F(ToolbarTest, TheButtonsShowTheirStripsAndTipsAndTheRolloutFitsTheKind) {
    auto button = [&](int id) { return static_cast<CustButtonWindow*>(GetDlgItem(lattice, id)); };
    // Out and in images of each kind's picture; the checked one is drawn pressed.
    CustButtonWindow* tetra = button(1174);
    CustButtonWindow* cloud = button(1175);
    ASSERT_NE(cloud->images, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(cloud->images), 4);
    EXPECT_EQ(cloud->images->CellWidth(), 44);
    EXPECT_EQ(cloud->ShownImage(), 3);
    EXPECT_EQ(tetra->ShownImage(), 0);
    EXPECT_EQ(button(1204)->images->CellWidth(), 22);
    EXPECT_EQ(button(1204)->ShownImage(), 2);
    EXPECT_EQ(tetra->highlight, RGB(45, 45, 45));
    EXPECT_EQ(GetControlTooltip(tetra), L"Tetrahedron");
    EXPECT_EQ(GetControlTooltip(button(1204)), L"Radial");
    EXPECT_EQ(GetControlTooltip(button(1245)), L"");
    EXPECT_EQ(GetDlgItem(lattice, 1191), nullptr);
    EXPECT_EQ(GetDlgItem(lattice, 1206), nullptr);

    // The dialog, its group box and its page grow or shrink from the template by the kind.
    auto height = [](HWND w) { return w->Rect().bottom - w->Rect().top; };
    IRollupWindow* page = mod->pblock->GetMap(kMapLattice)->GetIRollup();
    const int dialog = 680, group = 608;
    struct Case {
        int click;
        int grow;
    };
    const Case cases[] = {{0, -22}, {1175, 20}, {1204, 140}, {1203, -100}, {1205, 223}};
    for (const Case& c : cases) {
        if (c.click)
            click(c.click);
        SCOPED_TRACE(c.click);
        EXPECT_EQ(height(lattice), dialog + c.grow);
        EXPECT_EQ(height(GetDlgItem(lattice, 1235)), group + c.grow);
        EXPECT_EQ(page->GetPageDlgHeight(0), dialog + c.grow);
    }
}

}  // namespace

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

}  // namespace

/*
 * Tests the Lattice rollout's row of type buttons and the layout that follows from the chosen
 * type. A click sets the parameters, and the evaluation of the node after it shows, hides and
 * moves the controls, so the fixture always does the two together. Setting a type directly in the
 * block does not lay the rollout out again until it is reopened. The checks cover which controls
 * show, the buttons' pictures and tips, and the heights of the dialog, its group box and its page.
 */
#include <algorithm>
#include <string>

#include "host/ui/Toolbar.h"
#include "host/ui/Tooltips.h"
#include "host/ui/UserInput.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

// Holds a box node with the modifier applied and the window of its Lattice rollout, on which the
// tests click and look up controls by id.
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
        // A failed ASSERT returns from this helper only; the test that called it runs on.
        ASSERT_TRUE(ui::Click(GetDlgItem(lattice, id)));
        node->EvalWorldState(app().GetTime());
    }
    bool shown(int id) { return IsWindowVisible(GetDlgItem(lattice, id)) != FALSE; }

    INode* node = nullptr;
    KalvexShatter* mod = nullptr;
    // Good only while the rollout stays open. A test that closes and reopens it has to fetch the
    // handle again.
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
    // This is the same evaluation that lays the rollout out after a click, so the checks below
    // show that a changed value alone is not enough: the block says uniform while the radial
    // controls still show.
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
    // These two ids must have no control in the dialog at all, which is more than being hidden.
    EXPECT_EQ(GetDlgItem(lattice, 1191), nullptr);
    EXPECT_EQ(GetDlgItem(lattice, 1206), nullptr);

    // The dialog, its group box and its page grow or shrink from the template by the kind.
    auto height = [](HWND w) { return w->Rect().bottom - w->Rect().top; };
    IRollupWindow* page = mod->pblock->GetMap(kMapLattice)->GetIRollup();
    const int dialog = 327, group = 255;
    struct Case {
        int click;
        int grow;
    };
    // Growth is counted from the template's heights and not from the previous row. After the
    // radial row the dialog is 327 + 140 = 467 high, and the custom row then gives 327 - 100 =
    // 227. The clicks build on one another, so a layout that added to the last height would fail.
    const Case cases[] = {{0, -22}, {1175, 20}, {1204, 140}, {1203, -100}, {1205, 223}};
    for (const Case& c : cases) {
        // A click of 0 stands for the rollout as first opened, with no button pressed.
        if (c.click)
            click(c.click);
        SCOPED_TRACE(c.click);
        EXPECT_EQ(height(lattice), dialog + c.grow);
        EXPECT_EQ(height(GetDlgItem(lattice, 1235)), group + c.grow);
        EXPECT_EQ(page->GetPageDlgHeight(0), dialog + c.grow);
    }
}

// Whatever kind is chosen, the rollout holds every control it shows, and a label shows only
// beside a field that shows.
TEST_F(ToolbarTest, EachKindShowsItsLabelsWithItsFieldsInsideTheRollout) {
    auto visible = [](const Window* w) { return w && w->Visible(); };
    // Rows that only touch do not overlap: 10 to 20 and 20 to 30 give false.
    auto overlapRows = [](const RECT& a, const RECT& b) {
        return a.top < b.bottom && b.top < a.bottom;
    };
    // Looks at the controls that show at the moment of the call, through the current lattice
    // handle, so it can be run again after each click and after reopening.
    auto check = [&](const char* kind) {
        SCOPED_TRACE(kind);
        const int height = lattice->Rect().bottom - lattice->Rect().top;
        const auto& controls = lattice->Children();
        int labels = 0;
        for (const auto& c : controls) {
            // Control 1235 is the group box round the others and not one of the rows.
            if (!visible(c.get()) || c->Id() == 1235)
                continue;
            EXPECT_LE(c->Rect().bottom, height) << c->Id();
            bool label = c->ClassName() == L"Static";
            if (!label)
                continue;
            ++labels;
            // A label's field is a visible edit or status box on the same row that starts further
            // right.
            bool field = std::any_of(controls.begin(), controls.end(), [&](const auto& f) {
                return visible(f.get()) &&
                       (f->ClassName() == L"CustEdit" || f->ClassName() == L"CustStatus") &&
                       overlapRows(f->Rect(), c->Rect()) && f->Rect().left > c->Rect().left;
            });
            EXPECT_TRUE(field) << "label \"" << std::string(c->Text().begin(), c->Text().end())
                               << "\" beside no field";
        }
        // Without a least number of labels, a rollout that hid everything would pass.
        EXPECT_GT(labels, 3);
    };
    check("tetrahedra");
    EXPECT_TRUE(shown(1231));
    click(1246);
    check("bricks");
    EXPECT_TRUE(shown(kFragmentDensityX));
    EXPECT_FALSE(shown(kNumCubesX));
    EXPECT_TRUE(shown(1231));
    click(1175);
    check("irregular");
    EXPECT_FALSE(shown(1231));
    EXPECT_FALSE(shown(1234));
    for (int kind : {1203, 1204, 1205}) {
        click(kind);
        check(kind == 1203 ? "custom" : kind == 1204 ? "radial" : "objects");
    }
    EXPECT_TRUE(shown(1286));
    EXPECT_FALSE(shown(1247));
    // The uniform source shows its count and its noise, and only with the rollout opened again.
    mod->pblock->SetValue(kVoronoiType, 0, kVoronoiUniform);
    // The value is set but the layout is still that of the kind clicked last.
    EXPECT_FALSE(shown(kVoronoiUniNoise));
    app().EndEditing();
    app().BeginEditing(mod);
    // Editing has ended and begun again, so the old window handle must not be used any more.
    lattice = mod->pblock->GetMap(kMapLattice)->GetHWnd();
    check("uniform");
    EXPECT_TRUE(shown(kVoronoiUniNum));
    EXPECT_TRUE(shown(kVoronoiUniNoise));
    EXPECT_TRUE(shown(1211));
}

}  // namespace

/*
 * Drives the modifier's rollouts through clicks, list choices and typed keys, and checks the
 * parameter block together with the state of the controls. Each test applies the modifier to a
 * fresh box node and reaches a dialog by going from the parameter block to its map and from there
 * to the window. The link is tested both ways: input has to change the block, and a value set in
 * the block has to change the controls. The undo stacks and the map chooser are shared beyond one
 * test's locals, so the test that relies on them clears and resets them itself.
 */
#include "host/scene/Texmap.h"
#include "host/ui/Accelerators.h"
#include "host/ui/ComboBox.h"
#include "host/ui/CustomControls.h"
#include "host/ui/MapBrowser.h"
#include "host/ui/Tooltips.h"
#include "host/ui/UserInput.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

// The map has to be open, since its pointer is used without a check.
HWND rollout(KalvexShatter* mod, int map) {
    return mod->pblock->GetMap(map)->GetHWnd();
}

bool enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

TEST_F(ShatterTest, TheRolloutsEnableWhatTheSettingsUse) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    EXPECT_EQ(GetDlgItem(rollout(mod, kMapAbout), 999)->Text(), L"1.3");

    // Noise "None" at first: nothing of the noise; "Cellular": all but the roughness.
    HWND damage = rollout(mod, kMapDamage);
    EXPECT_FALSE(enabled(damage, kDamageNoiseFrequence));
    // The value is the place in the noise list, counted from "None" at 0, so 4 is "Cellular" and 1
    // below is "Value".
    setInHold(mod, kDamageNoiseTypeUi, 4);
    EXPECT_TRUE(enabled(damage, kDamageNoiseFrequence));
    EXPECT_TRUE(enabled(damage, kDamageNoiseHigh));
    EXPECT_FALSE(enabled(damage, kDamageNoiseGain));
    // Going on to "Value" shows that the roughness field follows the current type and does not
    // stay off once it was disabled.
    setInHold(mod, kDamageNoiseTypeUi, 1);
    EXPECT_TRUE(enabled(damage, kDamageNoiseGain));

    // The glue button switches the relax and tessellate labels; damage the use-damage button.
    HWND mesh = rollout(mod, kMapMesh);
    // The label is checked before the click as well, so that the later check proves a change and
    // not just a state.
    EXPECT_FALSE(enabled(mesh, 1060));
    ASSERT_TRUE(ui::Click(GetDlgItem(mesh, kMeshGlue)));
    EXPECT_EQ(mod->pblock->GetInt(kMeshGlue), 1);
    EXPECT_TRUE(enabled(mesh, 1060));
    EXPECT_TRUE(enabled(mesh, 1065));
    ASSERT_TRUE(ui::Click(GetDlgItem(mesh, kMeshPreShatter)));
    EXPECT_FALSE(enabled(mesh, kMeshPreWeld));
    HWND clusters = rollout(mod, kMapClusters);
    EXPECT_FALSE(enabled(clusters, 1043));
    // The click is in the Damage rollout while the controls checked are in Clusters, so a change
    // has to refresh the other dialogs of the block too.
    ASSERT_TRUE(ui::Click(GetDlgItem(rollout(mod, kMapDamage), kDamageGo)));
    EXPECT_TRUE(enabled(clusters, 1043));
    EXPECT_TRUE(enabled(clusters, kClustersUseDamage));
}

// The Clusters rollout's map button takes the map chosen in the browser as one undoable edit;
// a browser closed without a choice changes nothing.
TEST_F(ShatterTest, TheMapButtonSetsTheMapChosenInTheBrowser) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    HWND button = GetDlgItem(rollout(mod, kMapClusters), kClustersByTextureMap);
    auto* map = new BitmapTex(L"grey", ImageData{1, 1, {0x808080}});
    // The chooser reads this flag by reference, so one installed chooser serves both the accepted
    // and the cancelled round.
    bool choose = true;
    // The chooser hands back the map even when it returns false, so the cancelled round proves
    // that the return value decides and not the pointer.
    SetMapChooser([&](Texmap*& chosen) {
        chosen = map;
        return choose;
    });
    // With the stacks empty, the single Undo below can only take back the click. That it brings
    // the parameter back to null shows that the whole choice is one record.
    theHold.ClearStacks();
    ASSERT_TRUE(ui::Click(button));
    EXPECT_EQ(mod->pblock->GetTexmap(kClustersByTextureMap), map);
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(mod->pblock->GetTexmap(kClustersByTextureMap), nullptr);
    choose = false;
    ASSERT_TRUE(ui::Click(button));
    EXPECT_EQ(mod->pblock->GetTexmap(kClustersByTextureMap), nullptr);
    // The chooser refers to locals of this test, so it has to be uninstalled before they go out of
    // scope.
    SetMapChooser(nullptr);
    // Undone, the map is held by nothing once the redo record goes.
    theHold.ClearStacks();
    map->MaybeAutoDelete();
}

// The noise types are chosen from their list, which follows the parameter.
TEST_F(ShatterTest, TheNoiseTypeIsChosenFromItsList) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    HWND damage = rollout(mod, kMapDamage);
    auto* list = dynamic_cast<ComboBoxWindow*>(GetDlgItem(damage, kDamageNoiseTypeUi));
    ASSERT_NE(list, nullptr);
    // The order matters as much as the names, because the index in this list is the value stored
    // in the parameter: choosing "Cellular" below stores 4.
    EXPECT_EQ(list->items,
              (std::vector<std::wstring>{L"None", L"Value", L"Gradient", L"Simplex", L"Cellular"}));
    EXPECT_EQ(ComboBox_GetCurSel(list), 0);
    ASSERT_TRUE(ui::ChooseItem(list, L"Cellular"));
    EXPECT_EQ(mod->pblock->GetInt(kDamageNoiseTypeUi), 4);
    EXPECT_TRUE(enabled(damage, kDamageNoiseFrequence));
    EXPECT_FALSE(enabled(damage, kDamageNoiseGain));
    // This is the other direction, from the parameter to the list, and on a list in another
    // rollout.
    setInHold(mod, kVoronoiIrrNoiseType, 2);
    EXPECT_EQ(ComboBox_GetCurSel(GetDlgItem(rollout(mod, kMapLattice), kVoronoiIrrNoiseType)), 2);
}

// Every control of a parameter shows the parameter's tip; a tip the string table lacks is none.
TEST_F(ShatterTest, TheControlsShowTheirParametersTips) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    struct Case {
        int map, control;
        const wchar_t* tip;
    };
    // Control 1006 and kNumCubesX are different controls that share one tip. The last row is the
    // case of a missing tip, which reads as an empty string.
    const Case cases[] = {
        {kMapLattice, kFragmentGo, L"Enable fragmenting"},
        {kMapLattice, 1006, L"Number of boxes axially X"},
        {kMapLattice, kNumCubesX, L"Number of boxes axially X"},
        {kMapClusters, kClustersGo, L"Cluster"},
        {kMapDamage, kDamageGo, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetControlTooltip(GetDlgItem(rollout(mod, c.map), c.control)), c.tip)
            << c.control;
}

}  // namespace

namespace {

TEST_F(ShatterTest, TypingTheSuffixSetsItQuietly) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    HWND edit = GetDlgItem(rollout(mod, kMapExplode), kExplodeSuffix);
    EXPECT_EQ(edit->Text(), L"_s_");
    // The depth is noted after the modifier is applied, so records made by the set-up do not count
    // against the typing.
    int depth = theHold.UndoDepth();
    // Each key sets the suffix at once, with the host's shortcuts off until the field lets go.
    struct Seen {
        KalvexShatter* mod;
        std::vector<std::wstring> suffixes;
        // Sticky: once a step has seen the shortcuts on, it stays true, so a single lapse between
        // two keys is caught.
        bool shortcuts = false;
    } seen{mod, {}};
    // It captures nothing, so its state has to come in through the void pointer, which is the
    // address of seen.
    auto step = [](void* p) {
        auto* s = static_cast<Seen*>(p);
        // Each value is copied into a wstring, so that the record keeps what the block held at
        // this key whatever the next one does.
        s->suffixes.push_back(s->mod->pblock->GetStr(kExplodeSuffix));
        s->shortcuts = s->shortcuts || AcceleratorsEnabled();
    };
    ASSERT_TRUE(ui::TypeKeys(edit, L"_p_", step, &seen));
    // The first key gives "_" and not "_s__", so typing replaces the old text. From there the
    // block grows by one character per key.
    EXPECT_EQ(seen.suffixes, (std::vector<std::wstring>{L"_", L"_p", L"_p_"}));
    EXPECT_FALSE(seen.shortcuts);
    EXPECT_TRUE(AcceleratorsEnabled());
    EXPECT_STREQ(mod->pblock->GetStr(kExplodeSuffix), L"_p_");
    // The suffix has changed three times by now, yet no undo record was added.
    EXPECT_EQ(theHold.UndoDepth(), depth);
}

}  // namespace

namespace {

TEST_F(ShatterTest, TheRolloutButtonsDrawFromTheirStrips) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    auto button = [&](int map, int id) {
        return dynamic_cast<CustButtonWindow*>(GetDlgItem(rollout(mod, map), id));
    };
    struct Case {
        int map, id;
        // In the order out enabled, in enabled, out disabled, in disabled. Thus {0, 1, 2, 2} has
        // one cell for each enabled state and shares cell 2 between the disabled ones, while -1
        // stands for no image.
        int images[4];
        int width, height;
        bool checkHighlight;
    };
    const Case cases[] = {
        {kMapDamage, kDamageAllInner, {0, 1, 2, 2}, 54, 16, true},
        {kMapDamage, kUpdateDamage, {0, 0, 1, 1}, 22, 22, true},
        {kMapLattice, kLockSpin, {2, 3, 2, 3}, 18, 18, true},
        {kMapClusters, kClustersUpdate, {0, 0, 1, 1}, 22, 22, true},
        {kMapExplode, kExplodeGlue, {0, 1, 2, 2}, 54, 16, true},
        {kMapLattice, kFragmentGo, {-1, -1, -1, -1}, 0, 0, false},
        {kMapDamage, kDamageOptSnapshot, {-1, -1, -1, -1}, 0, 0, false},
        {kMapClusters, kClustersGo, {-1, -1, -1, -1}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CustButtonWindow* b = button(c.map, c.id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->highlight, RGB(255, 96, 0));
        EXPECT_EQ(b->checkHighlight, c.checkHighlight);
        EXPECT_EQ(b->iOutEn, c.images[0]);
        EXPECT_EQ(b->iInEn, c.images[1]);
        EXPECT_EQ(b->iOutDis, c.images[2]);
        EXPECT_EQ(b->iInDis, c.images[3]);
        EXPECT_EQ(b->imageWidth, c.width);
        EXPECT_EQ(b->imageHeight, c.height);
        // Rows with -1 images and a size of 0 are buttons without a strip, which have no cell to
        // measure.
        if (b->images) {
            // The lock draws its strip's cells smaller.
            EXPECT_EQ(b->images->CellHeight(), c.height == 18 ? 22 : c.height);
        }
    }
    // The check strip: three cells whose corners the mask leaves out.
    HIMAGELIST check = button(kMapDamage, kDamageAllInner)->images;
    EXPECT_EQ(ImageList_GetImageCount(check), 3);
    // Pixel (0, 0) of the first cell is a masked corner and (5, 5) lies inside the picture.
    EXPECT_FALSE(check->Shows(0, 0, 0));
    EXPECT_TRUE(check->Shows(0, 5, 5));
}

}  // namespace

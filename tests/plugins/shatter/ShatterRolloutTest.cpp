#include "host/ui/UserInput.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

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
    setInHold(mod, kDamageNoiseTypeUi, 4);
    EXPECT_TRUE(enabled(damage, kDamageNoiseFrequence));
    EXPECT_TRUE(enabled(damage, kDamageNoiseHigh));
    EXPECT_FALSE(enabled(damage, kDamageNoiseGain));
    setInHold(mod, kDamageNoiseTypeUi, 1);
    EXPECT_TRUE(enabled(damage, kDamageNoiseGain));

    // The glue button switches the relax and tessellate labels; damage the use-damage button.
    HWND mesh = rollout(mod, kMapMesh);
    EXPECT_FALSE(enabled(mesh, 1060));
    ASSERT_TRUE(ui::Click(GetDlgItem(mesh, kMeshGlue)));
    EXPECT_EQ(mod->pblock->GetInt(kMeshGlue), 1);
    EXPECT_TRUE(enabled(mesh, 1060));
    EXPECT_TRUE(enabled(mesh, 1065));
    ASSERT_TRUE(ui::Click(GetDlgItem(mesh, kMeshPreShatter)));
    EXPECT_FALSE(enabled(mesh, kMeshPreWeld));
    HWND clusters = rollout(mod, kMapClusters);
    EXPECT_FALSE(enabled(clusters, 1043));
    ASSERT_TRUE(ui::Click(GetDlgItem(rollout(mod, kMapDamage), kDamageGo)));
    EXPECT_TRUE(enabled(clusters, 1043));
    EXPECT_TRUE(enabled(clusters, kClustersUseDamage));
}

}  // namespace

namespace {

TEST_F(ShatterTest, TypingTheSuffixSetsItQuietly) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    HWND edit = GetDlgItem(rollout(mod, kMapExplode), kExplodeSuffix);
    EXPECT_EQ(edit->Text(), L"_s_");
    int depth = theHold.UndoDepth();
    ASSERT_TRUE(ui::TypeInto(edit, L"_piece_"));
    EXPECT_STREQ(mod->pblock->GetStr(kExplodeSuffix), L"_piece_");
    EXPECT_EQ(theHold.UndoDepth(), depth);
}

}  // namespace

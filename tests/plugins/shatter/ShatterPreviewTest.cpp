#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

struct ColorDisplay {
    int cvertMode, shade, colorType;
    bool operator==(const ColorDisplay&) const = default;
};

ColorDisplay displayOf(INode* node) {
    return {node->GetCVertMode(), node->GetShadeCVerts(), node->GetVertexColorType()};
}

void show(INode* node, const ColorDisplay& d) {
    node->SetCVertMode(d.cvertMode);
    node->SetShadeCVerts(d.shade);
    node->SetVertexColorType(d.colorType);
}

constexpr ColorDisplay kPreview{1, 1, 0};
constexpr ColorDisplay kOwn{1, 0, 2};
constexpr ColorDisplay kHostDefault{0, 1, 0};

}  // namespace

// One modifier on two nodes: one showed vertex colours of its own before, one did not.
TEST_F(ShatterTest, TheClusterPreviewShowsVertexColoursUntilTheModifierCloses) {
    INode* shown = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f), L"Shown");
    INode* plain = boxNode(Point3(20.0f, 0.0f, 0.0f), Point3(30.0f, 10.0f, 10.0f), L"Plain");
    show(shown, kOwn);
    ColorDisplay plainOwn = displayOf(plain);
    KalvexShatter* mod = applyTo(shown);
    applyTo(plain, mod);
    mod->pblock->SetValue(kClustersPreviewColor, 0, 1);
    mod->pblock->SetValue(kFragmentGo, 0, 1);
    EXPECT_EQ(displayOf(shown), kOwn) << "no clusters yet, so no preview";
    mod->pblock->SetValue(kClustersGo, 0, 1);
    EXPECT_EQ(displayOf(shown), kPreview);
    EXPECT_EQ(displayOf(plain), kPreview);
    app().EndEditing();
    EXPECT_EQ(displayOf(shown), kOwn);
    EXPECT_EQ(displayOf(plain), plainOwn);
    // Opening it again brings the preview back over the settings taken the first time.
    app().BeginEditing(mod);
    EXPECT_EQ(displayOf(shown), kPreview);
    // Switching the preview off gives the nodes their own settings while it stays open.
    mod->pblock->SetValue(kClustersPreviewColor, 0, 0);
    EXPECT_EQ(displayOf(shown), kOwn);

    // Closed, the modifier leaves a display the user changed afterwards alone.
    mod->pblock->SetValue(kClustersPreviewColor, 0, 1);
    app().EndEditing();
    show(shown, kHostDefault);
    shown->EvalWorldState(0);
    EXPECT_EQ(displayOf(shown), kHostDefault);
    mod->pblock->SetValue(kFragmentSeed, 0, 7);
    shown->EvalWorldState(0);
    EXPECT_EQ(displayOf(shown), kHostDefault);
}

TEST_F(ShatterTest, ACollapsedNodeGetsItsOwnVertexColourDisplayBack) {
    INode* shown = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f), L"Shown");
    INode* other = boxNode(Point3(20.0f, 0.0f, 0.0f), Point3(30.0f, 10.0f, 10.0f), L"Other");
    show(shown, kOwn);
    show(other, kPreview);
    KalvexShatter* mod = applyTo(shown);
    mod->pblock->SetValue(kFragmentGo, 0, 1);
    mod->pblock->SetValue(kClustersGo, 0, 1);
    mod->pblock->SetValue(kClustersPreviewColor, 0, 1);
    EXPECT_EQ(displayOf(shown), kPreview);
    mod->NotifyPostCollapse(shown, nullptr, nullptr, 0);
    EXPECT_EQ(displayOf(shown), kOwn);
    // A node the modifier does not know gets the host's defaults.
    mod->NotifyPostCollapse(other, nullptr, nullptr, 0);
    EXPECT_EQ(displayOf(other), kHostDefault);
}

#include "host/scene/Mtl.h"
#include "host/ui/UserInput.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

// Explode makes a node per piece that takes over the source's material and properties, and
// shows its mesh without vertex colours; the source goes once its pieces took its place.
TEST_F(ShatterTest, ExplodedPiecesTakeTheSourcesMaterialAndPropertiesAndReplaceIt) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(20.0f, 20.0f, 20.0f));
    auto* stone = new Mtl(L"Stone");
    node->SetMtl(stone);
    node->SetRenderable(FALSE);
    node->SetCastShadows(FALSE);
    node->SetCVertMode(1);
    KalvexShatter* mod = applyTo(node);
    setInHold(mod, kFragmentType, 1);
    setInHold(mod, kVoronoiIrrNum, 8);
    setInHold(mod, kFragmentGo, 1);
    setInHold(mod, kExplodeGlue, 0);
    setInHold(mod, kExplodeDelete, 1);
    setInHold(mod, kExplodeAssignRndColor, 0);
    node->EvalWorldState(0);

    HWND explode = mod->pblock->GetMap(kMapExplode)->GetHWnd();
    ASSERT_TRUE(ui::Click(GetDlgItem(explode, kExplodeGo)));
    EXPECT_EQ(app().GetINodeByName(L"Box"), nullptr);
    std::vector<INode*> pieces = app().Nodes();
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_EQ(app().Prompt(), L"Explode: success 8, failed 0");
    for (INode* p : pieces) {
        EXPECT_EQ(MSTR(p->GetName()).substr(0, 6), MSTR(L"Box_s_"));
        EXPECT_EQ(p->GetMtl(), stone);
        EXPECT_FALSE(p->Renderable());
        EXPECT_FALSE(p->CastShadows());
        EXPECT_EQ(p->GetCVertMode(), 0);
        EXPECT_EQ(p->GetShadeCVerts(), 1);
        EXPECT_TRUE(p->Selected());
    }
}

}  // namespace

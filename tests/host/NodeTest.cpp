/*
 * Checks which parts of a scene node are carried over when its properties are copied, when it is
 * cloned, and when the scene is saved and loaded. One helper builds a set of unusual property
 * values and another puts them on a node through its setters, so a test can compare whole
 * NodeProperties values afterwards. The fixture works on the shared HostApp and resets its scene
 * before and after each test, so a node pointer must not be used across a reset.
 */
#include <gtest/gtest.h>

#include "host/scene/HostApp.h"
#include "host/scene/Mtl.h"

namespace {

// Properties that differ from a new node's in every field.
NodeProperties unusualProperties() {
    NodeProperties p;
    p.wireColor = 0x00123456;
    p.renderable = false;
    p.castShadows = false;
    p.receiveShadows = false;
    p.primaryVisibility = false;
    p.secondaryVisibility = false;
    p.visibility = 0.25f;
    p.cvertMode = 1;
    p.shadeCVerts = 1;
    p.vertexColorType = 2;
    return p;
}

// Goes through the node's own setters, one per field, so comparing Properties() with the same
// values later also shows that each setter reaches its field.
void setProperties(INode* n, const NodeProperties& p) {
    n->SetWireColor(p.wireColor);
    n->SetRenderable(p.renderable);
    n->SetCastShadows(p.castShadows);
    n->SetRcvShadows(p.receiveShadows);
    n->SetPrimaryVisibility(p.primaryVisibility);
    n->SetSecondaryVisibility(p.secondaryVisibility);
    n->SetVisibility(0, p.visibility);
    n->SetCVertMode(p.cvertMode);
    n->SetShadeCVerts(p.shadeCVerts);
    n->SetVertexColorType(p.vertexColorType);
}

class Nodes : public ::testing::Test {
protected:
    void SetUp() override { app.ResetScene(); }
    void TearDown() override { app.ResetScene(); }
    INode* makeNode(const MCHAR* name) {
        INode* n = app.CreateObjectNode(CreateNewTriObject());
        n->SetName(name);
        return n;
    }
    HostApp& app = HostApp::Get();
};

}  // namespace

TEST_F(Nodes, CopyPropertiesTakesDisplayAndRenderStateOnly) {
    INode* source = makeNode(L"source");
    setProperties(source, unusualProperties());
    // Material, transform and frozen state are set on the source so that the checks below can show
    // they stay behind.
    source->SetMtl(new Mtl(L"stone"));
    source->SetNodeTM(0, TransMatrix(Point3(1.0f, 2.0f, 3.0f)));
    source->SetFrozen(true);
    INode* copy = makeNode(L"copy");
    copy->CopyProperties(source);
    EXPECT_EQ(copy->Properties(), unusualProperties());
    EXPECT_EQ(copy->GetMtl(), nullptr);
    EXPECT_EQ(copy->GetNodeTM(0), Matrix3());
    EXPECT_FALSE(copy->IsFrozen());
    EXPECT_STREQ(copy->GetName(), L"copy");
    // A null source must leave the earlier copied values as they are.
    copy->CopyProperties(nullptr);
    EXPECT_EQ(copy->Properties(), unusualProperties());
}

TEST_F(Nodes, MaterialIsSharedAndOutlivesOneOfItsNodes) {
    INode* a = makeNode(L"a");
    auto* stone = new Mtl(L"stone", Color(0.2f, 0.3f, 0.4f));
    a->SetMtl(stone);
    setProperties(a, unusualProperties());
    INode* b = app.CloneNode(a, L"b");
    EXPECT_EQ(b->GetMtl(), stone);
    EXPECT_EQ(b->Properties(), unusualProperties());
    // The material now has one node fewer; b's reference must keep it alive, or the reads of stone
    // below would touch freed memory.
    app.DeleteNode(a);
    ASSERT_EQ(b->GetMtl(), stone);
    EXPECT_EQ(stone->GetName(), L"stone");
}

TEST_F(Nodes, MaterialAndPropertiesSurviveSavingAndLoading) {
    auto* stone = new Mtl(L"stone", Color(0.2f, 0.3f, 0.4f));
    INode* a = makeNode(L"a");
    INode* b = makeNode(L"b");
    makeNode(L"bare");
    a->SetMtl(stone);
    b->SetMtl(stone);
    setProperties(b, unusualProperties());
    std::vector<uint8_t> bytes = app.SaveScene();
    // The nodes and the material made above belong to the scene dropped here, so the checks below
    // fetch theirs anew by name.
    app.ResetScene();
    ASSERT_TRUE(app.LoadScene(bytes));
    Mtl* loaded = app.GetINodeByName(L"a")->GetMtl();
    ASSERT_NE(loaded, nullptr);
    // The same pointer on both nodes shows that sharing is restored, not turned into one material
    // per node.
    EXPECT_EQ(app.GetINodeByName(L"b")->GetMtl(), loaded);
    EXPECT_EQ(loaded->GetName(), L"stone");
    EXPECT_EQ(loaded->GetDiffuse(), Color(0.2f, 0.3f, 0.4f));
    EXPECT_EQ(app.GetINodeByName(L"b")->Properties(), unusualProperties());
    EXPECT_EQ(app.GetINodeByName(L"a")->Properties(), NodeProperties());
    EXPECT_EQ(app.GetINodeByName(L"bare")->GetMtl(), nullptr);
}

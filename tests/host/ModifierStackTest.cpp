/*
 * Checks that the host runs a node's modifiers from the bottom of the stack up, caches the result,
 * and runs them again after a change notice or a change to the stack.
 */
#include <gtest/gtest.h>

#include "host/scene/HostApp.h"
#include "host/scene/Modifier.h"

namespace {

// Lifts every vertex by a height that the test changes; counts its evaluations.
class Lift : public Modifier {
public:
    float height = 1.0f;
    int runs = 0;
    Box3 seenBox;
    void ModifyObject(TimeValue, ModContext& mc, ObjectState* os, INode*) override {
        ++runs;
        // Copied before the vertices move, so the test can compare the box handed in with the
        // extent of the base mesh.
        seenBox = *mc.box;
        for (Point3& p : static_cast<TriObject*>(os->obj)->mesh.verts)
            p.z += height;
    }
    void Raise(float h) {
        height = h;
        // Setting height alone tells the host nothing; this notice is what makes the cached result
        // give way to a new evaluation.
        NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
    }
};

}  // namespace

TEST(ModifierStack, EvaluatesBottomUpAndOnlyWhenSomethingChanged) {
    HostApp& app = HostApp::Get();
    app.ResetScene();
    TriObject* tri = CreateNewTriObject();
    tri->mesh.setNumVerts(2);
    tri->mesh.verts[1] = Point3(2.0f, 4.0f, 6.0f);
    INode* node = app.CreateObjectNode(tri);
    IDerivedObject* stack = CreateDerivedObject(tri);
    node->SetObjectRef(stack);
    auto* lift = new Lift();
    auto* again = new Lift();
    stack->AddModifier(lift);
    stack->AddModifier(again);
    EXPECT_EQ(stack->GetModifier(0), again);  // the top of the stack

    auto z = [&] { return static_cast<TriObject*>(node->EvalWorldState(0).obj)->mesh.verts[1].z; };
    // The base z of 6 plus 1 from each of the two modifiers.
    EXPECT_FLOAT_EQ(z(), 8.0f);
    EXPECT_FLOAT_EQ(z(), 8.0f);
    EXPECT_EQ(lift->runs, 1);  // cached while nothing changes
    EXPECT_EQ(lift->seenBox.pmax, Point3(2.0f, 4.0f, 6.0f));
    EXPECT_FLOAT_EQ(tri->mesh.verts[1].z, 6.0f);  // the base object is left alone
    lift->Raise(5.0f);
    // Now 6 + 5 + 1; once the top modifier is deleted, 6 + 5 = 11 remains.
    EXPECT_FLOAT_EQ(z(), 12.0f);
    stack->DeleteModifier(0);
    EXPECT_FLOAT_EQ(z(), 11.0f);
    app.ResetScene();
}

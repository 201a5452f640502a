/*
 * Calls the plugin's published functions by number through Invoke, as a script would, and checks
 * the status, the result and the error text. SetPC and GetPC belong to the modifier's own
 * interface, and exploding to elements belongs to a static interface that needs no modifier. A
 * refusal has to give FPS_FAIL with its exact message, and a success FPS_OK with the answer in the
 * result. The point functions also depend on the modifier's state: the fragment and point cloud
 * types have to be set before SetPC takes points, and GetPC works only while the modifier is being
 * edited.
 */
#include <numbers>

#include "host/script/FunctionPublishing.h"
#include "plugins/shatter/ShatterScript.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

FPInterface* mixinOf(KalvexShatter* mod) {
    // The cast is not checked at run time, so it relies on this id being answered with an
    // FPInterface.
    return static_cast<FPInterface*>(mod->GetInterface(KALVEX_SHATTER_INTERFACE_ID));
}

// Builds the two arguments of SetPC, the points and whether to keep those already there. Only the
// pointer is stored, so the vector has to outlive the returned parameters. A null pointer is
// passed on as an undefined argument.
FPParams setPCArgs(std::vector<Point3>* points, bool keep) {
    FPParams p;
    p.params.resize(2);
    p.params[0].points = points;
    p.params[0].undefined = points == nullptr;
    p.params[1].b = keep;
    return p;
}

TEST_F(ShatterTest, SetPCReplacesOrExtendsTheCustomPointsAndRefusesWhatItCannotTake) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    FPInterface* fp = mixinOf(mod);
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fp->GetDesc()->internalName, MSTR(L"IKXShatter"));
    IParamBlock2* pb = mod->pblock;
    std::vector<Point3> three = {Point3(1.0f, 0.0f, 0.0f), Point3(0.0f, 2.0f, 0.0f),
                                 Point3(0.0f, 0.0f, 3.0f)};
    FPValue result;
    MSTR error;
    // The fragment type is looked at first.
    FPParams args = setPCArgs(&three, false);
    // The refusals are met one after another: each step below puts right just what the last
    // message complained of, so that the next check is reached with the same arguments.
    EXPECT_EQ(fp->Invoke(FPKalvexShatter::kSetPC, 0, result, &args, &error), FPS_FAIL);
    EXPECT_EQ(error,
              MSTR(L"The appropriate fragment type is not selected. Select PointCloud type."));
    pb->SetValue(kFragmentType, 0, kFragmentVoronoi);
    EXPECT_EQ(fp->Invoke(FPKalvexShatter::kSetPC, 0, result, &args, &error), FPS_FAIL);
    EXPECT_EQ(error,
              MSTR(L"The appropriate point cloud type is not selected. Select Custom type."));
    pb->SetValue(kVoronoiType, 0, kVoronoiCustom);
    // An empty array is not an undefined one, but it has to be refused with the same message.
    std::vector<Point3> none;
    FPParams empty = setPCArgs(&none, false);
    EXPECT_EQ(fp->Invoke(FPKalvexShatter::kSetPC, 0, result, &empty, &error), FPS_FAIL);
    EXPECT_EQ(error, MSTR(L"Number of points less than 1 or pointsArray is undefined."));
    // A refused call must leave the stored points as they were.
    EXPECT_EQ(pb->Count(kVoronoiCustomPoints), 0);

    // The error text is optional and is left out where success is expected.
    ASSERT_EQ(fp->Invoke(FPKalvexShatter::kSetPC, 0, result, &args), FPS_OK);
    EXPECT_TRUE(result.b);
    ASSERT_EQ(pb->Count(kVoronoiCustomPoints), 3);
    EXPECT_EQ(pb->GetPoint3(kVoronoiCustomPoints, 0, 2), Point3(0.0f, 0.0f, 3.0f));
    FPParams more = setPCArgs(&three, true);
    ASSERT_EQ(fp->Invoke(FPKalvexShatter::kSetPC, 0, result, &more), FPS_OK);
    // With keep set, the three points are added to the three already there. Without it they would
    // replace them and the count would stay 3.
    EXPECT_EQ(pb->Count(kVoronoiCustomPoints), 6);
    // The selection runs parallel to the points, with one entry for each, and index 5, the last
    // point added, starts unselected.
    EXPECT_EQ(pb->Count(kVoronoiCustomSelection), 6);
    EXPECT_EQ(pb->GetInt(kVoronoiCustomSelection, 0, 5), 0);
    // No function has the number 7, which has to be told apart from a function that refuses.
    EXPECT_EQ(fp->Invoke(7, 0, result, &more), FPS_NO_SUCH_FUNCTION);
}

TEST_F(ShatterTest, GetPCNeedsTheModifierOpen) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    mod->pblock->SetValue(kFragmentType, 0, kFragmentVoronoi);
    FPParams args;
    args.params.resize(1);
    args.params[0].undefined = true;
    FPValue result;
    MSTR error;
    ASSERT_EQ(mixinOf(mod)->Invoke(FPKalvexShatter::kGetPC, 0, result, &args), FPS_OK);
    EXPECT_NE(std::dynamic_pointer_cast<Array>(result.v), nullptr);
    // The first call worked because the modifier was still open after applyTo. Only the editing
    // state changes before the second, so it alone accounts for the refusal.
    app().EndEditing();
    EXPECT_EQ(mixinOf(mod)->Invoke(FPKalvexShatter::kGetPC, 0, result, &args, &error), FPS_FAIL);
    EXPECT_EQ(error, MSTR(L"There is no interface pointer. Reason: shatter is not being edited at "
                          L"this moment."));
}

// GetPC places the points by the lattice gizmo's position and scale, the scale taken by the
// polar decomposition: turned 45 degrees and then stretched twice along its parent's x, the
// gizmo puts a point one unit along its x two units away, not 1.58.
TEST_F(ShatterTest, GetPCScalesThePointsByTheGizmosStretch) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
    KalvexShatter* mod = applyTo(node);
    IParamBlock2* pb = mod->pblock;
    pb->SetValue(kFragmentType, 0, kFragmentVoronoi);
    pb->SetValue(kVoronoiType, 0, kVoronoiCustom);
    // The first point is the origin, so the distance between the two results shows the scale alone
    // and the gizmo's position cancels out.
    std::vector<Point3> two = {Point3(0.0f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f)};
    FPParams set = setPCArgs(&two, false);
    FPValue result;
    ASSERT_EQ(mixinOf(mod)->Invoke(FPKalvexShatter::kSetPC, 0, result, &set), FPS_OK);
    // The turn has to come before the stretch. It gives an x axis of length 1 at 45 degrees, about
    // 0.707 along each parent axis; doubling the parent's x makes that 1.414 and 0.707, which is
    // 1.58 long. Stretched first and then turned, the axis would be 2 long and both ways of taking
    // the scale would agree.
    Matrix3 gizmo = Matrix3::Rotation(0, 1, std::numbers::pi_v<float> / 4.0f);
    gizmo.Scale(Point3(2.0f, 1.0f, 1.0f));
    static_cast<Matrix3Control*>(mod->GetReference(kRefLatticeGizmo))->Apply(gizmo);
    // The change is announced and the node evaluated before GetPC is asked, as the answer has to
    // reflect the new gizmo.
    mod->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    node->EvalWorldState(0);
    FPParams get;
    get.params.resize(1);
    get.params[0].undefined = true;
    ASSERT_EQ(mixinOf(mod)->Invoke(FPKalvexShatter::kGetPC, 0, result, &get), FPS_OK);
    auto points = std::dynamic_pointer_cast<Array>(result.v);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->data.size(), 2u);
    Point3 a = std::dynamic_pointer_cast<Point3Value>(points->data[0])->p;
    Point3 b = std::dynamic_pointer_cast<Point3Value>(points->data[1])->p;
    EXPECT_NEAR(Length(b - a), 2.0f, 1e-4f);
}

TEST_F(ShatterTest, ExplodeToElementsMakesANodePerElementInPlace) {
    // Two boxes apart in one mesh.
    TriObject* tri = CreateNewTriObject();
    Mesh a =
        KalvexTest::toHostMesh(KalvexTest::boxData(Kalvex::KXPoint3(0.0f), Kalvex::KXPoint3(1.0f)));
    Mesh b =
        KalvexTest::toHostMesh(KalvexTest::boxData(Kalvex::KXPoint3(5.0f), Kalvex::KXPoint3(7.0f)));
    // The second box is appended to a copy of the first, and the true arguments below keep the
    // vertices and faces already there while the arrays grow.
    tri->mesh = a;
    int nv = a.getNumVerts(), nf = a.getNumFaces();
    tri->mesh.setNumVerts(nv + b.getNumVerts(), true);
    tri->mesh.setNumFaces(nf + b.getNumFaces(), true);
    for (int v = 0; v < b.getNumVerts(); ++v)
        tri->mesh.verts[nv + v] = b.verts[v];
    for (int f = 0; f < b.getNumFaces(); ++f) {
        tri->mesh.faces[nf + f] = b.faces[f];
        // Face corners are indices into their own mesh, so they move up by the first box's vertex
        // count. With 8 vertices there, corner 0 becomes 8. Unshifted, the new faces would lie on
        // the first box.
        for (uint32_t& v : tri->mesh.faces[nf + f].v)
            v += static_cast<uint32_t>(nv);
    }
    INode* node = app().CreateObjectNode(tri);
    node->SetName(L"Rocks");
    FPStaticInterface* fp = GetStaticInterface(KXEXTERNAL_INTERFACE_ID);
    ASSERT_NE(fp, nullptr);
    FPParams args;
    // The arguments are the node, whether to delete it afterwards, and the suffix for the pieces'
    // names. The second is left at its default here, and the source node is still found below.
    args.params.resize(3);
    args.params[0].n = node;
    args.params[2].s = L"_e_";
    FPValue result;
    ASSERT_EQ(fp->Invoke(KXExternalFuncImp::kExplodeToElements, 0, result, &args), FPS_OK);
    auto array = std::dynamic_pointer_cast<Array>(result.v);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->data.size(), 2u);
    auto second = std::dynamic_pointer_cast<MAXNode>(array->data[1]);
    ASSERT_NE(second, nullptr);
    // The name is the source's name, the suffix and a three-digit number. The second piece has
    // 001, so the count starts at 0.
    EXPECT_EQ(MSTR(second->node->GetName()), MSTR(L"Rocks_e_001"));
    // The pivot sits at the piece's centre and the piece stays where it was.
    EXPECT_EQ(second->node->GetNodeTM(0).GetTrans(), Point3(6.0f, 6.0f, 6.0f));
    EXPECT_NE(app().GetINodeByName(L"Rocks"), nullptr);

    MSTR error;
    args.params[0].n = nullptr;
    args.params[0].undefined = true;
    EXPECT_EQ(fp->Invoke(KXExternalFuncImp::kExplodeToElements, 0, result, &args, &error),
              FPS_FAIL);
    EXPECT_EQ(error, MSTR(L"The specified node value cannot be null or undefined."));

    // A mesh without faces gives no pieces, and its node stays even when asked to go.
    INode* hollow = app().CreateObjectNode(CreateNewTriObject());
    hollow->SetName(L"Hollow");
    args.params[0].n = hollow;
    // The parameters are reused from the refused call, so the undefined mark has to be taken off
    // again.
    args.params[0].undefined = false;
    args.params[1].b = TRUE;
    ASSERT_EQ(fp->Invoke(KXExternalFuncImp::kExplodeToElements, 0, result, &args), FPS_OK);
    array = std::dynamic_pointer_cast<Array>(result.v);
    ASSERT_NE(array, nullptr);
    // No pieces is a success with an empty array, not a failure.
    EXPECT_TRUE(array->data.empty());
    EXPECT_NE(app().GetINodeByName(L"Hollow"), nullptr);
}

}  // namespace

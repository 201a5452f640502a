/*
 * Drives the cracks modifier through the host: its class and parameter table, evaluation in a
 * stack, viewport drawing and hit testing, the rollout, cloning, and saving and loading. A typical
 * test puts the modifier on a small mesh, sets parameters through the block, evaluates the node
 * and counts what is left. Many use the grid with the threshold off and radius 1.5, where the four
 * inner quads stay as 8 triangles and the other twelve go. Others call the modifier directly with
 * a context and object state of their own, and then own the objects they made.
 */
#include <dlfcn.h>

#include <map>

#include "host/poly/PolyObject.h"
#include "host/scene/Control.h"
#include "host/ui/CommandModes.h"
#include "host/ui/UserInput.h"
#include "host/viewport/HitLog.h"
#include "host/win32/Win32.h"
#include "resources/cracks/CracksIds.h"
#include "tests/plugins/cracks/CrackFixtures.h"
#include "tests/plugins/cracks/CracksFixture.h"

using namespace CrackTest;

namespace {

// Closed: every directed side has its reverse, once.
bool closed(const Mesh& mesh) {
    // Sides are keyed by vertex index, so two vertices at the same place count as different and a
    // seam that was not welded leaves the mesh open.
    std::map<std::pair<uint32_t, uint32_t>, int> sides;
    for (const Face& f : mesh.faces)
        for (int k = 0; k < 3; ++k)
            ++sides[{f.v[k], f.v[(k + 1) % 3]}];
    // The count test has to come before the lookup: operator[] would insert a missing reverse into
    // the map while the loop is walking it.
    for (auto& [side, n] : sides)
        if (n != 1 || sides.count({side.second, side.first}) == 0 ||
            sides[{side.second, side.first}] != 1)
            return false;
    // A mesh with no faces does not pass as closed, so a result that lost everything fails the
    // check.
    return !sides.empty();
}

// An object no modifier can turn into a mesh.
class NotAMesh : public Object {
public:
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage,
                               BOOL) override {
        return REF_SUCCEED;
    }
};

}  // namespace

TEST_F(CracksTest, ModuleDescribesItsOneClass) {
    // Takes the cracks module to be the last one loaded, which holds as long as nothing loads
    // another after the suite's set-up.
    const LoadedModule& m = ModuleLoader::Get().Modules().back();
    EXPECT_EQ(m.description, L"KalvexTools");
    using ClassDescFn = ClassDesc* (*)(int);
    auto libClassDesc = reinterpret_cast<ClassDescFn>(dlsym(m.library, "LibClassDesc"));
    ASSERT_NE(libClassDesc, nullptr);
    EXPECT_EQ(libClassDesc(0), cd);
    // An index past the last class yields null.
    EXPECT_EQ(libClassDesc(1), nullptr);
    EXPECT_NE(dlsym(m.library, "LibInitialize"), nullptr);
    EXPECT_NE(dlsym(m.library, "LibShutdown"), nullptr);
    EXPECT_EQ(cd->SuperClassID(), OSM_CLASS_ID);
    EXPECT_EQ(cd->ClassID(), Class_ID(0x57AD49FD, 0x01BA25F0));
    EXPECT_STREQ(cd->ClassName(), L"Kalvex Cracks");
    EXPECT_STREQ(cd->Category(), L"KalvexTools");
    EXPECT_STREQ(cd->InternalName(), L"kxCracksMod");

    // Made outside any scene, so no reset frees it and the test deletes it at the end.
    Modifier* mod = newModifier();
    IParamBlock2* pb = block(mod);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->GetDesc()->Version(), 2);
    // The two references are the block and the centre's controller, which also appear as
    // sub-animations 0 and 1.
    EXPECT_EQ(mod->NumRefs(), 2);
    EXPECT_EQ(mod->SubAnim(0), pb);
    EXPECT_NE(dynamic_cast<Control*>(mod->SubAnim(1)), nullptr);
    EXPECT_EQ(mod->SubAnimName(1), L"Center");
    EXPECT_EQ(mod->SubAnimName(0), L"");
    EXPECT_EQ(mod->GetParamBlockByID(1), nullptr);
    EXPECT_STREQ(mod->GetObjectName(), L"Kalvex Cracks");
    struct Def {
        ParamID id;
        const MCHAR* name;
        int type, flags;
        float value;
    };
    // Every parameter resets to its default; most of them animate.
    constexpr int kFixed = P_RESET_DEFAULT;
    constexpr int kAnimated = P_ANIMATABLE | P_RESET_DEFAULT;
    // Rows follow the order of declaration, which is not quite the order of the ids: useFaceArea
    // (12) stands before faceArea (11). The loop below compares by position, so a new row has to
    // go where the block declares it.
    const Def defs[] = {
        {kRadius, L"radius", TYPE_WORLD, kAnimated, 0.0f},
        {kProbability, L"probability", TYPE_FLOAT, kAnimated, 100.0f},
        {kThreshold, L"threshold", TYPE_WORLD, kAnimated, 0.01f},
        {kUseThreshold, L"useThreshold", TYPE_BOOL, kFixed, 1.0f},
        {kOpposite, L"opposite", TYPE_BOOL, kFixed, 1.0f},
        {kSeed, L"seed", TYPE_INT, kAnimated, 0.0f},
        {kDemolitionRadius, L"demolitionRadius", TYPE_WORLD, kAnimated, 0.0f},
        {kStackSelection, L"stackSelection", TYPE_INT, kFixed, 3.0f},
        {kFilterAngle, L"filterAngle", TYPE_ANGLE, kAnimated, 1.5707964f},
        {kWeld, L"weld", TYPE_BOOL, kAnimated, 0.0f},
        {kWeldThreshold, L"weldThreshold", TYPE_WORLD, kAnimated, 0.001f},
        {kUseFaceArea, L"useFaceArea", TYPE_BOOL, kAnimated, 0.0f},
        {kFaceArea, L"faceArea", TYPE_WORLD, kAnimated, 0.001f},
        {kFrame, L"frame", TYPE_INT, kFixed, 0.0f},
        {kDetachByElement, L"detachByElement", TYPE_BOOL, kFixed, 0.0f},
        {kHideEdges, L"hideEdges", TYPE_BOOL, kFixed, 0.0f},
    };
    ASSERT_EQ(pb->NumParams(), 16);
    for (int i = 0; i < 16; ++i) {
        const Def& d = defs[i];
        EXPECT_EQ(pb->IndextoID(i), d.id) << "declared in table order";
        const ParamDef* def = pb->GetDesc()->FindParam(d.id);
        ASSERT_NE(def, nullptr);
        EXPECT_STREQ(def->name, d.name);
        EXPECT_EQ(def->type, d.type) << d.name;
        EXPECT_EQ(def->flags, d.flags) << d.name;
        // Integers and switches are read as floats too, so one column of defaults serves every
        // type.
        EXPECT_FLOAT_EQ(pb->GetFloat(d.id), d.value) << d.name;
    }
    mod->DeleteThis();
}

TEST_F(CracksTest, TouchingBoxesBecomeOneClosedBoxWithAHiddenSeam) {
    INode* node = nullptr;
    Modifier* mod = applyTo(twoBoxes(), &node);
    block(mod)->SetValue(kWeld, 0, 1);
    block(mod)->SetValue(kHideEdges, 0, 1);
    TriObject* out = result(node);
    ASSERT_NE(out, nullptr);
    // The two boxes have 12 quads and 16 corners. The two touching quads go, leaving 10 quads or
    // 20 triangles, and welding merges the 4 pairs of seam corners, leaving 12 vertices.
    EXPECT_EQ(out->mesh.getNumFaces(), 20);
    EXPECT_EQ(out->mesh.getNumVerts(), 12);
    EXPECT_TRUE(closed(out->mesh));
    // The long box has 20 edges once its long sides are split at the seam. Hiding the seam's 4
    // leaves 16, and each is counted from both of its faces.
    EXPECT_EQ(visibleSides(out->mesh), 32);  // the four seam edges hidden
    // The worked region, all of it, passes up as a face selection.
    EXPECT_EQ(out->mesh.faceSel.NumberSet(), 20);
    EXPECT_EQ(out->mesh.selLevel, MESH_FACE);
    EXPECT_EQ(out->mesh.dispFlags, DISP_SELFACES);
}

TEST_F(CracksTest, EachStackSelectionPassesItsLevelUp) {
    struct Case {
        int value;
        DWORD level, disp;
        const MCHAR* subObject;
    };
    // The stack selection value picks the level, the display flags and the name of the sub-object
    // type together; 0 is the whole object and has no type.
    const Case cases[] = {{0, MESH_OBJECT, 0, nullptr},
                          {1, MESH_VERTEX, DISP_VERTTICKS | DISP_SELVERTS, L"Vertex"},
                          {2, MESH_EDGE, DISP_SELEDGES, L"Edge"},
                          {3, MESH_FACE, DISP_SELFACES, L"Polygon"}};
    INode* node = nullptr;
    Modifier* mod = applyTo(grid(), &node);
    IParamBlock2* pb = block(mod);
    // With the threshold off there is no search for overlaps: selected faces go unless the filter
    // around the centre spares them. The inner quads lie 0.71 from the origin and the next ones
    // 1.58, so a radius of 1.5 separates them.
    pb->SetValue(kUseThreshold, 0, 0);
    pb->SetValue(kRadius, 0, 1.5f);
    for (const Case& c : cases) {
        pb->SetValue(kStackSelection, 0, c.value);
        TriObject* out = result(node);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->mesh.selLevel, c.level) << c.value;
        EXPECT_EQ(out->mesh.dispFlags, c.disp) << c.value;
        // The four spared quads, whatever the level.
        EXPECT_EQ(out->mesh.faceSel.NumberSet(), 8);
        // The four quads form a 2 x 2 block with 3 x 3 corners.
        EXPECT_EQ(out->mesh.vertSel.NumberSet(), 9);
        // The block has 12 edges, 8 on its border and 4 inside. Edge selection is kept per
        // triangle side, so the inner ones count twice: 8 + 2 * 4 = 16.
        EXPECT_EQ(out->mesh.edgeSel.NumberSet(), 16);  // each quad's four sides
        // Index -1 asks for the type of the level the modifier passes up the stack, while 0 and
        // above ask for its own sub-objects, of which Center is the only one.
        ISubObjType* type = mod->GetSubObjType(-1);
        if (c.subObject) {
            ASSERT_NE(type, nullptr);
            EXPECT_STREQ(type->GetName(), c.subObject);
        } else {
            EXPECT_EQ(type, nullptr);
        }
    }
    EXPECT_STREQ(mod->GetSubObjType(0)->GetName(), L"Center");
    EXPECT_EQ(mod->GetSubObjType(1), nullptr);
}

TEST_F(CracksTest, InputsWithoutUsableFacesPassQuietly) {
    Modifier* mod = newModifier();
    ModContext mc;
    // No mesh at all: the object state keeps what it had.
    NotAMesh other;
    // The modifier is called without a stack here, so the object state starts out with the input
    // and shows afterwards whether it was replaced.
    ObjectState os(&other);
    mod->ModifyObject(0, mc, &os, nullptr);
    EXPECT_EQ(os.obj, &other);
    // An empty mesh stays an empty triangle object.
    TriObject empty;
    os.obj = &empty;
    mod->ModifyObject(0, mc, &os, nullptr);
    EXPECT_EQ(os.obj, &empty);
    EXPECT_EQ(empty.mesh.getNumFaces(), 0);
    // Nothing selected: nothing removed, nothing selected, still the level asked for.
    TriObject unselected;
    unselected.mesh = grid();
    unselected.mesh.faceSel.ClearAll();
    os.obj = &unselected;
    ModContext fresh;
    mod->ModifyObject(0, fresh, &os, nullptr);
    // All 16 quads are still there, as 32 triangles.
    EXPECT_EQ(unselected.mesh.getNumFaces(), 32);
    EXPECT_EQ(unselected.mesh.faceSel.NumberSet(), 0);
    EXPECT_EQ(unselected.mesh.selLevel, MESH_FACE);
    // A poly object comes back as a new triangle object.
    PolyObject* poly = ConvertMeshToPoly(grid());
    os.obj = poly;
    // This grid has the same counts as the one before, so it gets a context of its own instead of
    // one that holds data from the earlier input.
    ModContext third;
    block(mod)->SetValue(kUseThreshold, 0, 0);
    mod->ModifyObject(0, third, &os, nullptr);
    auto* tri = dynamic_cast<TriObject*>(os.obj);
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->mesh.getNumFaces(), 0);  // radius 0: every selected face goes
    // The state now points at the new object and the poly object still exists. With no pipeline to
    // own either, the test frees both.
    delete tri;
    poly->DeleteThis();
    mod->DeleteThis();
}

TEST_F(CracksTest, TheCentreMovesDrawsAndIsHit) {
    INode* node = nullptr;
    Modifier* mod = applyTo(grid(), &node);
    ModContext* mc = stack(node)->GetModContext(0);
    block(mod)->SetValue(kRadius, 0, 50.0f);
    result(node);  // gives the application its context
    Matrix3 identity;
    Point3 by(30.0f, 0.0f, 0.0f);
    mod->Move(0, identity, identity, by);
    Point3 at;
    Interval valid = FOREVER;
    static_cast<Control*>(mod->SubAnim(1))->GetValue(0, &at, valid);
    EXPECT_EQ(at, by);

    ViewExp& vp = app().GetActiveViewExp();
    GraphicsWindow* gw = vp.getGW();
    gw->clearDrawn();
    // Display and HitTest may change the render limits while they work, but must put them back, or
    // whatever is drawn next in this view would inherit them.
    DWORD limits = gw->getRndLimits();
    mod->Display(0, node, &vp, 0);
    EXPECT_EQ(gw->getRndLimits(), limits);
    // Three circles of 16 segments, then the three lines of the centre mark.
    ASSERT_EQ(gw->lines().size(), 51u);
    for (const DrawnLine& l : gw->lines())
        EXPECT_EQ(l.color, Point3(1.0f, 180.0f / 255.0f, 0.0f));
    // The first circle starts at the centre plus the radius along x: 30 + 50 = 80.
    EXPECT_EQ(gw->lines()[0].a, Point3(80.0f, 0.0f, 0.0f));
    EXPECT_NEAR(Length(gw->lines()[15].b - Point3(80.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(gw->lines()[48].a, Point3(25.0f, 0.0f, 0.0f));  // a tenth of the box either side

    // Hits: a point on the first circle, and one clear of all three.
    ClearHitLog(&vp);
    IPoint2 onCircle = gw->worldToScreen(Point3(80.0f, 0.0f, 0.0f));
    // This point is 42.4 from the centre and so well inside the radius of 50: the lines are what
    // is hit, not the space they enclose.
    IPoint2 clear = gw->worldToScreen(Point3(60.0f, 30.0f, 0.0f));
    EXPECT_FALSE(mod->HitTest(0, node, HITTYPE_POINT, 0, 0, &clear, &vp));
    EXPECT_TRUE(mod->HitTest(0, node, HITTYPE_POINT, 0, 0, &onCircle, &vp));
    ASSERT_EQ(HitLogOf(&vp).size(), 1u);
    EXPECT_EQ(HitLogOf(&vp)[0].node, node);
    EXPECT_EQ(HitLogOf(&vp)[0].modContext, mc);
    EXPECT_EQ(gw->getRndLimits(), limits);

    Box3 box;
    mod->GetWorldBoundBox(0, node, &vp, box);
    // The box reaches the radius to either side of the centre: 30 - 50 and 30 + 50.
    EXPECT_NEAR(box.pmin.x, -20.0f, 1e-4f);
    EXPECT_NEAR(box.pmax.x, 80.0f, 1e-4f);
    // With radius 0 the circles shrink to the centre, and so does the box.
    block(mod)->SetValue(kRadius, 0, 0.0f);
    mod->GetWorldBoundBox(0, node, &vp, box);
    EXPECT_EQ(box.pmin, by);
    EXPECT_EQ(box.pmax, by);
}

TEST_F(CracksTest, TheCentreFollowsTheApplicationAndTheNode) {
    INode* node = nullptr;
    Modifier* m = applyTo(grid(), &node);
    node->SetObjOffsetPos(Point3(0.0f, 0.0f, 5.0f));
    ModContext* mc = stack(node)->GetModContext(0);
    result(node);
    // The context owns its matrix, so the old one is freed before another made with new takes its
    // place.
    delete mc->tm;
    mc->tm = new Matrix3(TransMatrix(Point3(-1.0f, 0.0f, 0.0f)));
    Matrix3 identity;
    Point3 by(0.0f, 2.0f, 0.0f);
    m->Move(0, identity, identity, by);
    Box3 box;
    // With radius 0 the box is a single point, which makes the centre's place in the world
    // readable without drawing anything.
    block(m)->SetValue(kRadius, 0, 0.0f);
    m->GetWorldBoundBox(0, node, nullptr, box);
    // The offset, out of the application's space (+1 in x), then the node's (+5 in z).
    EXPECT_EQ(box.pmin, Point3(1.0f, 2.0f, 5.0f));
}

TEST_F(CracksTest, AnAnimatedCentreNarrowsTheValidityAndMovesTheCracks) {
    INode* node = nullptr;
    Modifier* mod = applyTo(grid(), &node);
    IParamBlock2* pb = block(mod);
    pb->SetValue(kUseThreshold, 0, 0);
    pb->SetValue(kRadius, 0, 1.5f);
    // No parameter and no centre has keys yet, so one result holds for all time.
    EXPECT_EQ(mod->LocalValidity(0), FOREVER);
    TimeValue later = 10 * GetTicksPerFrame();
    app().SetAnimateMode(TRUE);
    Matrix3 identity;
    Point3 by(100.0f, 0.0f, 0.0f);
    mod->Move(later, identity, identity, by);
    app().SetAnimateMode(FALSE);
    // A move made at a later time in animate mode leaves two keys: one at 0 that holds the old
    // place, and the new one.
    EXPECT_EQ(static_cast<Control*>(mod->SubAnim(1))->NumKeys(), 2);
    // Between the keys the centre is in motion, so a result holds for that instant alone. From the
    // last key on it stays put, and a query just after that key gets an interval that starts at
    // the key itself.
    EXPECT_EQ(mod->LocalValidity(later / 2), Interval(later / 2, later / 2));
    EXPECT_EQ(mod->LocalValidity(later + 1), Interval(later, TIME_PosInfinity));
    // At 0 the inner quads are spared; at the last key the centre is far and all go.
    EXPECT_EQ(result(node, 0)->mesh.getNumFaces(), 8);
    // With the centre at x = 100 no quad is within 1.5 of it, so the filter spares nothing.
    EXPECT_EQ(result(node, later)->mesh.getNumFaces(), 0);
}

TEST_F(CracksTest, TheRolloutEnablesWhatTheSwitchesAllow) {
    Modifier* mod = applyTo(grid());
    app().BeginEditing(mod);
    HWND params = app().FindRollup(L"Parameters");
    ASSERT_NE(params, nullptr);
    ASSERT_NE(app().FindRollup(L"About"), nullptr);
    for (const RollupPage& page : app().RollupPages())
        EXPECT_EQ((page.flags & APPENDROLL_CLOSED) != 0, page.title == L"About") << page.title;
    EXPECT_TRUE(mod->TestAFlag(A_MOD_BEING_EDITED));
    // While it is being edited the modifier reports NEVER, so its result does not count as lasting
    // when a parameter may change at any moment. FOREVER comes back once editing ends.
    EXPECT_EQ(mod->LocalValidity(0), NEVER);
    auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(params, id)) != FALSE; };
    using namespace cracks_res;
    // Each control, enabled as a new modifier starts (weld off, threshold on, face area off) and
    // after the three switches are clicked.
    struct Enabling {
        int control;
        bool before, after;
    };
    // Probability and seed go along with the threshold because they count only in the overlap
    // search.
    const Enabling controls[] = {
        {IDC_WELD_SPIN, false, true},      {IDC_HIDE_EDGES, false, true},
        {IDC_THRESHOLD_SPIN, true, false}, {IDC_PROBABILITY_SPIN, true, false},
        {IDC_SEED_SPIN, true, false},      {IDC_FACE_AREA_SPIN, false, true},
    };
    for (const Enabling& c : controls)
        EXPECT_EQ(enabled(c.control), c.before) << c.control;
    // Each click flips a switch from its default, so weld and face area turn on and the threshold
    // turns off.
    for (int id : {IDC_WELD, IDC_USE_THRESHOLD, IDC_USE_FACE_AREA})
        ASSERT_TRUE(ui::Click(GetDlgItem(params, id)));
    EXPECT_EQ(block(mod)->GetInt(kWeld), 1);
    for (const Enabling& c : controls)
        EXPECT_EQ(enabled(c.control), c.after) << c.control;
    // The controls write their parameters.
    ASSERT_TRUE(ui::Click(GetDlgItem(params, IDC_LEVEL_EDGE)));
    EXPECT_EQ(block(mod)->GetInt(kStackSelection), 2);
    ASSERT_TRUE(ui::SpinTo(GetDlgItem(params, IDC_ANGLE_SPIN), 45.0f));
    // The spinner works in degrees and the block stores radians, so 45 arrives as a quarter of pi.
    EXPECT_NEAR(block(mod)->GetFloat(kFilterAngle), 0.7853982f, 1e-6f);
    // The Center level offers its move mode; leaving the panel takes it back.
    SetSubObjectLevel(1);
    ASSERT_EQ(CommandModes().size(), 1u);
    app().EndEditing();
    EXPECT_TRUE(CommandModes().empty());
    EXPECT_FALSE(mod->TestAFlag(A_MOD_BEING_EDITED));
    EXPECT_EQ(mod->LocalValidity(0), FOREVER);
}

TEST_F(CracksTest, TheSelectedLevelDrawsTheCentreInTheSelectedColour) {
    INode* node = nullptr;
    Modifier* mod = applyTo(grid(), &node);
    app().BeginEditing(mod);
    // Levels count the object itself as 0, so level 1 is the type GetSubObjType returns for index
    // 0, Center.
    SetSubObjectLevel(1);
    GraphicsWindow* gw = app().GetActiveViewExp().getGW();
    gw->clearDrawn();
    mod->Display(0, node, &app().GetActiveViewExp(), 0);
    ASSERT_FALSE(gw->lines().empty());
    // Yellow replaces the orange (1, 180/255, 0) that the centre is drawn in when its level is not
    // active.
    EXPECT_EQ(gw->lines()[0].color, Point3(1.0f, 1.0f, 0.0f));
    app().EndEditing();
}

TEST_F(CracksTest, TheCacheFollowsChangesOfTheInput) {
    INode* node = nullptr;
    Modifier* mod = applyTo(grid(), &node);
    IParamBlock2* pb = block(mod);
    pb->SetValue(kUseThreshold, 0, 0);
    pb->SetValue(kRadius, 0, 1.5f);
    ASSERT_EQ(result(node)->mesh.getNumFaces(), 8);
    ModContext* mc = stack(node)->GetModContext(0);
    auto* base = dynamic_cast<TriObject*>(stack(node)->GetObjRef());
    // Moves the input and reports the change under a part of the caller's choosing. The node is
    // evaluated again whichever part is named, but the part decides whether the modifier drops its
    // stored face centres.
    auto moveInput = [&](float dx, PartID part) {
        for (Point3& p : base->mesh.verts)
            p.x += dx;
        base->NotifyDependents(FOREVER, part, REFMSG_CHANGE);
    };
    // Moved away with the same counts: the face centres stay cached until the input reports a
    // change of geometry, topology, selection or sub-object type.
    moveInput(10.0f, PART_TEXMAP);
    // The quads now lie around x = 10, yet the stored centres still put the inner four near the
    // origin, so the same 8 triangles stay.
    EXPECT_EQ(result(node)->mesh.getNumFaces(), 8);
    mod->NotifyInputChanged(FOREVER, PART_GEOM, REFMSG_CHANGE, mc);
    // The call above went straight to the modifier and past the stack, so the stack's own result
    // has to be dropped by hand or the next evaluation could return the old one.
    stack(node)->Invalidate();
    // Refilled, the face centres lie about 10 from the modifier's centre and none is within 1.5.
    EXPECT_EQ(result(node)->mesh.getNumFaces(), 0);
    // The stack tells the modifier itself when the object below it changes.
    moveInput(-10.0f, PART_GEOM);
    EXPECT_EQ(result(node)->mesh.getNumFaces(), 8);
    // Moved away with one face fewer: the counts alone call for a refill.
    moveInput(10.0f, PART_TEXMAP);
    // Keeps the first 30 triangles, which drops the last quad. The change is again reported under
    // a part that leaves the stored data alone, so only the different count can give it away.
    base->mesh.setNumFaces(30, true);
    base->NotifyDependents(FOREVER, PART_TEXMAP, REFMSG_CHANGE);
    EXPECT_EQ(result(node)->mesh.getNumFaces(), 0);
}

TEST_F(CracksTest, CloneCopiesBlockAndCentre) {
    INode* node = nullptr;
    Modifier* mod = applyTo(grid(), &node);
    block(mod)->SetValue(kSeed, 0, 42);
    Matrix3 identity;
    Point3 by(1.0f, 2.0f, 3.0f);
    mod->Move(0, identity, identity, by);
    auto* copy = dynamic_cast<Modifier*>(CloneRefHierarchy(mod));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(block(copy), block(mod));
    EXPECT_NE(copy->SubAnim(1), mod->SubAnim(1));
    EXPECT_EQ(block(copy)->GetInt(kSeed), 42);
    Point3 at;
    Interval valid = FOREVER;
    static_cast<Control*>(copy->SubAnim(1))->GetValue(0, &at, valid);
    EXPECT_EQ(at, by);
    // Writing to the copy must leave the original at 42, which would fail if the two shared a
    // block.
    block(copy)->SetValue(kSeed, 0, 7);
    EXPECT_EQ(block(mod)->GetInt(kSeed), 42);
    // A copied application refills its data on first use.
    result(node);
    // The node has to be evaluated first, since that is what gives the context the local data the
    // copy is made from.
    ModContext mcCopy(*stack(node)->GetModContext(0));
    ASSERT_NE(mcCopy.localData, nullptr);
    TriObject tri;
    tri.mesh = grid();
    ObjectState os(&tri);
    block(copy)->SetValue(kUseThreshold, 0, 0);
    copy->ModifyObject(0, mcCopy, &os, nullptr);
    // The copy still has the default radius of 0, so nothing is spared and its moved centre makes
    // no difference.
    EXPECT_EQ(tri.mesh.getNumFaces(), 0);
    // The copy was not added to any stack, so the test deletes it; the original goes with the
    // scene.
    copy->DeleteThis();
}

TEST_F(CracksTest, SaveAndLoadKeepBlockCentreAndResult) {
    INode* node = nullptr;
    Modifier* mod = applyTo(grid(), &node);
    IParamBlock2* pb = block(mod);
    pb->SetValue(kUseThreshold, 0, 0);
    pb->SetValue(kRadius, 0, 1.5f);
    pb->SetValue(kStackSelection, 0, 1);
    pb->SetValue(kFrame, 0, 12);
    Matrix3 identity;
    // From x = 0.25 the centre also reaches the two quads at x = 1.5, y = 0.5 and -0.5, which are
    // 1.35 away. Six quads are spared instead of four, so a centre lost in saving would show in
    // the face count.
    Point3 by(0.25f, 0.0f, 0.0f);
    mod->Move(0, identity, identity, by);
    // Taken as a plain number before saving, because loading replaces the scene and the node,
    // modifier and block pointers above must not be used after it.
    int faces = result(node)->mesh.getNumFaces();
    std::vector<uint8_t> bytes = app().SaveScene();
    ASSERT_TRUE(app().LoadScene(bytes));
    ASSERT_EQ(app().Nodes().size(), 1u);
    INode* loaded = app().Nodes()[0];
    ASSERT_NE(stack(loaded), nullptr);
    ASSERT_EQ(stack(loaded)->NumModifiers(), 1);
    Modifier* again = stack(loaded)->GetModifier(0);
    EXPECT_EQ(block(again)->GetInt(kStackSelection), 1);
    EXPECT_EQ(block(again)->GetInt(kFrame), 12);
    EXPECT_FLOAT_EQ(block(again)->GetFloat(kRadius), 1.5f);
    Point3 at;
    Interval valid = FOREVER;
    static_cast<Control*>(again->SubAnim(1))->GetValue(0, &at, valid);
    EXPECT_EQ(at, by);
    // A saved triangle object keeps no selection: select its faces again.
    auto* base = dynamic_cast<TriObject*>(stack(loaded)->GetObjRef());
    ASSERT_NE(base, nullptr);
    base->mesh.faceSel.SetAll();
    // Reporting a change of selection makes the modifier look at the faces again instead of
    // relying on what it knew of the unselected input.
    base->NotifyDependents(FOREVER, PART_SELECT, REFMSG_CHANGE);
    TriObject* out = result(loaded);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->mesh.getNumFaces(), faces);
    // The vertex level comes from the stack selection of 1 that was saved with the block.
    EXPECT_EQ(out->mesh.selLevel, MESH_VERTEX);
}

TEST_F(CracksTest, DemolitionSettingsAreKeptButChangeNothing) {
    INode* node = nullptr;
    Modifier* mod = applyTo(grid(), &node);
    IParamBlock2* pb = block(mod);
    pb->SetValue(kUseThreshold, 0, 0);
    pb->SetValue(kRadius, 0, 1.5f);
    // Copied by value, since the node is evaluated again below and its mesh may be replaced.
    Mesh before = result(node)->mesh;
    pb->SetValue(kFrame, 0, 50);
    pb->SetValue(kDetachByElement, 0, 1);
    TimeValue later = 10 * GetTicksPerFrame();
    app().SetAnimateMode(TRUE);
    // Keyed at frame 10 only in animate mode, so at frame 5 the demolition radius is halfway
    // through its change.
    pb->SetValue(kDemolitionRadius, later, 30.0f);
    app().SetAnimateMode(FALSE);
    // With the frame, the detach switch and the demolition radius all altered, the vertices and
    // the face selection must still equal the earlier ones exactly.
    const Mesh& after = result(node, later / 2)->mesh;
    EXPECT_EQ(after.verts, before.verts);
    EXPECT_EQ(after.faceSel, before.faceSel);
    // Only the validity hears of the demolition radius.
    EXPECT_EQ(mod->LocalValidity(later / 2), Interval(later / 2, later / 2));
}

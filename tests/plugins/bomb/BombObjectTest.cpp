#include <dlfcn.h>

#include "host/params/IParamBlock2.h"
#include "host/runtime/CRand.h"
#include "host/scene/Hold.h"
#include "host/ui/CustomControls.h"
#include "host/ui/UserInput.h"
#include "host/win32/Win32.h"
#include "tests/plugins/bomb/BombFixture.h"

namespace {

// Parameter ids of the block, by the names the consumer reads.
constexpr ParamID kIconType = 0, kIconSize = 1, kRange = 2, kAngle = 3, kShowIcon = 4,
                  kShowRange = 5, kConstantScreenSize = 6, kFrame = 7, kStrength = 8, kChaos = 9,
                  kSpin = 10, kShockwave = 11, kRangeType = 12;

// Rollout controls.
constexpr int kRangeEdit = 1003, kTypePlanar = 1007, kTypeCylindrical = 1008, kTypeSpherical = 1006,
              kAngleSpin = 1010, kShowIconBox = 1011;

IParamBlock2* block(INode* node) {
    return node->GetObjectRef()->GetParamBlockByID(0);
}

HWND rollout() {
    return HostApp::Get().FindRollup(L"Parameters");
}

}  // namespace

TEST_F(BombTest, ModuleExportsAndStrings) {
    const LoadedModule& m = ModuleLoader::Get().Modules().back();
    EXPECT_EQ(m.description, L"Kalvex");
    ASSERT_EQ(m.classes.size(), 1u);
    EXPECT_EQ(cd->SuperClassID(), GEOMOBJECT_CLASS_ID);
    EXPECT_EQ(cd->ClassID(), Class_ID(0x21665A78, 0x56A44A2B));
    EXPECT_STREQ(cd->ClassName(), L"KX_Bmb");
    EXPECT_STREQ(cd->Category(), L"Kalvex");
    EXPECT_EQ(cd->IsPublic(), 1);
    // The descriptor comes back for any index, and the two entry points keep C++ linkage.
    using ClassDescFn = ClassDesc* (*)(int);
    auto libClassDesc = reinterpret_cast<ClassDescFn>(dlsym(m.library, "LibClassDesc"));
    ASSERT_NE(libClassDesc, nullptr);
    EXPECT_EQ(libClassDesc(3), libClassDesc(0));
    EXPECT_EQ(dlsym(m.library, "LibInitialize"), nullptr);
    EXPECT_EQ(dlsym(m.library, "LibShutdown"), nullptr);
    EXPECT_NE(dlsym(m.library, "_Z13LibInitializev"), nullptr);
    EXPECT_NE(dlsym(m.library, "_Z11LibShutdownv"), nullptr);
    // Attaching initialised the common controls and chose the language pack.
    EXPECT_GE(CommonControlsInitCount(), 1);
    EXPECT_GE(MaxSDK::Util::LanguagePackSelections(), 1);
}

TEST_F(BombTest, NewObjectHasTheDefaultsAndItsShell) {
    auto* obj = static_cast<Object*>(cd->Create(FALSE));
    INode* node = app().CreateObjectNode(obj);
    IParamBlock2* pb = block(node);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->GetInt(kIconType), 0);
    EXPECT_FLOAT_EQ(pb->GetFloat(kIconSize), 20.0f);
    EXPECT_FLOAT_EQ(pb->GetFloat(kRange), 20.0f);
    EXPECT_FLOAT_EQ(pb->GetFloat(kAngle), 6.2831855f);
    EXPECT_FLOAT_EQ(pb->GetFloat(kSpin), 0.17453292f);
    EXPECT_EQ(pb->GetInt(kShowIcon), 1);
    EXPECT_EQ(pb->GetInt(kShowRange), 1);
    EXPECT_EQ(pb->GetInt(kConstantScreenSize), 0);
    EXPECT_EQ(pb->GetInt(kFrame), 20);
    EXPECT_FLOAT_EQ(pb->GetFloat(kStrength), 1.0f);
    EXPECT_EQ(pb->GetInt(kChaos), 100);
    EXPECT_FLOAT_EQ(pb->GetFloat(kShockwave), 0.0f);
    EXPECT_EQ(pb->GetInt(kRangeType), 1);

    EXPECT_EQ(obj->SubAnim(5), pb);
    EXPECT_EQ(obj->SubAnimName(5), L"Parameters");
    EXPECT_EQ(obj->GetParamBlock(5), pb);
    EXPECT_EQ(obj->GetParamBlockByID(1), nullptr);
    EXPECT_EQ(obj->GetReference(1), nullptr);
    EXPECT_EQ(obj->ReplaceReference(1, nullptr), REF_FAIL);
    EXPECT_EQ(obj->GetReference(0), pb);
    EXPECT_NE(obj->GetInterface(Interface_ID(0x471404B6, 0x71EE66A1)), nullptr);
    EXPECT_STREQ(node->GetName(), L"KX_Bmb001");
    // The evaluated mesh stays empty whatever is drawn.
    ObjectState os = node->EvalWorldState(0);
    auto* simple = dynamic_cast<SimpleObjectBase*>(os.obj);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->mesh.getNumVerts(), 0);
}

TEST_F(BombTest, MouseCreationPlacesColoursAndSetsTheRange) {
    SetTickCountForTesting(12345, true);
    INode* click = createByMouse(0);
    INode* drag = createByMouse(30);
    SetTickCountForTesting(0, false);
    ASSERT_NE(click, nullptr);
    ASSERT_NE(drag, nullptr);
    EXPECT_FLOAT_EQ(block(click)->GetFloat(kRange), 20.0f);
    // 30 pixels at the viewport's zoom of one unit per pixel.
    EXPECT_FLOAT_EQ(block(drag)->GetFloat(kRange), 50.0f);
    EXPECT_EQ(click->GetNodeTM(0).GetTrans(), Point3::Origin);
    // Seeded with the tick count, the draws go to green, blue and red.
    crt::srand(12345);
    int g = crt::rand() % 200 + 55, b = crt::rand() % 200 + 55, r = crt::rand() % 200 + 55;
    EXPECT_EQ(click->GetWireColor(), RGB(r, g, b));
    for (INode* n : {click, drag})
        for (int channel : {GetRValue(n->GetWireColor()), GetGValue(n->GetWireColor()),
                            GetBValue(n->GetWireColor())}) {
            EXPECT_GE(channel, 55);
            EXPECT_LE(channel, 254);
        }
}

TEST_F(BombTest, CreationCallbackAbortsAndRejectsADeadViewport) {
    MouseEvent aborted[] = {{MOUSE_POINT, IPoint2(10, 10)}, {MOUSE_ABORT, IPoint2(10, 10)}};
    EXPECT_EQ(app().CreateInteractively(cd, aborted), nullptr);
    EXPECT_TRUE(app().Nodes().empty());

    auto* obj = static_cast<Object*>(cd->Create(FALSE));
    app().CreateObjectNode(obj);
    CreateMouseCallBack* cb = obj->GetCreateMouseCallBack();
    Matrix3 mat;
    ViewExp dead;
    dead.SetAlive(false);
    int before = LastAssertion().count;
    EXPECT_EQ(cb->proc(&dead, MOUSE_POINT, 0, 0, IPoint2(0, 0), mat), CREATE_STOP);
    EXPECT_EQ(cb->proc(nullptr, MOUSE_POINT, 0, 0, IPoint2(0, 0), mat), CREATE_STOP);
    EXPECT_EQ(LastAssertion().count, before + 2);
    EXPECT_EQ(LastAssertion().message, L"Invalid viewport!");
    EXPECT_EQ(LastAssertion().file, "KXBombObj");
    EXPECT_EQ(LastAssertion().function, "kxBomb_objCreateCallBack::proc");
    ViewExp& vpt = app().GetActiveViewExp();
    EXPECT_EQ(cb->proc(&vpt, MOUSE_MOVE, 1, 0, IPoint2(330, 240), mat), CREATE_CONTINUE);
    EXPECT_EQ(cb->proc(&vpt, 7, 1, 0, IPoint2(330, 240), mat), CREATE_CONTINUE);
    EXPECT_EQ(cb->proc(&vpt, MOUSE_ABORT, 1, 0, IPoint2(0, 0), mat), CREATE_ABORT);
}

TEST_F(BombTest, RolloutEditsTheBlockAndUndoRestoresIt) {
    INode* node = createByMouse();
    IParamBlock2* pb = block(node);
    HWND page = rollout();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(node->GetObjectRef()->TestAFlag(A_OBJ_BEING_EDITED));
    // The dialog is built from the module's resources.
    RECT r;
    GetClientRect(page, &r);
    EXPECT_EQ(r.right, 108);
    EXPECT_EQ(r.bottom, 246);
    EXPECT_EQ(GetDlgItem(page, kTypeSpherical)->Rect(), (RECT{8, 94, 68, 104}));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, kShowIconBox)));
    EXPECT_TRUE(GetDlgItem(page, kTypeSpherical)->Checked());

    theHold.ClearStacks();
    ASSERT_TRUE(ui::Click(GetDlgItem(page, kTypeCylindrical)));
    EXPECT_EQ(pb->GetInt(kIconType), 2);
    EXPECT_FALSE(GetDlgItem(page, kTypeSpherical)->Checked());
    // The dialog procedure saw the click and took the angle away from the cylinder.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kAngleSpin)));
    ASSERT_TRUE(ui::TypeInto(GetDlgItem(page, kRangeEdit), L"75"));
    EXPECT_FLOAT_EQ(pb->GetFloat(kRange), 75.0f);
    // Text outside the range is clamped by the spinner, text that is no number is refused.
    ui::TypeInto(GetDlgItem(page, kRangeEdit), L"-5");
    EXPECT_FLOAT_EQ(pb->GetFloat(kRange), 0.0f);
    ui::TypeInto(GetDlgItem(page, kRangeEdit), L"abc");
    EXPECT_FLOAT_EQ(pb->GetFloat(kRange), 0.0f);
    EXPECT_EQ(GetDlgItem(page, kRangeEdit)->Text(), L"0.000");

    EXPECT_EQ(theHold.UndoDepth(), 3);
    theHold.Undo();
    EXPECT_FLOAT_EQ(pb->GetFloat(kRange), 75.0f);
    theHold.Undo();
    theHold.Undo();
    EXPECT_EQ(pb->GetInt(kIconType), 0);
    EXPECT_FLOAT_EQ(pb->GetFloat(kRange), 20.0f);
    EXPECT_TRUE(GetDlgItem(page, kTypeSpherical)->Checked());
    EXPECT_EQ(GetDlgItem(page, kRangeEdit)->Text(), L"20.000");
    theHold.Redo();
    EXPECT_EQ(pb->GetInt(kIconType), 2);
    // The change reaches the dialog procedure on its next message.
    ui::Click(GetDlgItem(page, kTypePlanar));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kAngleSpin)));
    ui::Click(GetDlgItem(page, kTypeSpherical));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kAngleSpin)));

    app().EndEditing();
    EXPECT_EQ(rollout(), nullptr);
    EXPECT_FALSE(node->GetObjectRef()->TestAFlag(A_OBJ_BEING_EDITED));
}

TEST_F(BombTest, AnimatedValuesFollowTheCurrentTime) {
    INode* node = createByMouse();
    IParamBlock2* pb = block(node);
    pb->SetValue(kIconType, 0, 1);  // the icon alone
    app().SetAnimateMode(TRUE);
    pb->SetValue(kIconSize, 100 * GetTicksPerFrame(), 60.0f);
    app().SetAnimateMode(FALSE);
    EXPECT_FLOAT_EQ(pb->GetFloat(kIconSize, 50 * GetTicksPerFrame()), 40.0f);
    auto* obj = static_cast<Object*>(node->GetObjectRef());
    Box3 box;
    // Whatever time is passed, the drawing uses the host's current time.
    app().SetTime(0);
    obj->GetLocalBoundBox(100 * GetTicksPerFrame(), node, nullptr, box);
    float atStart = box.Width().x;
    app().SetTime(100 * GetTicksPerFrame());
    obj->GetLocalBoundBox(0, node, nullptr, box);
    EXPECT_NEAR(box.Width().x / atStart, 3.0f, 1e-4f);
    // iconType cannot be animated: it keeps no keys.
    app().SetAnimateMode(TRUE);
    pb->SetValue(kIconType, 10 * GetTicksPerFrame(), 2);
    app().SetAnimateMode(FALSE);
    EXPECT_FALSE(pb->IsAnimated(kIconType));
}

TEST_F(BombTest, CloneSaveAndLoadKeepTheParameters) {
    INode* node = createByMouse();
    block(node)->SetValue(kChaos, 0, 250);
    block(node)->SetValue(kShowRange, 0, 0);
    INode* copy = app().CloneNode(node);
    ASSERT_NE(copy->GetObjectRef(), node->GetObjectRef());
    EXPECT_NE(block(copy), block(node));
    EXPECT_EQ(block(copy)->GetInt(kChaos), 250);
    block(copy)->SetValue(kChaos, 0, 7);
    EXPECT_EQ(block(node)->GetInt(kChaos), 250);

    DWORD wire = node->GetWireColor();
    app().EndEditing();
    std::vector<uint8_t> saved = app().SaveScene();
    app().ResetScene();
    ASSERT_TRUE(app().LoadScene(saved));
    auto nodes = app().Nodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->GetObjectRef()->ClassID(), cd->ClassID());
    EXPECT_EQ(block(nodes[0])->GetInt(kChaos), 250);
    EXPECT_EQ(block(nodes[0])->GetInt(kShowRange), 0);
    EXPECT_EQ(block(nodes[1])->GetInt(kChaos), 7);
    EXPECT_EQ(nodes[0]->GetWireColor(), wire);
    // A damaged scene is refused and the loaded one stays.
    saved.resize(saved.size() / 2);
    EXPECT_FALSE(app().LoadScene(saved));
    EXPECT_EQ(app().Nodes().size(), 2u);
}

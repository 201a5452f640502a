/*
 * Drives the trace object's panel in process, the way a user's clicks and keys would. The fixture
 * drags a new object into the active view, and the tests then set parameters, click rollout
 * controls and evaluate it. Results are read back from the parameter block, the window state, the
 * scene selection or the recorded shell and display requests. The host, the key state and the undo
 * stacks are shared across tests, so the fixture resets the scene before and after a test and lets
 * go of the keys. Tests that measure geometry set width and length first and do not rely on the
 * dragged size.
 */
#include <stb/stb_image_write.h>

#include <unistd.h>
#include <filesystem>

#include "host/bitmap/Bitmap.h"
#include "host/bitmap/ShellExecute.h"
#include "host/params/IParamBlock2.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/Hold.h"
#include "host/scene/HostApp.h"
#include "host/scene/Mtl.h"
#include "host/scene/Node.h"
#include "host/scene/Texmap.h"
#include "host/shape/SplineShape.h"
#include "host/ui/Tooltips.h"
#include "host/ui/UserInput.h"
#include "host/win32/Win32.h"
#include "resources/trace/TraceIds.h"
#include "tests/plugins/trace/TraceFixtures.h"
#include "tests/support/Modules.h"

namespace fs = std::filesystem;
using namespace trace_res;
using namespace trace_test;

namespace {

// The ids address parameter block 0 of the object, so they must agree with the plug-in's
// numbering. kModeId takes 0 for the bitmap and 1 for the texture map.
constexpr ParamID kAutoUpdateId = 0, kBitmapId = 1, kLengthId = 17, kModeId = 18, kWidthId = 55;
constexpr ParamID kTexmapHeightId = 50, kTexmapWidthId = 52, kRelaxId = 27, kTextureMapId = 49;

// A constant map is enough here, since the test looks at who holds the rendered bitmap and not at
// its pixels.
class GreyMap : public Texmap {
public:
    float EvalMono(ShadeContext&) override { return 0.5f; }
};

// Two separate squares.
bool islands(int c, int r) {
    // Columns and rows 2 to 5 make 4 x 4 pixels, and columns 9 to 13 by rows 8 to 12 make 5 x 5.
    // The expected areas, spline count and left edge below follow from these bounds.
    return (c >= 2 && c < 6 && r >= 2 && r < 6) || (c >= 9 && c < 14 && r >= 8 && r < 13);
}

class TraceUi : public ::testing::Test {
protected:
    // Runs once, ahead of the first SetUp, which looks up the class by name and needs the module
    // loaded.
    static void SetUpTestSuite() { KalvexTest::loadModuleBesideTests("KXTrace2020_x64.so"); }
    void SetUp() override {
        app().ResetScene();
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("kx_trace_ui_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ClassDesc* cd = ClassDirectory::Get().FindByName(L"KX_Trace");
        ASSERT_NE(cd, nullptr);
        GraphicsWindow* gw = app().GetActiveViewExp().getGW();
        // A press at the view's centre, a move of 40 pixels both ways and a second point there
        // complete the creation.
        IPoint2 c(gw->getWinSizeX() / 2, gw->getWinSizeY() / 2), end(c.x + 40, c.y + 40);
        MouseEvent events[] = {{MOUSE_POINT, c}, {MOUSE_MOVE, end}, {MOUSE_POINT, end}};
        node = app().CreateInteractively(cd, events);
        ASSERT_NE(node, nullptr);
        obj = node->GetObjectRef();
        pb = obj->GetParamBlockByID(0);
    }
    void TearDown() override {
        // Key state is not part of the scene. A test that stops early with Shift or Esc down would
        // otherwise change what the next one's clicks and builds do.
        SetKeyDown(VK_SHIFT, false);
        SetKeyDown(VK_ESCAPE, false);
        app().ResetScene();
        fs::remove_all(dir);
    }
    static HostApp& app() { return HostApp::Get(); }
    HWND control(const MCHAR* rollout, int id) {
        HWND page = app().FindRollup(rollout);
        // Null stands for a missing rollout as well as a missing control.
        return page ? GetDlgItem(page, id) : nullptr;
    }
    // The picture as the source, traced without relaxing, so outlines stay on pixel edges.
    void useBitmap(const Picture& black, int w, int h) {
        pb->SetValue(kRelaxId, 0, 0);
        std::vector<unsigned char> px;
        // Pixels go out row by row as three equal bytes, which matches the stride of w * 3 given
        // to the writer.
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                px.insert(px.end(), 3, black(c, r) ? 0 : 255);
        std::string path = (dir / "islands.png").string();
        ASSERT_TRUE(stbi_write_png(path.c_str(), w, h, 3, px.data(), w * 3));
        // Held by the fixture, so the pointer given to SetValue outlives this call and a test can
        // compare the name later.
        bitmap = PBBitmap((dir / "islands.png").wstring(), ImageData{});
        pb->SetValue(kBitmapId, 0, &bitmap);
    }
    Mesh evaluate() {
        // The cast is unchecked and rests on Eval handing back a SimpleObjectBase. The mesh is
        // returned by value, so a later build leaves an earlier result as it was.
        ObjectState os = obj->Eval(app().GetTime());
        return static_cast<SimpleObjectBase*>(os.obj)->mesh;
    }

    fs::path dir;
    INode* node = nullptr;
    Object* obj = nullptr;
    IParamBlock2* pb = nullptr;
    PBBitmap bitmap;
};

}  // namespace

TEST_F(TraceUi, ButtonsCarryTheirTooltips) {
    EXPECT_EQ(GetControlTooltip(control(L"Parameters", IDC_WIDTH_ASPECT)),
              L"Set width using Bitmap/Texture aspect ratio");
    EXPECT_EQ(GetControlTooltip(control(L"Parameters", IDC_LENGTH_ASPECT)),
              L"Set length using Bitmap/Texture aspect ratio");
    EXPECT_EQ(GetControlTooltip(control(L"Interior", IDC_CREATE_SHAPE)),
              L"Creates a shape from the interior boundaries.\nHold SHIFT to create a curved "
              L"shape.");
}

TEST_F(TraceUi, SwitchesEnableTheirControls) {
    HWND optimize = control(L"Interior", IDC_OPT_INTERIOR);
    HWND shape = control(L"Interior", IDC_CREATE_SHAPE);
    ASSERT_NE(optimize, nullptr);
    EXPECT_TRUE(IsWindowEnabled(optimize));
    // Without an interior there is nothing to optimise, select or turn into a shape, so one click
    // greys out controls in two rollouts.
    ASSERT_TRUE(ui::Click(control(L"Interior", IDC_REMOVE_INTERIOR)));
    EXPECT_FALSE(IsWindowEnabled(optimize));
    EXPECT_FALSE(IsWindowEnabled(shape));
    EXPECT_FALSE(IsWindowEnabled(control(L"Output Selection", IDC_SEL_INT_LABEL)));
    // The interior shell's spinners follow the lock.
    HWND interiorAmount = control(L"Extension / Shell", IDC_SHELL_INT_SPIN);
    EXPECT_FALSE(IsWindowEnabled(interiorAmount));
    // The lock starts on; this click releases it.
    ASSERT_TRUE(ui::Click(control(L"Extension / Shell", IDC_SHELL_LOCK)));
    EXPECT_TRUE(IsWindowEnabled(interiorAmount));
    // Texture map controls only in texture map mode.
    HWND texWidth = control(L"Bitmap / TextureMap", IDC_TEXMAP_W_SPIN);
    EXPECT_FALSE(IsWindowEnabled(texWidth));
    ASSERT_TRUE(ui::Click(control(L"Bitmap / TextureMap", IDC_MODE_TEXMAP)));
    EXPECT_TRUE(IsWindowEnabled(texWidth));
    EXPECT_FALSE(IsWindowEnabled(control(L"Bitmap / TextureMap", IDC_BITMAP_GROUP)));
}

TEST_F(TraceUi, AspectButtonsFollowTheSource) {
    pb->SetValue(kModeId, 0, 1);
    pb->SetValue(kTexmapWidthId, 0, 100);
    pb->SetValue(kTexmapHeightId, 0, 50);
    pb->SetValue(kLengthId, 0, 10.0f);
    ASSERT_TRUE(ui::Click(control(L"Parameters", IDC_WIDTH_ASPECT)));
    // The ratio is 100 / 50 = 2, so a length of 10 gives a width of 20. Going back, that width
    // gives 20 / 2 = 10 and replaces the 3 set in between.
    EXPECT_FLOAT_EQ(pb->GetFloat(kWidthId, 0), 20.0f);
    pb->SetValue(kLengthId, 0, 3.0f);
    ASSERT_TRUE(ui::Click(control(L"Parameters", IDC_LENGTH_ASPECT)));
    EXPECT_FLOAT_EQ(pb->GetFloat(kLengthId, 0), 10.0f);
    // A bitmap the build has not sampled yet gives no size.
    pb->SetValue(kModeId, 0, 0);
    // Were the texture's ratio still in use, a width of 7 would give a length of 3.5. Staying at
    // 10 shows that the button did nothing.
    pb->SetValue(kWidthId, 0, 7.0f);
    ui::Click(control(L"Parameters", IDC_LENGTH_ASPECT));
    EXPECT_FLOAT_EQ(pb->GetFloat(kLengthId, 0), 10.0f);
}

TEST_F(TraceUi, CreateShapeMakesOneSplinePerIslandAndUndoes) {
    pb->SetValue(kWidthId, 0, 16.0f);
    pb->SetValue(kLengthId, 0, 16.0f);
    // Sixteen pixels over sixteen units make a pixel one unit wide, so world sizes equal pixel
    // counts.
    useBitmap(islands, 16, 16);
    evaluate();
    // The material, render flag, colour and offset are set apart from a plain node's, so the
    // comparisons below can tell copied values from defaults.
    auto* stone = new Mtl(L"stone");
    node->SetMtl(stone);
    node->SetRenderable(FALSE);
    node->SetWireColor(0x00336699);
    node->SetObjOffsetPos(Point3(0.0f, 0.0f, 2.0f));
    // With the stacks emptied, a depth of one after the click means the whole creation is a single
    // undo step.
    theHold.ClearStacks();
    ASSERT_TRUE(ui::Click(control(L"Interior", IDC_CREATE_SHAPE)));
    ASSERT_EQ(app().GetSelNodeCount(), 1);
    INode* shapeNode = app().GetSelNode(0);
    auto* shape = dynamic_cast<SplineShape*>(shapeNode->GetObjectRef());
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->shape.SplineCount(), 2);
    EXPECT_TRUE(shape->shape.GetSpline(0)->Closed());
    EXPECT_EQ(shape->shape.GetSpline(0)->GetKnot(0).Ktype(), KTYPE_CORNER);
    Box3 box = shape->shape.GetBoundingBox();
    // The trace is centred on its origin, so column 2 of 16 begins at 2 - 8 = -6.
    EXPECT_NEAR(box.pmin.x, -6.0f, 1e-4f);  // the first island's left edge, at world size
    EXPECT_EQ(shapeNode->GetNodeTM(0), node->GetNodeTM(0));
    EXPECT_EQ(shapeNode->GetObjOffset(), node->GetObjOffset());
    EXPECT_EQ(shapeNode->GetMtl(), stone);
    EXPECT_EQ(shapeNode->Properties(), node->Properties());
    ASSERT_EQ(theHold.UndoDepth(), 1);
    theHold.Undo();
    // Undo takes the node out of the scene and redo links the same node in again, which is why one
    // pointer serves for both checks.
    EXPECT_EQ(shapeNode->GetParentNode(), nullptr);
    theHold.Redo();
    EXPECT_NE(shapeNode->GetParentNode(), nullptr);

    SetKeyDown(VK_SHIFT, true);
    ui::Click(control(L"Interior", IDC_CREATE_SHAPE));
    auto* curved = dynamic_cast<SplineShape*>(app().GetSelNode(0)->GetObjectRef());
    ASSERT_NE(curved, nullptr);
    const SplineKnot& k = curved->shape.GetSpline(0)->GetKnot(0);
    EXPECT_EQ(k.Ktype(), KTYPE_BEZIER);
    // A handle lying on its knot would leave the segment straight, so the knot type alone would
    // not prove a curve.
    EXPECT_NE(k.InVec(), k.Knot());
}

TEST_F(TraceUi, EscFallsBackAndReloadResumes) {
    pb->SetValue(kWidthId, 0, 16.0f);
    pb->SetValue(kLengthId, 0, 16.0f);
    useBitmap(islands, 16, 16);
    // Esc is down before the evaluation starts, so the build is cancelled and a plain two-face
    // mesh comes out in its place.
    SetKeyDown(VK_ESCAPE, true);
    Mesh fallback = evaluate();
    EXPECT_EQ(fallback.getNumFaces(), 2);
    SetKeyDown(VK_ESCAPE, false);
    // Releasing the key comes first, or the reloaded build would be cancelled as well.
    ASSERT_TRUE(ui::Click(control(L"Advanced Parameters", IDC_RELOAD)));
    Mesh built = evaluate();
    EXPECT_GT(built.getNumFaces(), 2);
    // The islands cover 4 x 4 and 5 x 5 units; with relaxing off their outlines keep to pixel
    // edges, so the area is 41.
    EXPECT_NEAR(area(built, trace::kOutInteriorFront), 16.0 + 25.0, 1e-3);
}

// With auto update off a newly assigned bitmap is not read yet; Show Current shows it all the
// same.
TEST_F(TraceUi, ShowCurrentShowsTheBitmapAssignedNow) {
    useBitmap(islands, 16, 16);
    evaluate();
    // Must follow the first evaluation, which reads the islands picture while updates are still
    // automatic.
    pb->SetValue(kAutoUpdateId, 0, 0);
    std::vector<unsigned char> px(8 * 4 * 3, 0);
    std::string path = (dir / "other.png").string();
    ASSERT_TRUE(stbi_write_png(path.c_str(), 8, 4, 3, px.data(), 8 * 3));
    PBBitmap other((dir / "other.png").wstring(), ImageData{});
    pb->SetValue(kBitmapId, 0, &other);
    evaluate();
    // The request list may already hold entries, so the test counts from here.
    size_t before = TheManager->DisplayRequests().size();
    ASSERT_TRUE(ui::Click(control(L"Bitmap / TextureMap", IDC_SHOW_CURRENT)));
    ASSERT_EQ(TheManager->DisplayRequests().size(), before + 1);
    EXPECT_EQ(TheManager->DisplayRequests().back().file, other.name);
    EXPECT_EQ(TheManager->DisplayRequests().back().title, L"Kalvex Trace - Bitmap");
}

TEST_F(TraceUi, ShowCurrentShowsTheFileAndRefusesQuotedPaths) {
    useBitmap(islands, 16, 16);
    ClearShellRequests();
    // Shift turns Show Current into a request to select the file in the file browser.
    SetKeyDown(VK_SHIFT, true);
    ASSERT_TRUE(ui::Click(control(L"Bitmap / TextureMap", IDC_SHOW_CURRENT)));
    ASSERT_EQ(ShellRequests().size(), 1u);
    EXPECT_EQ(ShellRequests()[0].file, L"explorer.exe");
    EXPECT_EQ(ShellRequests()[0].parameters, L"/select,\"" + bitmap.name + L"\"");
    EXPECT_EQ(ShellRequests()[0].show, SW_SHOWDEFAULT);
    // A quote inside the path would end the quoted /select argument early, so this click must add
    // no request and the count stays at one.
    PBBitmap quoted(L"/tmp/a\" b.png", ImageData{});
    pb->SetValue(kBitmapId, 0, &quoted);
    ui::Click(control(L"Bitmap / TextureMap", IDC_SHOW_CURRENT));
    EXPECT_EQ(ShellRequests().size(), 1u);
    // The texture's render is shown and given back to the manager.
    pb->SetValue(kModeId, 0, 1);
    pb->SetValue(kTextureMapId, 0, new GreyMap);
    // Counted after the map is assigned, so an equal count afterwards means the click released the
    // bitmap it rendered into.
    int live = TheManager->LiveBitmaps();
    ASSERT_TRUE(ui::Click(control(L"Bitmap / TextureMap", IDC_SHOW_CURRENT)));
    EXPECT_EQ(TheManager->LiveBitmaps(), live);
}

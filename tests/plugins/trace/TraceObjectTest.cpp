/*
 * Exercises the trace object from outside, as a host application would use it: the module is
 * loaded, an object is created by a simulated mouse drag, its parameter block is written, and the
 * mesh it evaluates to is measured. Pictures reach the object as PNG files written to a temporary
 * directory or as small texture maps defined here. The tests share one host application, so the
 * fixture resets the scene before and after each of them. Animate mode and the system unit are
 * global too, and the tests that change them set them again at their end. Later tests cover
 * saving, loading, file reloading and conversion of an older parameter layout.
 */
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host/bitmap/ShellExecute.h"
#include "host/params/IParamBlock2.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/HostApp.h"
#include "host/scene/Node.h"
#include "host/scene/ShadeContext.h"
#include "host/scene/Texmap.h"
#include "host/ui/Units.h"
#include "host/viewport/ViewExp.h"
#include "plugins/trace/build/TraceTypes.h"
#include "tests/plugins/trace/TraceFixtures.h"
#include "tests/support/Modules.h"

namespace fs = std::filesystem;
using namespace trace_test;

namespace {

// Parameter ids as the module declares them.
constexpr ParamID kBitmapId = 1, kEnabledId = 7, kFractureId = 16, kLengthId = 17, kModeId = 18;
constexpr ParamID kShellExteriorId = 40, kShellExteriorAmountId = 41, kShellInteriorId = 43;
constexpr ParamID kShellInteriorAmountId = 44, kTextureMapId = 49, kTexmapHeightId = 50;
constexpr ParamID kTexmapWidthId = 52, kWidthId = 55, kSeedId = 33, kOffsetInteriorId = 21;
constexpr ParamID kRemoveCollinearId = 56;

// A half-black half-white square map.
class HalfMap : public Texmap {
public:
    // Black (0) is what the trace takes as interior, so the left half of the square becomes
    // interior and the right half exterior.
    float EvalMono(ShadeContext& sc) override { return sc.UVW().x < 0.5f ? 0.0f : 1.0f; }
};

// Black left of a line that moves from the middle at frame 0 to a quarter at time 4800; the
// map says it changes at every instant.
class SweepMap : public Texmap {
public:
    // At time 0 the cut is 0.5; at 4800 it is 0.5 - 0.25 = 0.25. On a 10 x 10 object that is an
    // interior of 50 and then 25.
    float EvalMono(ShadeContext& sc) override {
        float cut = 0.5f - 0.25f * static_cast<float>(sc.CurTime()) / 4800.0f;
        return sc.UVW().x < cut ? 0.0f : 1.0f;
    }
    // An interval of a single instant says that a result for t holds at t and nowhere else, so the
    // object may not keep its mesh when the time moves.
    Interval Validity(TimeValue t) override { return Interval(t, t); }
};

class TraceObject : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The module has to be loaded by then, because
    // SetUp looks its class up by name.
    static void SetUpTestSuite() { KalvexTest::loadModuleBesideTests("KXTrace2020_x64.so"); }
    void SetUp() override {
        cd = ClassDirectory::Get().FindByName(L"KX_Trace");
        ASSERT_NE(cd, nullptr);
        app().ResetScene();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("kx_trace_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The scene is emptied before the directory goes, so its objects are dropped while their
        // picture files still exist.
        app().ResetScene();
        fs::remove_all(dir);
    }
    static HostApp& app() { return HostApp::Get(); }

    // A trace made by dragging from the viewport's centre by (dx, dy) pixels.
    INode* createByDrag(int dx, int dy) {
        // Press, move and release are given in window pixels. With (0, 0) all three fall on the
        // same point, so the callers that drag by nothing set width and length through the
        // parameter block afterwards.
        GraphicsWindow* gw = app().GetActiveViewExp().getGW();
        IPoint2 c(gw->getWinSizeX() / 2, gw->getWinSizeY() / 2);
        IPoint2 end(c.x + dx, c.y + dy);
        MouseEvent events[] = {{MOUSE_POINT, c}, {MOUSE_MOVE, end}, {MOUSE_POINT, end}};
        return app().CreateInteractively(cd, events);
    }

    // Writes a picture as a PNG file: true pixels black.
    std::wstring writePng(const char* name, int w, int h, const Picture& black) {
        std::vector<unsigned char> px;
        // Pixels go in row by row, three equal bytes each, which matches the stride of w * 3
        // passed below: a 32 x 32 picture takes 3072 bytes with 96 to a row.
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                px.insert(px.end(), 3, black(c, r) ? 0 : 255);
        std::string path = (dir / name).string();
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this
        // helper has to return the path.
        EXPECT_TRUE(stbi_write_png(path.c_str(), w, h, 3, px.data(), w * 3));
        return (dir / name).wstring();
    }

    // A 10 x 10 trace of a texture map rendered at 20 x 10 pixels; the block's reference owns
    // the map.
    Object* traceOfMap(Texmap* map) {
        Object* obj = createByDrag(0, 0)->GetObjectRef();
        IParamBlock2* pb = obj->GetParamBlockByID(0);
        pb->SetValue(kWidthId, 0, 10.0f);
        pb->SetValue(kLengthId, 0, 10.0f);
        // Mode 1 makes the texture map the source instead of the bitmap file. The map is rendered
        // at the pixel size set below, so the middle of HalfMap falls on the edge between columns
        // 9 and 10.
        pb->SetValue(kModeId, 0, 1);
        pb->SetValue(kTexmapWidthId, 0, 20);
        pb->SetValue(kTexmapHeightId, 0, 10);
        pb->SetValue(kTextureMapId, 0, map);
        return obj;
    }
    // Returns a copy of the mesh, so a result taken before an edit can still be compared after the
    // object has rebuilt its own. The cast is unchecked: the evaluated object must derive from
    // SimpleObjectBase.
    Mesh evaluate(Object* obj) {
        ObjectState os = obj->Eval(app().GetTime());
        return static_cast<SimpleObjectBase*>(os.obj)->mesh;
    }

    ClassDesc* cd = nullptr;
    fs::path dir;
};

// The centre lies between pixels 15 and 16 of a 32 x 32 picture, which makes the disc symmetric.
// In row 15, column 25 gives 90.25 + 0.25 = 90.5 and is black, while column 26 gives 110.5 and is
// white.
bool disc(int c, int r) {
    double dx = c - 15.5, dy = r - 15.5;
    return dx * dx + dy * dy < 100.0;
}

}  // namespace

TEST_F(TraceObject, DraggingSetsTheSizeAndPlacesTheCentre) {
    // The drag goes left, so dx is negative; the size must come out positive all the same.
    INode* node = createByDrag(-20, 10);
    ASSERT_NE(node, nullptr);
    IParamBlock2* pb = node->GetObjectRef()->GetParamBlockByID(0);
    float width = pb->GetFloat(kWidthId, 0), length = pb->GetFloat(kLengthId, 0);
    EXPECT_GT(width, 0.0f);
    EXPECT_GT(length, 0.0f);
    Point3 centre = node->GetNodeTM(0).GetTrans();
    // The node sits halfway along the drag, whatever the viewport's scale.
    EXPECT_NEAR(std::fabs(centre.x) * 2.0f, width, 1e-3f);
}

TEST_F(TraceObject, BitmapSlabIsClosedAndAddsUp) {
    INode* node = createByDrag(0, 0);
    Object* obj = node->GetObjectRef();
    IParamBlock2* pb = obj->GetParamBlockByID(0);
    PBBitmap bitmap(writePng("disc.png", 32, 32, disc), ImageData{});
    pb->SetValue(kWidthId, 0, 100.0f);
    pb->SetValue(kLengthId, 0, 100.0f);
    pb->SetValue(kBitmapId, 0, &bitmap);
    pb->SetValue(kShellExteriorId, 0, 1);
    pb->SetValue(kShellInteriorId, 0, 1);
    // Only the exterior amount is written. Both regions must end up 5 thick, or the volume below
    // would fall short of 100 * 100 * 5 = 50000.
    pb->SetValue(kShellExteriorAmountId, 0, 5.0f);
    EXPECT_EQ(pb->GetFloat(kShellInteriorAmountId, 0), 5.0f);  // the lock follows
    for (int fracture : {0, 1}) {
        pb->SetValue(kFractureId, 0, fracture);
        Mesh m = evaluate(obj);
        expectClosed(m);
        EXPECT_NEAR(volume(m), 100.0 * 100.0 * 5.0, 1e-2);
    }
}

TEST_F(TraceObject, EditsGiveTheMeshOfAFreshObject) {
    PBBitmap bitmap(writePng("disc.png", 32, 32, disc), ImageData{});
    // Writes the same parameters for both states, so an object configured with final set holds the
    // same values whether or not it had the first state before. Width, exterior amount, seed and
    // interior offset are the ones that differ.
    auto configure = [&](IParamBlock2* pb, bool final) {
        pb->SetValue(kWidthId, 0, final ? 80.0f : 100.0f);
        pb->SetValue(kLengthId, 0, 100.0f);
        pb->SetValue(kBitmapId, 0, &bitmap);
        pb->SetValue(kShellExteriorId, 0, 1);
        pb->SetValue(kShellInteriorId, 0, 1);
        pb->SetValue(kFractureId, 0, 1);
        pb->SetValue(kShellExteriorAmountId, 0, final ? 3.0f : 5.0f);
        pb->SetValue(kSeedId, 0, final ? 7 : 12345);
        pb->SetValue(kOffsetInteriorId, 0, final ? 2.0f : 0.0f);
    };
    INode* edited = createByDrag(0, 0);
    configure(edited->GetObjectRef()->GetParamBlockByID(0), false);
    // This evaluation matters although its mesh is dropped: it builds the object once with the
    // first values, so that the next one starts from earlier results rather than from nothing.
    evaluate(edited->GetObjectRef());
    configure(edited->GetObjectRef()->GetParamBlockByID(0), true);
    Mesh a = evaluate(edited->GetObjectRef());

    INode* fresh = createByDrag(0, 0);
    configure(fresh->GetObjectRef()->GetParamBlockByID(0), true);
    Mesh b = evaluate(fresh->GetObjectRef());
    ASSERT_EQ(a.getNumVerts(), b.getNumVerts());
    ASSERT_EQ(a.getNumFaces(), b.getNumFaces());
    // Compared without tolerance. With the same seed, the fractured interior has to repeat vertex
    // for vertex.
    EXPECT_EQ(a.verts, b.verts);

    INode* clone = app().CloneNode(edited);
    Mesh c = evaluate(clone->GetObjectRef());
    EXPECT_EQ(c.verts, b.verts);
}

TEST_F(TraceObject, TextureMapSourceAndDisabledObject) {
    Object* obj = traceOfMap(new HalfMap);
    IParamBlock2* pb = obj->GetParamBlockByID(0);
    Mesh m = evaluate(obj);
    // Half of the square is interior.
    EXPECT_NEAR(area(m, trace::kOutInteriorFront), 50.0, 1e-3);
    EXPECT_NEAR(area(m, trace::kOutExteriorFront), 50.0, 1e-3);
    // A disabled object falls back to a plain plane: two faces, all exterior, 10 * 10 = 100 in
    // area.
    pb->SetValue(kEnabledId, 0, 0);
    m = evaluate(obj);
    EXPECT_EQ(m.getNumFaces(), 2);
    EXPECT_NEAR(area(m, trace::kOutExteriorFront), 100.0, 1e-4);
}

TEST_F(TraceObject, AnimatedTextureMapIsSampledAgainAtEveryTime) {
    Object* obj = traceOfMap(new SweepMap);
    auto interior = [&](TimeValue t) {
        // The application's clock and the time given to Eval are moved together, so both agree
        // while the map is sampled.
        app().SetTime(t);
        ObjectState os = obj->Eval(t);
        EXPECT_EQ(os.obj->ObjectValidity(t).Start(), t);
        return area(static_cast<SimpleObjectBase*>(os.obj)->mesh, trace::kOutInteriorFront);
    };
    EXPECT_NEAR(interior(0), 50.0, 1e-3);
    // The cut has moved to a quarter of the width: 2.5 * 10 = 25. A mesh kept from time 0 would
    // still give 50.
    EXPECT_NEAR(interior(4800), 25.0, 1e-3);
}

TEST_F(TraceObject, SavedAndLoadedObjectBuildsTheSameMesh) {
    PBBitmap bitmap(writePng("disc.png", 32, 32, disc), ImageData{});
    INode* node = createByDrag(0, 0);
    IParamBlock2* pb = node->GetObjectRef()->GetParamBlockByID(0);
    pb->SetValue(kBitmapId, 0, &bitmap);
    pb->SetValue(kWidthId, 0, 50.0f);
    pb->SetValue(kLengthId, 0, 50.0f);
    pb->SetValue(kShellExteriorId, 0, 1);
    pb->SetValue(kShellExteriorAmountId, 0, 2.0f);
    Mesh before = evaluate(node->GetObjectRef());
    ASSERT_GT(before.getNumFaces(), 100);  // the disc was traced, not the sourceless plane
    std::vector<uint8_t> bytes = app().SaveScene();
    ASSERT_TRUE(app().LoadScene(bytes));
    // One node shows that loading replaced the scene instead of adding to it, so the node and
    // block from before the load are not used again.
    ASSERT_EQ(app().Nodes().size(), 1u);
    Mesh after = evaluate(app().Nodes().front()->GetObjectRef());
    EXPECT_EQ(after.verts, before.verts);
    EXPECT_EQ(after.getNumFaces(), before.getNumFaces());
    // A file gone since the save keeps its name, as a moved file would.
    fs::remove(dir / "disc.png");
    ASSERT_TRUE(app().LoadScene(bytes));
    IParamBlock2* loaded = app().Nodes().front()->GetObjectRef()->GetParamBlockByID(0);
    ASSERT_NE(loaded->GetBitmap(kBitmapId, 0), nullptr);
    EXPECT_EQ(loaded->GetBitmap(kBitmapId, 0)->name, bitmap.name);
}

TEST_F(TraceObject, ReloadsAChangedFileWhenAskedTo) {
    INode* node = createByDrag(0, 0);
    Object* obj = node->GetObjectRef();
    IParamBlock2* pb = obj->GetParamBlockByID(0);
    constexpr ParamID kAutoReloadId = 2, kRelaxId = 27;
    // The object is 8 x 8 and so is the picture, so a pixel covers one unit square and each black
    // column adds 8 to the interior: two columns give 16.
    std::wstring path = writePng("shape.png", 8, 8, [](int c, int) { return c < 2; });
    PBBitmap bitmap(path, ImageData{});
    pb->SetValue(kWidthId, 0, 8.0f);
    pb->SetValue(kLengthId, 0, 8.0f);
    // Relaxing would move the outline off the pixel edges, and the areas would no longer be whole
    // columns.
    pb->SetValue(kRelaxId, 0, 0);
    pb->SetValue(kBitmapId, 0, &bitmap);
    EXPECT_NEAR(area(evaluate(obj), trace::kOutInteriorFront), 16.0, 1e-4);
    writePng("shape.png", 8, 8, [](int c, int) { return c < 4; });
    // Without auto reload the object does not listen.
    EXPECT_EQ(TheManager->NotifyFileChanged(path), 0);
    // Switching auto reload on is enough to pick up the file written above: four columns, 32, with
    // no notice sent.
    pb->SetValue(kAutoReloadId, 0, 1);
    EXPECT_NEAR(area(evaluate(obj), trace::kOutInteriorFront), 32.0, 1e-4);
    writePng("shape.png", 8, 8, [](int c, int) { return c < 1; });
    // The result was 0 while the object did not listen and is 1 now that it does.
    EXPECT_EQ(TheManager->NotifyFileChanged(path), 1);
    // The notice rebuilt the mesh at once.
    EXPECT_NEAR(area(static_cast<SimpleObjectBase*>(obj)->mesh, trace::kOutInteriorFront), 8.0,
                1e-4);
}

TEST_F(TraceObject, AnimatedOffsetMovesTheInteriorFrameByFrame) {
    INode* node = createByDrag(0, 0);
    Object* obj = node->GetObjectRef();
    IParamBlock2* pb = obj->GetParamBlockByID(0);
    PBBitmap bitmap(writePng("disc.png", 32, 32, disc), ImageData{});
    pb->SetValue(kWidthId, 0, 100.0f);
    pb->SetValue(kLengthId, 0, 100.0f);
    pb->SetValue(kBitmapId, 0, &bitmap);
    pb->SetValue(kShellInteriorId, 0, 1);
    pb->SetValue(kShellExteriorAmountId, 0, 5.0f);
    app().SetAnimateMode(TRUE);
    // Written in animate mode, so the value becomes a key at 4800 while the offset at time 0 stays
    // 0. The mode is on for this one write only, which leaves the other parameters unkeyed.
    pb->SetValue(kOffsetInteriorId, 4800, 10.0f);
    app().SetAnimateMode(FALSE);
    auto top = [&](TimeValue t) {
        app().SetTime(t);
        ObjectState os = obj->Eval(t);
        return static_cast<SimpleObjectBase*>(os.obj)->mesh.getBoundingBox().pmax.z;
    };
    float start = top(0), end = top(4800);
    EXPECT_NEAR(start, 5.0f, 1e-4f);
    EXPECT_NEAR(end, 15.0f, 1e-4f);
    // Halfway between the keys the offset is 5, and with the thickness of 5 the top is at 10.
    // Asking for 2400 after 4800 also checks that going back in time rebuilds the mesh.
    EXPECT_NEAR(top(2400), 10.0f, 1e-3f);
}

TEST_F(TraceObject, UnreadableFileGivesTheOnePixelPlane) {
    INode* node = createByDrag(0, 0);
    Object* obj = node->GetObjectRef();
    IParamBlock2* pb = obj->GetParamBlockByID(0);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the object reads it. The content starts like a PNG signature but holds no image.
    std::ofstream((dir / "bad.png").string()) << "\x89PNG but not an image";
    PBBitmap bitmap((dir / "bad.png").wstring(), ImageData{});
    pb->SetValue(kWidthId, 0, 10.0f);
    pb->SetValue(kLengthId, 0, 10.0f);
    pb->SetValue(kBitmapId, 0, &bitmap);
    Mesh m = evaluate(obj);
    EXPECT_EQ(m.getNumFaces(), 2);
    EXPECT_NEAR(area(m, trace::kOutExteriorFront), 100.0, 1e-4);
    // Texture renders go back to the manager once sampled.
    int live = TheManager->LiveBitmaps();
    auto* map = new HalfMap;
    pb->SetValue(kModeId, 0, 1);
    pb->SetValue(kTextureMapId, 0, map);
    evaluate(obj);
    // The count was taken before the switch to the texture map, so a render that was still held
    // would leave it higher.
    EXPECT_EQ(TheManager->LiveBitmaps(), live);
}

namespace {

// The parameters of a block saved under version 0, in their saved order, with their old types:
// no bitmap (1) nor texture map (49), and seed, width and length where they always were.
std::vector<ParamDef> version0Params() {
    const std::vector<int> bools = {0,  2,  16, 23, 25, 26, 27, 29, 30, 32, 34,
                                    35, 36, 37, 38, 39, 40, 43, 46, 53, 54};
    const std::vector<int> animatedBools = {7, 8}, ints = {11, 18, 31, 33},
                           animatedInts = {14, 15, 28, 50, 52};
    auto in = [](const std::vector<int>& list, int id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    std::vector<ParamDef> defs;
    // Stops at 55, so the collinear switch (56) is missing from the old layout as well; with 1 and
    // 49 skipped, 54 definitions remain.
    for (int id = 0; id <= 55; ++id) {
        if (id == 1 || id == 49)
            continue;
        ParamDef d;
        d.id = static_cast<ParamID>(id);
        // What is in neither plain list can be animated. So 33 becomes a plain int, 7 an
        // animatable bool, 14 an animatable int, 3 an animatable colour, and 55, which is in no
        // list, an animatable float.
        bool animated = !in(bools, id) && !in(ints, id);
        d.type = in(bools, id) || in(animatedBools, id) ? TYPE_BOOL
                 : in(ints, id) || in(animatedInts, id) ? TYPE_INT
                 : id == 3                              ? TYPE_RGBA
                                                        : TYPE_FLOAT;
        d.flags = animated ? P_ANIMATABLE : 0;
        defs.push_back(d);
    }
    return defs;
}

}  // namespace

TEST_F(TraceObject, VersionZeroBlockIsConvertedOnLoad) {
    auto* cd2 = dynamic_cast<ClassDesc2*>(cd);
    ASSERT_NE(cd2, nullptr);
    // The class is left with its own layouts however the test ends.
    struct Layouts {
        ClassDesc2* cd;
        std::vector<ParamBlockDesc2*> list;
        // Clears first, then adds the descriptors back in their captured order. As the guard sits
        // in the outer scope, it also runs when an assertion returns early, and by then the old
        // layout of the inner block has been destroyed.
        ~Layouts() {
            cd->ClearParamBlockDescs();
            for (ParamBlockDesc2* d : list)
                cd->AddParamBlockDesc(d);
        }
    } current{cd2, {}};
    // The list has to be captured before the old layout is constructed, or that one would be put
    // back too.
    for (int i = 0; i < cd2->NumParamBlockDescs(); ++i)
        current.list.push_back(cd2->GetParamBlockDesc(i));
    {
        // Registered after the current layout, which loading therefore finds.
        ParamBlockDesc2 old({.id = 0,
                             .name = L"params",
                             .localName = 0,
                             .classDesc = cd2,
                             .flags = 0,
                             .version = 0,
                             .refNo = 0,
                             .rollouts = {}},
                            version0Params());
        INode* node = createByDrag(0, 0);
        ASSERT_NE(node, nullptr);
        app().EndEditing();  // the rollouts belong to the block about to be replaced
        Object* obj = node->GetObjectRef();
        IParamBlock2* saved = CreateParameterBlock2(&old, obj);
        saved->SetValue(kWidthId, 0, 42.0f);
        saved->SetValue(kLengthId, 0, 24.0f);
        saved->SetValue(kSeedId, 0, 777);
        saved->SetValue(kFractureId, 0, 1);
        saved->SetValue(kEnabledId, 0, 1);
        // The object now holds the version 0 block as its reference 0, so that is the block the
        // save below writes out.
        obj->ReplaceReference(0, saved);
        node->SetName(L"old");
        std::vector<uint8_t> bytes = app().SaveScene();
        app().ResetScene();
        // Loaded while the old layout is still registered, so the choice between two layouts with
        // the same block id is really put to the test.
        ASSERT_TRUE(app().LoadScene(bytes));
    }
    INode* loaded = app().GetINodeByName(L"old");
    ASSERT_NE(loaded, nullptr);
    IParamBlock2* pb = loaded->GetObjectRef()->GetParamBlockByID(0);
    ASSERT_NE(pb, nullptr);
    // Compares descriptor pointers: the loaded block must use the module's own layout, not the old
    // one with matching values.
    EXPECT_EQ(pb->GetDesc(), current.list.front());
    EXPECT_FLOAT_EQ(pb->GetFloat(kWidthId), 42.0f);
    EXPECT_FLOAT_EQ(pb->GetFloat(kLengthId), 24.0f);
    EXPECT_EQ(pb->GetInt(kSeedId), 777);
    EXPECT_EQ(pb->GetInt(kFractureId), 1);
    EXPECT_EQ(pb->GetBitmap(kBitmapId, 0), nullptr);  // new in version 1: empty
    EXPECT_EQ(pb->GetInt(kRemoveCollinearId), 1);     // new too: its default
    EXPECT_EQ(pb->GetInt(kEnabledId), 1);             // an animatable switch
}

TEST_F(TraceObject, NewObjectsTakeTheirTextureSizeFromTheSystemUnit) {
    constexpr ParamID kTexmapSizeId = 51;
    struct Case {
        int type;
        float scale, size;
    };
    // The two metric rows are the same real size, 300 centimetres or 3 metres. Type 99 is none of
    // the named units and covers the fallback of 100.
    const Case cases[] = {{UNITS_CENTIMETERS, 1.0f, 300.0f},
                          {UNITS_INCHES, 2.0f, 200.0f},
                          {UNITS_METERS, 1.0f, 3.0f},
                          {99, 1.0f, 100.0f}};
    // Animate mode stays on through the loop, so that a size written during creation in the
    // ordinary way would leave a key behind.
    app().SetAnimateMode(TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetMasterUnitInfo(c.type, c.scale);
        INode* node = createByDrag(0, 0);
        ASSERT_NE(node, nullptr);
        IParamBlock2* pb = node->GetObjectRef()->GetParamBlockByID(0);
        // Set once for all time, not keyed, and the animate mode is left as it was.
        EXPECT_FLOAT_EQ(pb->GetFloat(kTexmapSizeId, 0), c.size);
        EXPECT_EQ(pb->NumKeys(kTexmapSizeId), 0);
        EXPECT_TRUE(app().GetAnimateMode());
    }
    app().SetAnimateMode(FALSE);
    // Loading keeps the saved size whatever the unit is now.
    SetMasterUnitInfo(UNITS_CENTIMETERS, 1.0f);
    INode* node = createByDrag(0, 0);
    node->SetName(L"saved");
    // 7 differs from the sizes a new object gets under either unit used here, 300 and 3, so a
    // default applied during loading would show.
    node->GetObjectRef()->GetParamBlockByID(0)->SetValue(kTexmapSizeId, 0, 7.0f);
    std::vector<uint8_t> bytes = app().SaveScene();
    SetMasterUnitInfo(UNITS_METERS, 1.0f);
    ASSERT_TRUE(app().LoadScene(bytes));
    INode* loaded = app().GetINodeByName(L"saved");
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->GetObjectRef()->GetParamBlockByID(0)->GetFloat(kTexmapSizeId), 7.0f);
    // The unit outlives the test, so it is left at inches with a scale of 1.
    SetMasterUnitInfo(UNITS_INCHES, 1.0f);
}

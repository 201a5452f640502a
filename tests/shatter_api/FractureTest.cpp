#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include "host/mesh/Mesh.h"
#include "host/scene/HostApp.h"
#include "host/scene/Node.h"
#include "host/shape/SplineShape.h"
#include "host/win32/Win32.h"
#include "shatter/KXShatter.h"
#include "shatter/api/IKXShatter.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::IKXShatter;
using namespace Kalvex::Shatter;

namespace {

constexpr unsigned kCheckFlags = kMeshFaces;
// The values the modifier sends for the lattice kinds and point sources used here.
constexpr int kTetrahedra = 0, kVoronoi = 1;
constexpr int kIrregularPoints = 0, kObjectPoints = 3;
const std::wstring kBasePrompt = L"ready";

Mesh hostOf(KXMesh mesh) {
    Mesh out;
    mesh.toMesh(out, false, false, false);
    return out;
}

void setInt(ShatterHandle& h, int id, int value) {
    Interval valid = NEVER;
    IKXParams::setParam(h, id, 0, value, valid, 0);
}

// A Voronoi engine of the mesh with n irregular points.
ShatterHandle voronoiEngine(Mesh& mesh, int points, int seed = 1) {
    ShatterHandle h = New(mesh, 0, true);
    setInt(h, kParamFragmentType, kVoronoi);
    setInt(h, kParamVoronoiType, kIrregularPoints);
    setInt(h, kParamVoronoiIrrNum, points);
    setInt(h, kParamFragmentSeed, seed);
    return h;
}

KXMesh runAndGet(ShatterHandle& h) {
    Interval valid = FOREVER;
    EXPECT_TRUE(Modify(h, 0, valid));
    Mesh out;
    EXPECT_TRUE(GetFinalMesh(h, out));
    return KXMesh(out, kCheckFlags);
}

struct PromptLine {
    PromptLine() {
        HostApp::Get().ClearPrompt();
        HostApp::Get().PushPrompt(kBasePrompt.c_str());
    }
    ~PromptLine() { HostApp::Get().ClearPrompt(); }
};

struct Shape {
    const char* name;
    KXMesh mesh;
};

std::vector<Shape> shapes() {
    return {{"cube", KalvexTest::cube(2.0f)},
            {"hollow box", KalvexTest::hollowBox()},
            {"torus", KalvexTest::torus()},
            {"islands", KalvexTest::scatteredIslands()}};
}

}  // namespace

TEST(FractureTest, VoronoiPiecesAreClosedAndAddUpOnAnyThreadCount) {
    for (Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const double volume = KalvexTest::meshVolume(shape.mesh);
        Mesh input = hostOf(shape.mesh);
        std::vector<KXMesh> results;
        for (int threads : {0, 1}) {
            std::unique_ptr<tbb::global_control> limit;
            if (threads)
                limit = std::make_unique<tbb::global_control>(
                    tbb::global_control::max_allowed_parallelism, threads);
            PromptLine prompts;
            ShatterHandle h = voronoiEngine(input, 40);
            results.push_back(runAndGet(h));
            EXPECT_EQ(HostApp::Get().StandingPrompt(), L"Fragment is done.");
        }
        const KXMesh& fractured = results.front();
        KalvexTest::expectClosed(fractured);
        KalvexTest::expectVolume(fractured, volume, 1e-3);
        EXPECT_GT(fractured.getNumFaces(), shape.mesh.getNumFaces());
        ASSERT_EQ(results[0].getNumFaces(), results[1].getNumFaces());
        for (int v = 0; v < results[0].getNumVerts(); ++v)
            ASSERT_EQ(results[0].getVertPos(v), results[1].getVertPos(v)) << v;
    }
}

TEST(FractureTest, TetrahedraCutClosedPiecesThatKeepTheSurfaceAttributes) {
    KalvexTest::HostChannels channels;
    channels.uvw = channels.normals = true;
    Mesh input = KalvexTest::toHostMesh(KalvexTest::torusData(2.0f, 0.5f, 24, 12), channels);
    const double volume = KalvexTest::meshVolume(KXMesh(input, kCheckFlags));
    for (int subtype : {0, 1}) {
        SCOPED_TRACE(subtype);
        PromptLine prompts;
        ShatterHandle h = New(input, 0, true);
        setInt(h, kParamFragmentType, kTetrahedra);
        setInt(h, kParamTetraType, subtype);
        Interval valid = FOREVER;
        ASSERT_TRUE(Modify(h, 0, valid));
        Mesh out;
        ASSERT_TRUE(GetFinalMesh(h, out));
        const KXMesh pieces(out, kCheckFlags | kMeshUVWMaps | kMeshVNormalMaps);
        KalvexTest::expectClosed(pieces);
        KalvexTest::expectVolume(pieces, volume, 1e-3);
        KalvexTest::expectChannelsInStep(pieces);
        EXPECT_TRUE(pieces.isValid(kMeshUVWMaps));
        EXPECT_GE(IKXFragment::GetElementFromFace(h, 0), 0);

        EXPECT_NE(out.GetSpecifiedNormals(), nullptr);
        ASSERT_TRUE(IKXMesh::RestoreVNormals(h, false));
        Mesh dropped;
        ASSERT_TRUE(GetFinalMesh(h, dropped));
        EXPECT_EQ(dropped.GetSpecifiedNormals(), nullptr);
    }
}

// A tetrahedron wholly inside is written whole after the slicing, every face of it inner; the
// statistic counts only the pieces the slicing cut.
TEST(FractureTest, TheFragmentCountLeavesOutTetrahedraWhollyInside) {
    PromptLine prompts;
    Mesh input = KalvexTest::toHostMesh(KalvexTest::boxData(KXPoint3(-5.0f), KXPoint3(5.0f)));
    ShatterHandle h = New(input, 0, true);
    setInt(h, kParamFragmentType, kTetrahedra);
    Interval keep = NEVER;
    IKXParams::setParam(h, kParamNumCubes, 0, Point3(5.0f, 5.0f, 5.0f), keep, 0);
    runAndGet(h);
    std::set<int> all, cut;
    const KXMesh& pieces = h->fragment.mesh;
    for (int f = 0; f < pieces.getNumFaces(); ++f) {
        const int element = IKXFragment::GetElementFromFace(h, f);
        all.insert(element);
        if (!(pieces.getFace(f).flags & kFaceInner))
            cut.insert(element);
    }
    int elements = 0, fragments = 0, clusters = 0;
    GetStatistics(h, 0, elements, fragments, clusters);
    EXPECT_LT(cut.size(), all.size());
    EXPECT_EQ(fragments, static_cast<int>(cut.size()));
}

TEST(FractureTest, SecondRunWithNothingChangedRecomputesNothing) {
    Mesh input = hostOf(KalvexTest::torus());
    PromptLine prompts;
    ShatterHandle h = voronoiEngine(input, 30);
    const KXMesh first = runAndGet(h);
    const int writes = HostApp::Get().PromptWrites();
    const KXMesh second = runAndGet(h);
    // Nothing was sliced again: the stage wrote no progress prompts, only the summary.
    EXPECT_EQ(HostApp::Get().PromptWrites(), writes + 1);
    EXPECT_EQ(first.getNumFaces(), second.getNumFaces());

    setInt(h, kParamFragmentSeed, 7);
    IKXLattice::InvalidateVerts(h, true);
    const KXMesh reseeded = runAndGet(h);
    EXPECT_GT(HostApp::Get().PromptWrites(), writes + 3);
    KalvexTest::expectClosed(reseeded);
}

TEST(FractureTest, FailuresLeaveThePromptLineBalancedAndTheEngineUsable) {
    Mesh cube = KalvexTest::hostCube();
    PromptLine prompts;
    ShatterHandle h = voronoiEngine(cube, 20);

    auto expectFailure = [&](auto exceptionType, const char* message) {
        Interval valid = FOREVER;
        try {
            Modify(h, 0, valid);
            ADD_FAILURE() << "no exception for " << message;
        } catch (const decltype(exceptionType)& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_EQ(valid, FOREVER);
        EXPECT_EQ(HostApp::Get().StandingPrompt(), kBasePrompt);
    };

    setInt(h, kParamMaxTetAmount, 19);
    expectFailure(ElementsRestrictException(""), "Fragment is canceled. Increase Limit");
    setInt(h, kParamMaxTetAmount, 20);

    SetHostInFront(true);
    SetKeyDown(VK_ESCAPE, true);
    expectFailure(CancelFragmentException(""), "The Fragment process aborted");
    EXPECT_EQ(HostApp::Get().Prompt(), L"The Fragment process aborted");
    SetKeyDown(VK_ESCAPE, false);

    // A lattice gizmo flattened to a plane has no inverse: no cell could be placed.
    Matrix3 flat;
    flat.SetScale(Point3(1.0f, 1.0f, 0.0f));
    Interval always = FOREVER;
    Matrix3 gizmo;
    IKXParams::getParam(h, kParamLatticeGizmoTM, 0, gizmo, always, 0);
    IKXParams::setParam(h, kParamLatticeGizmoTM, 0, flat, always, 0);
    expectFailure(CancelFragmentException(""), "Cannot calculate mesh position inverse");
    EXPECT_EQ(HostApp::Get().Prompt(),
              L"The Fragment process aborted. Cannot calculate mesh position");
    IKXParams::setParam(h, kParamLatticeGizmoTM, 0, gizmo, always, 0);

    HostApp::Get().ClearPrompt();
    HostApp::Get().PushPrompt(kBasePrompt.c_str());
    const KXMesh pieces = runAndGet(h);
    KalvexTest::expectClosed(pieces);
    KalvexTest::expectVolume(pieces, KalvexTest::meshVolume(KXMesh(cube, kCheckFlags)), 1e-3);
}

// Settings that leave the lattice without a single element make a run that did nothing: it is
// reported as the aborted fragment process, and the next lattice with elements cuts again.
TEST(FractureTest, ALatticeWithoutElementsIsReportedAsAborted) {
    Mesh cube = KalvexTest::hostCube();
    for (int type : {kTetrahedra, kVoronoi}) {
        SCOPED_TRACE(type == kTetrahedra ? "tetrahedra" : "voronoi");
        PromptLine prompts;
        ShatterHandle h = voronoiEngine(cube, 0);
        setInt(h, kParamFragmentType, type);
        Interval keep = NEVER;
        IKXParams::setParam(h, kParamNumCubes, 0, Point3(0.0f, 0.0f, 0.0f), keep, 0);
        Interval valid = FOREVER;
        try {
            Modify(h, 0, valid);
            ADD_FAILURE() << "no exception for an empty lattice";
        } catch (const CancelFragmentException& e) {
            EXPECT_STREQ(e.what(), "The Fragment process aborted");
        }
        EXPECT_EQ(HostApp::Get().Prompt(), L"The Fragment process aborted");
        EXPECT_EQ(HostApp::Get().StandingPrompt(), kBasePrompt);

        setInt(h, kParamVoronoiIrrNum, 20);
        IKXParams::setParam(h, kParamNumCubes, 0, Point3(2.0f, 2.0f, 2.0f), keep, 0);
        IKXLattice::InvalidateVerts(h, true);
        const KXMesh pieces = runAndGet(h);
        EXPECT_GT(pieces.getNumFaces(), cube.getNumFaces());
        KalvexTest::expectClosed(pieces);
    }
}

TEST(FractureTest, UnusableInputsAreRefused) {
    PromptLine prompts;
    // A square of two triangles: too few faces to enclose anything.
    KalvexTest::ShapeData flat;
    flat.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    flat.tris = {{{0, 1, 2}, 7, 1, 0}, {{0, 2, 3}, 7, 1, 0}};
    Mesh flatMesh = KalvexTest::toHostMesh(flat);
    Mesh empty;
    struct Case {
        const char* name;
        Mesh* mesh;
        const char* message;
    } cases[] = {{"flat", &flatMesh, "PreShatter: Input mesh invalid"},
                 {"empty", &empty, "Sub-object selection: No selected items"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShatterHandle h = voronoiEngine(*c.mesh, 10);
        Interval valid = FOREVER;
        try {
            Modify(h, 0, valid);
            ADD_FAILURE();
        } catch (const KalvexException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(HostApp::Get().StandingPrompt(), kBasePrompt);
    }

    // An interval that does not hold the time refuses even a sound input.
    Mesh cube = KalvexTest::hostCube();
    ShatterHandle h = voronoiEngine(cube, 10);
    Interval elsewhere(100, 200);
    EXPECT_THROW(Modify(h, 0, elsewhere), InputMeshException);
    const KXMesh pieces = runAndGet(h);
    KalvexTest::expectClosed(pieces);
}

TEST(FractureTest, AnOpenBoxIsClosedBeforeItIsCut) {
    KalvexTest::ShapeData box = KalvexTest::boxData(KXPoint3(-1.0f), KXPoint3(1.0f));
    box.tris.pop_back();
    Mesh open = KalvexTest::toHostMesh(box);
    PromptLine prompts;
    ShatterHandle h = voronoiEngine(open, 12);
    const KXMesh pieces = runAndGet(h);
    KalvexTest::expectClosed(pieces);
    KalvexTest::expectVolume(pieces, 8.0, 1e-3);
}

TEST(FractureTest, SceneNodesGiveTheSeedPoints) {
    Mesh cube = KalvexTest::hostCube();
    const KXBBox box = KXMesh(cube, kCheckFlags | kMeshBBox).getBBox();
    TriObject* seeds = CreateNewTriObject();
    seeds->mesh.setNumVerts(8);
    for (int i = 0; i < 8; ++i) {
        const KXPoint3 f(0.2f + 0.6f * float(i & 1), 0.2f + 0.6f * float((i >> 1) & 1),
                         0.2f + 0.6f * float((i >> 2) & 1));
        const KXPoint3 p =
            box.pmin + KXPoint3(f.x * (box.pmax.x - box.pmin.x), f.y * (box.pmax.y - box.pmin.y),
                                f.z * (box.pmax.z - box.pmin.z));
        seeds->mesh.verts[static_cast<std::size_t>(i)] = Point3(p.x, p.y, p.z);
    }
    INode* node = HostApp::Get().CreateObjectNode(seeds);

    PromptLine prompts;
    ShatterHandle h = voronoiEngine(cube, 0);
    setInt(h, kParamVoronoiType, kObjectPoints);
    IKXParams::setCount<INode*>(h, kParamVoronoiObjectObjList, 1);
    Interval valid = FOREVER;
    IKXParams::setParam<INode*>(h, kParamVoronoiObjectObjList, 0, node, valid, 0);
    INode* back = nullptr;
    IKXParams::getParam<INode*>(h, kParamVoronoiObjectObjList, 0, back, valid, 0);
    EXPECT_EQ(back, node);

    const KXMesh pieces = runAndGet(h);
    EXPECT_EQ(IKXLattice::GetNumVoroPoints(h), 8);
    int elements = 0, fragments = 0, clusters = 0;
    GetStatistics(h, 0, elements, fragments, clusters);
    EXPECT_EQ(fragments, 8);
    KalvexTest::expectClosed(pieces);
    KalvexTest::expectVolume(pieces, KalvexTest::meshVolume(KXMesh(cube, kCheckFlags)), 1e-3);
    HostApp::Get().ResetScene();
}

TEST(FractureTest, AShapeNodeSeedsTheLatticeAlongItsCurves) {
    Mesh cube = KalvexTest::hostCube();
    const KXBBox box = KXMesh(cube, kCheckFlags | kMeshBBox).getBBox();
    const KXPoint3 lo = box.pmin + (box.pmax - box.pmin) * 0.25f;
    const KXPoint3 hi = box.pmin + (box.pmax - box.pmin) * 0.75f;
    const float z = box.center(2);
    auto* shape = new SplineShape();
    Spline3D* square = shape->shape.NewSpline();
    for (const Point3 p : {Point3(lo.x, lo.y, z), Point3(hi.x, lo.y, z), Point3(hi.x, hi.y, z),
                           Point3(lo.x, hi.y, z)})
        square->AddKnot(SplineKnot(KTYPE_CORNER, LTYPE_LINE, p, p, p));
    square->SetClosed(true);
    INode* node = HostApp::Get().CreateObjectNode(shape);

    PromptLine prompts;
    ShatterHandle h = voronoiEngine(cube, 0);
    setInt(h, kParamVoronoiType, kObjectPoints);
    const float perimeter = 2.0f * ((hi.x - lo.x) + (hi.y - lo.y));
    Interval valid = FOREVER;
    IKXParams::setParam(h, kParamVoronoiObjectSplineStep, 0, perimeter / 8.0f, valid, 0);
    IKXParams::setCount<INode*>(h, kParamVoronoiObjectObjList, 1);
    IKXParams::setParam<INode*>(h, kParamVoronoiObjectObjList, 0, node, valid, 0);

    const KXMesh pieces = runAndGet(h);
    // A closed curve of eight steps gives eight samples, one at each corner and mid-side.
    EXPECT_EQ(IKXLattice::GetNumVoroPoints(h), 8);
    KalvexTest::expectClosed(pieces);
    KalvexTest::expectVolume(pieces, KalvexTest::meshVolume(KXMesh(cube, kCheckFlags)), 1e-3);
    HostApp::Get().ResetScene();
}

TEST(FractureTest, DamageAndClustersRunAfterTheFragmentStageWhenSwitchedOn) {
    Mesh cube = KalvexTest::hostCube();
    PromptLine prompts;
    ShatterHandle h = New(cube, 0, true);
    InitAllParams(h, true, true, false);
    const KXMesh damaged = runAndGet(h);
    EXPECT_EQ(HostApp::Get().StandingPrompt(), L"Fragment, Damage is done.");
    KalvexTest::expectClosed(damaged);

    setInt(h, kParamClustersGo, 1);
    const KXMesh clustered = runAndGet(h);
    EXPECT_EQ(HostApp::Get().StandingPrompt(), L"Fragment, Damage and Clustering is done.");
    KalvexTest::expectClosed(clustered);

    // Without the fragment stage nothing after it runs, and the input is the output.
    setInt(h, kParamFragmentGo, 0);
    HostApp::Get().ClearPrompt();
    const KXMesh input = runAndGet(h);
    EXPECT_FALSE(IKXMesh::RestoreVNormals(h, true));
    EXPECT_EQ(input.getNumFaces(), KXMesh(cube, kCheckFlags).getNumFaces());
    EXPECT_EQ(HostApp::Get().StandingPrompt(), L"");
}

TEST(FractureTest, AnOffCentreMeshUnderATurnedScaledGizmoIsCoveredWhole) {
    KalvexTest::ShapeData box =
        KalvexTest::boxData(KXPoint3(4.0f, 1.0f, -2.0f), KXPoint3(6.0f, 2.0f, 1.0f));
    Mesh input = KalvexTest::toHostMesh(box);
    PromptLine prompts;
    ShatterHandle h = voronoiEngine(input, 25);
    Matrix3 gizmo;
    gizmo.SetScale(Point3(1.5f, 0.5f, 2.0f));
    gizmo.RotateZ(0.6f);
    gizmo.SetTrans(Point3(0.3f, -0.2f, 0.4f));
    Interval always = FOREVER;
    IKXParams::setParam(h, kParamLatticeGizmoTM, 0, gizmo, always, 0);
    const KXMesh pieces = runAndGet(h);
    KalvexTest::expectClosed(pieces);
    KalvexTest::expectVolume(pieces, 2.0 * 1.0 * 3.0, 1e-3);
}

// A lattice stretched along x cuts a copy of the input squeezed about its centre; the pieces are
// stretched back, so they still fill the input and nothing else.
TEST(FractureTest, AStretchedVoronoiLatticeGivesPiecesOfTheInputsOwnSize) {
    const KXMesh cube = KalvexTest::cube(2.0f);
    Mesh input = hostOf(cube);
    PromptLine prompts;
    ShatterHandle h = voronoiEngine(input, 20);
    Interval always = FOREVER;
    IKXParams::setParam(h, kParamFragmentStretching, 0, Point3(50.0f, 0.0f, 0.0f), always, 0);
    KXMesh pieces = runAndGet(h);
    EXPECT_EQ(IKXLattice::GetStretch(h), Point3(2.0f, 1.0f, 1.0f));
    KalvexTest::expectClosed(pieces);
    KalvexTest::expectVolume(pieces, KalvexTest::meshVolume(cube), 1e-3);
    pieces.calcBBox(true);
    const KXBBox box = pieces.getBBox(), expected = cube.getBBox();
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(box[k], expected[k], 1e-4f) << k;
}

// Sixteen seeds are cut in four batches; the prompt line shows the share of batches done before
// each, then the closing summary.
TEST(FractureTest, TheSlicingPromptCountsTheBatchesDone) {
    Mesh input = hostOf(KalvexTest::cube(2.0f));
    PromptLine prompts;
    ShatterHandle h = voronoiEngine(input, 16);
    std::vector<std::wstring> shown;
    HostApp::Get().SetPromptListener([&](const std::wstring& text) { shown.push_back(text); });
    runAndGet(h);
    HostApp::Get().SetPromptListener(nullptr);
    ASSERT_EQ(IKXLattice::GetNumVoroPoints(h), 16);
    const std::wstring hint = L"[Hold Esc to cancel the process]";
    const std::vector<std::wstring> expected = {L"Fragment process..." + hint,
                                                L"Fragment process...0% " + hint,
                                                L"Fragment process...25% " + hint,
                                                L"Fragment process...50% " + hint,
                                                L"Fragment process...75% " + hint,
                                                kBasePrompt,
                                                L"Fragment is done."};
    EXPECT_EQ(shown, expected);
}

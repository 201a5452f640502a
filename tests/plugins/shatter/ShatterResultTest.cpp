/*
 * Runs the shatter modifier on box nodes and checks the mesh a node shows, the standing prompt and
 * the switches left in the parameter block and engine. Parameters are set first and a Go switch
 * last; meshAt or facesAt then evaluates the node and returns what the comparisons need. Slicing
 * is seen only through prompts: a listener on the app adds to slicingRuns, which tests reset
 * before the phase they measure. Key state, time, animate mode and listener live in the app rather
 * than the scene, so the fixture puts them back after each test.
 */
#include <string>

#include "host/ui/CommandModes.h"
#include "host/ui/CustomControls.h"
#include "host/win32/Win32.h"
#include "shatter/api/IKXShatter.h"
#include "tests/plugins/shatter/ShatterFixture.h"

namespace {

using namespace Kalvex::Shatter;
namespace params = Kalvex::IKXShatter::IKXParams;

// What a node shows at t.
Mesh meshAt(INode* node, TimeValue t) {
    // An evaluation that yields anything but a TriObject counts as an empty mesh, so callers see
    // zero faces instead of a null pointer.
    auto* tri = dynamic_cast<TriObject*>(node->EvalWorldState(t).obj);
    return tri ? tri->mesh : Mesh();
}

// Compares exactly and by index: the same geometry with its vertices or faces in another order
// fails. The counts are asserted first because the loops index both meshes by the size of a. A
// failed ASSERT leaves only this helper, and the calling test runs on.
void expectSameMesh(const Mesh& a, const Mesh& b) {
    ASSERT_EQ(a.getNumVerts(), b.getNumVerts());
    ASSERT_EQ(a.getNumFaces(), b.getNumFaces());
    for (int i = 0; i < a.getNumVerts(); ++i)
        ASSERT_EQ(a.verts[i], b.verts[i]) << "vertex " << i;
    for (int f = 0; f < a.getNumFaces(); ++f)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(a.faces[f].v[k], b.faces[f].v[k]) << "face " << f;
}

// Looks only at modifier 0 and casts it unchecked, so the shatter modifier must be the first one
// on the node. Null means that the node has no derived object.
KalvexShatter* modifierOf(INode* node) {
    auto* derived = dynamic_cast<IDerivedObject*>(node->GetObjectRef());
    return derived ? static_cast<KalvexShatter*>(derived->GetModifier(0)) : nullptr;
}

class ShatterResultTest : public ShatterTest {
protected:
    // Runs even when an ASSERT ends a test early, with Esc still down or animate mode on. The
    // listener captures the fixture, so it has to go before the fixture is destroyed.
    void TearDown() override {
        SetKeyDown(VK_ESCAPE, false);
        app().SetPromptListener(nullptr);
        app().SetAnimateMode(FALSE);
        app().SetTime(0);
        ShatterTest::TearDown();
    }
    // A box fractured into a few Voronoi cells.
    KalvexShatter* fractured(INode* node, int cells = 20) {
        KalvexShatter* mod = applyTo(node);
        setInHold(mod, kFragmentType, 1);
        setInHold(mod, kVoronoiIrrNum, cells);
        setInHold(mod, kFragmentGo, 1);
        return mod;
    }
    // Counts the progress prompts of the fragment stage, which only slicing shows. The prompt
    // line is cleared first, so that no summary left standing hides them.
    int slicingRuns = 0;
    void countSlicing() {
        app().SetPromptListener([this](const std::wstring& text) {
            // rfind with position 0 can match only at the start, so this adds 1 for a text that
            // begins with the phrase and 0 for "The Fragment process aborted". One run may send
            // several prompts, so tests only ask whether the count is zero.
            slicingRuns += text.rfind(L"Fragment process", 0) == 0;
        });
    }
    int facesAt(INode* node, TimeValue t) {
        app().ClearPrompt();
        app().SetTime(t);
        return meshAt(node, t).getNumFaces();
    }
};

TEST_F(ShatterResultTest, ASavedAndLoadedSceneOrAClonedModifierGivesTheSameMesh) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(40.0f, 30.0f, 20.0f));
    fractured(node);
    Mesh before = meshAt(node, 0);
    // A plain box has 12 triangles; more of them prove that the fracture took place and that the
    // comparisons below aren't between two untouched boxes.
    ASSERT_GT(before.getNumFaces(), 12);

    INode* copy = app().CloneNode(node, L"Copy");
    ASSERT_NE(modifierOf(copy), modifierOf(node));
    expectSameMesh(meshAt(copy, 0), before);

    // Saved after cloning, so the file holds both nodes. After the load they are looked up by name
    // again, as the earlier pointers belong to the replaced scene.
    std::vector<uint8_t> saved = app().SaveScene();
    ASSERT_TRUE(app().LoadScene(saved));
    INode* loaded = app().GetINodeByName(L"Box");
    ASSERT_NE(loaded, nullptr);
    expectSameMesh(meshAt(loaded, 0), before);
    expectSameMesh(meshAt(app().GetINodeByName(L"Copy"), 0), before);
}

TEST_F(ShatterResultTest, AnAnimatedDamageValueFollowsTheTimeWithoutSlicingAgain) {
    INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(40.0f, 40.0f, 40.0f));
    KalvexShatter* mod = applyTo(node);
    setInHold(mod, kFragmentType, 1);
    setInHold(mod, kVoronoiIrrNum, 40);
    setInHold(mod, kDamageGo, 1);
    // No damage at 0, most of the cells at 4800.
    app().SetAnimateMode(TRUE);
    // Set directly because setInHold writes at the current time, which is still 0; with animate
    // mode on, a value at 4800 animates the parameter.
    mod->pblock->SetValue(kDamageRandom, 4800, 90.0f);
    app().SetAnimateMode(FALSE);
    ASSERT_TRUE(mod->pblock->IsAnimated(kDamageRandom, 0));
    // Listening starts before the first fracture, so the check that slicingRuns is above zero
    // proves the counter works. Without it, the zero expected at the end would mean nothing.
    countSlicing();
    setInHold(mod, kFragmentGo, 1);
    int whole = facesAt(node, 0);
    ASSERT_GT(slicingRuns, 0);

    slicingRuns = 0;
    int damaged = facesAt(node, 4800);
    // Going back to 0 shows that damage is worked out from the whole set of pieces each time and
    // doesn't pile up.
    int again = facesAt(node, 0);
    EXPECT_LT(damaged, whole);
    EXPECT_EQ(again, whole);
    EXPECT_EQ(slicingRuns, 0);
}

// Each failure leaves the object with the mesh it came with, and the prompt says why; the limit
// and Esc also switch the fragment button off, a bad input leaves it on.
TEST_F(ShatterResultTest, AFailedRunKeepsTheInputAndSaysWhy) {
    struct Case {
        const char* what;
        const MCHAR* prompt;
        bool fragmentStaysOn;
    };
    const Case cases[] = {
        {"over the limit", L"Fragment is canceled. Increase Limit", false},
        {"Esc", L"The Fragment process aborted", false},
        {"empty input", L"Sub-object selection: No selected items", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app().ResetScene();
        INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
        KalvexShatter* mod = applyTo(node);
        Mesh input = meshAt(node, 0);
        std::string what = c.what;
        if (what == "over the limit") {
            setInHold(mod, kMaxTetAmount, 1000);
        } else if (what == "Esc") {
            setInHold(mod, kFragmentType, 1);
            // Esc is down before the switch goes on, so the run finds it pressed from its start.
            SetKeyDown(VK_ESCAPE, true);
        } else {
            // An input that becomes empty after the engine was made.
            auto* base = static_cast<TriObject*>(node->GetBaseObject());
            base->mesh = Mesh();
            input = base->mesh;
            // The mesh was replaced behind the pipeline's back; this message tells the dependents
            // that the result they hold is out of date.
            base->NotifyDependents(FOREVER, PART_GEOM | PART_TOPO, REFMSG_CHANGE);
        }
        app().ClearPrompt();
        setInHold(mod, kFragmentGo, 1);
        Mesh shown;
        ASSERT_NO_THROW(shown = meshAt(node, 0));
        SetKeyDown(VK_ESCAPE, false);
        expectSameMesh(shown, input);
        EXPECT_EQ(app().StandingPrompt(), std::wstring(c.prompt));
        EXPECT_EQ(mod->pblock->GetInt(kFragmentGo) != 0, c.fragmentStaysOn);
    }
}

// A switch that a failure turns off is off in the engine too, so the next evaluation does not
// run the failed stage again.
TEST_F(ShatterResultTest, ASwitchTurnedOffByAFailureIsOffInTheEngine) {
    struct Case {
        const char* what;
        ParamID block;
        int engine;
        const MCHAR* prompt;
    };
    const Case cases[] = {
        {"over the limit", kFragmentGo, kParamFragmentGo, L"Fragment is canceled. Increase Limit"},
        {"Esc while clustering", kClustersGo, kParamClustersGo, L"The Clustering process aborted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app().ResetScene();
        INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
        KalvexShatter* mod = applyTo(node);
        if (c.block == kFragmentGo) {
            setInHold(mod, kMaxTetAmount, 1000);
        } else {
            setInHold(mod, kFragmentType, 1);
            setInHold(mod, kFragmentGo, 1);
            // Fragmenting has to finish while Esc is still up, so that the abort hits the
            // clustering stage and not the slicing before it.
            meshAt(node, 0);
            setInHold(mod, kClustersByRadialCount, 4);
            SetKeyDown(VK_ESCAPE, true);
        }
        app().ClearPrompt();
        setInHold(mod, c.block, 1);
        meshAt(node, 0);
        SetKeyDown(VK_ESCAPE, false);
        ASSERT_EQ(app().StandingPrompt(), std::wstring(c.prompt));
        EXPECT_EQ(mod->pblock->GetInt(c.block), 0);
        // Starts at -1 so that a read that fills in nothing can't pass for a switch that is off.
        int inEngine = -1;
        Interval none = NEVER;
        params::getParam<int>(engineOf(node, mod), c.engine, 0, inEngine, none, 0);
        EXPECT_EQ(inEngine, 0);
        app().ClearPrompt();
        // Asks for frame 1, a time not evaluated so far, with the prompt cleared; the failure text
        // could only return if the stage ran again.
        meshAt(node, GetTicksPerFrame());
        EXPECT_NE(app().StandingPrompt(), std::wstring(c.prompt));
    }
}

// The tetrahedral grid is built turned with its gizmo: turning the gizmo in the rotate mode
// gives the pieces of a gizmo that was turned before the first fracture.
TEST_F(ShatterResultTest, TurningTheTetraLatticeGizmoBuildsTheGridAgain) {
    // The level is activated first because Rotate isn't told which gizmo to turn. The command mode
    // is cleared at the end so that none stays set for the next node.
    auto turned = [&](KalvexShatter* mod) {
        XFormModes modes;
        mod->ActivateSubobjSel(kRefLatticeGizmo, modes);
        SetCommandMode(static_cast<CommandMode*>(modes.rotate));
        TimeValue t = app().GetTime();
        Matrix3 partm, axis;
        Quat q = Quat::FromAxisAngle(Point3::ZAxis, 0.5f);
        theHold.Begin();
        mod->Rotate(t, partm, axis, q);
        theHold.Accept(L"Rotate");
        SetCommandMode(nullptr);
    };
    INode* late = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f), L"Late");
    KalvexShatter* lateMod = applyTo(late);
    setInHold(lateMod, kFragmentGo, 1);
    // This evaluation makes the engine build an upright grid, which the later turn must replace.
    Mesh upright = meshAt(late, 0);
    turned(lateMod);
    Mesh afterTurn = meshAt(late, 0);

    INode* early = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f), L"Early");
    KalvexShatter* earlyMod = applyTo(early);
    turned(earlyMod);
    setInHold(earlyMod, kFragmentGo, 1);

    // Guards the final comparison, which would also pass if both nodes ignored the turn. A
    // different vertex count already counts as moved, and the loop then doesn't index the two
    // meshes.
    bool moved = afterTurn.getNumVerts() != upright.getNumVerts();
    for (int i = 0; !moved && i < upright.getNumVerts(); ++i)
        moved = afterTurn.verts[i] != upright.verts[i];
    EXPECT_TRUE(moved);
    expectSameMesh(afterTurn, meshAt(early, 0));
}

// A count dragged with the interactive update off slices once, at the release; with it on,
// while the spinner moves and not again at the release.
TEST_F(ShatterResultTest, ADraggedCountSlicesAtTheReleaseUnlessTheUpdateIsInteractive) {
    for (int interactive : {0, 1}) {
        SCOPED_TRACE(interactive);
        app().ResetScene();
        INode* node = boxNode(Point3(0.0f, 0.0f, 0.0f), Point3(10.0f, 10.0f, 10.0f));
        KalvexShatter* mod = applyTo(node);
        mod->pblock->SetValue(kFragmentUpdate, 0, interactive);
        setInHold(mod, kFragmentGo, 1);
        meshAt(node, 0);
        countSlicing();
        // kNumCubesX is both the spinner's control id here and the parameter id read at the end.
        HWND spinner = GetDlgItem(mod->pblock->GetMap(kMapLattice)->GetHWnd(), kNumCubesX);
        ISpinnerControl* spin = GetISpinner(spinner);
        ASSERT_NE(spin, nullptr);
        auto l = reinterpret_cast<LPARAM>(spin);
        slicingRuns = 0;
        // Plays a drag by hand: button down, a changed value with notification, button up. The
        // counter is reset in between, so each half is judged alone: with interactive 0 the
        // expected pair is false then true, with 1 it is true then false.
        spinner->Parent()->Send(CC_SPINNER_BUTTONDOWN, MAKEWPARAM(kNumCubesX, 0), l);
        spin->SetValue(4.0f, TRUE);
        facesAt(node, 0);
        bool slicedWhileDragging = slicingRuns > 0;
        slicingRuns = 0;
        spinner->Parent()->Send(CC_SPINNER_BUTTONUP, MAKEWPARAM(kNumCubesX, TRUE), l);
        // Released only after the last message, since l carries this pointer.
        ReleaseISpinner(spin);
        facesAt(node, 0);
        bool slicedAtRelease = slicingRuns > 0;
        EXPECT_EQ(slicedWhileDragging, interactive != 0);
        EXPECT_EQ(slicedAtRelease, interactive == 0);
        EXPECT_EQ(mod->pblock->GetInt(kNumCubesX), 4);
    }
}

}  // namespace

/*
 * Tests the cluster stage through the engine's public calls on a box already cut into elements. A
 * base engine is cut once per lattice and records the volume of each element; the cases work on
 * clones, so one case's settings do not reach the next. A case writes parameters, invalidates the
 * affected stage, then evaluates, and checks the output mesh for closedness, volume and face
 * counts. Explode gives the grouping, which is checked as a partition of the elements or compared
 * with that of a fresh engine. Cases that change, cancel or undo work on one handle rely on this
 * order of setting, invalidating and evaluating.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/mesh/Mesh.h"
#include "host/scene/HostApp.h"
#include "host/scene/ShadeContext.h"
#include "host/scene/Texmap.h"
#include "host/win32/Win32.h"
#include "shatter/api/IKXShatter.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::IKXShatter;
using namespace Kalvex::Shatter;

namespace {

// Half of the box's 40-unit side; the box is centred on the origin and holds 40 * 40 * 40 = 64000
// cubic units.
constexpr float kHalfSide = 20.0f;

// Bright along both ends of u, dark over the wide middle.
class BrightEnds final : public Texmap {
public:
    // Reads mapping channel 1. Both comparisons are strict, so u = 0.2f and u = 0.8f themselves
    // are dark. With the map laid once over the 40-unit box, each bright end is 8 units wide and
    // the dark middle 24.
    float EvalMono(ShadeContext& sc) override {
        const float u = sc.UVW(1).x;
        return u < 0.2f || u > 0.8f ? 1.0f : 0.0f;
    }
};

void setInt(ShatterHandle& h, int id, int value) {
    // The call wants an interval variable; what it leaves there is dropped, as the tests work at
    // time 0.
    Interval keep = NEVER;
    IKXParams::setParam(h, id, 0, value, keep, 0);
}

void setFloat(ShatterHandle& h, int id, float value) {
    Interval keep = NEVER;
    IKXParams::setParam(h, id, 0, value, keep, 0);
}

// The settings of one evaluation; every other cluster setting keeps its default.
struct Settings {
    // Not explicit, so that the case tables can write nested braces: first the integer settings,
    // then the floats, then the map.
    Settings(std::vector<std::pair<int, int>> i = {}, std::vector<std::pair<int, float>> f = {},
             Texmap* m = nullptr)
        : ints(std::move(i)), floats(std::move(f)), map(m) {}

    std::vector<std::pair<int, int>> ints;
    std::vector<std::pair<int, float>> floats;
    // Not owned: the map must outlive each handle evaluation that uses it.
    Texmap* map = nullptr;

    // Writes just the listed settings; anything else keeps what the handle already holds, so on a
    // handle configured before, earlier values stay unless they are overwritten.
    void applyTo(ShatterHandle& h) const {
        for (auto [id, value] : ints)
            setInt(h, id, value);
        for (auto [id, value] : floats)
            setFloat(h, id, value);
        Interval keep = NEVER;
        // Set even when null, which takes away a map left by earlier settings.
        IKXParams::setParam<Texmap*>(h, kParamClustersByTextureMap, 0, map, keep, 0);
        // Comes after all the values, so that the next evaluation builds the clusters from the new
        // ones.
        IKXCluster::InvalidateClAll(h);
    }
};

KXMesh finalMesh(ShatterHandle& h) {
    Mesh out;
    EXPECT_TRUE(GetFinalMesh(h, out));
    return KXMesh(out, kMeshFaces);
}

// Starts from a fresh FOREVER interval on each call and discards the result. A cancel exception
// passes straight through, which is why the Esc test calls Modify itself.
KXMesh evaluate(ShatterHandle& h) {
    Interval valid = FOREVER;
    EXPECT_TRUE(Modify(h, 0, valid));
    return finalMesh(h);
}

// The volume each element's faces of the output enclose.
std::map<int, double> elementVolumes(ShatterHandle& h, const KXMesh& mesh) {
    // Sums signed tetrahedra from the origin to each face. The parts outside an element cancel
    // only if its faces are closed. Face numbers are looked up in the handle, so the mesh must be
    // that handle's latest output.
    std::map<int, double> volumes;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        const KXPoint3 a = mesh.getVertPos(face.v[0]), b = mesh.getVertPos(face.v[1]),
                       c = mesh.getVertPos(face.v[2]);
        const KXPoint3 n = b ^ c;
        // One sixth of a . (b x c): for a = (1,0,0), b = (0,1,0), c = (0,0,1) the cross product is
        // (1,0,0) and the face adds 1/6. Doubles keep the long sums accurate enough to compare.
        volumes[IKXFragment::GetElementFromFace(h, f)] +=
            (double(a.x) * n.x + double(a.y) * n.y + double(a.z) * n.z) / 6.0;
    }
    return volumes;
}

// Gives a test a known prompt line and clears it at the end, so that messages do not leak between
// tests. Declared first in a test, it is destroyed last, after the engines.
struct PromptLine {
    PromptLine() {
        HostApp::Get().ClearPrompt();
        HostApp::Get().PushPrompt(L"ready");
    }
    ~PromptLine() { HostApp::Get().ClearPrompt(); }
};

struct LatticeCase {
    const char* name;
    int type;
};
// The order matters: one test picks the Voronoi entry by its index, 1.
const LatticeCase kLattices[] = {{"tetrahedra", 0}, {"voronoi", 1}};

// A 40-unit box cut into about a thousand tetrahedra or a hundred Voronoi cells, with the
// cluster stage switched off; each case works on a clone of it.
class Fractured {
public:
    explicit Fractured(int latticeType)
        : input_(KalvexTest::toHostMesh(
              KalvexTest::boxData(KXPoint3(-kHalfSide), KXPoint3(kHalfSide)))),
          engine_(New(input_, 0, true)) {
        InitAllParams(engine_, true, false, false);
        setInt(engine_, kParamFragmentType, latticeType);
        // The sizes of both lattices are set, whichever type was chosen.
        Interval keep = NEVER;
        IKXParams::setParam(engine_, kParamNumCubes, 0, Point3(6.0f, 6.0f, 6.0f), keep, 0);
        setInt(engine_, kParamVoronoiType, 0);
        setInt(engine_, kParamVoronoiIrrNum, 100);
        const KXMesh pieces = evaluate(engine_);
        // Measured before clustering is turned on below, so these volumes are the reference for
        // the cut alone.
        volume_ = KalvexTest::meshVolume(pieces);
        elementVolumes_ = elementVolumes(engine_, pieces);
        setInt(engine_, kParamClustersGo, 1);
        // Unglued output keeps the faces between neighbouring elements, which the per-element
        // checks need.
        setInt(engine_, kParamMeshGlue, 0);
        // The map spans the input box once.
        IKXParams::setParam(engine_, kParamMapGizmoTM, 0, Matrix3(), keep, 0);
        // Debris keep their size, so that results compare vertex by vertex.
        setFloat(engine_, kParamClustersSingleScale, 1.0f);
    }
    ShatterHandle clone() { return Clone(engine_); }
    double volume() const { return volume_; }
    // What the elements that still have faces in mesh held when they were cut.
    double volumeOf(ShatterHandle& h, const KXMesh& mesh) const {
        // The volume measured in mesh is ignored; it only tells which elements are present. Their
        // recorded volumes are added instead, in ascending element order, so two meshes with the
        // same elements give exactly the same double. An element unknown to the base makes at()
        // throw.
        double sum = 0.0;
        for (const auto& [element, volume] : elementVolumes(h, mesh))
            sum += elementVolumes_.at(element);
        return sum;
    }

private:
    // Declared before engine_ because members are initialised in this order and New takes the
    // mesh.
    Mesh input_;
    ShatterHandle engine_;
    double volume_ = 0.0;
    std::map<int, double> elementVolumes_;
};

// The pieces explode hands out: each face in exactly one group, and the faces of one element
// all in the same group. Returns the number of groups.
int expectElementsPartitioned(ShatterHandle& h) {
    Mesh out;
    std::vector<BitArray> groups;
    // Asks for unglued pieces, so that face numbers of the output can still be traced to elements.
    EXPECT_TRUE(Explode(h, 0, false, false, out, groups));
    const int faces = out.getNumFaces();
    // -1 marks a face no group has claimed. A face in groups 0 and 2 gets 0 first, and the check
    // at group 2 then finds 0 instead of -1.
    std::vector<int> groupOf(static_cast<std::size_t>(faces), -1);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(groups[g].GetSize(), faces);
        for (int f = 0; f < faces; ++f) {
            if (!groups[g][f])
                continue;
            EXPECT_EQ(groupOf[static_cast<std::size_t>(f)], -1) << "face " << f << " twice";
            groupOf[static_cast<std::size_t>(f)] = static_cast<int>(g);
        }
    }
    std::map<int, int> groupOfElement;
    for (int f = 0; f < faces; ++f) {
        const int element = IKXFragment::GetElementFromFace(h, f);
        EXPECT_GE(element, 0);
        EXPECT_NE(groupOf[static_cast<std::size_t>(f)], -1) << "face " << f << " lost";
        // The first face of an element fixes its group and later faces must agree: if element 7
        // starts in group 2, a face of it in group 3 fails.
        auto [it, added] =
            groupOfElement.try_emplace(element, groupOf[static_cast<std::size_t>(f)]);
        EXPECT_EQ(it->second, groupOf[static_cast<std::size_t>(f)]) << "element " << element;
    }
    return static_cast<int>(groups.size());
}

struct KindCase {
    const char* name;
    Settings settings;
};

// Each entry turns on one kind of clustering or a mix of them. Entries using the map need both the
// enable switch and the pointer; the others leave the pointer null.
std::vector<KindCase> kindCases(Texmap* map) {
    const std::pair<int, int> mapOn{kParamClustersByTextureMapEnable, 1};
    return {
        {"texture map", {{mapOn}, {}, map}},
        {"radial", {{{kParamClustersByRadialCount, 5}}, {}}},
        {"halving", {{{kParamClustersByHalfCount, 6}}, {{kParamClustersBias, 0.5f}}}},
        {"point cloud", {{{kParamClustersByPcloudCount, 6}}, {}}},
        {"debris", {{{kParamClustersByRadialCount, 3}, {kParamClustersSingleAmount, 40}}, {}}},
        {"crumbs",
         {{{kParamClustersByRadialCount, 3},
           {kParamClustersSingleAmount, 60},
           {kParamClustersCrumbMin, 2},
           {kParamClustersCrumbMax, 4}},
          {}}},
        {"black as debris",
         {{mapOn, {kParamClustersByTextureMapBlackAsDebris, 1}, {kParamClustersCrumbMax, 3}},
          {},
          map}},
        {"stacked",
         {{mapOn,
           {kParamClustersByRadialCount, 3},
           {kParamClustersByHalfCount, 3},
           {kParamClustersByPcloudCount, 4}},
          {},
          map}},
    };
}

}  // namespace

TEST(ClusterTest, EveryKindPartitionsTheElementsAndGluedClustersAreClosedAndAddUp) {
    PromptLine prompts;
    BrightEnds map;
    for (const LatticeCase& lattice : kLattices) {
        SCOPED_TRACE(lattice.name);
        Fractured base(lattice.type);
        for (const KindCase& kind : kindCases(&map)) {
            SCOPED_TRACE(kind.name);
            ShatterHandle h = base.clone();
            kind.settings.applyTo(h);
            const KXMesh pieces = evaluate(h);
            KalvexTest::expectClosed(pieces);
            EXPECT_GT(expectElementsPartitioned(h), 1);
            // Only a point-cloud level hands out its centres, one per cluster asked for.
            int centresAsked = 0;
            for (auto [id, value] : kind.settings.ints)
                if (id == kParamClustersByPcloudCount)
                    centresAsked = value;
            // Starts with one entry, so a call that returns false must leave the size at 1; six
            // requested centres must give six.
            std::vector<Point3> centres(1);
            EXPECT_EQ(IKXCluster::GetPCloud(h, centres), centresAsked > 0);
            EXPECT_EQ(static_cast<int>(centres.size()), std::max(centresAsked, 1));

            setInt(h, kParamMeshGlue, 1);
            // Relaxing would move vertices and change the volume, so it is off while glued volumes
            // are compared.
            setFloat(h, kParamMeshRelax, 0.0f);
            setFloat(h, kParamClustersSingleScale, 1.0f);
            IKXCluster::InvalidateClAll(h);
            const KXMesh glued = evaluate(h);
            KalvexTest::expectClosed(glued);
            KalvexTest::expectVolume(glued, base.volume(), 1e-4);
            // Gluing must drop faces shared inside a cluster; an equal count would mean nothing
            // was joined.
            EXPECT_LT(glued.getNumFaces(), pieces.getNumFaces());
            EXPECT_EQ(HostApp::Get().StandingPrompt(), L"Fragment and Clustering is done.");
        }
    }
}

TEST(ClusterTest, AMapThatIsNotReadyMakesNoClusters) {
    PromptLine prompts;
    BitmapTex empty;
    Fractured base(0);
    ShatterHandle h = base.clone();
    Settings{{{kParamClustersByTextureMapEnable, 1}}, {}, &empty}.applyTo(h);
    evaluate(h);
    // With no usable map everything stays together: one group holds all the faces.
    EXPECT_EQ(expectElementsPartitioned(h), 1);
}

TEST(ClusterTest, RemovedDamageTakesExactlyTheVolumeOfItsElements) {
    PromptLine prompts;
    for (const LatticeCase& lattice : kLattices) {
        SCOPED_TRACE(lattice.name);
        Fractured base(lattice.type);
        ShatterHandle h = base.clone();
        IKXDamage::InitDamageParams(h, true);
        setFloat(h, kParamDamageRandom, 30.0f);
        // Clusters are off at first, so the mesh shows the damage stage alone.
        setInt(h, kParamClustersGo, 0);
        const KXMesh damaged = evaluate(h);
        const double kept = base.volumeOf(h, damaged);
        // Guards against an empty test: from a volume of 64000, less than 63360 must remain.
        ASSERT_LT(kept, base.volume() * 0.99);
        // Compares two independent figures: the volume enclosed by the remaining faces and the
        // recorded volumes of the remaining elements.
        KalvexTest::expectVolume(damaged, kept, 1e-4);

        Settings{{{kParamClustersGo, 1}, {kParamClustersByRadialCount, 4}}, {}}.applyTo(h);
        const KXMesh clustered = evaluate(h);
        KalvexTest::expectClosed(clustered);
        KalvexTest::expectVolume(clustered, kept, 1e-4);
        // Exact equality is right here, since the same elements add the same recorded numbers in
        // the same order.
        EXPECT_EQ(base.volumeOf(h, clustered), kept);
    }
}

// Explode glues a copy of the damage stage's output, which has lost the damaged faces since the
// elements were gathered: the glued pieces come from that copy's own faces.
TEST(ClusterTest, ExplodeGluesTheDamagedOutput) {
    PromptLine prompts;
    for (const LatticeCase& lattice : kLattices) {
        SCOPED_TRACE(lattice.name);
        Fractured base(lattice.type);
        ShatterHandle h = base.clone();
        IKXDamage::InitDamageParams(h, true);
        setFloat(h, kParamDamageRandom, 30.0f);
        setInt(h, kParamClustersGo, 0);
        setFloat(h, kParamMeshRelax, 0.0f);
        const KXMesh damaged = evaluate(h);
        // Taken before Explode, while the face numbers still belong to the damaged mesh.
        const double kept = base.volumeOf(h, damaged);

        Mesh out;
        std::vector<BitArray> groups;
        // The third argument now asks for glued pieces, although the glue parameter of the engine
        // stays 0.
        ASSERT_TRUE(Explode(h, 0, true, false, out, groups));
        const KXMesh glued(out, kMeshFaces);
        KalvexTest::expectClosed(glued);
        KalvexTest::expectVolume(glued, kept, 1e-4);
        EXPECT_LT(glued.getNumFaces(), damaged.getNumFaces());
        EXPECT_FALSE(groups.empty());
    }
}

namespace {

// The groups explode hands out, as lists of faces, in order.
int facesOfMaterial(const KXMesh& mesh, MtlID id) {
    const auto& faces = mesh.getFaces();
    return static_cast<int>(std::count_if(faces.begin(), faces.end(),
                                          [&](const KXFace& f) { return f.getMatID() == id; }));
}

// A new inner material alone (an animated id lapses only its own interval) reaches the
// clustered output, not just the mesh kept under the finishing steps.
TEST(ClusterTest, AChangedInnerMaterialAloneReachesTheOutput) {
    PromptLine prompts;
    Fractured base(kLattices[1].type);  // Voronoi cells
    ShatterHandle h = base.clone();
    Settings({{kParamClustersByRadialCount, 3}}).applyTo(h);
    const int inner = facesOfMaterial(evaluate(h), 0);
    ASSERT_GT(inner, 0);

    setInt(h, kParamMeshMaterialId, 10);
    // Just the material is invalidated, not the whole cluster stage: this narrower call must be
    // enough.
    IKXCluster::InvalidateClMaterial(h);
    const KXMesh mesh = evaluate(h);
    // The parameter counts from one and face ids from zero, so 10 becomes 9. All the faces that
    // had id 0 must move, leaving none behind.
    EXPECT_EQ(facesOfMaterial(mesh, 9), inner);
    EXPECT_EQ(facesOfMaterial(mesh, 0), 0);
}

// Needs an evaluated handle. Faces come out ascending within each group and groups keep their
// order, so comparing two results also catches a different order of pieces.
std::vector<std::vector<int>> pieces(ShatterHandle& h) {
    Mesh out;
    std::vector<BitArray> groups;
    EXPECT_TRUE(Explode(h, 0, false, false, out, groups));
    std::vector<std::vector<int>> faces(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (int f = 0; f < groups[g].GetSize(); ++f) {
            if (groups[g][f])
                faces[g].push_back(f);
        }
    }
    return faces;
}

struct ChangeCase {
    const char* name;
    Settings first, last;
};

std::vector<ChangeCase> changeCases(Texmap* map) {
    const std::pair<int, int> mapOn{kParamClustersByTextureMapEnable, 1};
    auto radial = [](int n) { return std::pair<int, int>{kParamClustersByRadialCount, n}; };
    auto halving = [](int n) { return std::pair<int, int>{kParamClustersByHalfCount, n}; };
    auto debris = [](int amount) {
        return std::pair<int, int>{kParamClustersSingleAmount, amount};
    };
    auto crumbs = [](int most) { return std::pair<int, int>{kParamClustersCrumbMax, most}; };
    // Each case changes an engine that has already been built. In the last one halving stays at 3
    // while the radial count goes from 3 to 4, so an unchanged kind must still follow a change in
    // another.
    return {
        {"radial up", {{radial(3)}}, {{radial(5)}}},
        {"halving down", {{halving(6)}}, {{halving(3)}}},
        {"halving up again", {{halving(3)}}, {{halving(6)}}},
        {"point cloud up",
         {{{kParamClustersByPcloudCount, 4}}},
         {{{kParamClustersByPcloudCount, 7}}}},
        // Crumbs are drawn in the order of the debris.
        {"debris down", {{radial(3), debris(60), crumbs(4)}}, {{radial(3), debris(30), crumbs(4)}}},
        {"debris up", {{radial(3), debris(30), crumbs(4)}}, {{radial(3), debris(60), crumbs(4)}}},
        {"crumbs", {{radial(3), debris(60), crumbs(3)}}, {{radial(3), debris(60), crumbs(5)}}},
        {"black as debris",
         {{mapOn}, {}, map},
         {{mapOn, {kParamClustersByTextureMapBlackAsDebris, 1}}, {}, map}},
        {"radial above halving", {{radial(3), halving(3)}}, {{radial(4), halving(3)}}},
    };
}

}  // namespace

TEST(ClusterTest, AChangedSettingGivesWhatAFreshEngineGives) {
    PromptLine prompts;
    BrightEnds map;
    for (const LatticeCase& lattice : kLattices) {
        SCOPED_TRACE(lattice.name);
        Fractured base(lattice.type);
        for (const ChangeCase& change : changeCases(&map)) {
            SCOPED_TRACE(change.name);
            ShatterHandle changed = base.clone();
            change.first.applyTo(changed);
            evaluate(changed);
            // Zeroes what the first settings turned on and clears the map, so nothing of them
            // could linger if the last settings did not name it. No evaluation happens in between,
            // so the engine sees one step from first to last.
            Settings undo;
            for (auto [id, value] : change.first.ints)
                undo.ints.emplace_back(id, 0);
            undo.applyTo(changed);
            change.last.applyTo(changed);
            const KXMesh mesh = evaluate(changed);

            ShatterHandle fresh = base.clone();
            change.last.applyTo(fresh);
            const KXMesh expected = evaluate(fresh);
            // Must stop the test on a mismatch, as the loop below indexes both meshes by the same
            // vertex number.
            ASSERT_EQ(mesh.getNumVerts(), expected.getNumVerts());
            for (int v = 0; v < mesh.getNumVerts(); ++v)
                ASSERT_EQ(mesh.getVertPos(v), expected.getVertPos(v)) << v;
            EXPECT_EQ(pieces(changed), pieces(fresh));
        }
    }
}

TEST(ClusterTest, EscInEachKindThatPollsItLeavesAnEngineThatWorksAgain) {
    PromptLine prompts;
    BrightEnds map;
    const std::pair<int, int> mapOn{kParamClustersByTextureMapEnable, 1};
    const Settings kinds[] = {
        {{mapOn}, {}, &map},
        {{{kParamClustersByRadialCount, 4}}},
        {{{kParamClustersByHalfCount, 4}}},
        {{{kParamClustersByPcloudCount, 4}}},
        {{mapOn, {kParamClustersByRadialCount, 4}}, {}, &map},
    };
    Fractured base(0);
    for (const Settings& kind : kinds) {
        ShatterHandle h = base.clone();
        // Built first without the last kind, so that the cancel meets a level built before.
        Settings before = kind;
        // In the last entry this removes the radial count and keeps the map level; in the others
        // no integer setting remains.
        before.ints.pop_back();
        before.applyTo(h);
        evaluate(h);

        kind.applyTo(h);
        const std::wstring standing = HostApp::Get().StandingPrompt();
        SetHostInFront(true);
        SetKeyDown(VK_ESCAPE, true);
        Interval valid = FOREVER;
        // Modify is expected to throw; returning normally is the failure. Another exception type
        // is not caught and fails the test too.
        try {
            Modify(h, 0, valid);
            ADD_FAILURE() << "no cancel";
        } catch (const CancelClusteringException& e) {
            EXPECT_STREQ(e.what(), "The Clustering process aborted");
        }
        // Released before anything is evaluated again, or the next run would be cancelled as well.
        SetKeyDown(VK_ESCAPE, false);
        // A cancelled run must not have narrowed the caller's interval, and the standing prompt
        // must be back, with the abort message shown over it.
        EXPECT_EQ(valid, FOREVER);
        EXPECT_EQ(HostApp::Get().StandingPrompt(), standing);
        EXPECT_EQ(HostApp::Get().Prompt(), L"The Clustering process aborted");

        // No setting is written or invalidated again: the engine itself must know that the
        // cancelled clusters are still to be built.
        const KXMesh again = evaluate(h);
        ShatterHandle fresh = base.clone();
        kind.applyTo(fresh);
        EXPECT_EQ(again.getNumFaces(), evaluate(fresh).getNumFaces());
        EXPECT_EQ(pieces(h), pieces(fresh));
    }
}

// The modifier takes the debris pieces out of the clustered mesh and puts them back; each
// takes effect when the finishing pass runs again.
TEST(ClusterTest, DebrisCanBeTakenOutAndPutBack) {
    PromptLine prompts;
    Fractured base(1);
    ShatterHandle h = base.clone();
    Settings({{kParamClustersByRadialCount, 3}, {kParamClustersSingleAmount, 40}}).applyTo(h);
    const KXMesh all = evaluate(h);

    EXPECT_TRUE(IKXCluster::RemoveDebris(h, 0));
    // Taking debris out shows in the output only after this call; the clusters themselves are not
    // invalidated.
    IKXCluster::InvalidateClSTR(h);
    const KXMesh kept = evaluate(h);
    KalvexTest::expectClosed(kept);
    // Strictly fewer, so the settings above must really have produced some debris.
    EXPECT_LT(kept.getNumFaces(), all.getNumFaces());

    IKXCluster::RestoreDebris(h);
    IKXCluster::InvalidateClSTR(h);
    EXPECT_EQ(evaluate(h).getNumFaces(), all.getNumFaces());
}

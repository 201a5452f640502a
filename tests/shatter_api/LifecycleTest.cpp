#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "host/mesh/Mesh.h"
#include "shatter/KXShatter.h"
#include "shatter/api/IKXShatter.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::IKXShatter;
using namespace Kalvex::Shatter;

namespace {

ShatterHandle newEngine() {
    Mesh mesh = KalvexTest::hostCube();
    return New(mesh, 0, true);
}

int readInt(ShatterHandle& h, int id) {
    int value = -1;
    Interval valid = FOREVER;
    IKXParams::getParam(h, id, 0, value, valid, 0);
    return value;
}

// The host's side of the protocol: asked for a value, it pushes its own with events off.
struct Host {
    ShatterHandle* engine = nullptr;
    int pushes = 0;
    static bool answer(int id, int event, void* user) {
        auto* host = static_cast<Host*>(user);
        if (event != kParamEventNoValue)
            return false;
        ++host->pushes;
        IKXParams::setExternalFunc(*host->engine, nullptr);
        Interval valid(0, 100);
        IKXParams::setParam(*host->engine, id, 0, 33, valid, 0);
        IKXParams::setExternalFunc(*host->engine, &Host::answer);
        return true;
    }
};

}  // namespace

TEST(LifecycleTest, NewDefinesTheNewApplicationDefaultsOnly) {
    ShatterHandle h = newEngine();
    EXPECT_EQ(readInt(h, kParamDamageGo), 0);
    EXPECT_EQ(readInt(h, kParamFragmentType), 1);
    float random = 0.0f;
    Interval valid = FOREVER;
    try {
        IKXParams::getParam(h, kParamDamageRandom, 0, random, valid, 0);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid map<K, T> key");
    }
    InitAllParams(h, false, true, false);
    EXPECT_EQ(readInt(h, kParamDamageGo), 1);
    EXPECT_EQ(readInt(h, kParamFragmentType), 0);
    Mesh out;
    EXPECT_FALSE(GetFinalMesh(h, out));
    EXPECT_EQ(GetNumVoroTypes(), 4);
    Delete(nullptr);
}

TEST(LifecycleTest, CloneIsIndependent) {
    ShatterHandle h = newEngine();
    ShatterHandle copy = Clone(h);
    Interval valid = NEVER;
    IKXParams::setParam(copy, kParamFragmentSeed, 0, 9, valid, 0);
    EXPECT_EQ(readInt(h, kParamFragmentSeed), 1);
    h.reset();
    EXPECT_EQ(readInt(copy, kParamFragmentSeed), 9);
}

TEST(LifecycleTest, MatricesAndPointsCrossUnchanged) {
    ShatterHandle h = newEngine();
    Matrix3 m;
    m.SetRow(0, Point3(0.0f, 2.0f, 0.0f));
    m.SetTrans(Point3(5.0f, 6.0f, 7.0f));
    Interval valid(0, 10);
    IKXParams::setParam(h, kParamLatticeGizmoTM, 0, m, valid, 0);
    Matrix3 back;
    Interval read = FOREVER;
    IKXParams::getParam(h, kParamLatticeGizmoTM, 5, back, read, 0);
    EXPECT_EQ(back, m);
    EXPECT_EQ(read, Interval(0, 10));
    Interval clip(5, 50);
    IKXParams::getValidInterval<Matrix3>(h, kParamLatticeGizmoTM, clip);
    EXPECT_EQ(clip, Interval(5, 10));

    IKXParams::setCount<Point3>(h, kParamVoronoiCustomPoints, 2);
    int count = 0;
    IKXParams::getCount<Point3>(h, kParamVoronoiCustomPoints, count);
    EXPECT_EQ(count, 2);
}

TEST(LifecycleTest, LapsedValueIsFetchedThroughTheHandler) {
    ShatterHandle h = newEngine();
    Host host{&h};
    IKXParams::setExternalHandler(h, &Host::answer, &host);
    IKXParams::setValidInterval<Matrix3>(h, kParamInputTM, FOREVER);  // events on: ignored
    Interval none = NEVER;
    IKXParams::setExternalFunc(h, nullptr);
    IKXParams::setParam(h, kParamFragmentSeed, 0, 5, none, 0);
    Interval lapsed(10, 20);
    IKXParams::setParam(h, kParamFragmentSeed, 0, 5, lapsed, 0);
    IKXParams::setExternalFunc(h, &Host::answer);

    int seed = 0;
    Interval valid = FOREVER;
    IKXParams::getParam(h, kParamFragmentSeed, 0, seed, valid, 0);
    EXPECT_EQ(seed, 33);
    EXPECT_EQ(valid, Interval(0, 100));
    EXPECT_EQ(host.pushes, 1);

    // Without a handler the same read fails, by type, across the library boundary.
    IKXParams::setExternalFunc(h, nullptr);
    Interval later = FOREVER;
    EXPECT_THROW(IKXParams::getParam(h, kParamFragmentSeed, 500, seed, later, 0),
                 InvalidParamException);
    EXPECT_EQ(later, FOREVER);
}

TEST(LifecycleTest, InputWithoutSelectionIsRefusedByType) {
    ShatterHandle h = newEngine();
    Mesh empty;
    try {
        IKXInput::SetMesh(h, empty);
        FAIL();
    } catch (const KalvexException& e) {
        EXPECT_NE(dynamic_cast<const InputMeshBoxException*>(&e), nullptr);
        EXPECT_EQ(e.wideMessage(), L"Sub-object selection: No selected items");
    }
    EXPECT_FALSE(IKXInput::IsValid(h, 0));
}

TEST(LifecycleTest, EachInvalidationEmptiesJustItsRow) {
    ShatterHandle h = newEngine();
    KXShatter& e = *h;
    auto fill = [&] {
        for (Interval* i : {&e.fragment.pointsValid, &e.fragment.elementsValid,
                            &e.fragment.sliceValid, &e.fragment.materialValid, &e.damage.totalValid,
                            &e.damage.noiseValid, &e.damage.materialValid, &e.damage.strValid,
                            &e.clusters.allValid, &e.clusters.strValid})
            *i = FOREVER;
    };
    fill();
    e.lattice.type = kLatticeTetra;
    IKXLattice::InvalidateVerts(h, false);  // forced cascade on a tetrahedral lattice
    EXPECT_TRUE(e.fragment.sliceValid.Empty());
    EXPECT_FALSE(e.damage.totalValid.Empty());

    fill();
    e.lattice.type = kLatticeVoronoi;
    IKXLattice::InvalidateVerts(h, false);
    EXPECT_TRUE(e.fragment.pointsValid.Empty());
    EXPECT_FALSE(e.fragment.elementsValid.Empty());

    fill();
    IKXDamage::InvalidateDmNoise(h);
    EXPECT_TRUE(e.damage.noiseValid.Empty() && e.damage.totalValid.Empty() &&
                e.damage.materialValid.Empty() && e.damage.strValid.Empty());
    EXPECT_FALSE(e.fragment.sliceValid.Empty() || e.clusters.allValid.Empty());

    fill();
    IKXMesh::InvalidateUVWMapping(h);  // no output yet: the stage meshes' mapping goes
    EXPECT_TRUE(e.clusters.strValid.Empty());
    fill();
    e.output = &e.input.mesh;
    IKXMesh::InvalidateUVWMapping(h);  // the output is the input: nothing happens
    EXPECT_FALSE(e.clusters.strValid.Empty());
}

// The host is asked for all three stage switches before any stage runs, even when the fragment
// stage is off and the others cannot run.
TEST(LifecycleTest, TheStageSwitchesAreAskedForBeforeAnyStage) {
    ShatterHandle h = newEngine();
    InitAllParams(h, false, false, false);
    struct Asked {
        ShatterHandle* engine;
        std::vector<int> ids;
        static bool answer(int id, int event, void* user) {
            auto* asked = static_cast<Asked*>(user);
            if (event != kParamEventNoValue)
                return false;
            asked->ids.push_back(id);
            Interval valid = FOREVER;
            IKXParams::setParam(*asked->engine, id, 0, 0, valid, 0);
            return true;
        }
    } asked{&h, {}};
    for (int id : {kParamFragmentGo, kParamDamageGo, kParamClustersGo}) {
        Interval lapsed(10, 20);
        IKXParams::setParam(h, id, 0, 0, lapsed, 0);
    }
    IKXParams::setExternalHandler(h, &Asked::answer, &asked);
    Interval valid = FOREVER;
    EXPECT_TRUE(Modify(h, 0, valid));
    EXPECT_EQ(asked.ids, (std::vector<int>{kParamFragmentGo, kParamDamageGo, kParamClustersGo}));
    EXPECT_EQ(h->outputStage, kOutputInput);
}

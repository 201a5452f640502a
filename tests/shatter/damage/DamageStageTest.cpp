#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "host/runtime/CRand.h"
#include "mesh/parallel/KXParallel.h"
#include "shatter/noise/KXNoise.h"
#include "tests/shatter/damage/DamageFixture.h"
#include "tests/support/Checks.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;
using namespace KalvexDamageTest;
using KalvexTest::expectChannelsInStep;
using KalvexTest::expectClosed;
using KalvexTest::meshVolume;

namespace {

constexpr TimeValue kNow = 0;

enum class Kind { Tetra, Voronoi };

std::unique_ptr<KXShatter> engineOf(Kind kind, const GridSize& g = {}) {
    return kind == Kind::Tetra ? tetraEngine(g) : voronoiEngine(g);
}

void setInt(KXShatter& e, int id, int v) {
    e.params.setParam(id, kNow, v, FOREVER, 0);
}
void setFloat(KXShatter& e, int id, float v) {
    e.params.setParam(id, kNow, v, FOREVER, 0);
}

bool run(KXShatter& e, Interval* out = nullptr) {
    Interval valid = FOREVER;
    const bool ran = e.updateDamage(kNow, valid);
    if (out)
        *out = valid;
    return ran;
}

template <class F>
void forEachElement(KXShatter& e, F f) {
    if (e.lattice.type == kLatticeTetra)
        for (ShatterElement& el : e.lattice.tetrahedra)
            f(el);
    else
        for (ShatterElement& el : e.lattice.voronoi.getCells())
            f(el);
}

std::set<int> damagedIds(KXShatter& e) {
    std::set<int> ids;
    forEachElement(e, [&](ShatterElement& el) {
        if (el.hasFlags(kElementDamaged))
            ids.insert(el.getId());
    });
    return ids;
}

// Every selection at once, at settings an artist would use on a small grid.
void useEverySelection(KXShatter& e) {
    setFloat(e, kParamDamageRandom, 10.0f);
    setFloat(e, kParamDamageBySize, 40.0f);
    setInt(e, kParamDamageScrCount, 3);
    setFloat(e, kParamDamageScrLength, 3.0f);
    setFloat(e, kParamDamageScrWidth, 0.8f);
    setInt(e, kParamDamageChnkCount, 2);
    setFloat(e, kParamDamageChnkSize, 1.5f);
    setInt(e, kParamDamageNoiseType, kNoiseSimplexFractal);
    setFloat(e, kParamDamageNoiseFrequence, 30.0f);
    setFloat(e, kParamDamageNoiseLow, 0.8f);
    setFloat(e, kParamDamageNoiseHigh, 1.2f);
}

// The volume of the fragment mesh less that of the damaged elements' own faces.
double undamagedVolume(KXShatter& e) {
    KXMesh kept = e.fragment.mesh;
    KXBitset faces(static_cast<std::size_t>(kept.getNumFaces()));
    forEachElement(e, [&](ShatterElement& el) {
        if (el.hasFlags(kElementDamaged))
            for (const auto& [side, f] : el.getFaces())
                faces.set(static_cast<std::size_t>(f));
    });
    kept.deleteFaces(faces, nullptr, 0);
    return meshVolume(kept);
}

}  // namespace

class DamageStageTest : public ::testing::TestWithParam<Kind> {};

INSTANTIATE_TEST_SUITE_P(Lattices, DamageStageTest, ::testing::Values(Kind::Tetra, Kind::Voronoi));

TEST_P(DamageStageTest, RemovesExactlyTheVolumeOfTheDamagedElements) {
    auto e = engineOf(GetParam());
    useEverySelection(*e);
    Interval valid;
    ASSERT_TRUE(run(*e, &valid));
    EXPECT_EQ(valid, FOREVER);
    EXPECT_EQ(e->clusterKinds & kClusterDamageLevel, kClusterDamageLevel);
    const std::set<int> damaged = damagedIds(*e);
    ASSERT_FALSE(damaged.empty());
    ASSERT_LT(damaged.size(), static_cast<std::size_t>(e->lattice.getNumElements()));
    expectClosed(e->damage.mesh);
    EXPECT_NEAR(meshVolume(e->damage.mesh), undamagedVolume(*e), 1e-3);
    expectChannelsInStep(e->damage.mesh);

    // Every kept element is in exactly one cluster of the damage level, damaged ones in flagged
    // clusters.
    ClusterLevel& level = e->clusters.root.findLevel(3, false);
    ASSERT_EQ(level.getMask(), 3);
    std::size_t members = 0;
    for (const Cluster& c : level.getClusters()) {
        members += c.getElements().size();
        for (const ShatterElement* el : c.getElements()) {
            EXPECT_EQ(el->getCluster(3), &c);
            EXPECT_EQ(el->hasFlags(kElementDamaged), (c.getFlags() & kClusterDamaged) != 0);
        }
    }
    EXPECT_EQ(members, static_cast<std::size_t>(e->lattice.getNumElements()));
}

TEST_P(DamageStageTest, GlueJoinsTheUndamagedRegionsIntoClosedPieces) {
    auto e = engineOf(GetParam());
    useEverySelection(*e);
    setInt(*e, kParamMeshGlue, 1);
    setFloat(*e, kParamMeshRelax, 0.0f);
    ASSERT_TRUE(run(*e));
    expectClosed(e->damage.mesh);
    EXPECT_NEAR(meshVolume(e->damage.mesh), undamagedVolume(*e), 1e-3);
    expectChannelsInStep(e->damage.mesh);
    // The faces between kept elements of one region are gone.
    auto separate = engineOf(GetParam());
    useEverySelection(*separate);
    ASSERT_TRUE(run(*separate));
    EXPECT_LT(e->damage.mesh.getNumFaces(), separate->damage.mesh.getNumFaces());
}

TEST_P(DamageStageTest, SameResultOnAnyNumberOfThreads) {
    auto threaded = engineOf(GetParam(), {6, 6, 6});
    useEverySelection(*threaded);
    ASSERT_TRUE(run(*threaded));

    g_taskScheduler.terminate();
    auto serial = engineOf(GetParam(), {6, 6, 6});
    useEverySelection(*serial);
    ASSERT_TRUE(run(*serial));
    g_taskScheduler.initialize();

    const DamageStage& a = threaded->damage;
    const DamageStage& b = serial->damage;
    EXPECT_EQ(a.bySizeIds, b.bySizeIds);
    EXPECT_EQ(a.scratchIds, b.scratchIds);
    EXPECT_EQ(a.chunkIds, b.chunkIds);
    EXPECT_EQ(a.noiseIds, b.noiseIds);
    EXPECT_EQ(damagedIds(*threaded), damagedIds(*serial));
    EXPECT_EQ(a.mesh.getNumFaces(), b.mesh.getNumFaces());
}

TEST(DamageStageTest, RandomPicksFollowTheRuntimeGenerator) {
    auto e = voronoiEngine({});
    setFloat(*e, kParamDamageRandom, 3.0f);  // 56 surface cells: 1 pick
    setInt(*e, kParamDamageOptSeed, 1);
    ASSERT_TRUE(run(*e));
    const std::vector<int>& surface = e->sliceLists.surfaceIds;
    // The runtime's first values for seed 1 are 41 and 18467; each pick closes its gap.
    std::vector<int> pool = surface;
    const int first = pool[41 % pool.size()];
    EXPECT_EQ(e->damage.randomIds, (std::vector<int>{first}));

    setFloat(*e, kParamDamageRandom, 100.0f);
    e->damage.randomValid.SetEmpty();
    e->damage.totalValid.SetEmpty();
    ASSERT_TRUE(run(*e));
    std::vector<int> all = e->damage.randomIds;
    std::sort(all.begin(), all.end());
    std::vector<int> sorted = surface;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(all, sorted);  // each surface cell once
    EXPECT_EQ(e->damage.randomIds[0], first);
    pool.erase(pool.begin() + 41);
    EXPECT_EQ(e->damage.randomIds[1], pool[18467 % pool.size()]);
}

TEST(DamageStageTest, OnlyTheInvalidatedSelectionIsDrawnAgain) {
    auto e = voronoiEngine({});
    useEverySelection(*e);
    ASSERT_TRUE(run(*e));
    const std::vector<int> random = e->damage.randomIds;
    e->damage.scratchIds = {0};  // a stale marker: kept unless the scratches are redone
    e->damage.chunkIds = {1};
    setInt(*e, kParamDamageOptSeed, 7);
    e->damage.randomValid.SetEmpty();
    e->damage.totalValid.SetEmpty();
    ASSERT_TRUE(run(*e));
    EXPECT_NE(e->damage.randomIds, random);
    EXPECT_EQ(e->damage.scratchIds, (std::vector<int>{0}));
    EXPECT_EQ(e->damage.chunkIds, (std::vector<int>{1}));
}

TEST(DamageStageTest, SeedCountsAboveTheElementCountAreWrittenBack) {
    auto e = voronoiEngine({3, 3, 3});
    setInt(*e, kParamDamageScrCount, 1000);
    setInt(*e, kParamDamageChnkCount, 1000);
    ASSERT_TRUE(run(*e));
    Interval any = FOREVER;
    EXPECT_EQ(e->params.getInt(kParamDamageScrCount, kNow, any), 27);
    EXPECT_EQ(e->params.getInt(kParamDamageChnkCount, kNow, any), 27);
    // Seeds are drawn while fewer than the candidates left: 13 of 26 surface cells.
    EXPECT_EQ(std::set<int>(e->damage.chunkIds.begin(), e->damage.chunkIds.begin() + 13).size(),
              13u);
}

TEST(DamageStageTest, GizmoAndInversionDecideWhatIsDamaged) {
    const GridSize g{4, 4, 1};
    // A gizmo over the cells with x < 2.
    KXMatrix4 half;
    half.setScale(KXPoint3(4.0f, 100.0f, 100.0f));
    half.setRow(3, KXPoint3(0.0f, 0.0f, 0.0f));
    struct Case {
        int invertGizmo, invert;
        bool (*damaged)(const KXPoint3&, bool removed);
    } cases[] = {
        {0, 0, [](const KXPoint3& c, bool) { return c.x < 2.0f; }},
        {1, 0, [](const KXPoint3& c, bool) { return c.x > 2.0f; }},
        {0, 1, [](const KXPoint3& c, bool removed) { return c.x > 2.0f && !removed; }},
    };
    for (const Case& c : cases) {
        auto e = voronoiEngine(g);
        e->sliceLists.removedIds = {15};  // the slicing dropped the last cell
        setFloat(*e, kParamDamageRandom, 100.0f);
        setInt(*e, kParamDamageOptInvertGizmo, c.invertGizmo);
        setInt(*e, kParamDamageOptInv, c.invert);
        e->params.setParam(kParamDamageGizmoTM, kNow, half, FOREVER, 0);
        ASSERT_TRUE(run(*e));
        for (const VoroCell& cell : e->lattice.voronoi.getCells())
            EXPECT_EQ(cell.hasFlags(kElementDamaged),
                      c.damaged(cell.getCenter(), cell.getId() == 15))
                << "cell " << cell.getId() << " invertGizmo " << c.invertGizmo << " invert "
                << c.invert;
    }
}

TEST(DamageStageTest, SmallUndamagedRegionsJoinTheDamage) {
    // A 4 x 4 layer; the gizmo damages all but the 3 x 3 corner with x, y < 3.
    KXMatrix4 gizmo;
    gizmo.setScale(KXPoint3(3.0f, 3.0f, 100.0f));
    gizmo.setRow(3, KXPoint3(1.5f, 1.5f, 0.0f));
    for (int minElements : {9, 10}) {
        auto e = voronoiEngine({4, 4, 1});
        setFloat(*e, kParamDamageRandom, 100.0f);
        setInt(*e, kParamDamageOptInvertGizmo, 1);
        setInt(*e, kParamDamageOptMinTets, minElements);
        e->params.setParam(kParamDamageGizmoTM, kNow, gizmo, FOREVER, 0);
        ASSERT_TRUE(run(*e));
        EXPECT_EQ(damagedIds(*e).size(), minElements == 10 ? 16u : 7u);
        EXPECT_EQ(e->damage.mesh.getNumFaces() == 0, minElements == 10);
    }
}

TEST(DamageStageTest, RebuildDropsTheLevelsBelowTheDamage) {
    auto e = voronoiEngine({});
    setFloat(*e, kParamDamageRandom, 50.0f);
    ASSERT_TRUE(run(*e));
    ClusterLevel& damage = e->clusters.root.findLevel(3, false);
    ClusterLevel& below = damage.addChild(kClusterByRadial);
    Cluster& old = below.addCluster();
    for (VoroCell& cell : e->lattice.voronoi.getCells())
        old.addElement(&cell);

    e->damage.totalValid.SetEmpty();
    ASSERT_TRUE(run(*e));
    EXPECT_TRUE(e->clusters.root.findLevel(3, false).getChildren().empty());
    for (const VoroCell& cell : e->lattice.voronoi.getCells())
        EXPECT_FALSE(cell.hasClusterAt(3 | kClusterByRadial));
}

TEST(DamageStageTest, RefreshIsNarrowedByEverySettingTheResultDependsOn) {
    const int ids[] = {kParamDamageNoiseOctaves,
                       kParamDamageNoiseLacunarity,
                       kParamDamageNoiseFractalType,
                       kParamDamageNoiseInterpType,
                       kParamDamageNoiseDistanceType,
                       kParamDamageNoiseReturnType,
                       kParamInputTM,
                       kParamMeshGlue,
                       kParamMeshMaxPrecision};
    for (int id : ids) {
        auto e = voronoiEngine({});
        setFloat(*e, kParamDamageBySize, 50.0f);  // a selection that reads the precision switch
        ASSERT_TRUE(run(*e));
        // The setting becomes animated: it now holds for frames 0 to 10 only.
        if (id == kParamInputTM)
            e->params.setValidInterval<KXMatrix4>(id, Interval(0, 10));
        else if (e->params.isDefined<int>(id))
            e->params.setValidInterval<int>(id, Interval(0, 10));
        else
            e->params.setValidInterval<float>(id, Interval(0, 10));
        Interval valid;
        ASSERT_TRUE(run(*e, &valid));  // the refresh path
        EXPECT_EQ(valid, Interval(0, 10)) << "parameter " << id;
        EXPECT_EQ(e->damage.totalValid, Interval(0, 10)) << "parameter " << id;
    }
}

TEST(DamageStageTest, MaterialChangeReachesTheOutput) {
    auto e = voronoiEngine({});
    setFloat(*e, kParamDamageRandom, 50.0f);
    ASSERT_TRUE(run(*e));
    setInt(*e, kParamMeshMaterialId, 5);
    e->damage.materialValid.SetEmpty();
    ASSERT_TRUE(run(*e));
    ASSERT_GT(e->damage.mesh.getNumFaces(), 0);
    for (const KXFace& f : e->damage.mesh.getFaces()) {
        if (f.flags & kFaceInner) {
            EXPECT_EQ(f.flags >> 16, 4u);
        }
    }
}

TEST(DamageStageTest, NothingToDamageWithoutElementsOrValidFragments) {
    auto e = voronoiEngine({2, 2, 2});
    e->fragment.sliceValid.SetEmpty();
    EXPECT_FALSE(run(*e));
    e->lattice.type = kLatticeTetra;  // a lattice kind without elements
    EXPECT_FALSE(run(*e));
}

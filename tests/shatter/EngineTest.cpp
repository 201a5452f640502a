/*
 * Builds whole KXShatter engines on a cube and checks how their state is created, copied and
 * updated. The tests that depend on parameters call initAllParams, override single values in the
 * engine's ParamStore together with the interval each value holds for, and run one step at time 0.
 * That step is getMeshPositionTM, updateLattice, getStatistics or a full modify. Several steps
 * take an Interval by reference and narrow it to the time their result holds for, so the tests
 * start it at FOREVER and compare what is left.
 */
#include "shatter/KXShatter.h"

#include <memory>

#include <gtest/gtest.h>

#include "mesh/parallel/KXParallel.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamIds.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// The host mesh is a local that is gone once this returns, so the tests rely on the engine holding
// its own copy in input.mesh. Parameters are left uninitialised here; a test that needs them calls
// initAllParams itself.
std::unique_ptr<KXShatter> newEngine() {
    Mesh mesh = KalvexTest::hostCube();
    return std::make_unique<KXShatter>(mesh, kModeMesh);
}

// A Voronoi lattice of two cells, both in the root cluster and in one cluster of a radial level.
void clusterTwoCells(KXShatter& engine) {
    engine.lattice.type = kLatticeVoronoi;
    VoroLattice& v = engine.lattice.voronoi;
    v.resizePoints(2);
    v.setPoint(0, {0.25f, 0.5f, 0.5f});
    v.setPoint(1, {0.75f, 0.5f, 0.5f});
    // Cells must be built before any cluster is filled, because the clusters store the addresses
    // of the cells. The two seeds differ in x alone, so the cells meet at the plane x = 0.5.
    v.buildCells(KXBBox(KXPoint3(0.0f), KXPoint3(1.0f)));
    ClusterLevel& root = engine.clusters.root;
    root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
    Cluster& all = root.addCluster();
    // Passing true makes findLevel create the radial level below the root; the copy test passes
    // false to look up a level that must already be there.
    ClusterLevel& radial = root.findLevel(kClusterFragmentLevel | kClusterByRadial, true);
    Cluster& part = radial.addCluster();
    // Each cell joins a cluster on both levels, so it ends up with two links and a mask that
    // combines the two kinds.
    for (VoroCell& cell : v.getCells()) {
        all.addElement(&cell);
        part.addElement(&cell);
    }
}

}  // namespace

TEST(EngineTest, NewEngineHoldsItsInputAndNoOutput) {
    auto engine = newEngine();
    EXPECT_EQ(engine->output, nullptr);
    EXPECT_EQ(engine->input.mesh.getNumFaces(), 12);
    EXPECT_TRUE(engine->input.mesh.isValid(kMeshBBox));
    // An empty interval marks a result as not computed yet, so no time can be mistaken for one
    // that is already done.
    EXPECT_TRUE(engine->resultValid.Empty());
    EXPECT_TRUE(engine->fragment.pointsValid.Empty());
    EXPECT_EQ(engine->clusters.root.getKind(), kClusterFreshRootKind);
    EXPECT_TRUE(g_taskScheduler.isActive());
}

TEST(EngineTest, CopyPointsItsOutputAtItsOwnStageMesh) {
    auto engine = newEngine();
    KXShatter fresh(*engine);
    EXPECT_EQ(fresh.output, &fresh.input.mesh);  // even though the source has none yet

    engine->outputStage = kOutputDamage;
    // The output pointer aims at a mesh inside the engine itself. Copied as it stands, it would
    // still aim into the source, so the copy has to find its own mesh for the same stage.
    engine->output = &engine->damage.mesh;
    // The source's validities are set to FOREVER so that the empty ones seen in the copy prove a
    // reset; empty source values would pass even if they were simply copied.
    engine->resultValid = FOREVER;
    engine->explodeResult.valid = FOREVER;
    KXShatter copy(*engine);
    EXPECT_EQ(copy.output, &copy.damage.mesh);
    EXPECT_TRUE(copy.resultValid.Empty());
    EXPECT_TRUE(copy.explodeResult.valid.Empty());
}

// Clusters and cells point at each other by address, so a copy has to rebuild the links in both
// directions against its own cells.
TEST(EngineTest, CopySharesNoClusterWithItsSource) {
    auto source = newEngine();
    clusterTwoCells(*source);
    auto copy = std::make_unique<KXShatter>(*source);
    // With the source destroyed before the checks, a link still leading into it would point at
    // freed memory.
    source.reset();  // its clusters leave its own cells only

    const int radialLevel = kClusterFragmentLevel | kClusterByRadial;
    const Cluster& all = copy->clusters.root.getClusters().front();
    const Cluster& part = copy->clusters.root.findLevel(radialLevel, false).getClusters().front();
    ASSERT_EQ(all.getNumElements(), 2);
    ASSERT_EQ(part.getNumElements(), 2);
    for (int i = 0; i < 2; ++i) {
        VoroCell& cell = copy->lattice.voronoi.getCells()[static_cast<std::size_t>(i)];
        // Addresses are compared, not contents: element i has to be the copy's own cell i, in the
        // order the source had.
        EXPECT_EQ(all.getElements()[static_cast<std::size_t>(i)], &cell);
        EXPECT_EQ(cell.getCluster(kClusterFragmentLevel), &all);
        EXPECT_EQ(cell.getCluster(radialLevel), &part);
        EXPECT_EQ(cell.getClusterMask(), radialLevel);
    }
    // Destroying the copy's clusters empties the copy's links, nobody else's.
    copy->clusters.root.clear();
    // Clearing the root takes the radial level with it, so both links go and the mask drops to 0.
    EXPECT_EQ(copy->lattice.voronoi.getCells()[0].getClusterMask(), 0);
}

// The last three arguments of getMeshPositionTM name the parameters that give the translation, the
// turn and the stretch, in that order; -1 leaves that part out.
TEST(EngineTest, MeshPositionTakesEachPartFromItsParameter) {
    auto engine = newEngine();
    engine->initAllParams(true, false, false);
    KXMatrix4 turned;
    turned.setRotateZ(0.5f);
    turned.scale(KXPoint3(2.0f, 3.0f, 4.0f));
    turned.translate(KXPoint3(7.0f, 8.0f, 9.0f));
    engine->params.setParam(kParamLatticeGizmoTM, 0, turned, Interval(0, 10), 0);

    Interval valid = FOREVER;
    EXPECT_TRUE(engine->getMeshPositionTM(0, valid, -1, -1, -1).isIdentity());
    // With all three parts left out no parameter limits the result, so the interval stays as it
    // was passed in.
    EXPECT_EQ(valid, FOREVER);

    KXMatrix4 moved = engine->getMeshPositionTM(0, valid, kParamLatticeGizmoTM, -1, -1);
    EXPECT_EQ(moved.getRow(3), KXPoint3(7.0f, 8.0f, 9.0f));
    // Row 3 holds the translation. Row 0 staying a unit vector shows that neither the turn nor the
    // scale of the gizmo came along.
    EXPECT_EQ(moved.getRow(0), KXPoint3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(valid, Interval(0, 10));

    // Translation and stretch without the turn: the translation row is stretched too.
    KXMatrix4 placed =
        engine->getMeshPositionTM(0, valid, kParamLatticeGizmoTM, -1, kParamLatticeGizmoTM);
    // Had the turn leaked in, this entry would be 2 * cos(0.5), about 1.76, instead of 2.
    EXPECT_NEAR(placed.at(0, 0), 2.0f, 1e-5f);
    EXPECT_NEAR(placed.at(1, 1), 3.0f, 1e-5f);
    // The gizmo's translation of 7 in x is stretched by 2 to 14, and its 9 in z by 4 to 36.
    EXPECT_NEAR(placed.at(3, 0), 14.0f, 1e-4f);
    EXPECT_NEAR(placed.at(3, 2), 36.0f, 1e-4f);

    int type = 0, subtype = 0;
    engine->getLatticeType(type, subtype, 0, valid);
    EXPECT_EQ(type, kLatticeTetra);
    EXPECT_EQ(subtype, 0);
}

TEST(EngineTest, LatticeUpdateBuildsTheKindAskedForAndNarrowsValidity) {
    auto engine = newEngine();
    engine->initAllParams(true, false, false);
    ParamStore& p = engine->params;
    p.setParam(kParamOffset, 0, 0, NEVER, 0);
    p.setParam(kParamNumCubes, 0, KXPoint3(1.0f), Interval(-5, 5), 0);

    Interval valid = FOREVER;
    ASSERT_TRUE(engine->updateLattice(0, valid));
    // The interval comes from the cube counts; the offset stored with NEVER does not empty it.
    EXPECT_EQ(valid, Interval(-5, 5));
    EXPECT_EQ(engine->fragment.pointsValid, Interval(-5, 5));
    // One cube per axis yields cells -1 and 0 on that axis, hence three corner points, and 3 * 3 *
    // 3 = 27.
    EXPECT_EQ(engine->lattice.vertices.size(), 27u);
    EXPECT_EQ(engine->width, KXPoint3(1.0f));

    // Switching to Voronoi clears the tetrahedral data and fills the seeds.
    p.setParam(kParamFragmentType, 0, kLatticeVoronoi, NEVER, 0);
    p.setParam(kParamVoronoiType, 0, kVoronoiUniform, NEVER, 0);
    p.setParam(kParamVoronoiUniNum, 0, 30, NEVER, 0);
    // updateLattice is called directly, without the input stage before it, so the test builds the
    // triangle index itself ahead of the uniform seeding.
    engine->input.mesh.buildTriIndex(true);
    ASSERT_TRUE(engine->updateLattice(0, valid));
    EXPECT_TRUE(engine->lattice.vertices.empty());
    EXPECT_EQ(engine->lattice.voronoi.getNumPoints(), 30);
}

// The object source reads its spline settings whatever its nodes are, so animating them
// narrows the lattice even before a shape is listed.
TEST(EngineTest, ObjectSourceNarrowsItsLatticeBySplineSettingsWithoutAShape) {
    auto engine = newEngine();
    engine->initAllParams(true, false, false);
    ParamStore& p = engine->params;
    p.setParam(kParamFragmentType, 0, kLatticeVoronoi, NEVER, 0);
    p.setParam(kParamVoronoiType, 0, kVoronoiObjects, NEVER, 0);
    p.setParam(kParamVoronoiObjectSplineStep, 0, 2.0f, Interval(-5, 5), 0);
    p.setParam(kParamVoronoiObjectSplineLimit, 0, 50, Interval(-3, 8), 0);
    Interval valid = FOREVER;
    ASSERT_TRUE(engine->updateLattice(0, valid));
    // The intersection of -5..5 from the step and -3..8 from the limit, which shows that both
    // settings were read.
    EXPECT_EQ(valid, Interval(-3, 5));
    // No listed shape means no seeds, and the update still reports success.
    EXPECT_EQ(engine->lattice.voronoi.getNumPoints(), 0);
}

// Elements mode maps its pieces with the map scale at t, so an animated scale limits the
// result; the mapping gizmo is read for its value alone.
TEST(EngineTest, ElementsModeResultHoldsWhileTheMapScaleDoes) {
    Mesh mesh = KalvexTest::hostCube();
    KXShatter engine(mesh, kModeElements);
    engine.initAllParams(true, false, false);
    ASSERT_TRUE(engine.prepareInputMesh(0));
    ParamStore& p = engine.params;
    p.setParam(kParamVoronoiIrrNum, 0, 8, NEVER, 0);
    p.setParam(kParamMeshMapScale, 0, 1.0f, Interval(-5, 5), 0);
    p.setParam(kParamMappingGizmoTM, 0, KXMatrix4(true), Interval(-2, 2), 0);
    Interval valid = FOREVER;
    ASSERT_TRUE(engine.modify(0, valid));
    EXPECT_FALSE(engine.fragment.pieces.empty());
    // Had the gizmo's interval counted as well, the result would have shrunk to -2..2.
    EXPECT_EQ(valid, Interval(-5, 5));
}

TEST(EngineTest, LatticeCountsAreHeldToTheLimitBeforeAnythingIsBuilt) {
    auto engine = newEngine();
    engine->initAllParams(true, false, false);
    ParamStore& p = engine->params;
    p.setParam(kParamFragmentType, 0, kLatticeVoronoi, NEVER, 0);
    p.setParam(kParamVoronoiType, 0, kVoronoiRadial, NEVER, 0);  // rings x rays points
    // The product is 10,000,000,000 points, more than a 32-bit int can hold, so the case also
    // covers a count that would wrap if multiplied as ints.
    p.setParam(kParamVoronoiRadRingsCount, 0, 100000, NEVER, 0);
    p.setParam(kParamVoronoiRadRaysCount, 0, 100000, NEVER, 0);
    Interval valid = FOREVER;
    EXPECT_THROW(engine->updateLattice(0, valid), ElementsRestrictException);
    p.setParam(kParamFragmentGo, 0, 0, NEVER, 0);  // only drawn: the looser bound still holds
    EXPECT_THROW(engine->updateLattice(0, valid), ElementsRestrictException);
    // The refusal comes before any change: no point is stored and the caller's interval is not
    // narrowed.
    EXPECT_EQ(engine->lattice.voronoi.getNumPoints(), 0);
    EXPECT_EQ(valid, FOREVER);

    // A box that is flat in y is refused by return value, not by exception. The counts are still
    // far over the limit, so this also shows that the size is checked first.
    p.setParam(kParamInputBoxSize, 0, KXPoint3(1.0f, 0.0f, 1.0f), NEVER, 0);
    EXPECT_FALSE(engine->updateLattice(0, valid));
}

TEST(EngineTest, StatisticsCountElementsFragmentsAndTheClustersOfCountingKinds) {
    auto engine = newEngine();
    engine->initAllParams(true, false, false);
    engine->lattice.type = kLatticeVoronoi;
    // No cells are built and nothing is cut: the statistics are read from the number of points and
    // the stored fragment count.
    engine->lattice.voronoi.resizePoints(12);
    engine->fragment.numFragments = 9;
    ClusterLevel& root = engine->clusters.root;
    root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
    // getParams returns a general pointer; the cast holds because the child was added with the
    // crumb kind.
    static_cast<ByCrumbParams*>(root.addChild(kClusterByCrumb).getParams())->crumbCount = 7;

    // No count can be -5, so an output the call leaves alone is easy to recognise.
    int elements = 0, fragments = 0, clusters = -5;
    engine->clusterKinds = kClusterFragmentLevel | kClusterByRadial;
    engine->getStatistics(0, elements, fragments, clusters);
    EXPECT_EQ(elements, 12);
    EXPECT_EQ(fragments, 9);
    EXPECT_EQ(clusters, -5);  // radial clusters are not counted: the caller's value stays

    engine->clusterKinds = kClusterFragmentLevel | kClusterByCrumb;
    engine->getStatistics(0, elements, fragments, clusters);
    EXPECT_EQ(clusters, 7);

    // With fragmenting off the count is reported as 0, although numFragments still holds 9.
    engine->params.setParam(kParamFragmentGo, 0, 0, NEVER, 0);
    engine->getStatistics(0, elements, fragments, clusters);
    EXPECT_EQ(fragments, 0);
}

// Elements mode keeps one closed piece per cell apart from the others; without a cell the run
// fails and nothing is finished.
TEST(EngineTest, ElementsModeCutsTheInputIntoSeparateClosedPieces) {
    Mesh mesh = KalvexTest::hostCube();
    KXShatter engine(mesh, kModeElements);
    engine.initAllParams(true, false, false);
    engine.params.setParam(kParamVoronoiIrrNum, 0, 8, FOREVER, 0);
    KXMesh input = engine.input.mesh;
    // The volume is measured on the mesh before the cut, as the reference for the sum of the
    // pieces.
    const double volume = KalvexTest::meshVolume(input);
    ASSERT_TRUE(engine.setMesh(input, true));

    Interval valid = FOREVER;
    ASSERT_TRUE(engine.modify(0, valid));
    ASSERT_GT(engine.getNumPieces(), 1);
    double total = 0.0;
    for (const KXMesh& piece : engine.fragment.pieces) {
        KalvexTest::expectClosed(piece);
        total += KalvexTest::meshVolume(piece);
    }
    // Closed pieces whose volumes add up to the input's, within a thousandth, leave no material
    // lost or counted twice.
    EXPECT_NEAR(total, volume, 1e-3 * volume);
    // In this mode the result is handed over in fragment.pieces, and output stays null even after
    // a successful run.
    EXPECT_EQ(engine.output, nullptr);

    engine.params.setParam(kParamVoronoiIrrNum, 0, 0, FOREVER, 0);
    // Emptying the validity makes the seeds be placed again, so that the count of 0 takes effect.
    engine.fragment.pointsValid = NEVER;
    EXPECT_FALSE(engine.modify(0, valid));
}

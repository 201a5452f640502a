#include "shatter/KXShatter.h"

#include <memory>

#include <gtest/gtest.h>

#include "mesh/parallel/KXParallel.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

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
    v.buildCells(KXBBox(KXPoint3(0.0f), KXPoint3(1.0f)));
    ClusterLevel& root = engine.clusters.root;
    root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
    Cluster& all = root.addCluster();
    ClusterLevel& radial = root.findLevel(kClusterFragmentLevel | kClusterByRadial, true);
    Cluster& part = radial.addCluster();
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
    engine->output = &engine->damage.mesh;
    engine->resultValid = FOREVER;
    engine->explodeResult.valid = FOREVER;
    KXShatter copy(*engine);
    EXPECT_EQ(copy.output, &copy.damage.mesh);
    EXPECT_TRUE(copy.resultValid.Empty());
    EXPECT_TRUE(copy.explodeResult.valid.Empty());
}

TEST(EngineTest, CopySharesNoClusterWithItsSource) {
    auto source = newEngine();
    clusterTwoCells(*source);
    auto copy = std::make_unique<KXShatter>(*source);
    source.reset();  // its clusters leave its own cells only

    const int radialLevel = kClusterFragmentLevel | kClusterByRadial;
    const Cluster& all = copy->clusters.root.getClusters().front();
    const Cluster& part = copy->clusters.root.findLevel(radialLevel, false).getClusters().front();
    ASSERT_EQ(all.getNumElements(), 2);
    ASSERT_EQ(part.getNumElements(), 2);
    for (int i = 0; i < 2; ++i) {
        VoroCell& cell = copy->lattice.voronoi.getCells()[static_cast<std::size_t>(i)];
        EXPECT_EQ(all.getElements()[static_cast<std::size_t>(i)], &cell);
        EXPECT_EQ(cell.getCluster(kClusterFragmentLevel), &all);
        EXPECT_EQ(cell.getCluster(radialLevel), &part);
        EXPECT_EQ(cell.getClusterMask(), radialLevel);
    }
    // Destroying the copy's clusters empties the copy's links, nobody else's.
    copy->clusters.root.clear();
    EXPECT_EQ(copy->lattice.voronoi.getCells()[0].getClusterMask(), 0);
}

#include <memory>

#include <gtest/gtest.h>

#include "shatter/KXShatter.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/fragment/SliceBodies.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// An engine whose fragment stage left three Voronoi cells side by side along x, every cell in
// the root cluster.
std::unique_ptr<KXShatter> fragmentedEngine() {
    Mesh host = KalvexTest::hostCube();
    auto engine = std::make_unique<KXShatter>(host, kModeMesh);
    engine->initAllParams(true, false, true);
    engine->lattice.type = kLatticeVoronoi;
    VoroLattice& v = engine->lattice.voronoi;
    v.resizePoints(3);
    for (int i = 0; i < 3; ++i)
        v.setPoint(i, {0.5f + static_cast<float>(i), 0.5f, 0.5f});
    v.buildCells(KXBBox(KXPoint3(0.0f), KXPoint3(3.0f, 1.0f, 1.0f)));
    KXMesh& mesh = engine->fragment.mesh;
    mesh = KXMesh(kMeshFaces);
    for (VoroCell& cell : v.getCells()) {
        KXMesh piece;
        cell.buildMesh(piece, 1, KXMatrix4(true), false);
        mesh += piece;
    }
    registerElementFaces(mesh, v.getCells());
    for (VoroCell& cell : v.getCells())
        cell.updateBox(mesh);
    ClusterLevel& root = engine->clusters.root;
    root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
    Cluster& all = root.addCluster();
    for (VoroCell& cell : v.getCells())
        all.addElement(&cell);
    engine->clusterKinds = kClusterFragmentLevel;
    engine->fragment.sliceValid = FOREVER;
    return engine;
}

void setInt(KXShatter& engine, int id, int value) {
    engine.params.setParam(id, 0, value, FOREVER, 0);
}

}  // namespace

TEST(ClusterStageTest, GluedRootIsOneClosedPieceAndAPreviewChangeRebuildsNothing) {
    auto engine = fragmentedEngine();
    setInt(*engine, kParamMeshGlue, 1);
    engine->params.setParam(kParamMeshRelax, 0, 0.0f, FOREVER, 0);
    engine->params.setParam(kParamGlueWeldThreshold, 0, 1e-3f, FOREVER, 0);
    Interval valid = FOREVER;
    ASSERT_TRUE(engine->updateClusters(0, valid));
    KalvexTest::expectClosed(engine->clusters.mesh);
    KalvexTest::expectVolume(engine->clusters.mesh, KalvexTest::meshVolume(engine->fragment.mesh),
                             1e-4);
    KalvexTest::expectChannelsInStep(engine->clusters.mesh);
    EXPECT_EQ(engine->clusterKinds, kClusterFragmentLevel);
    EXPECT_TRUE(valid.InInterval(0));

    // The colour preview is a finishing step: the structure keeps its validity.
    setInt(*engine, kParamClustersPreviewColor, 1);
    engine->clusters.colorValid = NEVER;
    const Interval structure = engine->clusters.allValid;
    valid = FOREVER;
    ASSERT_TRUE(engine->updateClusters(0, valid));
    EXPECT_EQ(engine->clusters.allValid, structure);
    EXPECT_TRUE(engine->clusters.mesh.hasColorMaps());
    KalvexTest::expectChannelsInStep(engine->clusters.mesh);
}

TEST(ClusterStageTest, NoFragmentResultMeansNoClusters) {
    auto engine = fragmentedEngine();
    engine->fragment.sliceValid = NEVER;
    Interval valid = FOREVER;
    EXPECT_FALSE(engine->updateClusters(0, valid));
    EXPECT_EQ(engine->clusters.mesh.getNumFaces(), 0);
}

TEST(ClusterStageTest, EveryElementIsInOneClusterOfEachLevelOfTheMask) {
    auto engine = fragmentedEngine();
    setInt(*engine, kParamClustersByRadialCount, 2);
    setInt(*engine, kParamClustersByHalfCount, 1);
    Interval valid = FOREVER;
    ASSERT_TRUE(engine->updateClusters(0, valid));
    const int mask = kClusterFragmentLevel | kClusterByRadial | kClusterByHalf;
    EXPECT_EQ(engine->clusterKinds, mask);
    for (int level : {kClusterFragmentLevel | kClusterByRadial, mask}) {
        for (const VoroCell& cell : engine->lattice.voronoi.getCells())
            EXPECT_TRUE(cell.hasClusterAt(level));
    }
    KalvexTest::expectVolume(engine->clusters.mesh, KalvexTest::meshVolume(engine->fragment.mesh),
                             1e-4);
}

TEST(ClusterStageTest, ACopyKeepsTheDebrisLayersOfItsOwnClustersAndElements) {
    auto engine = fragmentedEngine();
    ClusterLevel& debris =
        engine->clusters.root.findLevel(kClusterFragmentLevel | kClusterByDebris, true);
    Cluster& piece = debris.addCluster();
    VoroCell& cell = engine->lattice.voronoi.getCells()[1];
    piece.addElement(&cell);
    auto* params = dynamic_cast<ByDebrisParams*>(debris.getParams());
    ASSERT_NE(params, nullptr);
    params->layerCache[&engine->clusters.root.getClusters().front()] = {{&cell}};

    KXShatter copy(*engine);
    const ClusterLevel& copied =
        copy.clusters.root.findLevel(kClusterFragmentLevel | kClusterByDebris, false);
    const auto& cache = dynamic_cast<const ByDebrisParams*>(copied.getParams())->layerCache;
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.begin()->first, &copy.clusters.root.getClusters().front());
    ASSERT_EQ(cache.begin()->second.size(), 1u);
    EXPECT_EQ(cache.begin()->second[0],
              (std::vector<ShatterElement*>{&copy.lattice.voronoi.getCells()[1]}));
}

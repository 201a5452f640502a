/*
 * Runs the cluster stage of the whole engine, from a finished fragment result to the clustered
 * mesh. The tests set parameters, call updateClusters and then inspect the tree of cluster levels,
 * the mesh and the validity intervals that tell which steps must run again. Levels are found by a
 * bit mask of the cluster kinds applied so far, and elements hold a reference to their cluster for
 * each such mask. Further tests cover a missing fragment result, a cancelled run and a copied
 * engine.
 */
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "host/scene/ShadeContext.h"
#include "host/scene/Texmap.h"
#include "host/win32/Win32.h"
#include "shatter/KXShatter.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/fragment/SliceBodies.h"
#include "tests/shatter/damage/DamageFixture.h"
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
    // The seeds sit at the centres of three unit cubes, so the planes between them fall at x = 1
    // and x = 2.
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
    // Faces are registered after all pieces have been joined, since each += appends to the mesh.
    // The boxes come last because they are computed from the joined mesh.
    registerElementFaces(mesh, v.getCells());
    for (VoroCell& cell : v.getCells())
        cell.updateBox(mesh);
    ClusterLevel& root = engine->clusters.root;
    root.setKindAndMask(kClusterFragmentLevel, kClusterFragmentLevel);
    Cluster& all = root.addCluster();
    for (VoroCell& cell : v.getCells())
        all.addElement(&cell);
    engine->clusterKinds = kClusterFragmentLevel;
    // Marks the fragment result as usable; with NEVER here updateClusters would return false.
    engine->fragment.sliceValid = FOREVER;
    return engine;
}

void setInt(KXShatter& engine, int id, int value) {
    engine.params.setParam(id, 0, value, FOREVER, 0);
}

// Bright where u lies above one half.
class RightHalf final : public Texmap {
public:
    float EvalMono(ShadeContext& sc) override { return sc.UVW(1).x > 0.5f ? 1.0f : 0.0f; }
};

}  // namespace

TEST(ClusterStageTest, GluedRootIsOneClosedPieceAndAPreviewChangeRebuildsNothing) {
    auto engine = fragmentedEngine();
    setInt(*engine, kParamMeshGlue, 1);
    // Relaxation is switched off so that it cannot alter the volume, which is compared with that
    // of the fragments.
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
    // Only the colour step is declared stale. If the structure were rebuilt as well, its interval
    // could differ from the one saved next.
    engine->clusters.colorValid = NEVER;
    const Interval structure = engine->clusters.allValid;
    valid = FOREVER;
    ASSERT_TRUE(engine->updateClusters(0, valid));
    EXPECT_EQ(engine->clusters.allValid, structure);
    EXPECT_TRUE(engine->clusters.mesh.hasColorMaps());
    KalvexTest::expectChannelsInStep(engine->clusters.mesh);

    // So is the preview scale: the glued piece shrinks about its centre, nothing is rebuilt.
    const double volume = KalvexTest::meshVolume(engine->clusters.mesh);
    setInt(*engine, kParamClustersPreviewScale, 80);
    engine->clusters.strValid = NEVER;
    valid = FOREVER;
    ASSERT_TRUE(engine->updateClusters(0, valid));
    EXPECT_EQ(engine->clusters.allValid, structure);
    // A scale of 80 percent in three directions leaves 0.8 cubed, or 0.512, of the volume.
    KalvexTest::expectVolume(engine->clusters.mesh, volume * 0.512, 1e-3);
}

TEST(ClusterStageTest, NoFragmentResultMeansNoClusters) {
    auto engine = fragmentedEngine();
    engine->fragment.sliceValid = NEVER;
    Interval valid = FOREVER;
    EXPECT_FALSE(engine->updateClusters(0, valid));
    // The mesh must also be empty, so that a failed update shows no stale clusters.
    EXPECT_EQ(engine->clusters.mesh.getNumFaces(), 0);
}

TEST(ClusterStageTest, EveryElementIsInOneClusterOfEachLevelOfTheMask) {
    using namespace KalvexDamageTest;
    const GridSize grid{6, 6, 6};
    std::unique_ptr<KXShatter> engines[] = {tetraEngine(grid), voronoiEngine(grid)};
    for (auto& engine : engines) {
        SCOPED_TRACE(engine->lattice.type);
        setInt(*engine, kParamDamageGo, 0);
        engine->clusterKinds = kClusterFragmentLevel;
        KXMatrix4 gizmo;
        gizmo.setScale(KXPoint3(100.0f));
        engine->params.setParam(kParamClustersGizmoTM, 0, gizmo, FOREVER, 0);
        // The first entry spells out std::pair so that the element type of the list can be
        // deduced; the others convert to it.
        for (auto [id, value] : {std::pair{kParamClustersByRadialCount, 3},
                                 {kParamClustersByHalfCount, 4},
                                 {kParamClustersByPcloudCount, 5},
                                 {kParamClustersSingleAmount, 40},
                                 {kParamClustersCrumbMin, 2},
                                 {kParamClustersCrumbMax, 4}})
            setInt(*engine, id, value);
        Interval valid = FOREVER;
        ASSERT_TRUE(engine->updateClusters(0, valid));
        const int mask = kClusterFragmentLevel | kClusterByRadial | kClusterByHalf |
                         kClusterByPCloud | kClusterByDebris | kClusterByCrumb;
        ASSERT_EQ(engine->clusterKinds, mask);
        const Cluster& all = engine->clusters.root.getClusters().front();
        int levelMask = 0;
        // Each kind is one bit, so doubling steps through them in order, and levelMask collects
        // those passed so far. It thus names the path from the root down to the current level.
        for (int kind = kClusterFragmentLevel; kind <= kClusterLastKind; kind *= 2) {
            if (!(mask & kind))
                continue;
            levelMask |= kind;
            SCOPED_TRACE(levelMask);
            ClusterLevel& level = engine->clusters.root.findLevel(levelMask, false);
            // findLevel returns a reference and cannot signal a miss with null, so the mask shows
            // whether the wanted level was found.
            ASSERT_EQ(level.getMask(), levelMask);
            std::map<const ShatterElement*, int> listed;
            for (const Cluster& c : level.getClusters()) {
                for (const ShatterElement* e : c.getElements()) {
                    ++listed[e];
                    // The list of a cluster and the reference held by its element are separate
                    // records and must agree at every level.
                    EXPECT_EQ(e->getCluster(levelMask), &c);
                }
            }
            // Indexing the map adds a missing element with a count of 0, which fails the check.
            // The size compared afterwards then reveals elements that the root cluster does not
            // hold.
            for (const ShatterElement* e : all.getElements())
                EXPECT_EQ(listed[e], 1) << e->getId();
            EXPECT_EQ(listed.size(), all.getElements().size());
            // The root level has one cluster for everything; each level below it must have divided
            // something.
            if (kind != kClusterFragmentLevel) {
                EXPECT_GT(level.getClusters().size(), 1u);
            }
        }
    }
}

TEST(ClusterStageTest, EscDuringRadialKeepsTheTextureLevelBuiltBeforeIt) {
    RightHalf map;
    auto engine = KalvexDamageTest::tetraEngine({6, 6, 6});
    setInt(*engine, kParamDamageGo, 0);
    engine->clusterKinds = kClusterFragmentLevel;
    setInt(*engine, kParamClustersByTextureMapEnable, 1);
    engine->params.setParam<Texmap*>(kParamClustersByTextureMap, 0, &map, FOREVER, 0);
    Interval valid = FOREVER;
    // The first run has no radial clusters and builds the texture level that must survive the
    // cancelled run.
    ASSERT_TRUE(engine->updateClusters(0, valid));
    const int txtMask = kClusterFragmentLevel | kClusterByTxtMap;
    const ClusterLevel& txt = engine->clusters.root.findLevel(txtMask, false);
    const std::size_t built = txt.getClusters().size();
    ASSERT_GT(built, 0u);

    setInt(*engine, kParamClustersByRadialCount, 4);
    // Makes the structure stale, so that the next update enters the cluster steps, where the key
    // is noticed.
    engine->clusters.allValid = NEVER;
    SetHostInFront(true);
    SetKeyDown(VK_ESCAPE, true);
    EXPECT_THROW(engine->updateClusters(0, valid), CancelClusteringException);
    // The key state outlives the engine, so it is released at once. EXPECT_THROW lets this line
    // run even if nothing was thrown, which ASSERT_THROW would not.
    SetKeyDown(VK_ESCAPE, false);
    EXPECT_EQ(txt.getClusters().size(), built);
    EXPECT_EQ(static_cast<const ByTxtMapParams*>(txt.getParams())->texmap, &map);
    const ClusterLevel& radial = engine->clusters.root.findLevel(txtMask | kClusterByRadial, false);
    EXPECT_EQ(radial.getMask(), txtMask | kClusterByRadial);
    // The radial level already exists but has neither clusters nor a stored count, so it cannot
    // pass for a finished one.
    EXPECT_TRUE(radial.getClusters().empty());
    EXPECT_EQ(radial.getParams()->count, 0);
    // The recorded mask ends at the last level that was completed.
    EXPECT_EQ(engine->clusters.kindMask, txtMask);
    // All four intervals are reset, so the next update cannot take a half-finished result for a
    // valid one.
    for (const Interval* v : {&engine->clusters.allValid, &engine->clusters.colorValid,
                              &engine->clusters.materialValid, &engine->clusters.strValid})
        EXPECT_EQ(*v, NEVER);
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
    // The cache maps a cluster to its layers, each a list of elements. Here the root cluster gets
    // one layer holding the middle cell.
    params->layerCache[&engine->clusters.root.getClusters().front()] = {{&cell}};

    // Both the key and the cached elements are raw pointers. Copied as they are, they would refer
    // to the source engine, so each has to be translated to its counterpart in the copy.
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

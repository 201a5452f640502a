#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <random>

#include "mesh/parallel/KXParallel.h"
#include "shatter/fragment/DissolveVerts.h"
#include "shatter/fragment/PieceCut.h"
#include "shatter/fragment/SliceBodies.h"
#include "shatter/fragment/SourceTree.h"
#include "shatter/lattice/SurfaceProbe.h"
#include "shatter/lattice/VoroLattice.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

constexpr float kTolerance = 1e-5f;
constexpr int kLargeMesh = 1000;

KXMesh prepared(KXMesh mesh) {
    for (int j = 0; j < mesh.getNumFaces(); ++j) {
        KXShatterFaceData data;
        data.inputFace = j;
        setShatterData(mesh.getFace(j), data);
    }
    mesh.calcBBox(true);
    mesh.buildTriIndex(true);
    return mesh;
}

std::vector<KXMesh> shapes() {
    return {KalvexTest::hollowBox(), KalvexTest::torus(), KalvexTest::nestedPipes(),
            KalvexTest::scatteredIslands()};
}

KXBBox randomBox(const KXBBox& around, std::mt19937& g) {
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const KXPoint3 span = around.pmax - around.pmin;
    KXBBox box;
    for (int k = 0; k < 2; ++k)
        box += around.pmin + KXPoint3(span.x * u(g), span.y * u(g), span.z * u(g));
    return box;
}

// A fracture whose cells are cut from the parts of a source tree: built first and cut as one
// range, or built as the cells are cut in one pass and merged in batches.
KXMesh treeFracture(const KXMesh& input, int points, unsigned seed, bool ahead = false) {
    VoroLattice lattice;
    std::mt19937 g(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const KXBBox box = input.getBBox();
    lattice.resizePoints(points);
    for (int i = 0; i < points; ++i) {
        const KXPoint3 span = box.pmax - box.pmin;
        lattice.setPoint(i, box.pmin + KXPoint3(span.x * u(g), span.y * u(g), span.z * u(g)));
    }
    lattice.buildCells(box);
    SurfaceProbe probe(input, kTolerance);
    for (VoroCell& cell : lattice.getCells())
        cell.classifyAgainstMesh(probe, KXMatrix4(true));
    auto source = std::make_shared<const KXMesh>(cuttingSource(input));
    SourceTree tree(source, voroCellBoxes(lattice, KXMatrix4(true)), kTolerance);
    CutSettings s;
    s.distanceTolerance = kTolerance;
    s.flatnessTolerance = 1e-3f;
    SliceSources sources{&input, source.get(), nullptr, &tree};
    if (ahead) {
        KXMesh merged(kMeshFaces);
        SliceElementLists lists;
        int count = 0;
        SliceAccumulator into{&merged, &lists, &count, {}};
        const int n = lattice.getNumCells();
        const std::vector<int> ends{n / 3, n / 2, n};
        std::size_t handed = 0;
        EXPECT_TRUE(
            sliceVoroCellsAhead(lattice, KXMatrix4(true), sources, s, ends, [&](SliceBatch& batch) {
                ++handed;
                mergeBatch(into, batch);
            }));
        EXPECT_EQ(handed, ends.size());
        EXPECT_GT(tree.getNumParts(), 1);  // the torus is large enough to be halved
        return merged;
    }
    tree.buildAll();
    // A small mesh is one part: only a large one is halved.
    if (input.getNumFaces() > kLargeMesh) {
        EXPECT_GT(tree.getNumParts(), 1);
    }
    SliceBatch batch;
    EXPECT_TRUE(
        sliceVoroCells(lattice, KXMatrix4(true), sources, s, 0, lattice.getNumCells(), batch));
    return std::move(batch.mesh);
}

}  // namespace

TEST(SourceTreeTest, BoxPartsAreClosedAndSurviveTheCleanUp) {
    std::mt19937 g(3);
    for (const KXMesh& shape : shapes()) {
        const KXMesh input = prepared(shape);
        const double whole = KalvexTest::meshVolume(input);
        for (int trial = 0; trial < 60; ++trial) {
            const KXBBox box = randomBox(input.getBBox(), g);
            // Cut inside a parallel loop, as the tree does: the slices then run serially and
            // add their faces in one order.
            std::shared_ptr<const KXMesh> part;
            parallelForEach(0, 1,
                            [&](int) { part = cutToBox(cuttingSource(input), box, kTolerance); });
            ASSERT_TRUE(part);
            KalvexTest::expectClosed(*part);
            // Every vertex offered to the clean-up: the part must stay closed and keep its shape
            // (flat triangles of a re-filled ring and ring sides without a plane once opened it,
            // a ring crossing its crease more than twice was flattened).
            KXMesh cleaned = *part;
            cleaned.setVertFlags(kVertNew);
            cleaned.buildVertFaces(true);
            DissolveOptions o;
            o.distanceTolerance = kTolerance;
            o.flatnessTolerance = 1e-3f;
            dissolveRedundantVerts(cleaned, o);
            cleaned.purgeDeleted();
            KalvexTest::expectClosed(cleaned);
            EXPECT_NEAR(KalvexTest::meshVolume(cleaned), KalvexTest::meshVolume(*part),
                        1e-5 * whole);
        }
    }
}

TEST(SourceTreeTest, PiecesFromPartsAddUpAndRepeat) {
    for (const KXMesh& shape : shapes()) {
        const KXMesh input = prepared(shape);
        const KXMesh parallel = treeFracture(input, 120, 9u);
        KalvexTest::expectClosed(parallel);
        KalvexTest::expectVolume(parallel, KalvexTest::meshVolume(input), 1e-3);
        g_taskScheduler.terminate();
        const KXMesh serial = treeFracture(input, 120, 9u);
        g_taskScheduler.initialize();
        ASSERT_EQ(parallel.getNumFaces(), serial.getNumFaces());
        for (int v = 0; v < serial.getNumVerts(); ++v) {
            const KXPoint3 a = parallel.getVertPos(v), b = serial.getVertPos(v);
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z);
        }
    }
}

TEST(SourceTreeTest, PartsBuiltWhileCuttingGiveTheSameBytes) {
    const KXMesh input = prepared(KalvexTest::torus());
    const KXMesh built = treeFracture(input, 150, 5u);
    const KXMesh parallel = treeFracture(input, 150, 5u, true);
    g_taskScheduler.terminate();
    const KXMesh serial = treeFracture(input, 150, 5u, true);
    g_taskScheduler.initialize();
    for (const KXMesh* other : {&parallel, &serial}) {
        ASSERT_EQ(other->getNumVerts(), built.getNumVerts());
        ASSERT_EQ(other->getNumFaces(), built.getNumFaces());
        for (int v = 0; v < built.getNumVerts(); ++v) {
            const KXPoint3 a = other->getVertPos(v), b = built.getVertPos(v);
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << v;
        }
        for (int f = 0; f < built.getNumFaces(); ++f) {
            const KXFace& a = other->getFace(f);
            const KXFace& b = built.getFace(f);
            ASSERT_TRUE(std::equal(a.v, a.v + 3, b.v) && a.flags == b.flags) << f;
            ASSERT_EQ(shatterData(a).elementId, shatterData(b).elementId);
        }
    }
}

namespace {
std::atomic<int> g_polls{0};
// Esc is found held from the fortieth element on.
bool escAfterForty() {
    return g_polls.fetch_add(1) >= 40;
}
}  // namespace

TEST(SourceTreeTest, EscStopsThePassAndLaterBatchesAreNeverHanded) {
    const KXMesh input = prepared(KalvexTest::torus());
    VoroLattice lattice;
    std::mt19937 g(4);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const KXBBox box = input.getBBox();
    lattice.resizePoints(150);
    for (int i = 0; i < 150; ++i) {
        const KXPoint3 span = box.pmax - box.pmin;
        lattice.setPoint(i, box.pmin + KXPoint3(span.x * u(g), span.y * u(g), span.z * u(g)));
    }
    lattice.buildCells(box);
    SurfaceProbe probe(input, kTolerance);
    for (VoroCell& cell : lattice.getCells())
        cell.classifyAgainstMesh(probe, KXMatrix4(true));
    auto source = std::make_shared<const KXMesh>(cuttingSource(input));
    SourceTree tree(source, voroCellBoxes(lattice, KXMatrix4(true)), kTolerance);
    CutSettings s;
    s.distanceTolerance = kTolerance;
    s.flatnessTolerance = 1e-3f;
    s.cancelPoll = &escAfterForty;
    g_polls = 0;
    std::vector<int> ends;
    for (int end = 10; end <= 150; end += 10)
        ends.push_back(end);
    std::vector<std::vector<int>> handed;
    const SliceSources sources{&input, source.get(), nullptr, &tree};
    EXPECT_FALSE(
        sliceVoroCellsAhead(lattice, KXMatrix4(true), sources, s, ends, [&](SliceBatch& batch) {
            std::vector<int> ids = batch.removedIds;
            for (const auto* l : {&batch.surfaceIds, &batch.innerIds})
                ids.insert(ids.end(), l->begin(), l->end());
            std::sort(ids.begin(), ids.end());
            handed.push_back(ids);
        }));
    EXPECT_LT(handed.size(), ends.size());
    // Each batch handed over is whole, and they come in order.
    for (std::size_t k = 0; k < handed.size(); ++k) {
        std::vector<int> expected(10);
        std::iota(expected.begin(), expected.end(), static_cast<int>(k) * 10);
        EXPECT_EQ(handed[k], expected) << k;
    }
    g_cancelFlag = 0;
}

// The cells of seeds on rings and rays in one plane all meet along the rays' axis, and their
// boxes all hold it: the tree keeps cutting near it, and each box side must not leave its
// corners on the caps of the sides before it, or the parts grow with every level instead of
// shrinking.
TEST(SourceTreeTest, PartsOfCellsAroundOneLineStaySmall) {
    const KXMesh input = prepared(KalvexTest::toKXMesh(KalvexTest::sphereData(20.0f, 24, 48)));
    constexpr int kRings = 10, kRays = 20;
    VoroLattice lattice;
    lattice.resizePoints(kRings * kRays);
    for (int ring = 0; ring < kRings; ++ring)
        for (int ray = 0; ray < kRays; ++ray) {
            const float r = 0.5f * static_cast<float>(ring + 1);
            const float a = 6.2831853f * static_cast<float>(ray) / kRays;
            lattice.setPoint(ring * kRays + ray, KXPoint3(r * std::cos(a), r * std::sin(a), 0.0f));
        }
    lattice.buildCells(input.getBBox());
    SurfaceProbe probe(input, kTolerance);
    for (VoroCell& cell : lattice.getCells())
        cell.classifyAgainstMesh(probe, KXMatrix4(true));
    auto source = std::make_shared<const KXMesh>(cuttingSource(input));
    SourceTree tree(source, voroCellBoxes(lattice, KXMatrix4(true)), kTolerance, 1e-3f);
    tree.buildAll();
    for (int e = 0; e < lattice.getNumCells(); ++e) {
        const KXMesh& part = tree.sourceFor(e);
        KalvexTest::expectClosed(part);
        EXPECT_LE(part.getNumFaces(), input.getNumFaces()) << e;
    }
}

#include <gtest/gtest.h>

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

// A fracture whose cells are cut from the parts of a source tree.
KXMesh treeFracture(const KXMesh& input, int points, unsigned seed) {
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
    tree.buildAll();
    EXPECT_GT(tree.getNumParts(), 1);
    CutSettings s;
    s.distanceTolerance = kTolerance;
    s.flatnessTolerance = 1e-3f;
    SliceSources sources{&input, source.get(), nullptr, &tree};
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

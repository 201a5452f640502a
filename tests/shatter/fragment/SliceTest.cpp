/*
 * Cuts meshes by the cells of a Voronoi lattice or by tetrahedra and checks that the pieces are
 * closed, add up to the input's volume and remember where their faces came from. An input first
 * gets its bounding box and triangle index, then a probe on it classifies the lattice cells, and
 * only then are the cells sliced. Batches of consecutive cells are merged one after another into a
 * single result. The last two tests run the clean-up of finished pieces on small meshes written
 * out by hand.
 */
#include <gtest/gtest.h>

#include <random>

#include "mesh/parallel/KXParallel.h"
#include "shatter/fragment/ElementsSlice.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/fragment/PieceCut.h"
#include "shatter/fragment/SliceBodies.h"
#include "shatter/lattice/Lattice.h"
#include "shatter/lattice/SurfaceProbe.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {
// Every face names itself as its input face, as the prepared input does.
void tagInputFaces(KXMesh& mesh) {
    // The tag is the face's index at this moment, so faces must not be added, removed or reordered
    // between tagging and cutting.
    for (int j = 0; j < mesh.getNumFaces(); ++j) {
        KXShatterFaceData data;
        data.inputFace = j;
        setShatterData(mesh.getFace(j), data);
    }
}
}  // namespace

namespace {

// The probes built in the tests get this same distance, so classifying a cell and cutting it
// measure alike.
constexpr float kTolerance = 1e-4f;
constexpr float kRelative = 1e-4f;

// VoronoiFracture places its seeds by the box computed here. The elements-mode tests skip this
// helper: they leave the faces untagged and call calcBBox and buildTriIndex themselves.
KXMesh prepared(KXMesh mesh) {
    tagInputFaces(mesh);
    mesh.calcBBox(true);
    mesh.buildTriIndex(true);
    return mesh;
}

CutSettings settings(bool finalCleanup = false) {
    CutSettings s;
    s.distanceTolerance = kTolerance;
    s.flatnessTolerance = kRelative;
    // The id that cap faces have to show in FacesRecordTheirElementSideAndSource.
    s.innerMaterial = 4;
    s.finalCleanup = finalCleanup;
    return s;
}

// Random seed points over the mesh box, in lattice space: the mesh space mapped back by the
// inverse of latticeToMesh.
struct VoronoiFracture {
    VoroLattice lattice;
    // The accumulator in the constructor points at these three members, which hold the merged
    // result of all batches once it returns.
    KXMesh fragments{kMeshFaces};
    SliceElementLists lists;
    int count = 0;

    VoronoiFracture(const KXMesh& input, int points, unsigned seed, const KXMatrix4& latticeToMesh,
                    const CutSettings& s, int batches = 3) {
        // invert() works in place, so it gets a copy; latticeToMesh itself is still needed for
        // classifying and slicing.
        KXMatrix4 meshToLattice = latticeToMesh;
        meshToLattice.invert();
        // Seeds and outer walls live in lattice space, so the box is taken there. It has to
        // enclose the whole mesh, turned placements included, or the pieces would fall short of
        // the input's volume.
        const KXBBox box = input.getBBox().transformed(meshToLattice);
        // A fixed seed repeats the same points, which SameBytesOnAnyNumberOfThreads relies on: its
        // two fractures may differ in nothing but the threads.
        std::mt19937 g(seed);
        std::uniform_real_distribution<float> u(0.0f, 1.0f);
        lattice.resizePoints(points);
        for (int i = 0; i < points; ++i) {
            const KXPoint3 span = box.pmax - box.pmin;
            lattice.setPoint(i, box.pmin + KXPoint3(span.x * u(g), span.y * u(g), span.z * u(g)));
        }
        lattice.buildCells(box);
        SurfaceProbe probe(input, s.distanceTolerance);
        for (VoroCell& cell : lattice.getCells()) {
            // Clearing comes first, so that the marks left afterwards are those of the
            // classification; the other way round would wipe them.
            cell.clearFlags(kElementRemoved | kElementInside);
            cell.classifyAgainstMesh(probe, latticeToMesh);
        }
        const KXMesh source = cuttingSource(input);
        // The cells are already classified, so no probe is passed on; sliceTetrahedra gets one in
        // this place. The struct holds plain pointers, so input and source must outlive the loop.
        const SliceSources sources{&input, &source, nullptr};
        SliceAccumulator into{&fragments, &lists, &count, {}};
        const int n = lattice.getNumCells();
        for (int b = 0; b < batches; ++b) {
            SliceBatch batch;
            // Integer division makes the ranges meet without gap or overlap: 20 cells in 3 batches
            // give 0 to 6, 6 to 13 and 13 to 20. A single cell gives 0 to 0 twice and then 0 to 1,
            // so an empty range of a filled lattice has to succeed.
            const int begin = n * b / batches, end = n * (b + 1) / batches;
            EXPECT_TRUE(sliceVoroCells(lattice, latticeToMesh, sources, s, begin, end, batch));
            mergeBatch(into, batch);
        }
    }
};

KXMatrix4 scaled(KXPoint3 k) {
    KXMatrix4 m;
    m.setScale(k);
    return m;
}

}  // namespace

TEST(SliceTest, VoronoiPiecesAreClosedAndAddUp) {
    struct Shape {
        const char* name;
        KXMesh mesh;
    };
    const Shape shapes[] = {
        {"cube", KalvexTest::cube(2.0f)},      {"hollow box", KalvexTest::hollowBox()},
        {"torus", KalvexTest::torus()},        {"nested pipes", KalvexTest::nestedPipes()},
        {"thin pane", KalvexTest::thinPane()}, {"islands", KalvexTest::scatteredIslands()}};
    KXMatrix4 turned;
    turned.setEuler(0.3f, 0.5f, 0.7f);
    turned.scale(KXPoint3(3.0f, 0.5f, 1.5f));
    turned.translate(KXPoint3(0.25f, -0.5f, 1.0f));
    // A placement moves the cells and never the mesh, so the same volume is expected under each.
    // Uneven scale matters because a plane's normal does not then follow the matrix that moves its
    // points.
    const KXMatrix4 placements[] = {KXMatrix4(true), scaled({2.0f, 0.5f, 1.0f}), turned};
    for (const Shape& shape : shapes) {
        const KXMesh input = prepared(shape.mesh);
        const double volume = KalvexTest::meshVolume(input);
        for (const KXMatrix4& placement : placements) {
            // One seed makes a single cell as large as the box, so its piece must hold the whole
            // volume.
            for (int points : {1, 2, 20, 200}) {
                SCOPED_TRACE(std::string(shape.name) + ", points " + std::to_string(points));
                // Only the 20-point run has the final clean-up on; closedness and volume must hold
                // with and without it.
                VoronoiFracture f(input, points, 7u + static_cast<unsigned>(points), placement,
                                  settings(points == 20));
                KalvexTest::expectClosed(f.fragments);
                KalvexTest::expectVolume(f.fragments, volume, 1e-3);
                const std::size_t listed =
                    f.lists.removedIds.size() + f.lists.surfaceIds.size() + f.lists.innerIds.size();
                // Each cell belongs in one of the three lists: a lost cell makes the sum too
                // small, one listed twice too large.
                EXPECT_EQ(listed, static_cast<std::size_t>(points));
            }
        }
    }
}

TEST(SliceTest, SameBytesOnAnyNumberOfThreads) {
    const KXMesh input = prepared(KalvexTest::torus());
    VoronoiFracture parallel(input, 60, 3u, KXMatrix4(true), settings(true));
    // The parallel fracture has to be complete before the scheduler stops.
    g_taskScheduler.terminate();
    VoronoiFracture serial(input, 60, 3u, KXMatrix4(true), settings(true));
    // Restarted before the first ASSERT, because a failed ASSERT returns from the test at once and
    // would leave later tests without a scheduler.
    g_taskScheduler.initialize();
    ASSERT_EQ(parallel.fragments.getNumFaces(), serial.fragments.getNumFaces());
    ASSERT_EQ(parallel.fragments.getNumVerts(), serial.fragments.getNumVerts());
    for (int v = 0; v < serial.fragments.getNumVerts(); ++v) {
        const KXPoint3 a = parallel.fragments.getVertPos(v), b = serial.fragments.getVertPos(v);
        // Compared exactly, with no tolerance: the order in which threads finish must not show
        // even in the last digit.
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << v;
    }
    for (int f = 0; f < serial.fragments.getNumFaces(); ++f) {
        const KXFace& a = parallel.fragments.getFace(f);
        const KXFace& b = serial.fragments.getFace(f);
        ASSERT_TRUE(std::equal(a.v, a.v + 3, b.v) && a.flags == b.flags) << f;
    }
    EXPECT_EQ(parallel.lists.surfaceIds, serial.lists.surfaceIds);
}

TEST(SliceTest, FacesRecordTheirElementSideAndSource) {
    const KXMesh input = prepared(KalvexTest::cube(2.0f));
    VoronoiFracture f(input, 8, 11u, KXMatrix4(true), settings());
    int caps = 0;
    for (const KXFace& face : f.fragments.getFaces()) {
        const KXShatterFaceData d = shatterData(face);
        EXPECT_GE(d.elementId, 0);
        // A face has one origin: a cap names a cell side and has -1 as its input face, a piece of
        // the old surface names an input face and has a negative side.
        if (face.flags & kFaceInner) {
            ++caps;
            EXPECT_EQ(face.flags & (kFaceInner | kFaceSelected), kFaceInner | kFaceSelected);
            EXPECT_EQ(face.getMatID(), 4);
            EXPECT_EQ(face.smoothing, 0);
            EXPECT_GE(d.cellSide, 0);
            EXPECT_EQ(d.inputFace, -1);
        } else {
            EXPECT_LT(d.cellSide, 0);
            EXPECT_GE(d.inputFace, 0);
        }
    }
    // Without any cap the checks of the inner branch would have passed by never running.
    EXPECT_GT(caps, 0);
}

TEST(SliceTest, CancelledBatchGivesNothing) {
    const KXMesh input = prepared(KalvexTest::cube(2.0f));
    VoroLattice lattice;
    lattice.resizePoints(4);
    for (int i = 0; i < 4; ++i)
        lattice.setPoint(i, KXPoint3(-0.5f + 0.3f * i, 0.1f, 0.0f));
    lattice.buildCells(input.getBBox());
    SurfaceProbe probe(input, kTolerance);
    for (VoroCell& cell : lattice.getCells())
        cell.classifyAgainstMesh(probe, KXMatrix4(true));
    CutSettings s = settings();
    // Asks to stop at every poll, so the slice must report failure and leave no half-built faces
    // in the batch.
    s.cancelPoll = [] { return true; };
    const SliceSources sources{&input, &input, nullptr};
    SliceBatch batch;
    EXPECT_FALSE(sliceVoroCells(lattice, KXMatrix4(true), sources, s, 0, 4, batch));
    EXPECT_EQ(batch.mesh.getNumFaces(), 0);
    // A lattice without cells is refused, unlike an empty range of a lattice that has some.
    VoroLattice empty;
    EXPECT_FALSE(sliceVoroCells(empty, KXMatrix4(true), sources, settings(), 0, 0, batch));
}

namespace {

// One cube of five tetrahedra around the unit cube's box, grown by a margin.
struct CubeOfTetrahedra {
    Lattice lattice;
    explicit CubeOfTetrahedra(const KXBBox& box, float margin) {
        // Sized once, before addresses are taken: v keeps pointers into this vector, and a later
        // resize could leave them dangling.
        lattice.vertices.resize(kCubeCorners);
        LatticeVertex* v[kCubeCorners];
        // The margin applies on both sides, hence twice in the span. A box from -1 to 1 becomes
        // -1.5 to 1.5 with margin 0.5, and -0.7 to 0.7 with margin -0.3.
        const KXPoint3 lo = box.pmin - KXPoint3(margin), span = box.size() + KXPoint3(2 * margin);
        for (int i = 0; i < kCubeCorners; ++i) {
            LatticeVertex& c = lattice.vertices[static_cast<std::size_t>(i)];
            c.index = i;
            const KXPoint3 k = kEvenCubeCorners[i];
            c.pos = lo + KXPoint3(k.x * span.x, k.y * span.y, k.z * span.z);
            v[i] = &c;
        }
        lattice.allocateTetrahedra(kTetrahedraPerCube, ElementLimit());
        for (int t = 0; t < kTetrahedraPerCube; ++t) {
            LatticeVertex* corners[4];
            for (int k = 0; k < 4; ++k)
                corners[k] = v[kCubeTetrahedra[t][k]];
            lattice.setupTetrahedron(corners, t, t);
        }
    }
};

}  // namespace

TEST(SliceTest, TetrahedraPiecesAndWholeTetrahedraAddUp) {
    for (float margin : {0.5f, -0.3f}) {
        SCOPED_TRACE(margin);
        // A box that holds the whole lattice: every tetrahedron is written whole, none is cut.
        KXMesh input = prepared(KalvexTest::toKXMesh(KalvexTest::boxData({-3, -3, -3}, {3, 3, 3})));
        CubeOfTetrahedra cube(KXBBox(KXPoint3(-1.0f), KXPoint3(1.0f)), margin);
        SurfaceProbe probe(input, kTolerance);
        const KXMesh source = cuttingSource(input);
        SliceBatch batch;
        ASSERT_TRUE(sliceTetrahedra(cube.lattice.tetrahedra, {&input, &source, &probe}, settings(),
                                    0, kTetrahedraPerCube, batch));
        EXPECT_EQ(static_cast<int>(batch.wholeInsideIds.size()), kTetrahedraPerCube);
        // Whole tetrahedra are reported by id alone; the count covers cut pieces and stays at
        // zero.
        EXPECT_EQ(batch.count, 0);
    }
    KXMesh input = prepared(KalvexTest::torus());
    // The margin is positive so that the tetrahedra cover the whole torus; any part left outside
    // would be missing from the volume below.
    CubeOfTetrahedra cube(input.getBBox(), 0.1f);
    SurfaceProbe probe(input, kTolerance);
    const KXMesh source = cuttingSource(input);
    SliceBatch batch;
    ASSERT_TRUE(sliceTetrahedra(cube.lattice.tetrahedra, {&input, &source, &probe}, settings(), 0,
                                kTetrahedraPerCube, batch));
    KalvexTest::expectClosed(batch.mesh);
    KalvexTest::expectVolume(batch.mesh, KalvexTest::meshVolume(input), 1e-3);
    EXPECT_TRUE(batch.wholeInsideIds.empty());
}

TEST(SliceTest, ElementsModePiecesKeepTheirSourceFaces) {
    // Each face's smoothing is set to its own index, so a piece face shows which input face it was
    // copied from.
    KXMesh input = KalvexTest::cube(2.0f);  // 0 to 2
    for (int f = 0; f < input.getNumFaces(); ++f)
        input.getFace(f).smoothing = f;
    input.calcBBox(true);
    input.buildTriIndex(true);
    VoroLattice lattice;
    // Cells 0 and 3 hold surface, 1 and 2 lie wholly inside, 4 wholly outside.
    const KXPoint3 points[] = {{-0.4f, 1, 1}, {0.6f, 1, 1}, {1, 1, 1}, {1.4f, 1, 1}, {3, 1, 1}};
    lattice.resizePoints(5);
    for (int i = 0; i < 5; ++i)
        lattice.setPoint(i, points[i]);
    // The walls lie halfway between seeds, at x = 0.1, 0.8, 1.2 and 2.2, so the cube's sides at x
    // = 0 and x = 2 fall in cells 0 and 3. In y and z the box stays within the cube and meets no
    // other side.
    lattice.buildCells(KXBBox(KXPoint3(-1, 0.5f, 0.5f), KXPoint3(5, 1.5f, 1.5f)));
    SurfaceProbe probe(input, kTolerance);
    for (VoroCell& cell : lattice.getCells())
        cell.classifyAgainstMesh(probe, KXMatrix4(true));
    std::vector<KXMesh> pieces;
    ASSERT_TRUE(sliceElementPieces(pieces, lattice, KXMatrix4(true), input, settings()));
    // Pieces come in cell order and cell 4 adds none, so pieces[0] and pieces[1] below belong to
    // cells 0 and 1.
    ASSERT_EQ(pieces.size(), 4u);
    int surface = 0;
    for (const KXFace& face : pieces[0].getFaces()) {
        if (face.flags & kFaceInner) {
            EXPECT_EQ(face.smoothing, -1);
        } else {
            EXPECT_GE(face.smoothing, 0);
            ++surface;
        }
    }
    EXPECT_GT(surface, 0);
    for (const KXFace& face : pieces[1].getFaces())
        EXPECT_EQ(face.smoothing, -1);  // wholly inside: no source face, not input face 0
    KalvexTest::expectClosed(pieces[1]);
    EXPECT_GT(KalvexTest::meshVolume(pieces[1]), 0.0);
    // Slicing writes back to the lattice: a cell the mesh misses is marked as removed.
    EXPECT_TRUE(lattice.getCells()[4].isRemoved());
}

// A cell that keeps too little of the surface to close around anything gives no piece, but is
// not taken for a cell the mesh misses.
TEST(SliceTest, ElementsModeDropsATinySurfacePieceAndKeepsItsCell) {
    KXMesh input(kMeshFaces);
    // A fan of three triangles: enough for a piece, too few to close.
    for (const KXPoint3& p :
         {KXPoint3(-0.5f, 1.0f, 1.0f), KXPoint3(-0.5f, 0.8f, 0.8f), KXPoint3(-0.5f, 1.2f, 0.8f),
          KXPoint3(-0.5f, 1.2f, 1.2f), KXPoint3(-0.5f, 0.8f, 1.2f)})
        input.addVertex(p);
    // Gives (0, 1, 2), (0, 2, 3) and (0, 3, 4). The wedge between corners 4 and 1 stays open.
    for (int f = 0; f < 3; ++f)
        input.addFace(0, f + 1, f + 2, f);
    input.calcBBox(true);
    input.buildTriIndex(true);
    VoroLattice lattice;
    lattice.resizePoints(2);
    lattice.setPoint(0, KXPoint3(-0.5f, 1, 1));
    // The wall falls at x = 0.5, so the fan at x = -0.5 lies in cell 0 and cell 1 holds nothing.
    lattice.setPoint(1, KXPoint3(1.5f, 1, 1));
    lattice.buildCells(KXBBox(KXPoint3(-1, 0.5f, 0.5f), KXPoint3(2, 1.5f, 1.5f)));
    SurfaceProbe probe(input, kTolerance);
    for (VoroCell& cell : lattice.getCells())
        cell.classifyAgainstMesh(probe, KXMatrix4(true));
    // Cell 0 must start out as a surface cell, or its missing piece would prove nothing about the
    // drop.
    ASSERT_TRUE(lattice.getCells()[0].isInside());
    std::vector<KXMesh> pieces;
    EXPECT_FALSE(sliceElementPieces(pieces, lattice, KXMatrix4(true), input, settings()));
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(lattice.getCells()[0].isRemoved());
    EXPECT_TRUE(lattice.getCells()[1].isRemoved());
}

TEST(SliceTest, SourceWithoutEdgeRecordsIsCutWhole) {
    KXMesh input = prepared(KalvexTest::nestedPipes());
    // Dropped after the preparation, so the records are gone when the cut starts, whatever
    // prepared() has built.
    input.clearEdges(true);
    const double volume = KalvexTest::meshVolume(input);
    VoronoiFracture f(input, 30, 5u, KXMatrix4(true), settings());
    KalvexTest::expectClosed(f.fragments);
    KalvexTest::expectVolume(f.fragments, volume, 1e-3);
}

// A tetrahedral piece cut at a corner of a box: a cap left a sliver (0, 6, 5) whose two short
// sides nothing else has, and closing those sides laid its reverse over it.
TEST(SliceTest, MembranesOfNoVolumeLeaveThePiece) {
    KXMesh piece(kMeshFaces);
    const float corners[7][3] = {
        {38.11209f, 50.0f, 98.41909f},      {49.453075f, 40.272415f, 98.51572f},
        {39.63724f, 36.755363f, 99.81328f}, {39.595634f, 36.86488f, 100.0f},
        {47.137707f, 40.251736f, 100.0f},   {38.161713f, 47.84874f, 100.0f},
        {38.10707f, 50.0f, 98.42227f}};
    for (const auto& c : corners)
        piece.addVertex(c[0], c[1], c[2]);
    // (0, 6, 5) and (0, 5, 6) are one triangle in both windings, so their volumes cancel. The
    // other eight faces close without them, and corner 6 is used by no other face.
    const int faces[10][3] = {{0, 1, 2}, {0, 2, 3}, {2, 1, 4}, {4, 3, 2}, {4, 1, 0},
                              {5, 4, 0}, {0, 6, 5}, {0, 3, 5}, {0, 5, 6}, {4, 5, 3}};
    for (const auto& f : faces)
        piece.addFace(f[0], f[1], f[2], 0);
    const double volume = KalvexTest::meshVolume(piece);

    ASSERT_TRUE(removeMembranes(piece));
    EXPECT_EQ(piece.getNumFaces(), 8);
    EXPECT_EQ(piece.getNumVerts(), 6);  // the sliver's own corner went with it
    KalvexTest::expectClosed(piece);
    EXPECT_NEAR(KalvexTest::meshVolume(piece), volume, 1e-9 * volume);
    // A second pass finds nothing to remove and says so, as its result tells whether the piece
    // changed.
    EXPECT_FALSE(removeMembranes(piece));
}

// Two parts of a piece that meet at one corner: two tetrahedra sharing their tip.
TEST(SliceTest, PartsTouchingAtACornerGetACornerEach) {
    KXMesh piece(kMeshFaces);
    const float corners[7][3] = {{0, 0, 0},  {1, 0, 1},  {0, 1, 1}, {1, 1, 1},
                                 {1, 0, -1}, {1, 1, -1}, {0, 1, -1}};
    for (const auto& c : corners)
        piece.addVertex(c[0], c[1], c[2]);
    // The first four faces form the tetrahedron above z = 0, the last four the one below; corner 0
    // is all they share.
    const int faces[8][3] = {{1, 2, 3}, {0, 2, 1}, {0, 3, 2}, {0, 1, 3},
                             {4, 5, 6}, {0, 4, 6}, {0, 6, 5}, {0, 5, 4}};
    for (const auto& f : faces)
        piece.addFace(f[0], f[1], f[2], 0);
    // Each part has a base of area 1/2 at distance 1 from the tip, so 1/6 apiece and 1/3 together.
    // Splitting moves no point and must keep that.
    const double volume = KalvexTest::meshVolume(piece);

    ASSERT_TRUE(splitPinchedCorners(piece));
    EXPECT_EQ(piece.getNumVerts(), 8);
    // The new corner is appended as index 7 at the position of corner 0, so the parts separate by
    // index while the shape stays the same.
    const KXPoint3 tip = piece.getVertPos(7);
    EXPECT_EQ(tip, KXPoint3(0.0f));
    KalvexTest::expectClosed(piece);
    EXPECT_NEAR(KalvexTest::meshVolume(piece), volume, 1e-9);
    EXPECT_FALSE(splitPinchedCorners(piece));
}

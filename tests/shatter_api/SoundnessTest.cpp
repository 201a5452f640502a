#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "host/mesh/Mesh.h"
#include "shatter/api/IKXShatter.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::IKXShatter;
using namespace Kalvex::Shatter;

// Awkward lattices on simple shapes, each the smallest case of a fault once seen on real meshes.
namespace {

constexpr int kTetra = 0;
constexpr int kVoronoi = 1;
constexpr int kTetraCubes = 0;
constexpr int kRadial = 2;
constexpr int kUniform = 4;

template <class T>
void set(ShatterHandle& h, int id, const T& value) {
    Interval valid = FOREVER;
    IKXParams::setParam(h, id, 0, value, valid, 0);
}

KXMesh run(ShatterHandle& h) {
    Interval valid = FOREVER;
    EXPECT_TRUE(Modify(h, 0, valid));
    Mesh out;
    EXPECT_TRUE(GetFinalMesh(h, out));
    return KXMesh(out, kMeshFaces);
}

}  // namespace

// Far from its pivot a small piece's volume is a difference of large products: the piece must
// still come out wound outward and the pieces add up to the box.
TEST(SoundnessTest, PiecesOfABoxFarFromItsPivotAreOutwardAndAddUp) {
    const KXPoint3 low(5000.0f, 5000.0f, 5000.0f);
    const KXPoint3 high(5040.0f, 5010.0f, 5025.0f);
    Mesh input = KalvexTest::toHostMesh(KalvexTest::boxData(low, high));
    ShatterHandle h = New(input, 0, true);
    set(h, kParamFragmentType, kVoronoi);
    set(h, kParamVoronoiIrrNum, 100);
    set(h, kParamFragmentSeed, 3);
    const KXMesh pieces = run(h);
    KalvexTest::expectClosed(pieces);
    KalvexTest::expectVolume(pieces, 40.0 * 10.0 * 25.0, 1e-3);
}

// Tetrahedra whose planes pass through the corners of thin pipe walls graze the surface: the
// slivers they leave must not open the pieces.
TEST(SoundnessTest, TetrahedraGrazingThinPipeWallsGiveClosedPieces) {
    for (int segments : {16, 27, 28, 32}) {
        SCOPED_TRACE(segments);
        KalvexTest::ShapeData pipes = KalvexTest::pipeData(3.0f, 4.0f, 6.0f, segments);
        pipes.append(KalvexTest::pipeData(1.5f, 2.5f, 6.0f, segments));
        pipes.append(KalvexTest::pipeData(0.2f, 1.0f, 6.0f, segments));
        Mesh input = KalvexTest::toHostMesh(pipes);
        ShatterHandle h = New(input, 0, true);
        set(h, kParamFragmentType, kTetra);
        set(h, kParamTetraType, kTetraCubes);
        set(h, kParamNumCubes, Point3(2.0f, 1.0f, 2.0f));
        set(h, kParamNoiseScale, 0);
        set(h, kParamOffset, 90);
        set(h, kParamMeshPreWeld, 0);
        const KXMesh pieces = run(h);
        KalvexTest::expectClosed(pieces);
        KalvexTest::expectVolume(pieces, KalvexTest::meshVolume(KalvexTest::toKXMesh(pipes)), 1e-3);
    }
}

// A stretch near its limit squeezes the cells a hundredfold along an axis: the cut must keep its
// tolerance at the mesh's own scale, not a hundred times it.
TEST(SoundnessTest, CellsStretchedToTheLimitCutABoxIntoPiecesThatAddUp) {
    const KXPoint3 low(-2.2f, -1.0f, -1.0f), high(2.9f, 1.0f, 1.2f);
    Mesh input = KalvexTest::toHostMesh(KalvexTest::boxData(low, high));
    ShatterHandle h = New(input, 0, true);
    set(h, kParamFragmentType, kVoronoi);
    set(h, kParamVoronoiType, kUniform);
    set(h, kParamVoronoiUniNum, 12);
    set(h, kParamFragmentSeed, 17672);
    set(h, kParamFragmentStretching, Point3(58.0f, 67.0f, 99.0f));
    const KXMesh pieces = run(h);
    KalvexTest::expectClosed(pieces);
    KalvexTest::expectVolume(pieces, 5.1 * 2.0 * 2.2, 1e-4);
}

// Seeds on one ring are cocircular, so their cells meet in sides of no width whose plane points
// anywhere. The cells must be judged by the planes that cut them: judged by such a side, a cell
// was taken as clear of an island whose corner it held, and the corner was lost.
TEST(SoundnessTest, RadialCellsKeepEveryCornerOfScatteredIslands) {
    KXMesh islands = KalvexTest::scatteredIslands();
    for (int v = 0; v < islands.getNumVerts(); ++v)
        islands.setVertex(v, islands.getVertPos(v) * 10.0f);
    Mesh input;
    islands.toMesh(input, false, false, false);
    const double volume = KalvexTest::meshVolume(islands);
    ShatterHandle h = New(input, 0, true);
    set(h, kParamFragmentType, kVoronoi);
    set(h, kParamVoronoiType, kRadial);
    set(h, kParamVoronoiRadRadius, 20.0f);
    set(h, kParamVoronoiRadRingsCount, 10);
    set(h, kParamVoronoiRadRaysCount, 20);
    const KXMesh pieces = run(h);
    KalvexTest::expectClosed(pieces);
    KalvexTest::expectVolume(pieces, volume, 1e-5);
}

// Under maximum precision the tolerance lies far below the float rounding of coordinates far
// from the origin, where the cells of a radial lattice all meet along its axis: corners that the
// cuts meant to be one lie a rounding apart and must still be joined.
TEST(SoundnessTest, RadialCellsFarFromTheOriginCloseUnderMaximumPrecision) {
    KalvexTest::ShapeData sphere = KalvexTest::sphereData(20.0f, 24, 48);
    for (KXPoint3& p : sphere.points)
        p += KXPoint3(1000.0f);
    Mesh input = KalvexTest::toHostMesh(sphere);
    ShatterHandle h = New(input, 0, true);
    set(h, kParamFragmentType, kVoronoi);
    set(h, kParamVoronoiType, kRadial);
    set(h, kParamVoronoiRadRadius, 5.0f);
    set(h, kParamVoronoiRadRingsCount, 10);
    set(h, kParamVoronoiRadRaysCount, 20);
    set(h, kParamMeshMaxPrecision, 1);
    const KXMesh pieces = run(h);
    KalvexTest::expectClosed(pieces);
}

// A cut vertex is placed by the two ends' distances from the plane: far from the origin, with a
// tolerance below the rounding of the coordinates, the plane's product with the edge rounded to
// nothing and put the vertex at infinity.
TEST(SoundnessTest, TetrahedraFarFromTheOriginUnderMaximumPrecisionGiveFiniteClosedPieces) {
    KalvexTest::ShapeData torus = KalvexTest::torusData(3.0f, 1.0f, 24, 8);
    for (KXPoint3& p : torus.points)
        p += KXPoint3(500.0f, -300.0f, 200.0f);
    Mesh input = KalvexTest::toHostMesh(torus);
    ShatterHandle h = New(input, 0, true);
    set(h, kParamFragmentType, kTetra);
    set(h, kParamTetraType, kTetraCubes);
    set(h, kParamNumCubes, Point3(4.0f, 4.0f, 1.0f));
    set(h, kParamNoiseScale, 0);
    set(h, kParamOffset, 17);
    set(h, kParamMeshMaxPrecision, 1);
    const KXMesh pieces = run(h);
    for (int v = 0; v < pieces.getNumVerts(); ++v) {
        const KXPoint3 p = pieces.getVertPos(v);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << v;
    }
    KalvexTest::expectClosed(pieces);
    KalvexTest::expectVolume(pieces, KalvexTest::meshVolume(KalvexTest::toKXMesh(torus)), 1e-4);
}

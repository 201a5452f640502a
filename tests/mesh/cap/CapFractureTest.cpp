// Halves of awkward solids, cut by one plane and capped, must be closed and add up to the whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "mesh/cut/KXCap.h"
#include "tests/support/Support.h"

namespace Kalvex {
namespace {

using namespace KalvexTest;

constexpr float kTolerance = 1e-5f;
constexpr float kAngleTolerance = 1e-5f;
constexpr int kInnerSelected = static_cast<int>(kFaceInner | kFaceSelected);

// Keeps the side of the plane the normal points to and caps the opening as the engine does.
KXMesh cutAndCap(const KXMesh& whole, KXPoint3 n, float d) {
    KXMesh piece = whole;
    piece.buildEdges(true, false);
    int newFaces = 0;
    if (piece.sliceSimpleRemove(n, d, kTolerance, newFaces)) {
        piece.buildVertFaces(true);
        piece.buildEdges(true, true);
        piece.capPlane(n, d, kTolerance, kAngleTolerance, true, false, false, kInnerSelected, 0,
                       kVertOnCut, true, false);
    }
    return piece;
}

struct Plane {
    KXPoint3 n;
    float d;
    const char* what;
};

Plane plane(KXPoint3 n, KXPoint3 through, const char* what) {
    n = n.normalized();
    return {n, n.x * through.x + n.y * through.y + n.z * through.z, what};
}

void expectHalvesSound(const KXMesh& whole, const Plane& p) {
    SCOPED_TRACE(p.what);
    const KXMesh a = cutAndCap(whole, p.n, p.d);
    const KXMesh b = cutAndCap(whole, -p.n, -p.d);
    expectClosed(a);
    expectClosed(b);
    const double va = meshVolume(a), vb = meshVolume(b), v = meshVolume(whole);
    EXPECT_GE(va, -1e-6);
    EXPECT_GE(vb, -1e-6);
    EXPECT_NEAR(va + vb, v, 1e-4 * v);
}

// The same solid with its faces in another order, so that its border loops are found in
// another order too.
KXMesh shuffledFaces(const KXMesh& mesh, unsigned seed) {
    std::vector<KXFace> faces = mesh.getFaces();
    std::mt19937 g(seed);
    std::shuffle(faces.begin(), faces.end(), g);
    KXMesh out(kMeshFaces);
    for (const KXVertex& v : mesh.getVerts())
        out.addVertex(v.pos());
    for (const KXFace& f : faces)
        out.addFaces(1, f);
    out.buildEdges(true, false);
    return out;
}

TEST(CapFracture, Cube) {
    const KXMesh c = cube();
    const Plane planes[] = {
        plane({0, 0, 1}, {0.5f, 0.5f, 0.5f}, "across the middle"),
        plane({0.3f, 0.5f, 0.8f}, {0.5f, 0.5f, 0.5f}, "tilted"),
        plane({1, 1, 1}, {1, 0, 0}, "through three corners"),
        plane({1, -1, 0}, {0, 0, 0}, "through two vertical edges"),
        plane({1, 0, 1}, {1, 0, 0}, "along two edges"),
        plane({0, 0, 1}, {0, 0, 0}, "along the bottom face"),
        plane({1, 0, 0}, {1, 0, 0}, "along a side face"),
        plane({1, 0, 1}, {1, 0, 1}, "touching one edge"),
        plane({0, 0, 1}, {0, 0, 2}, "missing the cube"),
    };
    for (const Plane& p : planes)
        expectHalvesSound(c, p);
}

TEST(CapFracture, HollowBox) {
    const KXMesh h = hollowBox();
    const Plane planes[] = {
        plane({0, 0, 1}, {0, 0, 0}, "through the cavity"),
        plane({0, 0, 1}, {0, 0, 0.5f}, "along the cavity's top"),
        plane({0, 0, 1}, {0, 0, -0.5f}, "along the cavity's bottom"),
        plane({1, 0, 0}, {0.25f, 0, 0}, "off centre"),
        plane({0.2f, -0.7f, 0.4f}, {0.1f, 0.05f, 0}, "tilted"),
        plane({1, 1, 1}, {0.5f, 0.5f, -0.5f}, "through cavity corners"),
        plane({0, 0, 1}, {0, 0, 0.75f}, "above the cavity"),
    };
    for (const Plane& p : planes)
        expectHalvesSound(h, p);
}

TEST(CapFracture, Torus) {
    const KXMesh t = torus();
    const Plane planes[] = {
        plane({0, 0, 1}, {0, 0, 0}, "around the ring"),
        plane({1, 0, 0}, {0, 0, 0}, "across both tubes"),
        plane({0, 0, 1}, {0, 0, 0.3f}, "above the middle"),
        plane({1, 0, 0}, {2, 0, 0}, "through a tube's centre"),
        plane({1, 0, 0}, {2.5f, 0, 0}, "tangent to the outside"),
        plane({0.3f, 0.1f, 1}, {0.2f, 0, 0.1f}, "tilted"),
    };
    for (const Plane& p : planes)
        expectHalvesSound(t, p);
}

TEST(CapFracture, NestedPipesInAnyLoopOrder) {
    const KXMesh pipes = nestedPipes();
    const Plane planes[] = {
        plane({0, 0, 1}, {0, 0, 0.5f}, "across all four walls"),
        plane({0, 0, 1}, {0, 0, 0}, "along the bottom"),
        plane({1, 0, 0}, {0, 0, 0}, "down the middle"),
        plane({1, 0, 0}, {1, 0, 0}, "along the small pipe's outside"),
        plane({0.1f, 0.2f, 1}, {0, 0, 0.5f}, "tilted"),
    };
    for (unsigned seed = 0; seed < 6; ++seed) {
        const KXMesh m = seed == 0 ? pipes : shuffledFaces(pipes, seed);
        for (const Plane& p : planes)
            expectHalvesSound(m, p);
    }
}

}  // namespace
}  // namespace Kalvex

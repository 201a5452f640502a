// Halves of awkward solids, cut by one plane and capped, must be closed and add up to the whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

// No edge may carry more than two live faces: the next cut would split the surface there.
void expectManifold(const KXMesh& mesh) {
    std::map<std::pair<int, int>, int> faces;
    for (const KXFace& f : mesh.getFaces()) {
        if (f.flags & kFaceDeleted)
            continue;
        for (int k = 0; k < 3; ++k) {
            const int a = f.v[k], b = f.v[(k + 1) % 3];
            ++faces[{std::min(a, b), std::max(a, b)}];
        }
    }
    for (const auto& [edge, count] : faces)
        EXPECT_LE(count, 2) << "edge " << edge.first << "-" << edge.second;
}

// Manifold halves are asked for except where a plane may touch a curved wall along one of its
// edges: the half is then pinched there, and four faces meeting at that edge are its true shape.
void expectHalvesSound(const KXMesh& whole, const Plane& p, bool manifold = true) {
    SCOPED_TRACE(p.what);
    const KXMesh a = cutAndCap(whole, p.n, p.d);
    const KXMesh b = cutAndCap(whole, -p.n, -p.d);
    expectClosed(a);
    expectClosed(b);
    if (manifold) {
        expectManifold(a);
        expectManifold(b);
    }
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

// A post standing through a block: in the cut, the post's loop lies inside the block's, yet both
// are outsides of solids, and each needs a cap of its own.
TEST(CapFracture, PartsPassingThroughEachOther) {
    ShapeData d = boxData(KXPoint3(0.0f), KXPoint3(2.0f));
    d.append(boxData({0.5f, 0.5f, -1.0f}, {1.5f, 1.5f, 3.0f}));
    const KXMesh m = toKXMesh(d);
    expectHalvesSound(m, plane({0, 0, 1}, {0, 0, 1}, "across both"));
    expectHalvesSound(m, plane({0.1f, 0.2f, 1}, {1, 1, 1}, "tilted across both"));
}

// An L-shaped prism cut along the top of its step: the step's face lies in the plane, kept by
// the cut, and the cap of the post above it covers it back to back.
TEST(CapFracture, FaceLyingInThePlane) {
    ShapeData d;
    const float profile[6][2] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // (x, z)
    for (int y = 0; y < 2; ++y)
        for (const auto& p : profile)
            d.addPoint({p[0], float(y), p[1]});
    for (int i = 0; i < 6; ++i) {
        const int j = (i + 1) % 6;
        d.addQuad(i, i + 6, j + 6, j, 1);  // walls
    }
    const int ends[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 5}, {3, 4, 5}};
    for (const auto& t : ends) {
        d.addTri(t[0], t[1], t[2], 2);              // y = 0, facing -y
        d.addTri(t[0] + 6, t[2] + 6, t[1] + 6, 2);  // y = 1, facing +y
    }
    const KXMesh m = toKXMesh(d);
    expectClosed(m);
    ASSERT_NEAR(meshVolume(m), 3.0, 1e-6);
    expectHalvesSound(m, plane({0, 0, 1}, {0, 0, 1}, "along the step"));
    expectHalvesSound(m, plane({1, 0, 0}, {1, 0, 0}, "along the post's side"));
}

// Cut along the cavity's floor, the upper half keeps no floor: the cut took the material under
// it, and the cap alone closes the opening there, with no face left lying on it.
TEST(CapFracture, NoFaceLeftLyingOnTheCap) {
    const KXMesh upper = cutAndCap(hollowBox(), KXPoint3(0, 0, 1), -0.5f);
    expectClosed(upper);
    expectVolume(upper, 6.0 - 1.0, 1e-5);
    int facingUp = 0;
    for (int f = 0; f < upper.getNumFaces(); ++f) {
        const KXFace& face = upper.getFace(f);
        KXPoint3 n;
        if (!(face.flags & kFaceDeleted) && upper.getFaceNormal(face, 0.0f, n) && n.z > 0.5f &&
            upper.getVertPos(face.v[0]).z == -0.5f)
            ++facingUp;
    }
    EXPECT_EQ(facingUp, 0);
}

// Planes in random directions, half of them through a vertex of the solid, over every shape.
TEST(CapFracture, RandomPlanesThroughEveryShape) {
    const KXMesh shapes[] = {cube(),        hollowBox(), torus(),
                             nestedPipes(), thinPane(),  scatteredIslands()};
    std::mt19937 g(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (const KXMesh& shape : shapes) {
        for (int i = 0; i < 40; ++i) {
            KXPoint3 n(unit(g), unit(g), unit(g));
            if (i % 4 == 0)
                n = KXPoint3(float(i % 3 == 0), float(i % 3 == 1), float(i % 3 == 2));
            if (n.length() < 0.1f)
                continue;
            const KXPoint3 at = i % 2 == 0 ? shape.getVertPos(g() % shape.getNumVerts())
                                           : KXPoint3(unit(g), unit(g), unit(g)) * 0.5f;
            expectHalvesSound(shape, plane(n, at, "random"), false);
        }
    }
}

}  // namespace
}  // namespace Kalvex

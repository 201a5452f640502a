#include <cmath>
#include <list>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "tests/support/Support.h"

using namespace Kalvex;
using namespace KalvexTest;

namespace {

// The reference: every face tested in double precision, independent of the trees.
struct RefHit {
    double t, u, v;
    double margin() const { return std::min({u, v, 1.0 - u - v}); }
};

bool refHit(const KXMesh& mesh, int face, const KXRay& ray, RefHit& hit) {
    auto pos = [&](int k) {
        KXPoint3 p = mesh.getVertPos(mesh.getFace(face).v[k]);
        return std::array<double, 3>{p.x, p.y, p.z};
    };
    auto sub = [](auto a, auto b) {
        return std::array<double, 3>{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    };
    auto cross = [](auto a, auto b) {
        return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                     a[0] * b[1] - a[1] * b[0]};
    };
    auto dot = [](auto a, auto b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    std::array<double, 3> o{ray.origin.x, ray.origin.y, ray.origin.z};
    std::array<double, 3> d{ray.direction.x, ray.direction.y, ray.direction.z};
    auto a = pos(0), e1 = sub(pos(1), a), e2 = sub(pos(2), a);
    auto p = cross(d, e2);
    double det = dot(e1, p);
    if (std::fabs(det) < 1e-12)
        return false;
    auto s = sub(o, a);
    auto q = cross(s, e1);
    hit = {dot(e2, q) / det, dot(s, p) / det, dot(d, q) / det};
    return true;
}

// The faces a ray clearly meets ahead of its origin, and whether any face is too close to call.
struct RefCast {
    std::set<int> hits;
    bool unclear = false;
};

RefCast refCast(const KXMesh& mesh, const KXRay& ray, double margin) {
    RefCast cast;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        RefHit h;
        if (!refHit(mesh, f, ray, h))
            continue;
        bool in = h.margin() > margin && h.t > margin;
        bool out = h.margin() < -margin || h.t < -margin;
        if (in)
            cast.hits.insert(f);
        else if (!out)
            cast.unclear = true;
    }
    return cast;
}

struct Shape {
    const char* name;
    KXMesh mesh;
};

std::vector<Shape> shapes() {
    std::vector<Shape> all = {{"cube", cube()},          {"hollow box", hollowBox()},
                              {"torus", torus()},        {"nested pipes", nestedPipes()},
                              {"thin pane", thinPane()}, {"islands", scatteredIslands()}};
    for (Shape& s : all)
        s.mesh.buildTriIndex(true);
    return all;
}

KXPoint3 randomIn(std::mt19937& gen, const KXBBox& box, float grow) {
    KXPoint3 p;
    for (int k = 0; k < 3; ++k) {
        float pad = grow * box.width(k);
        p[k] = std::uniform_real_distribution<float>(box.min()[k] - pad, box.max()[k] + pad)(gen);
    }
    return p;
}

// Half the rays aim at a point of a random face, with a direction of any length.
KXRay randomRay(std::mt19937& gen, const KXMesh& mesh) {
    KXRay ray{randomIn(gen, mesh.getBBox(), 0.5f), {}};
    if (gen() % 2) {
        std::normal_distribution<float> n;
        ray.direction = KXPoint3(n(gen), n(gen), n(gen));
        return ray;
    }
    const KXFace& f = mesh.getFace(static_cast<int>(gen() % mesh.getNumFaces()));
    std::uniform_real_distribution<float> w(0.05f, 0.45f);
    float u = w(gen), v = w(gen);
    KXPoint3 target = mesh.getVertPos(f.v[0]) * (1 - u - v) + mesh.getVertPos(f.v[1]) * u +
                      mesh.getVertPos(f.v[2]) * v;
    ray.direction = (target - ray.origin) * std::uniform_real_distribution<float>(0.2f, 3.0f)(gen);
    return ray;
}

}  // namespace

TEST(RayQueries, AgreeWithTestingEveryFace) {
    std::mt19937 gen(7);
    for (Shape& s : shapes()) {
        int clearCasts = 0;
        for (int i = 0; i < 400; ++i) {
            KXRay ray = randomRay(gen, s.mesh);
            RefCast ref = refCast(s.mesh, ray, 1e-4);
            std::vector<int> candidates;
            s.mesh.getRayFaces(ray, 0.0f, candidates);
            std::set<int> unique(candidates.begin(), candidates.end());
            EXPECT_EQ(unique.size(), candidates.size()) << s.name;
            for (int f : ref.hits)
                EXPECT_TRUE(unique.count(f)) << s.name << ": the walk missed face " << f;

            std::list<KXRayHit> hits;
            s.mesh.intersectRay(ray, hits, 0.0f, false);
            EXPECT_EQ(s.mesh.intersectsRay(ray, 1e-5f, false), !ref.hits.empty() || ref.unclear);
            if (ref.unclear)
                continue;
            ++clearCasts;
            std::set<int> found;
            float last = -1.0f;
            for (const KXRayHit& h : hits) {
                found.insert(h.face);
                EXPECT_GE(h.t, last);
                last = h.t;
            }
            EXPECT_EQ(found, ref.hits) << s.name << " ray " << i;
        }
        EXPECT_GT(clearCasts, 300) << s.name;
    }
}

// Parity against the reference cast along a random direction that meets no edge.
TEST(RayQueries, PointInsideMeshAgreesWithTestingEveryFace) {
    std::mt19937 gen(11);
    std::normal_distribution<float> n;
    for (Shape& s : shapes()) {
        int inside = 0;
        for (int i = 0; i < 300; ++i) {
            // Half the points lie near a random vertex, so that small parts get theirs.
            KXPoint3 p = randomIn(gen, s.mesh.getBBox(), 0.1f);
            if (i % 2) {
                p = s.mesh.getVertPos(static_cast<int>(gen() % s.mesh.getNumVerts()));
                p += KXPoint3(n(gen), n(gen), n(gen)) * 0.1f;
            }
            RefCast ref;
            do {
                ref = refCast(s.mesh, {p, KXPoint3(n(gen), n(gen), n(gen))}, 1e-4);
            } while (ref.unclear);
            bool expected = ref.hits.size() % 2 == 1;
            inside += expected;
            EXPECT_EQ(isPointInsideMesh(p, s.mesh, 1e-5f), expected)
                << s.name << " at " << p.x << ", " << p.y << ", " << p.z;
        }
        EXPECT_GT(inside, 0) << s.name;
    }
}

// Whether a face has area is a question of its shape: a model scaled down far enough to make
// every cross product tiny still stops rays.
TEST(RayQueries, ScaledDownModelsKeepTheirFaces) {
    for (float side : {1e-2f, 1e-4f, 1e-6f}) {
        SCOPED_TRACE(side);
        KXMesh box = cube(side);
        box.calcBBox(true);
        box.buildTriIndex(true);
        const KXPoint3 centre = box.getBBox().center();
        EXPECT_TRUE(isPointInsideMesh(centre, box, 0.0f));
        std::list<KXRayHit> hits;
        box.intersectRay({centre, KXPoint3(0.0f, 0.6f, 0.8f)}, hits, 0.0f, false);
        EXPECT_EQ(hits.size(), 1u);
    }
}

TEST(RayQueries, HitListMergesWithinTheTolerance) {
    // Six faces meet at the apex of a closed hexagonal pyramid.
    KXMesh cone(kMeshFaces);
    int apex = cone.addVertex(0, 0, 1), centre = cone.addVertex(0, 0, 0);
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / 3.0f;
        cone.addVertex(std::cos(a), std::sin(a), 0.0f);
    }
    for (int i = 0; i < 6; ++i) {
        cone.addFace(apex, 2 + i, 2 + (i + 1) % 6, 1);
        cone.addFace(centre, 2 + (i + 1) % 6, 2 + i, 1);
    }
    cone.calcBBox(true);
    cone.buildTriIndex(true);

    std::list<KXRayHit> hits;
    EXPECT_TRUE(cone.intersectRay({{0, 0, 2}, {0, 0, -1}}, hits, 0.001f, false));
    ASSERT_EQ(hits.size(), 2u);  // one at the apex, one at the base's centre
    EXPECT_FLOAT_EQ(hits.front().t, 1.0f);
    EXPECT_FLOAT_EQ(hits.back().t, 2.0f);

    // Earlier entries take part: one within reach is replaced, others stay in order.
    hits = {{-1, 1.1f}, {-1, 1.5f}};  // the side is met at t = 1.158
    cone.intersectRay({{0.1f, 0.1f, 2.0f}, {0, 0, -1}}, hits, 0.1f, false);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NE(hits.front().face, -1);
    EXPECT_EQ(std::next(hits.begin())->face, -1);

    // With only front faces, the ray from inside leaves through backs and meets nothing.
    hits.clear();
    EXPECT_FALSE(cone.intersectRay({{0, 0, 0.5f}, {0.1f, 0.2f, 1}}, hits, 0.0f, true));
    EXPECT_TRUE(cone.intersectRay({{0, 0, 0.5f}, {0.1f, 0.2f, 1}}, hits, 0.0f, false));
    EXPECT_EQ(hits.size(), 1u);

    // A list that held entries reports true even when the ray meets nothing.
    EXPECT_TRUE(cone.intersectRay({{5, 5, 5}, {1, 0, 0}}, hits, 0.0f, false));
    EXPECT_TRUE(isPointInsideMesh({0, 0, 0.5f}, cone, 0.0f));
    EXPECT_FALSE(isPointInsideMesh({0, 0, 1.5f}, cone, 0.0f));
}

TEST(RayQueries, TolerantTestAndRaysBehindOrStill) {
    KXMesh pane(kMeshFaces);
    pane.addVertex(0, 0, 0), pane.addVertex(1, 0, 0), pane.addVertex(0, 1, 0);
    pane.addFace(0, 1, 2, 1);
    pane.calcBBox(true);
    pane.buildTriIndex(true);
    KXPoint3 down(0, 0, -1);
    // Just past the hypotenuse by less than 0.1 % of the barycentric range.
    KXRay outside{{0.5004f, 0.5004f, 1}, down};
    EXPECT_TRUE(pane.intersectsRay(outside, 0.001f, false));
    EXPECT_FALSE(pane.intersectsRay(outside, 0.0f, false));
    std::list<KXRayHit> hits;
    EXPECT_FALSE(pane.intersectRay(outside, hits, 0.001f, false));

    // Behind the origin: the tolerant test still takes a hit at the origin itself.
    EXPECT_FALSE(pane.intersectRay({{0.2f, 0.2f, -1}, down}, hits, 0.0f, false));
    EXPECT_TRUE(pane.intersectsRay({{0.2f, 0.2f, 0}, down}, 0.0f, false));
    EXPECT_FALSE(pane.intersectsRay({{0.2f, 0.2f, -1e-3f}, down}, 0.0f, false));

    // A still or undefined ray meets nothing.
    for (KXPoint3 d : {KXPoint3(0.0f), KXPoint3(NAN, 0, -1), KXPoint3(0, 0, INFINITY)}) {
        std::vector<int> faces;
        EXPECT_FALSE(pane.getRayFaces({{0.2f, 0.2f, 1}, d}, 0.0f, faces));
        EXPECT_FALSE(pane.intersectsRay({{0.2f, 0.2f, 1}, d}, 0.0f, false));
        float t = 0;
        KXPoint3 normal;
        int face = -1;
        EXPECT_FALSE(pane.intersectRayFace({{0.2f, 0.2f, 1}, d}, t, normal, face, 0.0f, false));
    }
    EXPECT_FALSE(isPointInsideMesh({NAN, 0, 0}, pane, 0.0f));
}

// The vertex-tree query returns a face that passes the tolerant test; a ray through a vertex
// always finds one of its faces.
TEST(RayQueries, HitThroughTheVertexTree) {
    std::mt19937 gen(5);
    for (Shape& s : shapes()) {
        int found = 0;
        for (int i = 0; i < 200; ++i) {
            KXPoint3 origin = randomIn(gen, s.mesh.getBBox(), 0.5f);
            int v = static_cast<int>(gen() % s.mesh.getNumVerts());
            KXRay ray{origin, s.mesh.getVertPos(v) - origin};
            float t = -1;
            KXPoint3 normal;
            int face = -1;
            bool hit = s.mesh.intersectRayFace(ray, t, normal, face, 1e-4f, false);
            EXPECT_TRUE(hit) << s.name << " vertex " << v;
            if (!hit)
                continue;
            ++found;
            RefHit ref;
            ASSERT_TRUE(refHit(s.mesh, face, ray, ref));
            EXPECT_GT(ref.margin(), -1e-3) << s.name;
            EXPECT_NEAR(ref.t, t, 1e-3);
            EXPECT_NEAR(normal.length(), 1.0f, 1e-5f);
        }
        EXPECT_TRUE(s.mesh.isValid(kMeshVertIndex | kMeshVertFaces));
        KXRay away{{100, 100, 100}, {1, 1, 1}};
        float t = 0;
        KXPoint3 normal;
        int face = -1;
        EXPECT_FALSE(s.mesh.intersectRayFace(away, t, normal, face, 1e-4f, false));
        EXPECT_EQ(face, -1);
    }
}

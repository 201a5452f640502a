#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "plugins/bomb/BombIcon.h"
#include "plugins/bomb/BombRange.h"
#include "plugins/bomb/Outline.h"

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

void expectNear(const Point3& a, const Point3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void expectWellFormed(const Mesh& m) {
    for (const Face& f : m.faces) {
        EXPECT_EQ(f.smGroup, bomb::kDisplaySmoothing);
        for (uint32_t v : f.v)
            ASSERT_LT(v, static_cast<uint32_t>(m.getNumVerts()));
    }
}

}  // namespace

TEST(BombIcon, HasItsCountsExtentsAndFirstFaces) {
    Mesh icon;
    bomb::BuildIcon(icon, 1.0f);
    EXPECT_EQ(icon.getNumVerts(), bomb::kIconVerts);
    EXPECT_EQ(icon.getNumFaces(), bomb::kIconFaces);
    expectWellFormed(icon);
    Box3 box = icon.getBoundingBox();
    expectNear(box.pmin, Point3(-24.64f, -47.37f, -6.53f), 0.01f);
    expectNear(box.pmax, Point3(26.68f, 23.34f, 6.53f), 0.01f);
    expectNear(icon.verts[0], Point3(23.5713f, -23.523f, 0.0f), 1e-5f);
    expectNear(icon.verts[1], Point3(23.5713f, 23.3384f, 0.0f), 1e-5f);
    expectNear(icon.verts[2], Point3(-23.2715f, -23.523f, 0.0f), 1e-5f);
    expectNear(icon.verts[3], Point3(-23.2715f, 23.3384f, 0.0f), 1e-5f);
    for (int f = 0; f < 2; ++f)
        EXPECT_EQ(icon.faces[f].flags & EDGE_ALL, EDGE_A | EDGE_B);
    EXPECT_EQ(icon.faces[0].v[0], 0u);
    EXPECT_EQ(icon.faces[0].v[1], 1u);
    EXPECT_EQ(icon.faces[0].v[2], 3u);
    EXPECT_EQ(icon.faces[1].v[0], 3u);
    // The scale applies to every point; size 0 collapses the icon.
    Mesh half;
    bomb::BuildIcon(half, 0.5f);
    expectNear(half.verts[100], icon.verts[100] * 0.5f, 1e-5f);
    bomb::BuildIcon(half, 0.0f);
    EXPECT_TRUE(half.getBoundingBox().Width() == Point3::Origin);
}

TEST(BombIcon, LettersAreTriangulatedWithTheirOutlinesShowing) {
    // A square with a square hole: 8 points, 1 hole, 8 triangles, 8 outline edges.
    std::vector<std::vector<bomb::Point2>> loops = {
        {{0, 0}, {4, 0}, {4, 4}, {0, 4}},
        {{1, 1}, {3, 1}, {3, 3}, {1, 3}},
    };
    auto tris = bomb::TriangulateOutline(loops);
    ASSERT_EQ(tris.size(), 8u);
    int shown = 0;
    float area = 0.0f;
    std::vector<bomb::Point2> pts = {{0, 0}, {4, 0}, {4, 4}, {0, 4},
                                     {1, 1}, {3, 1}, {3, 3}, {1, 3}};
    for (const auto& t : tris) {
        for (bool v : t.visible)
            shown += v;
        const auto &a = pts[t.v[0]], &b = pts[t.v[1]], &c = pts[t.v[2]];
        float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0.0f);  // counter-clockwise, none degenerate
        area += twice * 0.5f;
    }
    EXPECT_EQ(shown, 8);
    EXPECT_FLOAT_EQ(area, 12.0f);
}

TEST(BombRange, ArcFanAndCylinderFollowTheirRecipes) {
    Mesh fan;
    bomb::BuildArcFan(fan, 15, 1.0f);
    EXPECT_EQ(fan.getNumVerts(), 16);
    EXPECT_EQ(fan.getNumFaces(), 14);
    expectWellFormed(fan);
    expectNear(fan.verts[1], Point3(0.0f, 0.0f, 20.0f));
    expectNear(fan.verts[15], Point3(0.0f, 0.0f, -20.0f));
    for (const Face& f : fan.faces)
        EXPECT_EQ(f.flags & EDGE_ALL, EDGE_B);

    Mesh cyl;
    bomb::BuildCylinder(cyl);
    EXPECT_EQ(cyl.getNumVerts(), 34);
    EXPECT_EQ(cyl.getNumFaces(), 64);
    expectWellFormed(cyl);
    expectNear(cyl.verts[0], Point3(0.0f, 0.0f, -10.0f));
    expectNear(cyl.verts[1], Point3(20.0f, 0.0f, -10.0f));
    expectNear(cyl.verts[2], Point3(18.478f, 7.654f, -10.0f));
    expectNear(cyl.verts[17], Point3(20.0f, 0.0f, 10.0f));
    expectNear(cyl.verts[33], Point3(0.0f, 0.0f, 10.0f));
    // First bottom, side and top faces as the recipe lists them.
    EXPECT_EQ(cyl.faces[0].v[1], 2u);
    EXPECT_EQ(cyl.faces[15].v[1], 1u);
    EXPECT_EQ(cyl.faces[16].flags & EDGE_ALL, EDGE_B | EDGE_C);
    EXPECT_EQ(cyl.faces[17].flags & EDGE_ALL, EDGE_A | EDGE_B);
    EXPECT_EQ(cyl.faces[63].v[1], 32u);
    // Drawn: two circles of 16 segments and 16 upright lines (the recipe shows some twice).
    std::set<std::pair<uint32_t, uint32_t>> shown;
    for (const Face& f : cyl.faces)
        for (int e = 0; e < 3; ++e)
            if (f.getEdgeVis(e))
                shown.insert(std::minmax(f.v[e], f.v[(e + 1) % 3]));
    EXPECT_EQ(shown.size(), 48u);
}

TEST(BombRange, SphereOrConeByAngle) {
    struct Case {
        float degrees;
        int verts, faces;
    };
    const Case cases[] = {
        {360.0f, 96, 84},  {359.997f, 96, 84}, {359.99f, 140, 116},
        {90.0f, 140, 116}, {5.0f, 140, 116},
    };
    for (const Case& c : cases) {
        Mesh m;
        bomb::BuildSphereOrCone(m, c.degrees * kDegrees);
        EXPECT_EQ(m.getNumVerts(), c.verts) << c.degrees;
        EXPECT_EQ(m.getNumFaces(), c.faces) << c.degrees;
        expectWellFormed(m);
    }
    // The full sphere: three great circles of radius 20.
    Mesh sphere;
    bomb::BuildSphereOrCone(sphere, 360.0f * kDegrees);
    for (const Point3& p : sphere.verts) {
        float r = p.Length();
        EXPECT_TRUE(r < 1e-4f || std::fabs(r - 20.0f) < 1e-3f) << r;
    }
    // A cone of half-angle 45 degrees: its rim lies at height 20 cos 45 with radius 20 sin 45.
    Mesh cone;
    bomb::BuildSphereOrCone(cone, 90.0f * kDegrees);
    const float rim = 20.0f * std::cos(45.0f * kDegrees);
    int onRim = 0;
    for (const Point3& p : cone.verts)
        if (std::fabs(p.z - rim) < 1e-3f && std::fabs(std::hypot(p.x, p.y) - rim) < 1e-3f)
            ++onRim;
    EXPECT_GE(onRim, 32);
}

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "shatter/fragment/DissolveVerts.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// A flat square with a cut vertex in its middle, fanned into four faces whose input faces are
// given; vertex 4 is the middle.
KXMesh fan(const int (&inputFaces)[4]) {
    KXMesh m(kMeshFaces);
    m.addVertex(0, 0, 0);
    m.addVertex(1, 0, 0);
    m.addVertex(1, 1, 0);
    m.addVertex(0, 1, 0);
    m.addVertex(0.5f, 0.5f, 0);
    m.getVertex(4).flags |= kVertNew;
    for (int k = 0; k < 4; ++k) {
        m.addFace(4, k, (k + 1) % 4, 3);
        KXShatterFaceData d;
        d.inputFace = inputFaces[k];
        setShatterData(m.getFace(k), d);
        m.getFace(k).setMatID(7);
    }
    m.buildVertFaces(true);
    return m;
}

int liveFaces(const KXMesh& m) {
    int n = 0;
    for (const KXFace& f : m.getFaces())
        n += (f.flags & kFaceDeleted) ? 0 : 1;
    return n;
}

DissolveOptions options() {
    DissolveOptions o;
    o.distanceTolerance = 1e-4f;
    o.flatnessTolerance = 1e-4f;
    return o;
}

}  // namespace

TEST(DissolveTest, CutVertexInsideOneInputFaceGoes) {
    KXMesh m = fan({5, 5, 5, 5});
    dissolveRedundantVerts(m, options());
    EXPECT_TRUE(m.getVertex(4).flags & kVertDeleted);
    EXPECT_EQ(liveFaces(m), 2);
    double area = 0.0;
    for (const KXFace& f : m.getFaces()) {
        if (f.flags & kFaceDeleted)
            continue;
        // The new faces keep the material, smoothing and source, face upwards, and are
        // interpolated: their corners are not the input face's own corners.
        EXPECT_EQ(f.getMatID(), 7);
        EXPECT_EQ(f.smoothing, 3);
        EXPECT_EQ(shatterData(f).inputFace, 5);
        EXPECT_TRUE(f.flags & kFaceSliced);
        EXPECT_FALSE(f.flags & kFaceInner);
        KXPoint3 n;
        ASSERT_TRUE(m.getFaceNormal(f, 0.0f, n));
        EXPECT_GT(n.z, 0.0f);
        area += m.getFaceArea(f);
    }
    EXPECT_NEAR(area, 1.0, 1e-6);
}

TEST(DissolveTest, VertexStaysWhereOriginsOrPlanesDiffer) {
    // Three input faces meet at the vertex.
    KXMesh three = fan({1, 2, 3, 3});
    dissolveRedundantVerts(three, options());
    EXPECT_FALSE(three.getVertex(4).flags & kVertDeleted);
    EXPECT_EQ(liveFaces(three), 4);
    // Not new: only the final pass looks at it.
    KXMesh old = fan({5, 5, 5, 5});
    old.getVertex(4).flags &= ~kVertNew;
    dissolveRedundantVerts(old, options());
    EXPECT_EQ(liveFaces(old), 4);
    // Lifted out of the plane: a peak shapes the surface.
    KXMesh peak = fan({5, 5, 5, 5});
    peak.setVertex(4, KXPoint3(0.5f, 0.5f, 0.2f));
    dissolveRedundantVerts(peak, options());
    EXPECT_EQ(liveFaces(peak), 4);
}

namespace {

// A flat half disc with vertex 0 in the middle of its straight side, fanned to the ring of the
// given radii, which runs counter-clockwise from (0.5 + r, 0) round to (0.5 - r, 0).
KXMesh halfDisc(const std::vector<float>& radii) {
    KXMesh m(kMeshFaces);
    m.addVertex(0.5f, 0, 0);
    m.getVertex(0).flags |= kVertNew;
    const int n = static_cast<int>(radii.size());
    for (int i = 0; i < n; ++i) {
        const float angle = 3.14159265f * static_cast<float>(i) / static_cast<float>(n - 1);
        const float r = radii[static_cast<std::size_t>(i)];
        const float y = i == 0 || i == n - 1 ? 0.0f : r * std::sin(angle);
        m.addVertex(0.5f + r * std::cos(angle), y, 0);
    }
    for (int i = 1; i < n; ++i) {
        const int f = m.getNumFaces();
        m.addFace(0, i, i + 1, 1);
        KXShatterFaceData d;
        d.inputFace = 5;
        setShatterData(m.getFace(f), d);
    }
    m.buildVertFaces(true);
    return m;
}

double liveArea(const KXMesh& m) {
    double area = 0.0;
    for (const KXFace& f : m.getFaces()) {
        if (!(f.flags & kFaceDeleted))
            area += m.getFaceArea(f);
    }
    return area;
}

}  // namespace

// A cut across a flat cap leaves vertices whose ring holds most of the cap. Whether the ring is
// filled as a fan from an end of its border or clipped ear by ear, it keeps the region: one face
// fewer than its corners, all facing up, none of them a sliver, the same area.
TEST(DissolveTest, LargeRingIsFilledOnce) {
    std::vector<float> round(24, 0.45f);
    std::vector<float> toothed(24, 0.45f);
    for (std::size_t i = 1; i + 1 < toothed.size(); i += 2)
        toothed[i] = 0.15f;
    for (const auto& radii : {round, toothed}) {
        KXMesh m = halfDisc(radii);
        const double before = liveArea(m);
        dissolveRedundantVerts(m, options());
        EXPECT_TRUE(m.getVertex(0).flags & kVertDeleted);
        EXPECT_EQ(liveFaces(m), static_cast<int>(radii.size()) - 2);
        for (const KXFace& f : m.getFaces()) {
            if (f.flags & kFaceDeleted)
                continue;
            KXPoint3 n;
            ASSERT_TRUE(m.getFaceNormal(f, 0.0f, n));
            EXPECT_GT(n.z, 0.0f);
            EXPECT_GT(m.getFaceArea(f), 1e-6f);
            EXPECT_EQ(shatterData(f).inputFace, 5);
        }
        EXPECT_NEAR(liveArea(m), before, 1e-5);
    }
}

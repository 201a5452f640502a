#include <algorithm>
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

namespace {

struct FixtureCorner {
    KXPoint3 p;
    bool cut;  // made by the last cut: the clean-up looks at it
};
struct FixtureFace {
    int v[3];
    unsigned flags;
    int smoothing, elementId, cellSide, inputFace;
};

// The faces of one cell's piece about a corner the last cut made on a crease, as the cut left
// them. Two corners of the crease's neighbour plane lie 1.3e-3 apart, a little more than the
// tolerance: filling the corner's ring flat turns a sliver between them over onto that plane.
KXMesh creaseNearTwinCorners() {
    const FixtureCorner corners[] = {
        {{26.9129009f, 7.63721991f, 34.6603889f}, false},
        {{27.9860001f, 9.43457031f, 36.6315613f}, false},
        {{28.0212994f, 7.64883995f, 36.7627487f}, false},
        {{28.3514366f, 7.78724718f, 38.1051712f}, true},
        {{28.3693161f, 8.47158051f, 38.182518f}, true},
        {{26.947794f, 7.92153454f, 34.6173477f}, true},
        {{28.0199623f, 9.62986088f, 36.5125732f}, true},
        {{28.0778999f, 9.80176449f, 36.7112923f}, true},
        {{28.1961403f, 10.1713982f, 37.1396103f}, true},
        {{27.9285145f, 9.54699993f, 36.4269714f}, true},
        {{27.9151974f, 6.22409344f, 36.9100075f}, true},
        {{28.6647511f, 6.78550816f, 37.908329f}, true},
        {{28.6646137f, 6.78497028f, 37.9071465f}, true},
        {{28.1925468f, 9.94213295f, 37.8173752f}, true},
        {{28.3169136f, 9.68920517f, 38.3408852f}, true},
        {{28.2074718f, 10.1247816f, 37.4405823f}, true},
        {{27.6820908f, 10.1696587f, 37.3416786f}, true},
        {{28.1253605f, 9.66654778f, 38.3853569f}, true},
        {{27.1656036f, 6.27809525f, 36.2388268f}, true},
        {{27.5476532f, 6.0346179f, 36.6174355f}, true},
        {{26.9708271f, 6.67582989f, 38.3124428f}, true},
        {{27.0482063f, 7.10873604f, 38.3451004f}, true},
        {{26.9707069f, 6.67564344f, 38.3120613f}, true},
        {{26.8329277f, 6.46144056f, 37.8737793f}, true},
        {{27.4450588f, 9.73549271f, 38.2349243f}, true},
        {{27.4463005f, 9.73168659f, 38.2427979f}, true},
        {{27.2201767f, 8.07082939f, 38.4176788f}, true},
        {{27.4234085f, 9.20781136f, 38.5034485f}, true},
        {{26.7959366f, 6.40392923f, 37.7561035f}, true},
        {{26.7331161f, 6.30626488f, 37.5562706f}, true},
    };
    const FixtureFace faces[] = {
        {{1, 2, 0}, 0x38, 1, -1, -1, 826},      {{3, 1, 4}, 0x231, 1, -1, -1, 2420},
        {{3, 2, 1}, 0x19, 1, -1, -1, 2420},     {{1, 0, 5}, 0x339, 1, -1, -1, 1933},
        {{1, 6, 7}, 0x1b9, 1, -1, -1, 2026},    {{1, 9, 6}, 0x3b9, 1, -1, -1, 4881},
        {{9, 1, 5}, 0x1b9, 1, -1, -1, 1933},    {{1, 7, 8}, 0x339, 1, -1, -1, 4887},
        {{2, 3, 11}, 0x119, 1, -1, -1, 80},     {{2, 11, 12}, 0x131, 1, -1, -1, 80},
        {{2, 12, 10}, 0x139, 1, -1, -1, 827},   {{14, 4, 1}, 0x299, 1, -1, -1, 4888},
        {{3, 4, 14}, 0x839b, 0, 2916, 0, -1},   {{13, 1, 15}, 0x3a9, 1, -1, -1, 4887},
        {{15, 1, 8}, 0x391, 1, -1, -1, 4887},   {{14, 1, 13}, 0x3b1, 1, -1, -1, 4888},
        {{16, 14, 13}, 0x8112, 0, 2916, 8, -1}, {{3, 14, 17}, 0x8393, 0, 2916, 0, -1},
        {{0, 2, 18}, 0x239, 1, -1, -1, 757},    {{2, 10, 19}, 0x119, 1, -1, -1, 1960},
        {{2, 19, 18}, 0x131, 1, -1, -1, 1960},  {{20, 3, 21}, 0x83b3, 0, 2916, 0, -1},
        {{20, 11, 3}, 0x839b, 0, 2916, 0, -1},  {{12, 11, 20}, 0x819b, 0, 2916, 7, -1},
        {{12, 20, 22}, 0x8193, 0, 2916, 7, -1}, {{23, 12, 22}, 0x8323, 0, 2916, 7, -1},
        {{23, 10, 12}, 0x811b, 0, 2916, 7, -1}, {{17, 14, 24}, 0x828b, 0, 2916, 8, -1},
        {{17, 24, 25}, 0x83b3, 0, 2916, 8, -1}, {{24, 14, 16}, 0x8203, 0, 2916, 8, -1},
        {{26, 21, 3}, 0x83bb, 0, 2916, 0, -1},  {{26, 17, 27}, 0x83b3, 0, 2916, 0, -1},
        {{26, 3, 17}, 0x838b, 0, 2916, 0, -1},  {{17, 25, 27}, 0x81bb, 0, 2916, 9, -1},
        {{10, 23, 28}, 0x833b, 0, 2916, 7, -1}, {{29, 10, 28}, 0x8333, 0, 2916, 7, -1},
        {{29, 19, 10}, 0x831b, 0, 2916, 7, -1},
    };
    KXMesh m(kMeshFaces);
    for (const FixtureCorner& c : corners) {
        const int v = m.addVertex(c.p);
        if (c.cut)
            m.getVertex(v).flags |= kVertNew;
    }
    for (const FixtureFace& f : faces) {
        const int id = m.getNumFaces();
        m.addFace(f.v[0], f.v[1], f.v[2], f.smoothing);
        KXFace& face = m.getFace(id);
        face.flags = f.flags;
        KXShatterFaceData d;
        d.elementId = f.elementId;
        d.cellSide = f.cellSide;
        d.inputFace = f.inputFace;
        setShatterData(face, d);
    }
    m.buildVertFaces(true);
    return m;
}

// The most folded pair of live faces that share a side: the cosine of their normals' angle.
double sharpestFold(const KXMesh& m) {
    auto normal = [&](const KXFace& f) {
        const KXPoint3 a = m.getVertPos(f.v[0]);
        KXPoint3 n = (m.getVertPos(f.v[1]) - a) ^ (m.getVertPos(f.v[2]) - a);
        n.normalize(0.0f);
        return n;
    };
    double sharpest = 1.0;
    for (int i = 0; i < m.getNumFaces(); ++i) {
        const KXFace& f = m.getFace(i);
        for (int j = i + 1; j < m.getNumFaces() && !(f.flags & kFaceDeleted); ++j) {
            const KXFace& g = m.getFace(j);
            int shared = 0;
            for (int a : f.v)
                shared += (a == g.v[0] || a == g.v[1] || a == g.v[2]) ? 1 : 0;
            if (!(g.flags & kFaceDeleted) && shared == 2)
                sharpest = std::min(sharpest, double(normal(f).dot(normal(g))));
        }
    }
    return sharpest;
}

}  // namespace

TEST(DissolveTest, FillingARingNeverFoldsItOntoANeighbour) {
    KXMesh m = creaseNearTwinCorners();
    const double before = sharpestFold(m);
    DissolveOptions o;
    o.distanceTolerance = 1e-3f;
    o.flatnessTolerance = 1e-3f;
    dissolveRedundantVerts(m, o);
    EXPECT_LT(liveFaces(m), 37);
    EXPECT_GE(sharpestFold(m), std::min(before, -0.5));
}

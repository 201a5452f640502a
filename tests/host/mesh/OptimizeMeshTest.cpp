#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "host/mesh/MeshOptimize.h"

namespace {

constexpr float kCoplanar = 1.1754944e-38f;
constexpr int kGrid = 12;
// Where material 1 begins; kGrid is even, so it is a grid line.
constexpr float kMidlineX = kGrid / 2.0f;

// A flat kGrid x kGrid grid of unit squares, two triangles each, every edge visible and every
// face selected; the right half has material 1.
Mesh grid() {
    Mesh m;
    int row = kGrid + 1;
    m.setNumVerts(row * row);
    for (int y = 0; y <= kGrid; ++y)
        for (int x = 0; x <= kGrid; ++x)
            m.verts[y * row + x] = Point3(float(x), float(y), 0.0f);
    m.setNumFaces(2 * kGrid * kGrid);
    int f = 0;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            int a = y * row + x, b = a + 1, c = a + row + 1, d = a + row;
            MtlID mat = x < kGrid / 2 ? 0 : 1;
            for (auto [p, q, r] : {std::tuple{a, b, c}, std::tuple{a, c, d}}) {
                m.faces[f].setVerts(p, q, r);
                m.faces[f].flags |= EDGE_ALL;
                m.faces[f++].setMatID(mat);
            }
        }
    m.faceSel.SetSize(m.getNumFaces());
    m.faceSel.SetAll();
    return m;
}

Point3 normal(const Mesh& m, const Face& f) {
    return CrossProd(m.verts[f.v[1]] - m.verts[f.v[0]], m.verts[f.v[2]] - m.verts[f.v[0]]);
}

double quality(const Mesh& m, const Face& f) {
    double sides = 0.0;
    for (int c = 0; c < 3; ++c)
        sides += (m.verts[f.v[(c + 1) % 3]] - m.verts[f.v[c]]).LengthSquared();
    return 2.0 * std::sqrt(3.0) * normal(m, f).Length() / sides;
}

bool onOutline(const Point3& p) {
    return p.x == 0.0f || p.y == 0.0f || p.x == float(kGrid) || p.y == float(kGrid);
}

// The reduced grid still covers the square once: no face turned over, the same area, every
// inner edge matched by one running the other way (so no T-junction), the outline and the
// material seam kept vertex for vertex, each face on its material's side.
void expectSoundReduction(const Mesh& m) {
    double area = 0.0;
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (const Face& f : m.faces) {
        Point3 n = normal(m, f);
        EXPECT_GT(n.z, 0.0f) << "a face turned over or collapsed";
        area += 0.5 * n.z;
        for (int c = 0; c < 3; ++c)
            ++directed[{f.v[c], f.v[(c + 1) % 3]}];
        Point3 centre = (m.verts[f.v[0]] + m.verts[f.v[1]] + m.verts[f.v[2]]) / 3.0f;
        EXPECT_EQ(f.getMatID(), centre.x < kMidlineX ? 0 : 1);
    }
    EXPECT_NEAR(area, double(kGrid) * kGrid, 1e-3);
    double open = 0.0;
    for (const auto& [e, n] : directed)
        if (!directed.count({e.second, e.first})) {
            const Point3 &a = m.verts[e.first], &b = m.verts[e.second];
            EXPECT_TRUE(onOutline(a) && onOutline(b)) << "an inner edge without a partner";
            open += (b - a).Length();
        }
    EXPECT_NEAR(open, 4.0 * kGrid, 1e-3);
    int kept = 0;
    for (const Point3& p : m.verts)
        kept += onOutline(p) || p.x == kMidlineX;
    EXPECT_EQ(kept, 4 * kGrid + kGrid - 1);
}

}  // namespace

TEST(OptimizeMesh, ReducesFlatRegionsSoundlyAndTheBiasKeepsOutSlivers) {
    const double gridQuality = 2.0 * std::sqrt(3.0) / 4.0;  // of a half unit square
    double worstWithoutBias = 1.0;
    for (float bias : {0.0f, 0.1f, 0.3f, 1.0f}) {
        SCOPED_TRACE(bias);
        Mesh m = grid();
        int before = m.getNumVerts();
        OptimizeMesh(m, kCoplanar, 0.0f, bias, 0.0f, OPTIMIZE_SAVEMATBOUNDRIES);
        expectSoundReduction(m);
        double worst = 1.0;
        for (const Face& f : m.faces)
            worst = std::min(worst, quality(m, f));
        if (bias < 1.0f) {
            EXPECT_LT(m.getNumVerts(), before);
        }
        if (bias == 0.0f) {
            worstWithoutBias = worst;
        } else {
            // No face thinner than the bias, or than the grid's own when the bias asks more.
            EXPECT_GE(worst, std::min(double(bias), gridQuality) - 1e-6);
        }
        if (bias == 1.0f) {
            EXPECT_EQ(m.getNumVerts(), before);  // every collapse would thin a face
        }
    }
    EXPECT_LT(worstWithoutBias, 0.5) << "the fixture does not show what the bias prevents";
}

TEST(OptimizeMesh, MaximumEdgeBoundsTheCollapses) {
    Mesh m = grid();
    OptimizeMesh(m, kCoplanar, 0.0f, 0.0f, 2.5f, OPTIMIZE_SAVEMATBOUNDRIES);
    expectSoundReduction(m);
    EXPECT_LT(m.getNumVerts(), (kGrid + 1) * (kGrid + 1));
    for (const Face& f : m.faces)
        for (int c = 0; c < 3; ++c)
            EXPECT_LE((m.verts[f.v[(c + 1) % 3]] - m.verts[f.v[c]]).Length(), 2.5f + 1e-5f);
}

TEST(OptimizeMesh, EdgeThresholdShowsFoldsAndHidesFlatEdges) {
    // Two triangles folded at a right angle along their shared edge 0-1.
    Mesh roof;
    roof.setNumVerts(4);
    roof.verts = {Point3(0.0f, 0.0f, 0.0f), Point3(1.0f, 0.0f, 0.0f), Point3(0.5f, 1.0f, 0.0f),
                  Point3(0.5f, 0.0f, -1.0f)};
    roof.setNumFaces(2);
    roof.faces[0].setVerts(0, 1, 2);
    roof.faces[1].setVerts(1, 0, 3);
    roof.faceSel.SetSize(2);
    roof.faceSel.SetAll();
    struct Case {
        float thresh;
        uint32_t startFlags;
        int foldVisible;
    };
    const Case cases[] = {
        {0.0f, EDGE_ALL, 1},  // no threshold: visibility left alone
        {0.0f, 0, 0},
        {1.0f, 0, 1},         // folds by more than one radian
        {2.0f, EDGE_ALL, 0},  // but by less than two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thresh);
        Mesh m = roof;
        for (Face& f : m.faces)
            f.flags = (f.flags & ~EDGE_ALL) | c.startFlags;
        OptimizeMesh(m, kCoplanar, c.thresh, 0.0f, 0.0f, 0);
        EXPECT_EQ(m.faces[0].getEdgeVis(0), c.foldVisible);
        EXPECT_EQ(m.faces[1].getEdgeVis(0), c.foldVisible);
        EXPECT_EQ(m.faces[0].getEdgeVis(1), c.startFlags ? 1 : 0);  // open edges untouched
    }
    // On a flat grid every inner edge goes and the outline stays shown.
    Mesh flat = grid();
    OptimizeMesh(flat, kCoplanar, 0.01f, 0.0f, 0.0f, OPTIMIZE_SAVEMATBOUNDRIES);
    std::map<std::pair<uint32_t, uint32_t>, int> visible;
    for (const Face& f : flat.faces)
        for (int c = 0; c < 3; ++c)
            visible[{f.v[c], f.v[(c + 1) % 3]}] = f.getEdgeVis(c);
    for (const auto& [e, vis] : visible)
        EXPECT_EQ(vis, visible.count({e.second, e.first}) ? 0 : 1);
}

#include <cmath>

#include "host/runtime/CRand.h"
#include "plugins/trace/build/TraceBorder.h"
#include "plugins/trace/build/TraceExtend.h"
#include "plugins/trace/build/TraceFracture.h"
#include "plugins/trace/build/TraceOptimize.h"
#include "plugins/trace/build/TraceSample.h"
#include "tests/plugins/trace/TraceFixtures.h"

using namespace trace;
using namespace trace_test;

namespace {

// The grid of a picture, sampled and classified with the default settings.
TraceStageCache classified(int w, int h, const Picture& black) {
    Bitmap* bm = makeBitmap(w, h, black);
    TraceStageCache cache;
    TraceProgress progress;
    EXPECT_EQ(sampleSourceToGrid(cache, *bm, progress), SampleResult::kSampled);
    classifyPixels(cache, TraceSettings{}, progress);
    bm->DeleteThis();
    return cache;
}

}  // namespace

TEST(TraceStages, HueSaturationAndValue) {
    struct {
        float r, g, b;
        double h, s, v;
    } cases[] = {{1, 0, 0, 0.0, 1, 1},
                 {0, 1, 0, 1.0 / 3, 1, 1},
                 {0, 0, 1, 2.0 / 3, 1, 1},
                 {0.5f, 0.5f, 0.5f, 0, 0, 0.5},
                 {1, 0, 0.3f, 0.95, 1, 1}};  // red > blue > green: hue in 5/6..1
    for (const auto& c : cases) {
        TraceHsv hsv = rgbToHsv(c.r, c.g, c.b);
        EXPECT_NEAR(hsv.h, c.h, 1e-6);
        EXPECT_NEAR(hsv.s, c.s, 1e-6);
        EXPECT_NEAR(hsv.v, c.v, 1e-6);
    }
}

TEST(TraceStages, GridLayoutAndClassification) {
    TraceStageCache one = classified(1, 1, [](int, int) { return true; });
    EXPECT_EQ(one.grid.getNumVerts(), 4);
    EXPECT_EQ(one.grid.getNumFaces(), 2);
    EXPECT_EQ(one.grid.faces[0].getMatID(), kMatInterior);

    TraceStageCache cache = classified(4, 3, [](int c, int r) { return c == 1 && r == 1; });
    EXPECT_EQ(cache.grid.getNumVerts(), 5 * 4);
    EXPECT_EQ(cache.grid.verts[4], Point3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(cache.grid.verts[19], Point3(0.5f, -0.5f, 0.0f));
    EXPECT_EQ(cache.interiorFaces.NumberSet(), 2);
    EXPECT_TRUE(cache.interiorFaces[2 * 5]);
    EXPECT_EQ(cache.pinned.NumberSet(), 14);  // the border of a 5 x 4 vertex grid
}

TEST(TraceStages, IslandLoopRelaxesOnlyItsCorners) {
    TraceStageCache cache = classified(5, 5, [](int c, int r) { return c == 2 && r == 2; });
    BorderLoops loops;
    ASSERT_EQ(traceBorderLoops(cache.grid, loops, cache.gridEdges.get()), 1);
    ASSERT_EQ(loops[0].size(), 5u);
    EXPECT_EQ(loops[0].front(), loops[0].back());
    Mesh mesh = cache.grid;
    TraceProgress progress;
    relaxBorderLoops(mesh, loops, cache.pinned, 1, progress);
    int moved = 0;
    for (int v = 0; v < mesh.getNumVerts(); ++v)
        moved += mesh.verts[v] != cache.grid.verts[v];
    EXPECT_EQ(moved, 4);
    // All exterior gives no loop; all interior one along the pinned border.
    EXPECT_EQ(
        traceBorderLoops(classified(3, 3, [](int, int) { return false; }).grid, loops, nullptr), 0);
    TraceStageCache full = classified(3, 3, [](int, int) { return true; });
    ASSERT_EQ(traceBorderLoops(full.grid, loops, nullptr), 1);
    Mesh before = full.grid;
    relaxBorderLoops(full.grid, loops, full.pinned, 4, progress);
    EXPECT_EQ(full.grid.verts, before.verts);
}

TEST(TraceStages, FracturePiecesCoverTheInteriorOnceAndRepeat) {
    auto pieces = [](int count, int seed) {
        TraceStageCache cache = classified(12, 12, [](int c, int r) { return c > 1 && r > 2; });
        detachFaceSet(cache.grid, cache.interiorFaces);
        crt::srand(static_cast<unsigned>(seed));
        TraceProgress progress;
        fractureInterior(cache.grid, cache.interiorFaces, cache.rows, 12, 12, {count, 0}, progress);
        std::vector<int> regions;
        for (const auto& row : cache.rows)
            for (const TracePixel& p : row)
                regions.push_back(p.region);
        return regions;
    };
    std::vector<int> ones = pieces(1, 7);
    int interior = 0, maxRegion = -1;
    for (int r : ones) {
        interior += r >= 0;
        maxRegion = std::max(maxRegion, r);
    }
    EXPECT_EQ(interior, 10 * 9);
    EXPECT_EQ(maxRegion + 1, interior);  // one pixel a piece
    EXPECT_EQ(pieces(5, 7), pieces(5, 7));
    EXPECT_NE(pieces(5, 7), pieces(5, 8));
    // Every piece of two grows a whole ring: at most nine pixels.
    std::vector<int> twos = pieces(2, 3);
    std::map<int, int> sizes;
    for (int r : twos)
        if (r >= 0)
            ++sizes[r];
    for (const auto& [id, n] : sizes)
        EXPECT_LE(n, 9);
}

TEST(TraceStages, UniformDrawStaysInRange) {
    crt::srand(1);
    for (int k : {1, 2, 7, 40000, 100000})
        for (int i = 0; i < 50; ++i) {
            int v = uniformDraw(k);
            EXPECT_GE(v, 0);
            EXPECT_LT(v, k);
        }
}

TEST(TraceStages, ExtensionStripsSpanTheExtendedSides) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        TraceStageCache cache = classified(4, 4, [](int, int) { return false; });
        Mesh mesh = cache.grid;
        ExtensionAmounts left{0.0f, 10.0f, 0.0f, 0.0f};
        ExtensionCorners corners;
        BitArray frame;
        buildExtensionFrame(mesh, left, mode, corners, frame);
        EXPECT_GE(corners.corner[0], 0);
        EXPECT_GE(corners.corner[1], 0);
        EXPECT_EQ(corners.corner[2], -1);
        for (int f = 0; f < mesh.getNumFaces(); ++f)
            mesh.faces[f].setMatID(mesh.faces[f].getMatID() == 3 ? 3 : 1);
        for (Point3& p : mesh.verts)
            p.x *= 40.0f, p.y *= 20.0f;
        TraceProgress progress;
        placeExtensionCorners(mesh, left, 40.0f, 20.0f, corners, {}, progress);
        EXPECT_EQ(mesh.verts[corners.corner[0]], Point3(-30.0f, 10.0f, 0.0f));
        EXPECT_EQ(mesh.verts[corners.corner[1]], Point3(-30.0f, -10.0f, 0.0f));
        int stripFaces = 0;
        for (const Face& f : mesh.faces)
            stripFaces += f.getMatID() == 3;
        EXPECT_EQ(stripFaces, 5);  // a fan over the four pixel edges and the closing face
        // Copied outline vertices keep their places (a copy once read a freed position).
        EXPECT_NEAR(area(mesh, 3), 10.0 * 20.0, 1e-4);
        EXPECT_NEAR(mesh.Map(1).tv[corners.corner[0]].x, -0.25f, 1e-6f);
        // A separate strip shares no vertex with the image.
        bool shares = false;
        for (const Face& f : mesh.faces)
            if (f.getMatID() == 3)
                for (uint32_t v : f.v)
                    shares |= v < 25u && v != 0u && v != 20u;
        EXPECT_EQ(shares, mode == 1);
    }
}

// The unit square, the interior on its left and the exterior on its right, each with its own
// vertices along the outline between them, which bends by a few ten-thousandths at its middle.
// With only the interior optimised, dropping the bend from the interior alone would open a
// sliver between the regions: the two still cover the square exactly.
TEST(TraceStages, StraightRunVerticesGoFromBothRegionsOrNeither) {
    constexpr float kBend = 2e-4f;
    Mesh mesh;
    const Point3 points[] = {{-0.5f, -0.5f, 0}, {0, -0.5f, 0}, {kBend, 0, 0},    {0, 0.5f, 0},
                             {-0.5f, 0.5f, 0},  {0, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0},
                             {0, 0.5f, 0},      {kBend, 0, 0}};
    mesh.setNumVerts(10);
    for (int v = 0; v < 10; ++v)
        mesh.verts[v] = points[v];
    const int tris[6][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {5, 6, 7}, {5, 7, 8}, {5, 8, 9}};
    mesh.setNumFaces(6);
    BitArray interior(6), exterior(6);
    for (int f = 0; f < 6; ++f) {
        mesh.faces[f].setVerts(tris[f][0], tris[f][1], tris[f][2]);
        mesh.faces[f].setMatID(f < 3 ? kMatInterior : kMatExterior);
        (f < 3 ? interior : exterior).Set(f);
    }
    OptimizeSettings s;
    s.optimizeExterior = false;
    TraceProgress progress;
    ASSERT_TRUE(removeAndOptimize(mesh, interior, exterior, s, progress));
    EXPECT_NEAR(area(mesh, kMatInterior) + area(mesh, kMatExterior), 1.0, 1e-6);
    EXPECT_NEAR(area(mesh, kMatInterior), 0.5 + 0.5 * kBend, 1e-6);
}

/*
 * Runs the trace pipeline on its own, without a scene or a parameter block: a picture function
 * becomes a bitmap, a fixed source hands it over, and the mesh that build fills is checked for
 * closedness, volume, area, materials and selection. A pipeline keeps its results between builds,
 * and its dirty bits say which stages run again. Several tests therefore build, change settings,
 * set those bits by hand and build once more, comparing with a fresh pipeline or with known
 * figures. The source's acquired count shows whether the picture was fetched again. Bitmaps are
 * released by the test that made them, once the builds are done.
 */
#include <cmath>
#include <set>

#include "host/runtime/CRand.h"
#include "plugins/trace/build/TracePipeline.h"
#include "tests/plugins/trace/TraceFixtures.h"

using namespace trace;
using namespace trace_test;

namespace {

constexpr int kSize = 64;

// Radius 20 around the middle of the 64 x 64 picture, which lies between pixels 31 and 32.
bool disc(int c, int r) {
    double dx = c - 31.5, dy = r - 31.5;
    return dx * dx + dy * dy < 20.0 * 20.0;
}
// Black between radius 12 and 24, which gives an interior region with a hole and thus two
// outlines.
bool ring(int c, int r) {
    double dx = c - 31.5, dy = r - 31.5, d = dx * dx + dy * dy;
    return d < 24.0 * 24.0 && d > 12.0 * 12.0;
}
bool chequer(int c, int r) {
    // Squares of 8 x 8 pixels: (0, 0) is black, (8, 0) white and (8, 8) black again, so squares of
    // one colour meet only at their corners.
    return ((c / 8) + (r / 8)) % 2 == 0;
}
// Two letters, an L and a T, with a pinch where the T's bar meets the L's corner diagonally.
bool letters(int c, int r) {
    // The L's foot ends at pixel (27, 44) and the T's bar begins at (28, 43), so the two touch in
    // a single corner point.
    bool L = (c >= 8 && c < 14 && r >= 10 && r < 50) || (c >= 8 && c < 28 && r >= 44 && r < 50);
    bool T = (c >= 28 && c < 56 && r >= 38 && r < 44) || (c >= 39 && c < 45 && r >= 38 && r < 58);
    return L || T;
}
// Hashes the pixel position with unsigned arithmetic, which wraps on overflow, so the speckle is
// the same on every run.
bool noise(int c, int r) {
    unsigned h = static_cast<unsigned>(c) * 73856093u ^ static_cast<unsigned>(r) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return ((h >> 15) & 1u) != 0;
}
// The black region reaches the left and bottom edges of the picture, so part of its outline runs
// along the frame.
bool atBorder(int c, int r) {
    return c < 20 || (r > 40 && c < 40);
}

// Both regions are extruded by the same 5 units, so together they fill the block without steps:
// 100 * 100 * 5 = 50000, whatever the picture.
TraceSettings slabSettings(bool fracture) {
    TraceSettings s;
    s.width = s.length = 100.0f;
    s.shellExterior = s.shellInterior = true;
    s.shellExteriorAmount = s.shellInteriorAmount = 5.0f;
    s.fractureInterior = fracture;
    return s;
}

struct Case {
    const char* name;
    bool (*picture)(int, int);
    bool plain;      // few outline pixels: far fewer faces than pixels
    bool fractured;  // also checked with the interior fractured
};

const Case kCases[] = {{"disc", disc, true, true},        {"ring", ring, true, true},
                       {"chequer", chequer, false, true}, {"letters", letters, true, true},
                       {"noise", noise, false, true},     {"border", atBorder, true, true}};

// The disc picture handed to a fresh pipeline.
struct DiscBuild {
    // Declared before the source, which is initialised from it; members are built in this order.
    // Copying is deleted because two copies would both release the bitmap.
    Bitmap* bm = makeBitmap(kSize, kSize, disc);
    FixedSource source{bm};
    TracePipeline pipeline;
    Mesh out;

    DiscBuild() = default;
    DiscBuild(const DiscBuild&) = delete;
    DiscBuild& operator=(const DiscBuild&) = delete;
    ~DiscBuild() { bm->DeleteThis(); }
    BuildResult build(const TraceSettings& s, TraceProgress& progress) {
        return pipeline.build(out, s, source, progress);
    }
};

}  // namespace

TEST(TracePipeline, SlabsAreClosedAndFillTheWholeBlock) {
    for (const Case& k : kCases) {
        for (bool fracture : {false, true}) {
            if (fracture && !k.fractured)
                continue;
            SCOPED_TRACE(std::string(k.name) + (fracture ? " fractured" : ""));
            Bitmap* bm = makeBitmap(kSize, kSize, k.picture);
            FixedSource source(bm);
            TracePipeline pipeline;
            TraceProgress progress;
            Mesh out;
            ASSERT_EQ(pipeline.build(out, slabSettings(fracture), source, progress),
                      BuildResult::kBuilt);
            expectClosed(out);
            EXPECT_NEAR(volume(out), 100.0 * 100.0 * 5.0, 1e-2);
            Box3 box = out.getBoundingBox();
            EXPECT_NEAR(box.pmin.x, -50.0f, 1e-4f);
            EXPECT_NEAR(box.pmax.y, 50.0f, 1e-4f);
            EXPECT_NEAR(box.pmax.z, 5.0f, 1e-5f);
            // Checks that straight runs of pixels are merged: fewer than 64 * 64 = 4096 faces for
            // the whole slab. The chequer and the noise have too much outline for this bound, and
            // fracturing adds faces.
            if (k.plain && !fracture) {
                EXPECT_LT(out.getNumFaces(), kSize * kSize);
            }
            // Relaxing a tight staircase can pull an outline vertex across its neighbours;
            // every front face must still face up.
            EXPECT_EQ(frontFacesTurned(out, kOutInteriorFront), 0);
            EXPECT_EQ(frontFacesTurned(out, kOutExteriorFront), 0);
            bm->DeleteThis();
        }
    }
}

TEST(TracePipeline, RegionsKeepTheirAreaAndMaterials) {
    Bitmap* bm = makeBitmap(kSize, kSize, disc);
    FixedSource source(bm);
    TracePipeline pipeline;
    TraceProgress progress;
    Mesh out;
    TraceSettings s = slabSettings(false);
    // Without relaxing, the outline stays on pixel edges, so the area is exactly the count of
    // black pixels times 10000 / 4096 = 2.44140625.
    s.relax = false;
    pipeline.build(out, s, source, progress);
    int pixels = 0;
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c)
            pixels += disc(c, r);
    double pixelArea = 100.0 * 100.0 / (kSize * kSize);
    EXPECT_NEAR(area(out, kOutInteriorFront), pixels * pixelArea, 1e-3);
    // The area is signed: back faces look down and count as negative.
    EXPECT_NEAR(area(out, kOutInteriorBack), -pixels * pixelArea, 1e-3);
    EXPECT_NEAR(area(out, kOutExteriorFront), 10000.0 - pixels * pixelArea, 1e-3);
    bm->DeleteThis();
}

TEST(TracePipeline, LateChangesRedoOnlyTheTailAndMatchAFreshBuild) {
    Bitmap* bm = makeBitmap(kSize, kSize, ring);
    FixedSource source(bm);
    TracePipeline pipeline;
    TraceProgress progress;
    Mesh out;
    TraceSettings s = slabSettings(true);
    pipeline.build(out, s, source, progress);
    s.shellExteriorAmount = s.shellInteriorAmount = -3.0f;
    s.offsetInterior = 2.0f;
    // Only the stages from the offset on are marked, which covers the changed amounts and offset;
    // sampling and tracing keep their results.
    pipeline.dirty = fromStage(kTraceStageOffset);
    pipeline.build(out, s, source, progress);
    // Still one fetch after two builds, so the second one did not sample the picture again.
    EXPECT_EQ(source.acquired, 1);

    FixedSource again(bm);
    TracePipeline fresh;
    Mesh expected;
    fresh.build(expected, s, again, progress);
    ASSERT_EQ(out.getNumVerts(), expected.getNumVerts());
    ASSERT_EQ(out.getNumFaces(), expected.getNumFaces());
    for (int v = 0; v < out.getNumVerts(); ++v)
        EXPECT_EQ(out.verts[v], expected.verts[v]);
    expectClosed(out);
    bm->DeleteThis();
}

TEST(TracePipeline, NoSourceGivesOnePlaneOfExteriorThatStaysWithoutSource) {
    FixedSource none;
    TracePipeline pipeline;
    TraceProgress progress;
    Mesh out;
    TraceSettings s = slabSettings(true);
    s.shellInterior = false;
    pipeline.build(out, s, none, progress);
    EXPECT_TRUE(pipeline.cache.noSource);
    EXPECT_NEAR(volume(out), 100.0 * 100.0 * 5.0, 1e-3);
    // The interior ids come before kOutExteriorFront, so this bound says that no face is interior.
    for (const Face& f : out.faces)
        EXPECT_GE(f.getMatID(), kOutExteriorFront);
    // A later build from classification on must not treat the one pixel as sampled.
    pipeline.dirty = fromStage(kTraceStageClassify);
    pipeline.build(out, s, none, progress);
    // The first attempt counted although it gave no bitmap, and the second build did not try
    // again.
    EXPECT_EQ(none.acquired, 1);
    EXPECT_NEAR(volume(out), 100.0 * 100.0 * 5.0, 1e-3);
}

TEST(TracePipeline, EscFallsBackAndResumesAtTheCancelledStage) {
    Bitmap* bm = makeBitmap(kSize, kSize, disc);
    FixedSource source(bm);
    TracePipeline pipeline;
    TraceSettings s = slabSettings(true);
    Mesh out;
    // Sampling and classifying poll about one time a row and a pixel; stop in fracture.
    EscAfter esc(2 * kSize + kSize * kSize + 8 + 10);
    // The allowance is 2 * 64 + 4096 + 8 + 10 = 4242 polls, so it must be adjusted if a stage
    // before fracturing polls more or less often.
    BuildResult r = pipeline.build(out, s, source, esc);
    ASSERT_EQ(r, BuildResult::kCancelled);
    EXPECT_EQ(out.getNumFaces(), 2);
    EXPECT_NEAR(out.getBoundingBox().pmax.x, 50.0f, 1e-5f);
    // The cancelled stage stays marked while relaxing, which had finished, does not; the next
    // build goes on from there and fetches nothing again.
    EXPECT_TRUE(pipeline.dirty & kTraceStageFracture);
    EXPECT_FALSE(pipeline.dirty & kTraceStageRelax);
    TraceProgress calm;
    ASSERT_EQ(pipeline.build(out, s, source, calm), BuildResult::kBuilt);
    EXPECT_EQ(source.acquired, 1);
    expectClosed(out);
    bm->DeleteThis();
}

// Esc while the corners are placed, after only an extension amount changed: the fallback is
// shown, and the next build gives the extended slab again rather than placing the corners into
// the fallback's four vertices.
TEST(TracePipeline, EscWhilePlacingCornersRebuildsTheOutputNextTime) {
    DiscBuild b;
    TraceProgress calm;
    TraceSettings s = slabSettings(false);
    s.extend = true;
    s.extendTop = s.extendLeft = 10.0f;
    ASSERT_EQ(b.build(s, calm), BuildResult::kBuilt);
    s.extendTop = 20.0f;
    // The bits that a change of an extension amount needs: the corners are placed again and the
    // selection is redone, while the output's topology is expected to be kept.
    b.pipeline.dirty = kTraceStageRefresh | kTraceStageSelect;
    // An allowance of zero cancels as early as the build asks.
    EscAfter esc(0);
    ASSERT_EQ(b.build(s, esc), BuildResult::kCancelled);
    EXPECT_EQ(b.out.getNumVerts(), 4);
    ASSERT_EQ(b.build(s, calm), BuildResult::kBuilt);
    DiscBuild fresh;
    fresh.build(s, calm);
    EXPECT_EQ(b.out.getNumVerts(), fresh.out.getNumVerts());
    EXPECT_EQ(b.out.getNumFaces(), fresh.out.getNumFaces());
    // Half the length plus the new top extension: 50 + 20 = 70, not the 60 of the first build.
    EXPECT_NEAR(b.out.getBoundingBox().pmax.y, 70.0f, 1e-4f);
    EXPECT_NEAR(volume(b.out), volume(fresh.out), 1e-3);
}

// The top and bottom walls at the moved left corners run along x, so their map u there is
// the left extension's share of the width, below the image's 0.
TEST(TracePipeline, CornerWallsTakeTheMapValueOfTheirOwnEnd) {
    DiscBuild b;
    TraceProgress progress;
    TraceSettings s = slabSettings(false);
    // With a width of 80 the image starts at x = -40, and the extension moves the left corners to
    // -50. The map value there is -10 / 80 = -0.125.
    s.width = s.length = 80.0f;
    s.shellInterior = false;
    s.extend = true;
    s.extendLeft = 10.0f;
    ASSERT_EQ(b.build(s, progress), BuildResult::kBuilt);
    const Mesh& out = b.out;
    int checked = 0;
    for (int f = 0; f < out.getNumFaces(); ++f) {
        const Face& face = out.faces[f];
        if (face.getMatID() != kOutExtensionSide)
            continue;
        const float y = out.verts[face.v[0]].y;
        // Keeps the faces whose three vertices share one y, the top and bottom walls. The left
        // wall also touches x = -50 but runs along y, so its map values follow another rule and
        // are left out.
        bool alongX = true;
        for (uint32_t v : face.v)
            alongX = alongX && std::fabs(out.verts[v].y - y) < 1e-4f;
        for (int c = 0; c < 3 && alongX; ++c) {
            if (std::fabs(out.verts[face.v[c]].x + 50.0f) > 1e-4f)
                continue;
            EXPECT_NEAR(out.Map(1).tv[out.Map(1).tf[f].t[c]].x, -0.125f, 1e-6f);
            ++checked;
        }
    }
    EXPECT_GE(checked, 4);  // top and bottom, two faces each
}

TEST(TracePipeline, OutputSelectionFollowsTheSelectionBits) {
    Bitmap* bm = makeBitmap(kSize, kSize, disc);
    FixedSource source(bm);
    TracePipeline pipeline;
    TraceProgress progress;
    Mesh out;
    TraceSettings s = slabSettings(false);
    // With the side bits cleared no selection bit is left, so the mesh has to stay at object level
    // with an empty face selection.
    s.selectInteriorSide = s.selectExteriorSide = false;
    pipeline.build(out, s, source, progress);
    EXPECT_EQ(out.selLevel, MESH_OBJECT);
    EXPECT_EQ(out.faceSel.NumberSet(), 0);
    s.selectExteriorFront = true;
    // Only the selection stage runs again; the faces stay as they are and just their selection and
    // the level change.
    pipeline.dirty = kTraceStageSelect;
    pipeline.build(out, s, source, progress);
    EXPECT_EQ(out.selLevel, MESH_FACE);
    for (int f = 0; f < out.getNumFaces(); ++f)
        EXPECT_EQ(out.faceSel[f], out.faces[f].getMatID() == kOutExteriorFront);
    bm->DeleteThis();
}

TEST(TracePipeline, EveryCombinationOfExtendedSidesCoversItsFrame) {
    Bitmap* bm =
        makeBitmap(16, 16, [](int c, int r) { return c > 4 && c < 11 && r > 4 && r < 11; });
    // Four different amounts, so that two sides mixed up would change the box.
    const float amounts[4] = {3.0f, 5.0f, 7.0f, 11.0f};  // top, right, bottom, left
    for (int mode : {0, 1}) {
        // Each value from 0 to 15 is a mask of sides. Top and left together give w = 111 and l =
        // 103, so the fronts must add up to 11433, of which 1433 is extension.
        for (int sides = 0; sides < 16; ++sides) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " sides " + std::to_string(sides));
            TraceSettings s = slabSettings(false);
            s.extend = true;
            s.extendMode = mode;
            s.extendTop = (sides & kExtendTopBit) ? amounts[0] : 0.0f;
            s.extendRight = (sides & kExtendRightBit) ? amounts[1] : 0.0f;
            s.extendBottom = (sides & kExtendBottomBit) ? amounts[2] : 0.0f;
            s.extendLeft = (sides & kExtendLeftBit) ? amounts[3] : 0.0f;
            FixedSource source(bm);
            TracePipeline pipeline;
            TraceProgress progress;
            Mesh out;
            ASSERT_EQ(pipeline.build(out, s, source, progress), BuildResult::kBuilt);
            double w = 100.0 + s.extendLeft + s.extendRight;
            double l = 100.0 + s.extendTop + s.extendBottom;
            Box3 box = out.getBoundingBox();
            EXPECT_NEAR(box.pmin.x, -50.0 - s.extendLeft, 1e-3);
            EXPECT_NEAR(box.pmax.x, 50.0 + s.extendRight, 1e-3);
            EXPECT_NEAR(box.pmax.y, 50.0 + s.extendTop, 1e-3);
            EXPECT_NEAR(box.pmin.y, -50.0 - s.extendBottom, 1e-3);
            double fronts = area(out, kOutInteriorFront) + area(out, kOutExteriorFront) +
                            area(out, kOutExtensionFront);
            // The total shows that the three kinds of front face cover the frame with neither gaps
            // nor overlaps; the line below checks the extension's own share.
            EXPECT_NEAR(fronts, w * l, 1e-2);
            EXPECT_NEAR(area(out, kOutExtensionFront), w * l - 10000.0, 1e-2);
            expectClosed(out);
            EXPECT_NEAR(volume(out), w * l * 5.0, 5e-2);
        }
    }
    bm->DeleteThis();
}

TEST(TracePipeline, ZeroSizeKeepsExtensionMapValuesFinite) {
    FixedSource none;
    TracePipeline pipeline;
    TraceProgress progress;
    Mesh out;
    TraceSettings s;
    // Width and length are left at their defaults, which are zero here, so dividing an extension
    // by the size would give infinity or NaN in the map values.
    s.extend = true;
    s.extendTop = s.extendLeft = 4.0f;
    pipeline.build(out, s, none, progress);
    ASSERT_TRUE(out.mapSupport(1));
    for (const Point3& uv : out.Map(1).tv) {
        EXPECT_TRUE(std::isfinite(uv.x));
        EXPECT_TRUE(std::isfinite(uv.y));
    }
    // Half of a zero width plus the left extension: the frame is made of the extension alone.
    EXPECT_NEAR(out.getBoundingBox().pmin.x, -4.0f, 1e-6f);
}

TEST(TracePipeline, FullBuildUsesAllNineMaterialsAndSelectsByThem) {
    Bitmap* bm = makeBitmap(kSize, kSize, disc);
    FixedSource source(bm);
    TracePipeline pipeline;
    TraceProgress progress;
    Mesh out;
    TraceSettings s = slabSettings(false);
    s.extend = true;
    // All four sides are extended, so the extension's front, back and side materials appear next
    // to those of the two regions.
    s.extendTop = s.extendRight = s.extendBottom = s.extendLeft = 10.0f;
    s.selectExteriorFront = true;
    s.selectExteriorSide = s.selectInteriorSide = false;
    s.selectInteriorBack = true;
    pipeline.build(out, s, source, progress);
    std::set<int> ids;
    for (const Face& f : out.faces)
        ids.insert(f.getMatID());
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (int f = 0; f < out.getNumFaces(); ++f) {
        int id = out.faces[f].getMatID();
        // No setting names the extension: its front is selected along with the exterior front.
        bool wanted = id == kOutExteriorFront || id == kOutExtensionFront || id == kOutInteriorBack;
        EXPECT_EQ(out.faceSel[f], wanted) << "material " << id;
    }
    expectClosed(out);
    EXPECT_NEAR(volume(out), 120.0 * 120.0 * 5.0, 5e-2);
    bm->DeleteThis();
}

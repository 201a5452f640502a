/*
 * Turns an image into a flat grid mesh with two triangles a pixel, spanning -0.5 to 0.5 in x and
 * y, and sorts the pixels into interior and exterior by colour. sampleSourceToGrid sizes the grid
 * and fills it row by row; buildOnePixelGrid stands in when there is no usable image.
 * classifyPixels runs after either and compares the stored colours with the reference. They share
 * one numbering: pixel p, counted row by row from the top, owns faces 2p and 2p + 1 and, when
 * sampled, colour p.
 */
#include "plugins/trace/build/TraceSample.h"

#include <cmath>
#include <limits>
#include <new>

namespace trace {

namespace {

constexpr float kChannelScale = 1.0f / 65535.0f;
// Two visible sides and the hidden diagonal of a pixel's triangles.
constexpr uint32_t kPixelEdges = EDGE_A | EDGE_B;

// Sizes the grid for w x h pixels; false when the counts do not fit the mesh's indices.
bool sizeGrid(TraceStageCache& cache, int w, int h) {
    // Counted in 64 bits so that a huge image fails the test below instead of wrapping: 40000 x
    // 40000 pixels would need 3.2 billion faces.
    int64_t verts = int64_t{w + 1} * (h + 1), faces = int64_t{2} * w * h;
    if (w <= 0 || h <= 0 || faces > std::numeric_limits<int>::max())
        return false;
    cache.width = w, cache.height = h;
    cache.grid.setNumVerts(static_cast<int>(verts));
    cache.grid.setNumFaces(static_cast<int>(faces));
    cache.pinned.SetSize(static_cast<int>(verts));
    return true;
}

void placeVertex(TraceStageCache& cache, int r, int c, float x, float y) {
    cache.grid.verts[r * (cache.width + 1) + c] = Point3(x, y, 0.0f);
}

void pin(TraceStageCache& cache, int r, int c) {
    cache.pinned.Set(r * (cache.width + 1) + c);
}

void buildPixelFaces(TraceStageCache& cache, int r) {
    int w = cache.width;
    for (int c = 0; c < w; ++c) {
        // n is the pixel's top left vertex and m its bottom right one, as a vertex row holds w +
        // 1. With w = 2, the pixel at row 1, column 0 has p = 2, n = 3, m = 7 and gets faces 4 (3,
        // 6, 7) and 5 (7, 4, 3).
        int p = r * w + c, n = r * (w + 1) + c, m = n + w + 2;
        Face& a = cache.grid.faces[2 * p];
        Face& b = cache.grid.faces[2 * p + 1];
        a.setVerts(n, m - 1, m);
        b.setVerts(m, n + 1, n);
        a.flags = b.flags = kPixelEdges;
        a.smGroup = b.smGroup = 0;
    }
}

// The bottom row of vertices, all on the image border.
void placeLastRow(TraceStageCache& cache, float step) {
    int w = cache.width, h = cache.height;
    for (int c = 0; c < w; ++c) {
        placeVertex(cache, h, c, static_cast<float>(c) * step - 0.5f, -0.5f);
        pin(cache, h, c);
    }
    // The last column gets exactly 0.5, free of the rounding in c * step.
    placeVertex(cache, h, w, 0.5f, -0.5f);
    pin(cache, h, w);
}

SampleResult readRows(TraceStageCache& cache, const Bitmap& source, TraceProgress& progress) {
    int w = cache.width, h = cache.height;
    float step = 1.0f / static_cast<float>(w);
    std::vector<BMM_Color_64> row(static_cast<size_t>(w));
    for (int r = 0; r < h; ++r) {
        if (!source.GetPixels(0, r, w, row.data()))
            return SampleResult::kFailed;
        std::vector<TracePixel> pixels(static_cast<size_t>(w));
        float y = 0.5f - static_cast<float>(r) / static_cast<float>(h);
        for (int c = 0; c < w; ++c) {
            int p = r * w + c;
            pixels[c] = {2 * p, p, c, r, -1};
            const BMM_Color_64& px = row[c];
            cache.colors.push_back(
                rgbToHsv(px.r * kChannelScale, px.g * kChannelScale, px.b * kChannelScale));
            if (r == 0 || c == 0)
                pin(cache, r, c);
            placeVertex(cache, r, c, static_cast<float>(c) * step - 0.5f, y);
        }
        pin(cache, r, w);
        placeVertex(cache, r, w, 0.5f, y);
        cache.rows.push_back(std::move(pixels));
        if (!progress.poll())
            return SampleResult::kCancelled;
    }
    placeLastRow(cache, step);
    for (int r = 0; r < h; ++r) {
        buildPixelFaces(cache, r);
        if (!progress.poll())
            return SampleResult::kCancelled;
    }
    return SampleResult::kSampled;
}

}  // namespace

SampleResult sampleSourceToGrid(TraceStageCache& cache, const Bitmap& source,
                                TraceProgress& progress) {
    SampleResult result = SampleResult::kFailed;
    try {
        if (sizeGrid(cache, source.Width(), source.Height())) {
            cache.colors.clear();
            cache.colors.reserve(static_cast<size_t>(cache.width) * cache.height);
            // Rows are appended and not cleared here, so the cache must arrive with none.
            cache.rows.reserve(static_cast<size_t>(cache.height));
            result = readRows(cache, source, progress);
        }
    } catch (const std::bad_alloc&) {
        // An image too big for memory counts as unreadable and takes the same resets below as a
        // failed or cancelled read.
        result = SampleResult::kFailed;
    }
    if (result == SampleResult::kSampled) {
        cache.noSource = false;
        return result;
    }
    cache.resetSource();
    cache.clearStageMeshes();
    return result;
}

void buildOnePixelGrid(TraceStageCache& cache) {
    sizeGrid(cache, 1, 1);
    placeVertex(cache, 0, 0, -0.5f, 0.5f);
    placeVertex(cache, 0, 1, 0.5f, 0.5f);
    placeVertex(cache, 1, 0, -0.5f, -0.5f);
    placeVertex(cache, 1, 1, 0.5f, -0.5f);
    cache.pinned.SetAll();
    buildPixelFaces(cache, 0);
    // Colours and rows are not filled here; this flag keeps classifyPixels from relying on them.
    cache.noSource = true;
}

TraceHsv rgbToHsv(float r, float g, float b) {
    double R = r, G = g, B = b;
    double v = std::max({R, G, B}), d = v - std::min({R, G, B});
    TraceHsv out;
    out.v = v;
    // Grey has no hue, and leaving here avoids dividing by d = 0. Black leaves here too, before
    // the division by v.
    if (d == 0.0)
        return out;
    out.s = d / v;
    // Hue runs from 0 to 1. For (1, 0.5, 0), k(B) is 2/3 and k(G) is 7/12, so h is 1/12; for (1,
    // 0, 0.5) the difference is -1/12, which wraps to 11/12.
    auto k = [&](double x) { return ((v - x) * (1.0 / 6.0) + d * 0.5) * (1.0 / d); };
    double h;
    if (R == v)
        h = k(B) - k(G);
    else if (G == v)
        h = 1.0 / 3.0 + k(R) - k(B);
    else
        h = 2.0 / 3.0 + k(G) - k(R);
    if (h < 0.0 || std::isnan(h))
        h += 1.0;
    if (h > 1.0)
        h -= 1.0;
    out.h = h;
    return out;
}

bool classifyPixels(TraceStageCache& cache, const TraceSettings& s, TraceProgress& progress) {
    Mesh& grid = cache.grid;
    int nf = grid.getNumFaces();
    cache.interiorFaces.SetSize(nf);
    cache.exteriorFaces.SetSize(nf);
    auto mark = [&](int p, bool interior) {
        BitArray& set = interior ? cache.interiorFaces : cache.exteriorFaces;
        auto id = static_cast<MtlID>(interior ? kMatInterior : kMatExterior);
        for (int f = 2 * p; f < 2 * p + 2; ++f) {
            set.Set(f);
            grid.faces[f].setMatID(id);
        }
    };
    if (cache.noSource) {
        // With no image the whole rectangle is exterior.
        mark(0, false);
        return true;
    }
    TraceHsv ref = rgbToHsv(s.color.x, s.color.y, s.color.z);
    for (size_t p = 0; p < cache.colors.size(); ++p) {
        const TraceHsv& c = cache.colors[p];
        double dh = 0.0;
        if (s.useColorThresholdH) {
            double a = std::fabs(c.h - ref.h);
            // Hue is a circle: 0.95 and 0.05 are 0.1 apart, not 0.9.
            dh = std::min(a, 1.0 - a);
        }
        // One exceeded threshold is enough for exterior, and a difference equal to its threshold
        // is still interior. Brightness has no switch and is tested in every case.
        bool exterior = (s.useColorThresholdS && std::fabs(c.s - ref.s) > s.colorThresholdS) ||
                        std::fabs(c.v - ref.v) > s.colorThresholdV ||
                        (s.useColorThresholdH && dh > s.colorThresholdH);
        mark(static_cast<int>(p), !exterior);
        if (!progress.poll())
            return false;
    }
    return true;
}

}  // namespace trace

/*
 * Answers whether a mesh surface comes near a convex region, without reading all its triangles.
 * The constructor bins the faces by their boxes; touches looks up the bins under the region's
 * padded box and tests their faces, first box against box, then by clipping the triangle with the
 * region's planes. Construction and query share binRange, so both round and clamp to bins alike.
 * The bins hold face indices and the corners are read from the mesh on each query, so the mesh
 * must outlive the probe and keep its geometry.
 */
#include "shatter/lattice/SurfaceProbe.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "mesh/KXMesh.h"

namespace Kalvex::Shatter {

namespace {

// About this many bins per face, and at most this many per axis.
constexpr float kBinsPerFace = 2.0f;
constexpr int kMaxBinsPerAxis = 256;
// A clipped triangle gains at most one corner per plane; regions with more sides than this
// fits are taken as touching, which only costs a cut.
constexpr std::size_t kMaxClipCorners = 128;

using Polygon = std::array<KXPoint3, kMaxClipCorners>;

bool boxesOverlap(const KXBBox& a, const KXBBox& b, float pad) {
    for (int k = 0; k < 3; ++k) {
        if (a.pmin[k] > b.pmax[k] + pad || b.pmin[k] > a.pmax[k] + pad)
            return false;
    }
    return true;
}

// Keeps the part of the polygon where n . x <= d; returns the new corner count.
std::size_t clip(const Polygon& in, std::size_t count, const BoundingPlane& plane, float d,
                 Polygon& out) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const KXPoint3& a = in[i];
        const KXPoint3& b = in[(i + 1) % count];
        const float da = plane.normal.dot(a) - d, db = plane.normal.dot(b) - d;
        if (da <= 0.0f)
            out[n++] = a;
        // The edge crosses the plane, so da and db differ and the division is sound. With da = 1
        // and db = -3, t is 0.25: the new corner lies a quarter of the way from a to b.
        if ((da <= 0.0f) != (db <= 0.0f)) {
            const float t = da / (da - db);
            out[n++] = a + (b - a) * t;
        }
        // One pass adds at most two corners, so stopping when fewer than two places are left keeps
        // the writes inside the array. The caller takes this full count as touching.
        if (n + 2 > kMaxClipCorners)
            return kMaxClipCorners;
    }
    return n;
}

}  // namespace

bool triangleTouchesRegion(const KXPoint3 triangle[3], const ConvexRegion& region,
                           float tolerance) {
    Polygon a, b;
    a[0] = triangle[0], a[1] = triangle[1], a[2] = triangle[2];
    std::size_t count = 3;
    // The two buffers swap roles after each plane, since clip cannot write over the polygon it is
    // reading.
    Polygon* in = &a;
    Polygon* out = &b;
    for (const BoundingPlane& plane : region.planes) {
        count = clip(*in, count, plane, plane.offset + tolerance, *out);
        if (count == 0)
            return false;
        if (count >= kMaxClipCorners)
            return true;
        std::swap(in, out);
    }
    return true;
}

SurfaceProbe::SurfaceProbe(const KXMesh& mesh, float tolerance)
    : mesh_(mesh), tolerance_(tolerance) {
    for (const KXFace& f : mesh.getFaces())
        for (int v : f.v)
            box_ += mesh.getVertPos(v);
    const int numFaces = mesh.getNumFaces();
    if (numFaces == 0 || box_.isEmpty()) {
        // One empty bin, matching the default cells_ of 1 by 1 by 1. faces_ stays empty, which
        // makes touches return false at once.
        start_.assign(2, 0);
        return;
    }

    const KXPoint3 size = box_.size();
    const float largest = std::max({size.x, size.y, size.z});
    const float perAxis = std::cbrt(static_cast<float>(numFaces) * kBinsPerFace);
    // Sized along the longest axis, so flatter axes get fewer bins. Four faces in a 10 by 10 by 5
    // box give 2 bins per axis, a cell of 5 and a grid of 2 by 2 by 1. The fallbacks to 1 avoid
    // dividing by zero for a flat or single-point mesh.
    const float cell = largest > 0.0f ? largest / std::max(perAxis, 1.0f) : 1.0f;
    for (int k = 0; k < 3; ++k) {
        cells_[k] = std::clamp(static_cast<int>(std::ceil(size[k] / cell)), 1, kMaxBinsPerAxis);
        cellSize_[k] = size[k] > 0.0f ? size[k] / static_cast<float>(cells_[k]) : 1.0f;
    }

    // Two passes over the faces: count per bin, then fill.
    const std::size_t bins = static_cast<std::size_t>(cells_[0]) * cells_[1] * cells_[2];
    // Counts go one place up, so the running sum turns them into row starts: counts 2, 0, 3 become
    // 0, 2, 2, 5.
    start_.assign(bins + 1, 0);
    auto forEachBin = [&](int face, auto&& visit) {
        KXBBox fb;
        for (int v : mesh.getFace(face).v)
            fb += mesh.getVertPos(v);
        int lo[3], hi[3];
        binRange(fb, lo, hi);
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int x = lo[0]; x <= hi[0]; ++x)
                    visit(static_cast<std::size_t>(binIndex(x, y, z)));
    };
    for (int f = 0; f < numFaces; ++f)
        forEachBin(f, [&](std::size_t b) { ++start_[b + 1]; });
    for (std::size_t b = 0; b < bins; ++b)
        start_[b + 1] += start_[b];
    faces_.resize(static_cast<std::size_t>(start_[bins]));
    // The next free place in each bin. It is a copy because start_ must keep the row starts for
    // touches.
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    for (int f = 0; f < numFaces; ++f)
        forEachBin(f, [&](std::size_t b) { faces_[static_cast<std::size_t>(fill[b]++)] = f; });
}

void SurfaceProbe::binRange(const KXBBox& box, int lo[3], int hi[3]) const {
    for (int k = 0; k < 3; ++k) {
        auto bin = [&](float v) {
            const float t = (v - box_.pmin[k]) / cellSize_[k];
            // Written as a negation so that NaN also lands in bin 0. The cap at 1e9 keeps the
            // conversion to int in range, and a value on the upper face of the box, where t equals
            // cells_[k], falls into the last bin.
            if (!(t > 0.0f))
                return 0;
            return std::min(static_cast<int>(std::min(t, 1e9f)), cells_[k] - 1);
        };
        lo[k] = bin(box.pmin[k]);
        hi[k] = bin(box.pmax[k]);
    }
}

bool SurfaceProbe::touches(const ConvexRegion& region) const {
    if (faces_.empty() || !boxesOverlap(region.box, box_, tolerance_))
        return false;
    KXBBox query = region.box;
    query.pmin -= KXPoint3(tolerance_);
    query.pmax += KXPoint3(tolerance_);
    int lo[3], hi[3];
    binRange(query, lo, hi);
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x) {
                const auto b = static_cast<std::size_t>(binIndex(x, y, z));
                // A face spanning several bins is listed in each, so it may be tested more than
                // once; that repeats work but cannot change the answer.
                for (int i = start_[b]; i < start_[b + 1]; ++i) {
                    const KXFace& f = mesh_.getFace(faces_[static_cast<std::size_t>(i)]);
                    const KXPoint3 tri[3] = {mesh_.getVertPos(f.v[0]), mesh_.getVertPos(f.v[1]),
                                             mesh_.getVertPos(f.v[2])};
                    KXBBox tb;
                    tb += tri[0], tb += tri[1], tb += tri[2];
                    if (boxesOverlap(tb, region.box, tolerance_) &&
                        triangleTouchesRegion(tri, region, tolerance_))
                        return true;
                }
            }
    return false;
}

bool SurfaceProbe::isInside(const KXPoint3& p) const {
    return isPointInsideMesh(p, mesh_, tolerance_);
}

}  // namespace Kalvex::Shatter

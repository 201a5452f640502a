#include <algorithm>
#include <array>

#include "host/shape/Spline.h"

// Lengths along a spline and points at a share of its length. A segment's length is the
// integral of its speed |B'(u)|, taken by Gauss-Legendre quadrature over a few equal pieces:
// speed is a polynomial of degree 2 under a square root, smooth unless the segment has a cusp,
// so five nodes per piece keep the relative error near float precision for usual handles.
namespace {

constexpr int kPieces = 8;
constexpr int kNewtonSteps = 6;

struct GaussNode {
    float x, w;  // on [-1, 1]
};
constexpr std::array<GaussNode, 5> kGauss = {{{0.0f, 0.56888889f},
                                              {-0.53846931f, 0.47862867f},
                                              {0.53846931f, 0.47862867f},
                                              {-0.90617985f, 0.23692689f},
                                              {0.90617985f, 0.23692689f}}};

float clamp01(float u) {
    return std::clamp(u, 0.0f, 1.0f);
}

// The length of segment seg between parameters a and b.
float lengthBetween(const Spline3D& s, int seg, float a, float b) {
    float half = 0.5f * (b - a), mid = 0.5f * (a + b), sum = 0.0f;
    for (const GaussNode& g : kGauss)
        sum += g.w * s.TangentBezier3D(seg, mid + half * g.x).Length();
    return sum * half;
}

// The parameter of segment seg at length target from its start; target lies within the
// segment. Pieces locate it, then Newton's method on length(u) - target converges, as length
// rises with u and its slope is the speed.
float paramAtLength(const Spline3D& s, int seg, float target) {
    float start = 0.0f;
    for (int p = 0; p < kPieces; ++p) {
        float a = static_cast<float>(p) / kPieces, b = static_cast<float>(p + 1) / kPieces;
        float piece = lengthBetween(s, seg, a, b);
        if (start + piece < target && p + 1 < kPieces) {
            start += piece;
            continue;
        }
        float rest = target - start;
        float u = piece > 0.0f ? a + (b - a) * std::clamp(rest / piece, 0.0f, 1.0f) : a;
        for (int i = 0; i < kNewtonSteps; ++i) {
            float speed = s.TangentBezier3D(seg, u).Length();
            if (speed <= 0.0f)
                break;
            u = std::clamp(u - (lengthBetween(s, seg, a, u) - rest) / speed, a, b);
        }
        return u;
    }
    return 1.0f;
}

}  // namespace

Point3 Spline3D::TangentBezier3D(int seg, float u) const {
    const SplineKnot& a = knots_[seg];
    const SplineKnot& b = knots_[(seg + 1) % KnotCount()];
    if (a.Ltype() == LTYPE_LINE)
        return b.Knot() - a.Knot();
    float v = 1.0f - u;
    return (a.OutVec() - a.Knot()) * (3.0f * v * v) + (b.InVec() - a.OutVec()) * (6.0f * v * u) +
           (b.Knot() - b.InVec()) * (3.0f * u * u);
}

float Spline3D::SegmentLength(int seg) const {
    const SplineKnot& a = knots_[seg];
    if (a.Ltype() == LTYPE_LINE)
        return (knots_[(seg + 1) % KnotCount()].Knot() - a.Knot()).Length();
    float sum = 0.0f;
    for (int p = 0; p < kPieces; ++p)
        sum += lengthBetween(*this, seg, static_cast<float>(p) / kPieces,
                             static_cast<float>(p + 1) / kPieces);
    return sum;
}

const std::vector<float>& Spline3D::lengthsToSegmentEnds() const {
    if (!lengthsValid_) {
        lengthsToEnds_.clear();
        // Summed in double, so that a spline of many segments does not drift.
        double sum = 0.0;
        for (int seg = 0; seg < Segments(); ++seg)
            lengthsToEnds_.push_back(static_cast<float>(sum += SegmentLength(seg)));
        lengthsValid_ = true;
    }
    return lengthsToEnds_;
}

float Spline3D::SplineLength() const {
    const std::vector<float>& ends = lengthsToSegmentEnds();
    return ends.empty() ? 0.0f : ends.back();
}

Point3 Spline3D::InterpCurve3D(float u, int ptype) const {
    if (knots_.empty())
        return Point3::Origin;
    int segs = Segments();
    if (segs == 0)
        return knots_.front().Knot();
    u = clamp01(u);
    if (ptype != PARAM_NORMALIZED) {
        float x = u * static_cast<float>(segs);
        int seg = std::min(static_cast<int>(x), segs - 1);
        return InterpBezier3D(seg, x - static_cast<float>(seg));
    }
    const std::vector<float>& ends = lengthsToSegmentEnds();
    const float total = ends.back();
    if (!(total > 0.0f))
        return knots_.front().Knot();
    const float target = u * total;
    // The first segment that ends at or past the target holds it.
    const auto it = std::lower_bound(ends.begin(), ends.end(), target);
    const int seg = it == ends.end() ? segs - 1 : static_cast<int>(it - ends.begin());
    const float start = seg > 0 ? ends[static_cast<size_t>(seg - 1)] : 0.0f;
    const float len = ends[static_cast<size_t>(seg)] - start;
    const float local = std::clamp(target - start, 0.0f, len);
    if (knots_[seg].Ltype() == LTYPE_LINE)
        return InterpBezier3D(seg, len > 0.0f ? local / len : 0.0f);
    return InterpBezier3D(seg, paramAtLength(*this, seg, local));
}

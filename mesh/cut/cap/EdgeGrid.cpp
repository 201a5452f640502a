#include "mesh/cut/cap/EdgeGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kalvex::cap {

namespace {

// Rounding in the plane-frame tests is relative to the coordinates' size: a side farther than
// this share of it from an ear's box cannot touch the ear.
constexpr float kRelativeSlack = 1e-5f;
// Keeps the slack above zero for a ring at the origin that has no extent.
constexpr float kTinySlack = 1e-30f;

}  // namespace

bool segmentMeetsBox(const KXPoint2& a, const KXPoint2& b, const Box2& box) {
    if (!box.overlaps(Box2::around(a, b)))
        return false;
    const KXPoint2 d = b - a;
    int above = 0, below = 0;
    for (const KXPoint2& q :
         {box.lo, box.hi, KXPoint2(box.lo.x, box.hi.y), KXPoint2(box.hi.x, box.lo.y)}) {
        const float side = d.x * (q.y - a.y) - d.y * (q.x - a.x);
        above += side > 0.0f ? 1 : 0;
        below += side < 0.0f ? 1 : 0;
    }
    return above < 4 && below < 4;
}

float coordinateScale(const std::vector<KXCapVertex>& ring) {
    float magnitude = 0.0f;
    Box2 box{ring.front().p, ring.front().p};
    for (const KXCapVertex& c : ring) {
        box += c.p;
        magnitude = std::max({magnitude, std::fabs(c.p.x), std::fabs(c.p.y)});
    }
    const float extent = std::max(box.hi.x - box.lo.x, box.hi.y - box.lo.y);
    return magnitude + extent;
}

float roundingSlack(const std::vector<KXCapVertex>& ring) {
    return kRelativeSlack * coordinateScale(ring) + kTinySlack;
}

EdgeGrid::EdgeGrid(const std::vector<KXCapVertex>& ring, float slack)
    : ring_(ring), slack_(slack), seen_(ring.size(), 0) {
    Box2 box{ring.front().p, ring.front().p};
    for (const KXCapVertex& c : ring)
        box += c.p;
    const float w = box.hi.x - box.lo.x, h = box.hi.y - box.lo.y;
    // About one corner per cell, in cells as square as the box allows.
    const float n = static_cast<float>(ring.size());
    const float area = std::max(w * h, 1e-30f);
    const float side = std::sqrt(area / n);
    nx_ = std::clamp(static_cast<int>(w / std::max(side, 1e-30f)), 1, static_cast<int>(n));
    ny_ = std::clamp(static_cast<int>(h / std::max(side, 1e-30f)), 1, static_cast<int>(n));
    cellW_ = w > 0.0f ? w / static_cast<float>(nx_) : 1.0f;
    cellH_ = h > 0.0f ? h / static_cast<float>(ny_) : 1.0f;
    origin_ = box.lo;
    heads_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_), -1);
    entries_.reserve(2 * ring.size());
    for (int c = 0; c < static_cast<int>(ring.size()); ++c)
        add(c);
}

namespace {

// The cell of a coordinate, clamped before the conversion so that no float too large for an int
// (or a NaN) is ever converted.
int cellOf(float offset, float cell, int count) {
    const float t = std::floor(offset / cell);
    if (!(t > 0.0f))
        return 0;
    return t >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(t);
}

}  // namespace

int EdgeGrid::column(float x) const {
    return cellOf(x - origin_.x, cellW_, nx_);
}

int EdgeGrid::row(float y) const {
    return cellOf(y - origin_.y, cellH_, ny_);
}

// The triangle cut to the column's slab, widened by the slack; the outer columns reach to
// infinity, as their cells hold everything beyond the grid.
void EdgeGrid::rowsInColumn(const KXPoint2 (&triangle)[3], int x, int& y0, int& y1) const {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    const float left = x == 0 ? -kFar : origin_.x + static_cast<float>(x) * cellW_ - slack_;
    const float right =
        x == nx_ - 1 ? kFar : origin_.x + static_cast<float>(x + 1) * cellW_ + slack_;
    float lo = kFar, hi = -kFar;
    auto take = [&](float y) { lo = std::min(lo, y), hi = std::max(hi, y); };
    for (int k = 0; k < 3; ++k) {
        const KXPoint2& p = triangle[k];
        const KXPoint2& q = triangle[(k + 1) % 3];
        if (p.x >= left && p.x <= right)
            take(p.y);
        for (const float bound : {left, right}) {
            if ((p.x - bound) * (q.x - bound) < 0.0f)
                take(p.y + (q.y - p.y) * ((bound - p.x) / (q.x - p.x)));
        }
    }
    if (lo > hi)
        return;
    y0 = row(lo - slack_);
    y1 = row(hi + slack_);
}

void EdgeGrid::insert(int x, int y, int c) {
    const int cell = y * nx_ + x;
    entries_.push_back({c, heads_[cell]});
    heads_[cell] = static_cast<int>(entries_.size()) - 1;
}

// Column by column, the cells the side passes through, widened by the slack: a long side costs
// its length in cells, not the area of its box.
void EdgeGrid::add(int c) {
    const KXPoint2 a = ring_[c].p, b = ring_[ring_[c].next].p;
    const KXPoint2& left = a.x <= b.x ? a : b;
    const KXPoint2& right = a.x <= b.x ? b : a;
    const int x0 = column(left.x - slack_), x1 = column(right.x + slack_);
    const float dx = right.x - left.x;
    for (int x = x0; x <= x1; ++x) {
        // The part of the side over this column, clamped to the side's own ends.
        const float from = std::max(left.x, origin_.x + static_cast<float>(x) * cellW_);
        const float to = std::min(right.x, origin_.x + static_cast<float>(x + 1) * cellW_);
        float ya = left.y, yb = right.y;
        if (dx > 0.0f) {
            const float slope = (right.y - left.y) / dx;
            ya = left.y + slope * (std::clamp(from, left.x, right.x) - left.x);
            yb = left.y + slope * (std::clamp(to, left.x, right.x) - left.x);
        }
        const int y0 = row(std::min(ya, yb) - slack_), y1 = row(std::max(ya, yb) + slack_);
        for (int y = y0; y <= y1; ++y)
            insert(x, y, c);
    }
}

}  // namespace Kalvex::cap

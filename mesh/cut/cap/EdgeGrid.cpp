#include "mesh/cut/cap/EdgeGrid.h"

#include <algorithm>
#include <cmath>

namespace Kalvex::cap {

namespace {

// Rounding in the plane-frame tests is relative to the coordinates' size: a point farther than
// this share of it from a box cannot be taken for a point on or in a triangle inside the box.
constexpr float kRelativeSlack = 1e-5f;

}  // namespace

EdgeGrid::EdgeGrid(const std::vector<KXCapVertex>& ring) : ring_(ring), seen_(ring.size(), 0) {
    Box2 box{ring.front().p, ring.front().p};
    float magnitude = 0.0f;
    for (const KXCapVertex& c : ring) {
        box.lo.x = std::min(box.lo.x, c.p.x), box.lo.y = std::min(box.lo.y, c.p.y);
        box.hi.x = std::max(box.hi.x, c.p.x), box.hi.y = std::max(box.hi.y, c.p.y);
        magnitude = std::max({magnitude, std::fabs(c.p.x), std::fabs(c.p.y)});
    }
    const float w = box.hi.x - box.lo.x, h = box.hi.y - box.lo.y;
    slack_ = kRelativeSlack * (magnitude + std::max(w, h)) + 1e-30f;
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

void EdgeGrid::cellRange(const Box2& box, int& x0, int& y0, int& x1, int& y1) const {
    x0 = column(box.lo.x - slack_);
    x1 = column(box.hi.x + slack_);
    y0 = row(box.lo.y - slack_);
    y1 = row(box.hi.y + slack_);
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

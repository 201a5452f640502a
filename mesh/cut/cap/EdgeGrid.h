#pragma once

#include <algorithm>
#include <vector>

#include "mesh/cut/KXCap.h"

namespace Kalvex::cap {

// Axis-aligned box in the plane frame.
struct Box2 {
    KXPoint2 lo, hi;

    bool overlaps(const Box2& o) const {
        return !(o.lo.x > hi.x || o.hi.x < lo.x || o.lo.y > hi.y || o.hi.y < lo.y);
    }
    static Box2 around(const KXPoint2& a, const KXPoint2& b) {
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    Box2& operator+=(const KXPoint2& p) {
        lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
        return *this;
    }
    Box2 padded(float by) const { return {{lo.x - by, lo.y - by}, {hi.x + by, hi.y + by}}; }
};

// Whether the segment a-b passes through the box: their boxes overlap and the box's corners do
// not all lie on one side of the segment's line.
bool segmentMeetsBox(const KXPoint2& a, const KXPoint2& b, const Box2& box);

// The size the rounding of this ring's plane coordinates goes by: their largest magnitude plus
// the ring's extent.
float coordinateScale(const std::vector<KXCapVertex>& ring);

// How far a point may stray from a box through the rounding of the plane-frame tests alone, for
// the coordinates of this ring: relative to their size, not to the ring's extent.
float roundingSlack(const std::vector<KXCapVertex>& ring);

// A uniform grid over the sides of a ring of cap corners, so that an ear test visits the sides
// near the ear instead of the whole ring. A side is named by its first corner c and runs to
// corner(c).next. Linking a corner to a new next registers its new side; the cells of its old
// side keep the name, which is harmless: a visit tests the side the corner has now.
class EdgeGrid {
public:
    // The ring must be linked; every live corner's side is registered. Sides are registered in
    // every cell they pass within `slack` of.
    EdgeGrid(const std::vector<KXCapVertex>& ring, float slack);

    // Registers the side that corner c has now.
    void add(int c);

    // Calls visit(c) once for every corner whose side passes through a cell that the triangle,
    // widened by the slack, covers, until visit answers false; answers whether every visit
    // answered true. The caller skips corners it cut off. Only the cells the triangle covers are
    // read, column by column: a long thin ear costs its length in cells, not its box.
    template <class Visit>
    bool forEachNear(const KXPoint2 (&triangle)[3], Visit&& visit) {
        ++stamp_;
        float lo = triangle[0].x, hi = triangle[0].x;
        for (const KXPoint2& p : triangle)
            lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        for (int x = column(lo - slack_), x1 = column(hi + slack_); x <= x1; ++x) {
            int y0 = 0, y1 = -1;
            rowsInColumn(triangle, x, y0, y1);
            for (int y = y0; y <= y1; ++y) {
                for (int k = heads_[y * nx_ + x]; k >= 0; k = entries_[k].next) {
                    const int c = entries_[k].corner;
                    if (seen_[c] == stamp_)
                        continue;
                    seen_[c] = stamp_;
                    if (!visit(c))
                        return false;
                }
            }
        }
        return true;
    }

private:
    int column(float x) const;
    int row(float y) const;
    // The rows of column x that the widened triangle covers; none when y1 < y0.
    void rowsInColumn(const KXPoint2 (&triangle)[3], int x, int& y0, int& y1) const;
    void insert(int x, int y, int c);

    struct Entry {
        int corner;
        int next;
    };
    const std::vector<KXCapVertex>& ring_;
    KXPoint2 origin_;
    float cellW_ = 1.0f, cellH_ = 1.0f;
    int nx_ = 1, ny_ = 1;
    float slack_ = 0.0f;
    std::vector<int> heads_;
    std::vector<Entry> entries_;
    std::vector<unsigned> seen_;
    unsigned stamp_ = 0;
};

}  // namespace Kalvex::cap

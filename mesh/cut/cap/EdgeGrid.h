#pragma once

#include <vector>

#include "mesh/cut/KXCap.h"

namespace Kalvex::cap {

// Axis-aligned box in the plane frame.
struct Box2 {
    KXPoint2 lo, hi;

    bool overlaps(const Box2& o) const {
        return !(o.lo.x > hi.x || o.hi.x < lo.x || o.lo.y > hi.y || o.hi.y < lo.y);
    }
};

// A uniform grid over the sides of a ring of cap corners, so that an ear test visits the sides
// near the ear instead of the whole ring. A side is named by its first corner c and runs to
// corner(c).next. Linking a corner to a new next registers its new side; the cells of its old
// side keep the name, which is harmless: a visit tests the side the corner has now.
class EdgeGrid {
public:
    // The ring must be linked; every live corner's side is registered.
    explicit EdgeGrid(const std::vector<KXCapVertex>& ring);

    // Registers the side that corner c has now.
    void add(int c);

    // Calls visit(c) once for every corner whose side may meet the box, until visit answers
    // false; answers whether every visit answered true. The caller skips corners it cut off.
    template <class Visit>
    bool forEachNear(const Box2& box, Visit&& visit) {
        ++stamp_;
        int x0, y0, x1, y1;
        cellRange(box, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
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

    // How far a point may stray from the box it is tested against through rounding alone.
    float slack() const { return slack_; }

private:
    int column(float x) const;
    int row(float y) const;
    void cellRange(const Box2& box, int& x0, int& y0, int& x1, int& y1) const;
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

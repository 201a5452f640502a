// Ear clipping of one simple polygon in the plane. Ears are ranked so that sharp ears whose new
// edge runs in line with the neighbouring edges go first; each candidate is tested against the
// rest of the polygon, with tolerances for short edges and nearly straight angles.
#include "mesh/cut/cap/EarClipper.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>

#include "mesh/cut/cap/EdgeGrid.h"
#include "mesh/geometry/GeometryUtils.h"

namespace Kalvex::cap {

namespace {

// Rings of fewer corners are walked whole by every ear test: a grid would cost more than it saves.
constexpr int kGridCorners = 48;
constexpr std::size_t kArenaBytes = 8192;
// How many units in the last place of the plane coordinates a corner may lie off the line of its
// neighbours and still be taken as on it: the corners of one cut line, each rounded where the
// cut made it and again by the projection into the plane.
constexpr float kStraightUlps = 8.0f;

float lengthOf(const KXPoint2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
// The sign convention of the ranking: b.y a.x - b.x a.y.
float turnOf(const KXPoint2& b, const KXPoint2& a) {
    return b.y * a.x - b.x * a.y;
}
// X x Y about B, as the ear test takes it: X.y Y.x - Y.y X.x.
float crossAbout(const KXPoint2& x, const KXPoint2& y, const KXPoint2& b) {
    const KXPoint2 p = x - b;
    const KXPoint2 q = y - b;
    return p.y * q.x - q.y * p.x;
}

float signedAreaSum(const std::vector<KXCapVertex>& polygon) {
    const std::size_t n = polygon.size();
    float s = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const KXPoint2& a = polygon[i].p;
        const KXPoint2& b = polygon[(i + 1) % n].p;
        s += (a.y + b.y) * (b.x - a.x);
    }
    return s;
}

// The queue of ear candidates: smallest score first, equal scores in insertion order.
class EarQueue {
public:
    struct Entry {
        float score;
        long order;
        int corner;
        bool operator<(const Entry& o) const {
            return score != o.score ? score < o.score : order < o.order;
        }
    };
    using Set = std::pmr::set<Entry>;
    using Iterator = Set::iterator;

    EarQueue(std::size_t corners, std::pmr::memory_resource* arena)
        : set_(arena), entryOf_(corners, arena) {}

    Iterator insert(int corner, float score) {
        const Entry entry{score, next_++, corner};
        entryOf_[corner] = entry;
        return set_.insert(entry).first;
    }
    void erase(int corner) {
        if (entryOf_[corner]) {
            set_.erase(*entryOf_[corner]);
            entryOf_[corner].reset();
        }
    }
    Iterator erase(Iterator it) {
        entryOf_[it->corner].reset();
        return set_.erase(it);
    }
    Iterator begin() { return set_.begin(); }
    Iterator end() { return set_.end(); }
    Iterator after(const Entry& e) { return set_.upper_bound(e); }
    bool empty() const { return set_.empty(); }

private:
    Set set_;
    std::pmr::vector<std::optional<Entry>> entryOf_;
    long next_ = 0;
};

class EarClipper {
public:
    EarClipper(std::vector<KXCapVertex>& polygon, float angleTolerance, float tolerance, bool cw)
        : poly_(polygon),
          angleTol_(angleTolerance),
          tol_(tolerance),
          cw_(cw),
          arena_(buffer_, sizeof(buffer_)),
          queue_(polygon.size(), &arena_),
          cutOff_(polygon.size(), 0, &arena_) {}

    ClipResult run(std::vector<Triangle>& out, int& rest) {
        const int n = static_cast<int>(poly_.size());
        for (int i = 0; i < n; ++i) {
            poly_[i].prev = (i + n - 1) % n;
            poly_[i].next = (i + 1) % n;
        }
        slack_ = roundingSlack(poly_);
        straightBand_ =
            kStraightUlps * std::numeric_limits<float>::epsilon() * coordinateScale(poly_);
        if (n >= kGridCorners)
            grid_ = std::make_unique<EdgeGrid>(poly_, slack_);
        for (int v = 0; v < n; ++v)
            scoreInitial((v + 1) % n);
        out.reserve(out.size() + static_cast<std::size_t>(n - 2));
        return walk(out, rest);
    }

private:
    struct Corner {
        KXPoint2 a, b;  // to the next corner, from the previous one
        float turn = 0.0f;
        float cosine = 0.0f;
        bool shortSide = false;
        bool straight = false;  // on the line of its neighbours as far as rounding can tell
    };

    Corner corner(int i) const {
        Corner c;
        c.a = poly_[poly_[i].next].p - poly_[i].p;
        c.b = poly_[i].p - poly_[poly_[i].prev].p;
        c.turn = turnOf(c.b, c.a);
        const float la = lengthOf(c.a);
        const float lb = lengthOf(c.b);
        c.shortSide = la <= tol_ || lb <= tol_;
        if (!c.shortSide)
            c.cosine = c.a.dot(c.b) / (la * lb);
        c.straight = deferStraight_ && !c.shortSide && c.cosine > 0.0f &&
                     std::fabs(c.turn) <= straightBand_ * lengthOf(c.a + c.b);
        return c;
    }

    // A corner on the line of its neighbours is no ear: its triangle would have no area, or be
    // turned over where rounding put the corner a hair beyond the line. It stays in the ring
    // until an ear beside it gives it other neighbours.
    void scoreInitial(int i) {
        const Corner c = corner(i);
        float score = 1.0f;
        if (c.straight)
            score = 1.0f;  // held back, like a reflex corner
        else if (c.shortSide || (1.0f - c.cosine <= angleTol_ && (c.turn >= 0.0f) == cw_))
            score = 0.0f;
        else if ((c.turn > 0.0f) == cw_)
            score = earScore(i, c.cosine);
        poly_[i].score = score;
        if (score <= 0.0f)
            queue_.insert(i, score);
    }

    // Sharp ears first; an ear whose new edge bends against a neighbouring edge ranks lower.
    float earScore(int i, float cosine) const {
        float score = cosine - 1.0f;
        const int prev = poly_[i].prev;
        const int next = poly_[i].next;
        const KXPoint2 d = poly_[next].p - poly_[prev].p;
        const float ld = lengthOf(d);
        if (ld <= tol_)
            return score;
        for (const KXPoint2 e : {poly_[poly_[prev].prev].p - poly_[prev].p,
                                 poly_[poly_[next].next].p - poly_[next].p}) {
            const float le = lengthOf(e);
            if (le > tol_ && std::fabs(d.y * e.x - d.x * e.y) / (le * ld) > angleTol_)
                score -= 1.0f;
        }
        return score;
    }

    // Re-ranks a neighbour of a cut ear; the walk moves to the new entry when it would come
    // before the entry the walk stood at.
    void rescore(int i, EarQueue::Iterator& at) {
        const Corner c = corner(i);
        if (!c.straight &&
            (c.shortSide || (1.0f - c.cosine <= angleTol_ && (c.turn > 0.0f) == cw_))) {
            poly_[i].score = 0.0f;
            auto entry = queue_.insert(i, 0.0f);
            if (at == queue_.end())
                at = entry;
        } else if (!c.straight && (c.cosine + 1.0f <= angleTol_ || (c.turn > 0.0f) == cw_)) {
            const float score = earScore(i, c.cosine);
            poly_[i].score = score;
            auto entry = queue_.insert(i, score);
            if (at == queue_.end() || at->score > score)
                at = entry;
        } else {
            poly_[i].score = 1.0f;
        }
    }

    ClipResult walk(std::vector<Triangle>& out, int& rest) {
        auto at = queue_.begin();
        bool cutThisPass = false;
        for (;;) {
            if (at == queue_.end()) {
                // A pass that cut nothing would cut nothing again, unless the corners held back
                // as straight are let in. The queue's size is no sign of that: a cut whose
                // neighbour was not queued before and is now leaves the size as it was, and
                // stopping there would leave ears uncut.
                if ((queue_.empty() || !cutThisPass) && !admitStraight())
                    break;
                cutThisPass = false;
                at = queue_.begin();
                continue;
            }
            if (at->score > 0.0f) {
                at = queue_.erase(at);
                continue;
            }
            const int i = at->corner;
            const int prev = poly_[i].prev;
            const int next = poly_[i].next;
            if (!(poly_[next].next == prev || isSmall(prev, i, next) || earAccepted(i))) {
                ++at;
                continue;
            }
            out.push_back({poly_[prev].vertex, poly_[i].vertex, poly_[next].vertex});
            const EarQueue::Entry cut = *at;
            queue_.erase(i);
            queue_.erase(prev);
            queue_.erase(next);
            poly_[prev].next = next;
            poly_[next].prev = prev;
            cutOff_[i] = 1;
            if (grid_)
                grid_->add(prev);
            if (poly_[prev].next == poly_[prev].prev)
                return ClipResult::Complete;
            cutThisPass = true;
            at = queue_.after(cut);
            rescore(prev, at);
            rescore(next, at);
        }
        rest = 0;
        while (cutOff_[rest])
            ++rest;
        return ClipResult::Stalled;
    }

    // A ring whose corners are all in line with their neighbours as far as rounding can tell, a
    // many-sided ring far from the origin, is still a polygon: score its corners once more
    // without holding the straight ones back, and let ears cross them. False when they were let
    // in already.
    bool admitStraight() {
        if (!deferStraight_)
            return false;
        deferStraight_ = false;
        const int n = static_cast<int>(poly_.size());
        for (int c = 0; c < n; ++c) {
            if (!cutOff_[c]) {
                queue_.erase(c);
                scoreInitial(c);
            }
        }
        return !queue_.empty();
    }

    bool isSmall(int prev, int i, int next) const {
        const KXPoint2 u = poly_[i].p - poly_[prev].p;
        const KXPoint2 v = poly_[next].p - poly_[prev].p;
        return std::fabs(u.x * v.y - u.y * v.x) * 0.5f <= tol_ * tol_;
    }

    // Where a corner lies against the candidate triangle (prev, i, next).
    struct Location {
        bool inside = false;
        bool outside = false;
        int bits = 0;  // 1: on side i-next, 2: on side prev-next, 4: on side prev-i
        KXPoint2 p;
    };

    static Location locate(const KXPoint3& bary, const KXPoint2& p) {
        Location loc;
        loc.p = p;
        const float c[3] = {bary.x, bary.y, bary.z};
        bool strict = true;
        bool closed = true;
        for (float v : c) {
            strict = strict && v > 0.0f && v < 1.0f;
            closed = closed && v >= 0.0f && v <= 1.0f;
        }
        loc.inside = strict;
        loc.outside = !closed;
        if (closed && !strict)
            loc.bits = (c[0] == 0.0f ? 1 : 0) | (c[1] == 0.0f ? 2 : 0) | (c[2] == 0.0f ? 4 : 0);
        return loc;
    }

    // A polygon edge between an outside corner b and a corner on the triangle must not enter it.
    bool entersTriangle(int t, const KXPoint2& b, const KXPoint2& pp, const KXPoint2& pi,
                        const KXPoint2& pn) const {
        auto against = [&](float r) { return r != 0.0f && (r > 0.0f) == !cw_; };
        auto between = [&](float r1, float r2) { return r1 * r2 > 0.0f && (r1 > 0.0f) == !cw_; };
        switch (t) {
            case 1:
                return against(crossAbout(pn, pi, b));
            case 2:
                return against(crossAbout(pp, pn, b));
            case 4:
                return against(crossAbout(pi, pp, b));
            case 3:
                return between(crossAbout(pn, pi, b), crossAbout(pp, pn, b));
            case 5:
                return between(crossAbout(pi, pp, b), crossAbout(pn, pi, b));
            case 6:
                return between(crossAbout(pp, pn, b), crossAbout(pi, pp, b));
            default:
                return false;
        }
    }

    // A polygon edge between two outside corners must not cross the new diagonal.
    static bool crossesDiagonal(const KXPoint2& r, const KXPoint2& q, const KXPoint2& pp,
                                const KXPoint2& pn) {
        const KXPoint2 dn = (pn - pp).normalized();
        const float s1 = (q - pp).y * dn.x - (q - pp).x * dn.y;
        const float s2 = (r - pp).y * dn.x - (r - pp).x * dn.y;
        if (!(s1 * s2 < 0.0f) || !(lengthOf(r - q) > 0.0f))
            return false;
        const KXPoint2 en = (r - q).normalized();
        const float t1 = (pp - q).y * en.x - (pp - q).x * en.y;
        const float t2 = (pn - q).y * en.x - (pn - q).x * en.y;
        return t1 != 0.0f && t2 != 0.0f && t1 * t2 < 0.0f;
    }

    // One candidate ear (prev, i, next) with what its tests share.
    struct Ear {
        int prev, i, next;
        KXPoint2 pp, pi, pn;
        KXQuat cache;
        KXPoint2 e0, e1;
        Box2 box;  // of the three corners, widened by the rounding slack
    };

    Location locateCorner(const Ear& ear, int q) const {
        if (q == ear.prev)
            return locate(KXPoint3(1.0f, 0.0f, 0.0f), ear.pp);
        if (q == ear.next) {
            Location at;
            at.bits = 3;
            at.p = ear.pn;
            return at;
        }
        const KXPoint2 p = poly_[q].p;
        return locate(barycentricFromSetup2D(ear.cache, ear.e0, ear.e1, p - ear.pp), p);
    }

    // Whether the side from corner c to its next leaves the ear clean: no corner inside it, no
    // run along its boundary between different sides, no entry into it, no crossing of the new
    // diagonal. The sides of the ear itself are not asked.
    bool sideAllowed(const Ear& ear, int c) const {
        // A side away from the ear's box cannot touch the ear. For a sliver ear the barycentric
        // coordinates of such a side's corners are noise and may claim that it does.
        if (!segmentMeetsBox(poly_[c].p, poly_[poly_[c].next].p, ear.box))
            return true;
        if (onDiagonal(ear, c) || onDiagonal(ear, poly_[c].next))
            return false;
        const Location before = locateCorner(ear, c);
        const Location here = locateCorner(ear, poly_[c].next);
        if (here.inside || before.inside)
            return false;
        if (!here.outside && !before.outside)
            return (here.bits & before.bits) != 0;
        if (here.outside != before.outside) {
            const Location& out = here.outside ? here : before;
            const int t = here.outside ? before.bits : here.bits;
            return !entersTriangle(t, out.p, ear.pp, ear.pi, ear.pn);
        }
        return !crossesDiagonal(before.p, here.p, ear.pp, ear.pn);
    }

    // A corner on the new diagonal, as far as rounding can tell, would be left on a side that
    // runs along it: the ring's sides there lie in line, and cutting them off later gives faces
    // of no area. The barycentric test cannot see such a corner: it lies on the triangle's side
    // or a hair outside it.
    bool onDiagonal(const Ear& ear, int q) const {
        if (!deferStraight_ || q == ear.prev || q == ear.i || q == ear.next)
            return false;
        const KXPoint2 p = poly_[q].p;
        if (p == ear.pp || p == ear.pn)
            return false;
        const KXPoint2 d = ear.pn - ear.pp;
        const KXPoint2 r = p - ear.pp;
        const float along = r.dot(d);
        const float length2 = d.dot(d);
        if (!(along > 0.0f && along < length2))
            return false;
        return std::fabs(d.x * r.y - d.y * r.x) <= straightBand_ * std::sqrt(length2);
    }

    // Only sides near the ear can fail its test: the grid hands over those alone, a small ring
    // is walked whole.
    bool earAccepted(int i) {
        Ear ear;
        ear.i = i;
        ear.prev = poly_[i].prev;
        ear.next = poly_[i].next;
        ear.pp = poly_[ear.prev].p;
        ear.pi = poly_[i].p;
        ear.pn = poly_[ear.next].p;
        barycentricSetup2D(ear.pp, ear.pi, ear.pn, ear.cache, ear.e0, ear.e1);
        Box2 box = Box2::around(ear.pp, ear.pi);
        box += ear.pn;
        ear.box = box.padded(slack_);
        if (grid_) {
            const KXPoint2 triangle[3] = {ear.pp, ear.pi, ear.pn};
            return grid_->forEachNear(triangle, [&](int c) {
                return cutOff_[c] || c == i || c == ear.prev || sideAllowed(ear, c);
            });
        }
        for (int c = ear.next; c != ear.prev; c = poly_[c].next) {
            if (!sideAllowed(ear, c))
                return false;
        }
        return true;
    }

    std::vector<KXCapVertex>& poly_;
    float angleTol_;
    float tol_;
    bool cw_;
    float slack_ = 0.0f;
    float straightBand_ = 0.0f;
    bool deferStraight_ = true;
    // Most polygons are a few dozen corners, cut many thousand times a fracture: their queue
    // nodes come from a buffer on the stack, not from the heap one by one. The arena never
    // frees, which costs no more than the queue's inserts: one per corner and two per ear.
    alignas(std::max_align_t) std::byte buffer_[kArenaBytes];
    std::pmr::monotonic_buffer_resource arena_;
    EarQueue queue_;
    std::pmr::vector<char> cutOff_;
    std::unique_ptr<EdgeGrid> grid_;
};

// ---- completion of what the ranked clipping leaves ----

double cross(const KXPoint2& o, const KXPoint2& a, const KXPoint2& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Inside or on the triangle (a, b, c) of the given winding sign.
bool inClosedTriangle(const KXPoint2& p, const KXPoint2& a, const KXPoint2& b, const KXPoint2& c,
                      double sign) {
    return cross(a, b, p) * sign >= 0.0 && cross(b, c, p) * sign >= 0.0 &&
           cross(c, a, p) * sign >= 0.0;
}

class RingFinisher {
public:
    RingFinisher(std::vector<KXCapVertex>& polygon, int start, bool clockwise)
        : poly_(polygon), start_(start), clockwise_(clockwise) {}

    void run(std::vector<Triangle>& out) {
        int size = ringSize();
        while (size > 3) {
            const int i = pickCorner();
            const int prev = poly_[i].prev;
            const int next = poly_[i].next;
            out.push_back({poly_[prev].vertex, poly_[i].vertex, poly_[next].vertex});
            poly_[prev].next = next;
            poly_[next].prev = prev;
            start_ = next;
            --size;
        }
        if (size == 3) {
            const int a = start_;
            out.push_back({poly_[a].vertex, poly_[poly_[a].next].vertex,
                           poly_[poly_[poly_[a].next].next].vertex});
        }
    }

private:
    int ringSize() const {
        int size = 1;
        for (int c = poly_[start_].next; c != start_; c = poly_[c].next)
            ++size;
        return size;
    }

    // The winding of what is left; the polygon's own where the ring has no area.
    double sign() const {
        double s = 0.0;
        int c = start_;
        do {
            const KXPoint2& a = poly_[c].p;
            const KXPoint2& b = poly_[poly_[c].next].p;
            s += (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y);
            c = poly_[c].next;
        } while (c != start_);
        if (s == 0.0)
            return clockwise_ ? -1.0 : 1.0;
        return s > 0.0 ? 1.0 : -1.0;
    }

    bool isCleanEar(int i, double sign) const {
        const int prev = poly_[i].prev;
        const int next = poly_[i].next;
        const KXPoint2& a = poly_[prev].p;
        const KXPoint2& b = poly_[i].p;
        const KXPoint2& c = poly_[next].p;
        if (cross(a, b, c) * sign <= 0.0)
            return false;
        for (int q = poly_[next].next; q != prev; q = poly_[q].next) {
            const KXPoint2& p = poly_[q].p;
            // Repeated corners of a bridge sit on the triangle's own corners.
            if (p == a || p == b || p == c)
                continue;
            if (inClosedTriangle(p, a, b, c, sign))
                return false;
        }
        return true;
    }

    int pickCorner() const {
        const double s = sign();
        int flattest = start_;
        double flattestArea = -1.0;
        int c = start_;
        do {
            if (isCleanEar(c, s))
                return c;
            const double area =
                std::fabs(cross(poly_[poly_[c].prev].p, poly_[c].p, poly_[poly_[c].next].p));
            if (flattestArea < 0.0 || area < flattestArea) {
                flattest = c;
                flattestArea = area;
            }
            c = poly_[c].next;
        } while (c != start_);
        return flattest;
    }

    std::vector<KXCapVertex>& poly_;
    int start_;
    bool clockwise_;
};

}  // namespace

ClipOutcome clipEars(std::vector<KXCapVertex>& polygon, float angleTolerance, float tolerance,
                     std::vector<Triangle>& out) {
    ClipOutcome outcome;
    const float s = signedAreaSum(polygon);
    if (polygon.empty() || s == 0.0f)
        return outcome;
    outcome.clockwise = s > 0.0f;
    outcome.rest = 0;
    EarClipper clipper(polygon, angleTolerance, tolerance, outcome.clockwise);
    outcome.result = clipper.run(out, outcome.rest);
    return outcome;
}

void finishRing(std::vector<KXCapVertex>& polygon, int start, bool clockwise, bool link,
                std::vector<Triangle>& out) {
    const int n = static_cast<int>(polygon.size());
    if (n < 3 || start < 0)
        return;
    if (link) {
        for (int i = 0; i < n; ++i) {
            polygon[i].prev = (i + n - 1) % n;
            polygon[i].next = (i + 1) % n;
        }
    }
    RingFinisher(polygon, start, clockwise).run(out);
}

}  // namespace Kalvex::cap

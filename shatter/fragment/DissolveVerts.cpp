#include "shatter/fragment/DissolveVerts.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXCap.h"
#include "shatter/fragment/FaceDataAccess.h"

// Successive cuts by the sides of one cell leave vertices that shape nothing: inside a flat
// region, or on a straight crease or border. Each is removed and its ring of neighbours filled
// again, the new faces taking over the attributes of the faces they replace.

namespace Kalvex::Shatter {

namespace {

constexpr float kFrameEpsilon = FLT_EPSILON;
// From this many corners on, a ring that is star-shaped from an end of its walk is filled as a fan
// from there. Clearing a straight cut across a flat cap removes its vertices one by one, and each
// ring then holds most of the cap: ear clipping it again costs the square of its corners, a fan
// costs their number.
constexpr std::size_t kFanCorners = 12;

// A neighbour of the examined vertex v and the faces on either side of the edge to it.
struct RingEntry {
    KXPoint3 direction;  // unit, from v; unset when degenerate
    bool initialised = false;
    bool degenerate = false;  // within the distance tolerance of v
    int next = -1;            // the neighbour after this one around v
    int previous = -1;
    int faceAfter = -1;  // (v, this, next)
    int faceBefore = -1;
    int plane = -1;                // of faceAfter; -1 when that face has no normal at v
    bool oppositeVisible = false;  // the side from this to next in faceAfter
    bool edgeVisible = false;      // the edge from v to this
};

// The neighbours in key order. A ring holds a handful of them: a sorted vector is cheaper to
// fill and search than a tree, rebuilt as it is for every vertex examined.
class Ring {
public:
    using Entry = std::pair<int, RingEntry>;

    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    std::size_t count(int key) const { return find(key) != entries_.end() ? 1 : 0; }
    // Adds an entry for key when there is none. References to entries may move.
    void ensure(int key) {
        auto i = lowerBound(key);
        if (i == entries_.end() || i->first != key)
            entries_.insert(i, Entry(key, RingEntry()));
    }
    RingEntry& at(int key) { return const_cast<RingEntry&>(std::as_const(*this).at(key)); }
    const RingEntry& at(int key) const {
        auto i = find(key);
        if (i == entries_.end())
            throw std::out_of_range("ring entry");
        return i->second;
    }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry>::iterator lowerBound(int key) {
        return std::lower_bound(entries_.begin(), entries_.end(), key,
                                [](const Entry& e, int k) { return e.first < k; });
    }
    std::vector<Entry>::const_iterator find(int key) const {
        auto i = std::lower_bound(entries_.begin(), entries_.end(), key,
                                  [](const Entry& e, int k) { return e.first < k; });
        return i != entries_.end() && i->first == key ? i : entries_.end();
    }

    std::vector<Entry> entries_;
};

bool sideVisible(const KXFace& f, int side) {
    return (f.flags & (kFaceEdgeVisible << side)) != 0;
}

class Dissolver {
public:
    Dissolver(KXMesh& mesh, const DissolveOptions& o) : mesh_(mesh), o_(o) {}

    // Passes over the vertices in ascending order until one changes nothing. A vertex that was
    // left as it was is examined again only once a face around it has changed: the same ring
    // gives the same answer.
    void run() {
        std::vector<int> candidates;
        for (int v = std::max(0, o_.firstVertex); v < mesh_.getNumVerts(); ++v) {
            const unsigned flags = mesh_.getVertex(v).flags;
            if (!(flags & kVertDeleted) && (o_.allVertices || (flags & kVertNew)))
                candidates.push_back(v);
        }
        stale_.assign(static_cast<std::size_t>(mesh_.getNumVerts()), true);
        bool changed = true;
        while (changed) {
            changed = false;
            for (int v : candidates) {
                if (!stale_[static_cast<std::size_t>(v)])
                    continue;
                stale_[static_cast<std::size_t>(v)] = false;
                changed = examine(v) || changed;
            }
        }
    }

private:
    bool live(int f) const { return !(mesh_.getFace(f).flags & kFaceDeleted); }

    // The origin of a face: its input face, or its smoothing group; negative for none.
    int groupOf(int f) const {
        const KXFace& face = mesh_.getFace(f);
        return o_.groupBySmoothing ? face.smoothing : shatterData(face).inputFace;
    }

    bool sameGroup(int f, int g) const {
        const KXFace& a = mesh_.getFace(f);
        const KXFace& b = mesh_.getFace(g);
        if (o_.groupBySmoothing)
            return a.smoothing == b.smoothing;
        const KXShatterFaceData da = shatterData(a), db = shatterData(b);
        return da.elementId == db.elementId && da.cellSide == db.cellSide &&
               da.cornerIds[0] == db.cornerIds[0] && da.cornerIds[1] == db.cornerIds[1] &&
               da.cornerIds[2] == db.cornerIds[2] && da.inputFace == db.inputFace;
    }

    bool hasThreeGroups(const std::vector<int>& faces) const {
        int groups[2] = {-1, -1};
        int found = 0;
        for (int f : faces) {
            const int g = groupOf(f);
            if (g < 0 || std::find(groups, groups + found, g) != groups + found)
                continue;
            if (found == 2)
                return true;
            groups[found++] = g;
        }
        return false;
    }
    bool examine(int v);
    bool buildRing(int v, const std::vector<int>& faces);
    bool removable() const;
    bool singleFan(bool open) const;
    std::vector<std::pair<int, int>> candidates() const;
    // 1 dissolved, 0 candidate refused, -1 the triangulation failed.
    int retriangulate(int v, int a, int b);
    int fillPolygon(const std::vector<int>& walk, int source, std::vector<int>& added);
    bool fillFan(const std::vector<int>& walk, const KXPoint3& normal, int source,
                 std::vector<int>& added);
    bool sourceAgrees(const std::vector<int>& walk, int source) const;
    bool onePlane(const std::vector<int>& walk) const;
    void adopt(int f, int source);
    void addFace(int a, int b, int c, int source, std::vector<int>& added);
    void commit(int v, const std::vector<int>& faces, const std::vector<int>& added);
    void fixSides(const std::vector<int>& added, int a, int b);
    bool foldsOverNeighbour(const std::vector<int>& faces, const std::vector<int>& added) const;

    KXMesh& mesh_;
    DissolveOptions o_;
    Ring ring_;
    std::vector<KXPoint3> planes_;
    int visibleEdges_ = 0;
    int liveFaces_ = 0;
    std::vector<bool> stale_;  // a face around the vertex changed since it was last examined
    // Kept between vertices for their room: the live faces around the vertex, the faces a
    // re-triangulation replaces and those it adds.
    std::vector<int> around_, replaced_, added_;
};

bool Dissolver::examine(int v) {
    const KXVertex& vert = mesh_.getVertex(v);
    if ((vert.flags & kVertDeleted) || (!o_.allVertices && !(vert.flags & kVertNew)))
        return false;
    std::vector<int>& faces = around_;
    faces.clear();
    const auto& corners = mesh_.getVertFaces();
    if (v < static_cast<int>(corners.size())) {
        for (const KXFaceCorner& c : corners[static_cast<std::size_t>(v)]) {
            if (live(c.face) && std::find(faces.begin(), faces.end(), c.face) == faces.end())
                faces.push_back(c.face);
        }
    }
    if (faces.empty()) {
        mesh_.getVertex(v).flags |= kVertDeleted;
        return false;
    }
    if (!o_.allVertices && hasThreeGroups(faces))
        return false;
    if (!buildRing(v, faces) || !removable())
        return false;
    for (const auto& [a, b] : candidates()) {
        const int result = retriangulate(v, a, b);
        if (result != 0)
            return result > 0;
    }
    return false;
}

bool Dissolver::buildRing(int v, const std::vector<int>& faces) {
    ring_.clear();
    planes_.clear();
    visibleEdges_ = 0;
    liveFaces_ = static_cast<int>(faces.size());
    const KXPoint3 p = mesh_.getVertPos(v);
    auto initialise = [&](int key, RingEntry& e) {
        if (e.initialised)
            return;
        KXPoint3 d = mesh_.getVertPos(key) - p;
        if (d.length() > o_.distanceTolerance) {
            d.normalize(0.0f);
            e.direction = d;
        } else {
            e.degenerate = true;
        }
    };
    for (int f : faces) {
        const KXFace& face = mesh_.getFace(f);
        int k = 0;
        while (k < 3 && face.v[k] != v)
            ++k;
        const int a = face.v[(k + 1) % 3], b = face.v[(k + 2) % 3];
        if (a == b || a == v || b == v)
            return false;
        ring_.ensure(a);
        ring_.ensure(b);
        RingEntry& A = ring_.at(a);
        RingEntry& B = ring_.at(b);
        if (A.faceAfter >= 0 || B.faceBefore >= 0)
            return false;
        const bool aNew = !A.initialised, bNew = !B.initialised;
        initialise(a, A);
        initialise(b, B);
        A.faceAfter = f;
        A.next = b;
        B.faceBefore = f;
        B.previous = a;
        if (o_.allVertices) {
            A.oppositeVisible = sideVisible(face, (k + 1) % 3);
            if (aNew && (A.edgeVisible = sideVisible(face, k)))
                ++visibleEdges_;
            if (bNew && (B.edgeVisible = sideVisible(face, (k + 2) % 3)))
                ++visibleEdges_;
            if (visibleEdges_ > 2)
                return false;
        }
        A.initialised = B.initialised = true;
        if (A.degenerate || B.degenerate)
            continue;
        KXPoint3 n = A.direction ^ B.direction;
        if (!(n.length() > o_.flatnessTolerance))
            continue;
        n.normalize(0.0f);
        int plane = -1;
        for (std::size_t i = 0; i < planes_.size() && plane < 0; ++i) {
            if (planes_[i].dot(n) >= 1.0f - o_.flatnessTolerance)
                plane = static_cast<int>(i);
        }
        if (plane < 0) {
            plane = static_cast<int>(planes_.size());
            planes_.push_back(n);
        }
        A.plane = plane;
    }
    return true;
}

// A closed ring may span a crease of two planes, an open one (v on a border) one plane.
bool Dissolver::removable() const {
    const int open = static_cast<int>(ring_.size()) - liveFaces_;
    if (open != 0 && open != 1)
        return false;
    if (!singleFan(open == 1))
        return false;
    if (static_cast<int>(planes_.size()) > 2 - open)
        return false;
    return !(o_.allVertices && visibleEdges_ == 1);
}

// The faces around v form one fan: where two fans touch only at v (the counts alone cannot tell),
// filling the ring again would join surfaces that do not meet.
bool Dissolver::singleFan(bool open) const {
    int start = ring_.begin()->first;
    if (open) {
        start = -1;
        for (const auto& [key, e] : ring_) {
            if (e.faceBefore < 0 && e.faceAfter >= 0)
                start = key;
        }
        if (start < 0)
            return false;
    }
    int k = start, steps = 0;
    const int size = static_cast<int>(ring_.size());
    do {
        k = ring_.at(k).next;
        ++steps;
    } while (k >= 0 && k != start && steps <= size);
    return open ? (k < 0 && steps == size) : (k == start && steps == size);
}

// Pairs of neighbours with v on the straight line between them.
std::vector<std::pair<int, int>> Dissolver::candidates() const {
    std::vector<std::pair<int, int>> out;
    auto opposite = [&](const RingEntry& a, const RingEntry& b) {
        return a.degenerate || b.degenerate ||
               a.direction.dot(b.direction) <= o_.flatnessTolerance - 1.0f;
    };
    const bool visibleRule = o_.allVertices && visibleEdges_ > 0;
    const bool open = static_cast<int>(ring_.size()) != liveFaces_;
    if (open) {
        std::vector<int> border;
        for (const auto& [key, e] : ring_) {
            if ((e.faceAfter < 0 || e.faceBefore < 0) && border.size() < 2)
                border.push_back(key);
        }
        if (border.size() < 2)
            return out;
        int a = border[0], b = border[1];
        if (ring_.at(a).faceAfter < 0)
            std::swap(a, b);
        const RingEntry& A = ring_.at(a);
        const RingEntry& B = ring_.at(b);
        if (opposite(A, B) && (!visibleRule || (A.edgeVisible && B.edgeVisible)))
            out.emplace_back(a, b);
        return out;
    }
    // On a crease only the two neighbours on the crease line qualify.
    auto onCrease = [&](const RingEntry& e) {
        if (planes_.size() < 2)
            return true;
        const int before = e.previous >= 0 ? ring_.at(e.previous).plane : -1;
        return e.plane < 0 || before < 0 || e.plane != before;
    };
    for (auto i = ring_.begin(); i != ring_.end(); ++i) {
        if (!onCrease(i->second) || (visibleRule && !i->second.edgeVisible))
            continue;
        for (auto j = std::next(i); j != ring_.end(); ++j) {
            if (!onCrease(j->second) || (visibleRule && !j->second.edgeVisible))
                continue;
            if (opposite(i->second, j->second))
                out.emplace_back(i->first, j->first);
            if (visibleRule)
                break;
        }
    }
    return out;
}

bool Dissolver::onePlane(const std::vector<int>& walk) const {
    int plane = -1;
    for (std::size_t i = 0; i + 1 < walk.size(); ++i) {
        const int p = ring_.at(walk[i]).plane;
        if (p < 0)
            continue;
        if (plane >= 0 && p != plane)
            return false;
        plane = p;
    }
    return true;
}

// Every face of the walk that has a plane comes from the source's origin.
bool Dissolver::sourceAgrees(const std::vector<int>& walk, int source) const {
    if (o_.allVertices)
        return true;
    for (std::size_t i = 0; i + 1 < walk.size(); ++i) {
        const RingEntry& e = ring_.at(walk[i]);
        if (e.plane >= 0 && !sameGroup(e.faceAfter, source))
            return false;
    }
    return true;
}

void Dissolver::adopt(int f, int source) {
    const KXFace src = mesh_.getFace(source);
    KXFace& face = mesh_.getFace(f);
    face.smoothing = src.smoothing;
    face.flags = src.flags & ~kFaceDeleted;
    const int origin = o_.groupBySmoothing ? src.smoothing : shatterData(src).inputFace;
    // A face of an input face no longer has that face's corners: its attributes are
    // interpolated, whether or not a cut split the faces it replaces.
    if (origin < 0)
        face.flags |= kFaceInner;
    else
        face.flags = (face.flags & ~kFaceInner) | kFaceSliced;
    if (!o_.groupBySmoothing)
        setShatterData(face, shatterData(src));
}

void Dissolver::addFace(int a, int b, int c, int source, std::vector<int>& added) {
    const int f = mesh_.getNumFaces();
    mesh_.addFace(a, b, c, -1);
    adopt(f, source);
    added.push_back(f);
}

// Fills one polygon of the ring, walked from A to B, with faces of the source's attributes.
// 1 filled (or nothing to fill), -1 the triangulation failed.
int Dissolver::fillPolygon(const std::vector<int>& walk, int source, std::vector<int>& added) {
    int planeIndex = -1;
    for (std::size_t i = 0; i + 1 < walk.size() && planeIndex < 0; ++i)
        planeIndex = ring_.at(walk[i]).plane;
    if (planeIndex < 0 || walk.size() < 3)
        return 1;
    const KXPoint3 normal = planes_[static_cast<std::size_t>(planeIndex)];
    if (walk.size() >= kFanCorners && fillFan(walk, normal, source, added))
        return 1;
    KXMatrix4 frame;
    frame.setRotateNegZTo(normal, kFrameEpsilon);
    if (!frame.invert())
        return 1;
    std::vector<KXCapVertex> polygon;
    polygon.reserve(walk.size());
    for (int key : walk) {
        const KXPoint3 q = frame.pointTransform(mesh_.getVertPos(key));
        polygon.emplace_back(KXPoint2(q.x, q.y), key);
    }
    // The triangulation adds bare faces; they take the source's attributes below.
    const int first = mesh_.getNumFaces();
    if (mesh_.triangulatePolygon(polygon, o_.flatnessTolerance, o_.distanceTolerance, false) < 0)
        return -1;
    // Each new face runs the ring's sides the way the faces it replaces ran them, so the
    // surface stays closed even where a triangle is flat (its normal says nothing then).
    auto walkSide = [&](int x, int y) {
        for (std::size_t i = 0; i < walk.size(); ++i) {
            const int a = walk[i], b = walk[(i + 1) % walk.size()];
            if (a == x && b == y)
                return 1;
            if (a == y && b == x)
                return -1;
        }
        return 0;
    };
    for (int f = first; f < mesh_.getNumFaces(); ++f) {
        KXFace& t = mesh_.getFace(f);
        int direction = 0;
        for (int k = 0; k < 3 && direction == 0; ++k)
            direction = walkSide(t.v[k], t.v[(k + 1) % 3]);
        if (direction == 0) {
            const KXPoint3 pa = mesh_.getVertPos(t.v[0]);
            const KXPoint3 e1 = mesh_.getVertPos(t.v[1]) - pa, e2 = mesh_.getVertPos(t.v[2]) - pa;
            direction = (e1 ^ e2).dot(normal) < 0.0f ? -1 : 1;
        }
        if (direction < 0)
            std::swap(t.v[1], t.v[2]);
        adopt(f, source);
        added.push_back(f);
    }
    return 1;
}

// The fan from one end of the walk, when each of its triangles turns the way of the faces it
// replaces by more than a sliver's area: the corners then go round the apex in order, so the fan
// covers the polygon once. Each triangle runs its side of the ring the way the replaced face ran
// it. False, adding nothing, when the polygon is not star-shaped from either end.
bool Dissolver::fillFan(const std::vector<int>& walk, const KXPoint3& normal, int source,
                        std::vector<int>& added) {
    const float minTwiceArea = 2.0f * o_.distanceTolerance * o_.distanceTolerance;
    auto fits = [&](int apex) {
        const KXPoint3 p = mesh_.getVertPos(apex);
        for (std::size_t i = 0; i + 1 < walk.size(); ++i) {
            if (walk[i] == apex || walk[i + 1] == apex)
                continue;
            const KXPoint3 e1 = mesh_.getVertPos(walk[i]) - p;
            const KXPoint3 e2 = mesh_.getVertPos(walk[i + 1]) - p;
            if (!((e1 ^ e2).dot(normal) > minTwiceArea))
                return false;
        }
        return true;
    };
    for (int apex : {walk.front(), walk.back()}) {
        if (!fits(apex))
            continue;
        for (std::size_t i = 0; i + 1 < walk.size(); ++i) {
            if (walk[i] != apex && walk[i + 1] != apex)
                addFace(apex, walk[i], walk[i + 1], source, added);
        }
        return true;
    }
    return false;
}

int Dissolver::retriangulate(int v, int a, int b) {
    std::vector<int>& faces = replaced_;
    faces.clear();
    for (const auto& [key, e] : ring_) {
        if (e.faceAfter >= 0)
            faces.push_back(e.faceAfter);
    }
    std::vector<int>& added = added_;
    added.clear();
    const bool open = static_cast<int>(ring_.size()) != liveFaces_;
    if (ring_.size() == 3 && open) {
        int m = -1;
        for (const auto& [key, e] : ring_) {
            if (e.faceAfter >= 0 && e.faceBefore >= 0)
                m = key;
        }
        if (m < 0)
            return 0;
        const RingEntry& M = ring_.at(m);
        const int beforePlane = ring_.at(M.previous).plane;
        int source = M.faceBefore;
        if (M.plane < 0)
            source = M.faceBefore;
        else if (beforePlane < 0)
            source = M.faceAfter;
        else if (!o_.allVertices && !sameGroup(M.faceBefore, M.faceAfter))
            return 0;
        addFace(M.previous, m, M.next, source, added);
    } else if (ring_.size() == 3) {
        int source = ring_.at(a).faceAfter;
        for (const auto& [key, e] : ring_) {
            if (e.plane >= 0) {
                source = e.faceAfter;
                break;
            }
        }
        if (!o_.allVertices) {
            for (const auto& [key, e] : ring_) {
                if (e.plane >= 0 && !sameGroup(e.faceAfter, source))
                    return 0;
            }
        }
        const RingEntry& A = ring_.at(a);
        addFace(A.previous, a, A.next, source, added);
    } else {
        auto walkFrom = [&](int from, int to) {
            std::vector<int> walk{from};
            int k = from;
            while (k != to && static_cast<int>(walk.size()) <= static_cast<int>(ring_.size())) {
                k = ring_.at(k).next;
                if (k < 0)
                    break;
                walk.push_back(k);
            }
            return walk;
        };
        std::vector<std::vector<int>> walks{walkFrom(a, b)};
        if (!open)
            walks.push_back(walkFrom(b, a));
        std::vector<int> sources;
        for (const auto& walk : walks) {
            if (walk.back() != (walk.front() == a ? b : a))
                return 0;
            int source = -1;
            for (std::size_t i = 0; i + 1 < walk.size() && source < 0; ++i) {
                if (ring_.at(walk[i]).plane >= 0)
                    source = ring_.at(walk[i]).faceAfter;
            }
            // A side of three or more corners without a plane is flat to nothing: leaving it
            // without faces would open the surface along its sides.
            if (source < 0 && walk.size() >= 3)
                return 0;
            // Each side is filled flat in one plane: faces of two planes along one side (a ring
            // that crosses its crease more than twice) would be flattened.
            if (!onePlane(walk))
                return 0;
            if (source >= 0 && !sourceAgrees(walk, source))
                return 0;
            sources.push_back(source);
        }
        for (std::size_t w = 0; w < walks.size(); ++w) {
            if (sources[w] < 0)
                continue;
            if (fillPolygon(walks[w], sources[w], added) < 0) {
                for (int f : added)
                    mesh_.getFace(f).flags |= kFaceDeleted;
                return -1;
            }
        }
    }
    if (added.empty())
        return 0;
    if (foldsOverNeighbour(faces, added)) {
        for (int f : added)
            mesh_.getFace(f).flags |= kFaceDeleted;
        return 0;
    }
    if (o_.allVertices)
        fixSides(added, a, b);
    commit(v, faces, added);
    return 1;
}

namespace {

// Normals further apart than this fold two faces onto each other: the thin wedge between them
// holds no volume a cell could have given it.
constexpr double kFoldCosine = -0.9;

std::array<double, 3> normalOf(const KXMesh& mesh, const KXFace& f) {
    const KXPoint3 a = mesh.getVertPos(f.v[0]), b = mesh.getVertPos(f.v[1]),
                   c = mesh.getVertPos(f.v[2]);
    const double u[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
    const double w[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
    return {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
}

// The cosine of the angle between two faces' normals; 1 when either has no area.
double normalCosine(const KXMesh& mesh, const KXFace& f, const KXFace& g) {
    const auto n = normalOf(mesh, f), m = normalOf(mesh, g);
    const double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    const double mm = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
    if (nn == 0.0 || mm == 0.0)
        return 1.0;
    return (n[0] * m[0] + n[1] * m[1] + n[2] * m[2]) / std::sqrt(nn * mm);
}

bool hasSide(const KXFace& f, int x, int y) {
    for (int k = 0; k < 3; ++k) {
        if ((f.v[k] == x && f.v[(k + 1) % 3] == y) || (f.v[k] == y && f.v[(k + 1) % 3] == x))
            return true;
    }
    return false;
}

}  // namespace

// Whether a new face folds onto a face outside the ring across a side of the ring where the face
// it replaces did not. Filling a ring flat moves its faces by up to the tolerance: where two of
// its corners lie closer than that on a crease, a sliver between them may turn over onto the
// neighbouring plane, and the piece then crosses itself there.
bool Dissolver::foldsOverNeighbour(const std::vector<int>& faces,
                                   const std::vector<int>& added) const {
    auto inList = [](const std::vector<int>& list, int f) {
        return std::find(list.begin(), list.end(), f) != list.end();
    };
    const auto& corners = mesh_.getVertFaces();
    for (int f : added) {
        const KXFace& face = mesh_.getFace(f);
        for (int k = 0; k < 3; ++k) {
            const int x = face.v[k], y = face.v[(k + 1) % 3];
            for (const KXFaceCorner& c : corners[static_cast<std::size_t>(x)]) {
                if (!live(c.face) || inList(faces, c.face) || inList(added, c.face))
                    continue;
                const KXFace& outside = mesh_.getFace(c.face);
                if (!hasSide(outside, x, y) || normalCosine(mesh_, face, outside) >= kFoldCosine)
                    continue;
                const auto before = std::find_if(faces.begin(), faces.end(), [&](int r) {
                    return hasSide(mesh_.getFace(r), x, y);
                });
                if (before == faces.end() ||
                    normalCosine(mesh_, mesh_.getFace(*before), outside) >= kFoldCosine)
                    return true;
            }
        }
    }
    return false;
}

// In all-vertices mode side visibility follows the ring: a side along the ring keeps what the
// replaced face showed there, the new side joining A and B shows when v had a visible edge.
void Dissolver::fixSides(const std::vector<int>& added, int a, int b) {
    for (int f : added) {
        KXFace& face = mesh_.getFace(f);
        face.flags &= ~kFaceAllEdgesVisible;
        for (int k = 0; k < 3; ++k) {
            const int x = face.v[k], y = face.v[(k + 1) % 3];
            bool visible = false;
            if (ring_.count(x) && ring_.at(x).next == y)
                visible = ring_.at(x).oppositeVisible;
            else if ((x == a && y == b) || (x == b && y == a))
                visible = visibleEdges_ > 0;
            if (visible)
                face.flags |= kFaceEdgeVisible << k;
        }
    }
}

bool sameCorners(const KXFace& a, const KXFace& b) {
    for (int k = 0; k < 3; ++k) {
        if (std::find(std::begin(b.v), std::end(b.v), a.v[k]) == std::end(b.v))
            return false;
    }
    return true;
}

void Dissolver::commit(int v, const std::vector<int>& faces, const std::vector<int>& added) {
    mesh_.getVertex(v).flags |= kVertDeleted;
    for (const auto& [key, e] : ring_)
        stale_[static_cast<std::size_t>(key)] = true;
    for (int f : faces)
        mesh_.getFace(f).flags |= kFaceDeleted;
    auto& corners = mesh_.getVertFaces();
    // The ring's lists let go of the faces just deleted: a list that kept every face ever made
    // at its vertex would be walked in full at every later change around it.
    for (const auto& [key, e] : ring_) {
        auto& list = corners[static_cast<std::size_t>(key)];
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const KXFaceCorner& c) { return !live(c.face); }),
                   list.end());
    }
    for (int f : added) {
        KXFace& face = mesh_.getFace(f);
        if (face.flags & kFaceDeleted)
            continue;
        bool twin = false;
        for (int k = 0; k < 3 && !twin; ++k) {
            int only = -1, count = 0;
            for (const KXFaceCorner& c : corners[static_cast<std::size_t>(face.v[k])]) {
                if (live(c.face) && c.face != only) {
                    only = c.face;
                    ++count;
                }
            }
            if (count == 1 && sameCorners(mesh_.getFace(only), face)) {
                mesh_.getFace(only).flags |= kFaceDeleted;
                face.flags |= kFaceDeleted;
                twin = true;
            }
        }
        if (twin)
            continue;
        for (int k = 0; k < 3; ++k)
            corners[static_cast<std::size_t>(face.v[k])].push_back({f, k});
    }
}

}  // namespace

void dissolveRedundantVerts(KXMesh& mesh, const DissolveOptions& options) {
    Dissolver(mesh, options).run();
}

}  // namespace Kalvex::Shatter

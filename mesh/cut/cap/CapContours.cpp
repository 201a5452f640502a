// One cap polygon into faces: the holes are bridged to the outer contour, giving one simple
// polygon of existing mesh vertices, which the ear clipping then covers.
#include <algorithm>
#include <limits>
#include <set>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXCap.h"
#include "mesh/cut/cap/EarClipper.h"

namespace Kalvex {

namespace {

// A corner of the bridged polygon: a contour position within the cap polygon and a point of it.
struct Corner {
    int position;
    int point;
    bool operator==(const Corner& o) const { return position == o.position && point == o.point; }
};
using Bridged = std::vector<Corner>;

// The nearest pair of points between two contours, seen from one of them.
struct KXCapLink {
    int position;
    int point;
    int otherPosition;
    int otherPoint;
    float d2;
};

float squaredDistance(const KXContourPoint& a, const KXContourPoint& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

class Bridger {
public:
    explicit Bridger(const KXCapPolygon& polygon) : polygon_(polygon), links_(polygon.size()) {}

    Bridged run() {
        makeLinks();
        std::vector<Bridged> outputs;
        std::set<int> unvisited;
        for (int i = 0; i < count(); ++i)
            unvisited.insert(i);
        while (!unvisited.empty()) {
            const int e = *unvisited.begin();
            unvisited.erase(unvisited.begin());
            outputs.push_back(walkFrom(e, unvisited));
        }
        while (outputs.size() > 1) {
            merge(outputs[0], outputs[1]);
            outputs.erase(outputs.begin() + 1);
        }
        return outputs.front();
    }

private:
    int count() const { return static_cast<int>(polygon_.size()); }
    int points(int position) const { return static_cast<int>(polygon_.contour(position).size()); }
    const KXContourPoint& at(const Corner& c) const {
        return polygon_.contour(c.position)[c.point];
    }

    void makeLinks() {
        for (int i = 0; i < count(); ++i) {
            for (int j = i + 1; j < count(); ++j) {
                const KXContour& ci = polygon_.contour(i);
                const KXContour& cj = polygon_.contour(j);
                KXCapLink best{i, 0, j, 0, std::numeric_limits<float>::infinity()};
                for (int a = 0; a < static_cast<int>(ci.size()); ++a) {
                    for (int b = 0; b < static_cast<int>(cj.size()); ++b) {
                        const float d2 = squaredDistance(ci[a], cj[b]);
                        if (d2 < best.d2)
                            best = {i, a, j, b, d2};
                    }
                }
                links_[i].push_back(best);
                links_[j].push_back({j, best.otherPoint, i, best.point, best.d2});
            }
        }
        for (auto& list : links_) {
            std::stable_sort(list.begin(), list.end(),
                             [](const KXCapLink& a, const KXCapLink& b) { return a.d2 < b.d2; });
        }
    }

    void removeLink(int position, int otherPosition) {
        auto& list = links_[position];
        list.erase(std::find_if(list.begin(), list.end(), [&](const KXCapLink& l) {
            return l.otherPosition == otherPosition;
        }));
    }

    // Walks a contour from its point 0, descending into every contour whose best link is a
    // link from the current point, and comes back to the bridge point after each.
    Bridged walkFrom(int position, std::set<int>& unvisited) {
        struct Frame {
            int position, point, stop;
        };
        Bridged out;
        std::vector<Frame> stack;
        int e = position, f = 0, stop = points(position);
        for (;;) {
            out.push_back({e, f});
            const KXCapLink* descend = nullptr;
            for (const KXCapLink& l : links_[e]) {
                if (l.point == f && unvisited.count(l.otherPosition) &&
                    links_[l.otherPosition].front().otherPosition == e) {
                    descend = &l;
                    break;
                }
            }
            if (descend) {
                const KXCapLink link = *descend;
                unvisited.erase(link.otherPosition);
                stack.push_back({e, f, stop});
                removeLink(e, link.otherPosition);
                removeLink(link.otherPosition, e);
                e = link.otherPosition;
                f = link.otherPoint;
                stop = f;
                continue;
            }
            // The root contour stops at its point count, a bridged one back at its bridge point.
            if (++f == points(e) && f != stop)
                f = 0;
            if (f != stop)
                continue;
            if (stack.empty())
                return out;
            out.push_back({e, f});
            e = stack.back().position;
            f = stack.back().point;
            stop = stack.back().stop;
            stack.pop_back();
        }
    }

    // Splices output polygon r into p across their shortest remaining link. Where no such link
    // is left the nearest pair of corners serves, so that no hole is ever left out of the cap.
    void merge(Bridged& p, Bridged& r) {
        int bestR = -1;
        int bestP = -1;
        float bestD2 = std::numeric_limits<float>::infinity();
        for (int i = 0; i < static_cast<int>(r.size()); ++i) {
            for (const KXCapLink& l : links_[r[i].position]) {
                if (l.point != r[i].point || !(l.d2 < bestD2))
                    continue;
                auto found = std::find(p.begin(), p.end(), Corner{l.otherPosition, l.otherPoint});
                if (found == p.end())
                    continue;
                bestR = i;
                bestP = static_cast<int>(found - p.begin());
                bestD2 = l.d2;
            }
        }
        if (bestR < 0) {
            for (int i = 0; i < static_cast<int>(r.size()); ++i) {
                for (int k = 0; k < static_cast<int>(p.size()); ++k) {
                    const float d2 = squaredDistance(at(r[i]), at(p[k]));
                    if (d2 < bestD2) {
                        bestR = i;
                        bestP = k;
                        bestD2 = d2;
                    }
                }
            }
        }
        std::rotate(r.begin(), r.begin() + bestR, r.end());
        r.push_back(r.front());
        r.push_back(p[bestP]);
        p.insert(p.begin() + bestP + 1, r.begin(), r.end());
    }

    const KXCapPolygon& polygon_;
    std::vector<std::vector<KXCapLink>> links_;
};

// Turns the polygon round when its first side runs the same way as the open edge it closes.
bool needsTurning(const KXMesh& mesh, const std::vector<KXCapVertex>& list) {
    const int a = list.front().vertex;
    const int second = list[1].vertex;
    const int last = list.back().vertex;
    for (int e : mesh.getVertEdges()[a]) {
        const KXEdge& edge = mesh.getEdge(e);
        if (!edge.isOpen())
            continue;
        const int other = edge.vert0 == a ? edge.vert1 : edge.vert0;
        if (other == second)
            return edge.vert0 == a;
        if (other == last)
            return edge.vert0 != a;
    }
    return false;
}

}  // namespace

int KXMesh::triangulatePolygon(std::vector<KXCapVertex>& polygon, float angleTolerance,
                               float tolerance, bool addPartial) {
    std::vector<cap::Triangle> triangles;
    const cap::ClipOutcome outcome = cap::clipEars(polygon, angleTolerance, tolerance, triangles);
    if (outcome.result == cap::ClipResult::Degenerate)
        return -1;
    if (outcome.result != cap::ClipResult::Complete && !addPartial)
        return -1;
    return addTriangles(triangles);
}

// Unlike a bare triangulation, a cap never stops short: whatever the ranked clipping leaves
// (a ring it stalled on, or a polygon without signed area) is covered to the last side, so that
// every border edge of the opening gets its face.
bool KXMesh::capContours(KXPoint3& normal, const KXCapPolygon& polygon, int& firstFace, bool retry,
                         bool fixOrientation, float tolerance, float angleTolerance, KXCapUV* uvs) {
    firstFace = -1;
    Bridged bridged;
    if (polygon.size() == 1 || retry) {
        for (int i = 0; i < static_cast<int>(polygon.contour(0).size()); ++i)
            bridged.push_back({0, i});
    } else {
        bridged = Bridger(polygon).run();
    }

    std::vector<KXCapVertex> list;
    list.reserve(bridged.size());
    for (const Corner& c : bridged) {
        const KXContourPoint& p = polygon.contour(c.position)[c.point];
        list.emplace_back(p.pos(), p.vertex);
    }
    if (list.size() <= 2)
        return false;
    if (fixOrientation && needsTurning(*this, list)) {
        std::reverse(list.begin(), list.end());
        normal = -normal;
    }

    std::vector<cap::Triangle> triangles;
    const cap::ClipOutcome outcome = cap::clipEars(list, angleTolerance, tolerance, triangles);
    if (outcome.result == cap::ClipResult::Degenerate)
        cap::finishRing(list, 0, false, true, triangles);
    else if (outcome.result == cap::ClipResult::Stalled)
        cap::finishRing(list, outcome.rest, outcome.clockwise, false, triangles);

    const int before = getNumFaces();
    const int first = addTriangles(triangles);
    if (first < 0 || getNumFaces() == before)
        return false;
    firstFace = first;
    if (uvs) {
        for (const KXCapVertex& c : list)
            uvs->emplace(c.vertex, std::make_pair(-1, c.p));
    }
    return true;
}

}  // namespace Kalvex

// The border loops of one known plane: chains of open edges walked from vertex to vertex,
// joined where their ends meet, projected into the plane and nested.
#include <algorithm>
#include <cmath>
#include <limits>
#include <list>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXCap.h"
#include "mesh/cut/cap/CapFrame.h"

namespace Kalvex {

namespace cap {

namespace {

// The face along the open edge u-w runs from u to w: 1, from w to u: -1; no open edge: 0.
int faceRunning(const KXMesh& mesh, int u, int w) {
    for (int e : mesh.getVertEdges()[u]) {
        const KXEdge& edge = mesh.getEdge(e);
        // The face index and the side are checked before either is used, because the code below
        // reads a face and one of its three corners with them.
        if (!edge.isOpen() || edge.face0 < 0 || edge.face0 >= mesh.getNumFaces() ||
            edge.side0 < 0 || edge.side0 > 2 || (edge.flags & kEdgeDeleted))
            continue;
        // The edge may store its two ends in either order, so both are accepted; the direction
        // comes from the face, not from the edge.
        if (!((edge.vert0 == u && edge.vert1 == w) || (edge.vert0 == w && edge.vert1 == u)))
            continue;
        const KXFace& face = mesh.getFace(edge.face0);
        // The corner at side0 is taken as the start of the side. With corners 7, 4, 9 and side0 =
        // 1 the side starts at 4, so u = 4, w = 9 gives 1 and u = 9, w = 4 gives -1.
        return face.v[edge.side0] == u ? 1 : -1;
    }
    // Sides that only bridge a gap between two joined chains usually end here, and so have no say
    // in the winding vote.
    return 0;
}

// The cap must run against the faces along the opening; the sides of the contour vote.
signed char capWinding(const KXMesh& mesh, const KXContour& contour) {
    int vote = 0;
    // A face running along with the contour counts against the stored order, one running the other
    // way counts for it. Four sides that all run with their faces give -4, so the cap has to take
    // the reverse order.
    for (std::size_t i = 0; i < contour.size(); ++i)
        vote -= faceRunning(mesh, contour[i].vertex, contour[(i + 1) % contour.size()].vertex);
    // With no open edges found, or as many for as against, the faces decide nothing and the
    // nesting depth settles whether the contour is a hole.
    if (vote == 0)
        return kCapRunsEither;
    const bool asStored = vote > 0;
    // The vote is relative to the stored order, the result to the plane. A clockwise contour with
    // a vote of -4 must be reversed, which gives counterclockwise; with a vote of 4 it stays
    // clockwise.
    return asStored != isClockwise(contour) ? kCapRunsCounterClockwise : kCapRunsClockwise;
}

}  // namespace

// Fills in the plane coordinates, then the windings, then the polygons. The order matters: the
// winding test reads x and y, and the nesting reads both the coordinates and the windings.
bool projectAndNest(const KXMesh& mesh, const KXPoint3& normal, float d, KXCap& cap) {
    cap.transform.setRotateNegZTo(normal, kFrameEpsilon);
    cap.transform.setRow(3, 0.0f, 0.0f, d);
    const KXMatrix4 toPlane = inverse(cap.transform);
    for (KXContour& contour : cap.contours) {
        for (KXContourPoint& p : contour) {
            // Only x and y are kept, so a vertex slightly off the plane is flattened onto it.
            const KXPoint3 q = toPlane.pointTransform(mesh.getVertPos(p.vertex));
            p.x = q.x;
            p.y = q.y;
        }
    }
    // One winding per contour, at the same index, as findNesting looks them up by contour index.
    cap.windings.clear();
    for (const KXContour& contour : cap.contours)
        cap.windings.push_back(capWinding(mesh, contour));
    return cap.findNesting();
}

}  // namespace cap

namespace {

using Chain = std::vector<int>;

// Selects the edges a border may follow. A mask of 0 lets everything pass; otherwise one shared
// flag bit is enough.
struct BorderFilter {
    const KXMesh& mesh;
    int edgeMask;
    int vertMask;

    bool vertPasses(int v) const {
        return vertMask == 0 || (mesh.getVertex(v).flags & vertMask) != 0;
    }
    bool edgePasses(const KXEdge& e) const { return edgeMask == 0 || (e.flags & edgeMask) != 0; }
    bool startsChain(const KXEdge& e) const {
        return !(e.flags & kEdgeDeleted) && e.isOpen() && edgePasses(e) && vertPasses(e.vert0) &&
               vertPasses(e.vert1);
    }
};

int otherEnd(const KXEdge& e, int v) {
    return e.vert0 == v ? e.vert1 : e.vert0;
}

// Walks the open edges from both ends of a starting edge. At a vertex with one qualifying
// continuation the walk takes it; at a junction (two or more) it stops; with none it falls back on
// any open edge left there.
class ChainWalker {
public:
    ChainWalker(const BorderFilter& filter, std::vector<char>& visited)
        : filter_(filter), visited_(visited), inChain_(visited.size(), -1) {}

    // Returns the vertices in walking order. A closed loop has its first vertex again at the end,
    // which is how the caller tells it from an open chain. Each step takes an edge not yet in the
    // chain, so the walk ends.
    Chain walk(int start) {
        ++chainId_;
        const KXEdge& first = filter_.mesh.getEdge(start);
        Chain chain{first.vert0, first.vert1};
        std::vector<int> taken{start};
        inChain_[start] = chainId_;
        int s = first.vert0;
        int w = first.vert1;
        bool reversed = false;
        while (w != s) {
            const int e = nextEdge(w);
            if (e >= 0) {
                inChain_[e] = chainId_;
                taken.push_back(e);
                w = otherEnd(filter_.mesh.getEdge(e), w);
                chain.push_back(w);
                continue;
            }
            if (reversed)
                break;
            // The first end is stuck, so the chain is turned round and grows by push_back at the
            // other one. Starting from edge 5-6 and stopping at 7, the chain 5 6 7 becomes 7 6 5
            // and goes on from 5.
            std::reverse(chain.begin(), chain.end());
            reversed = true;
            std::swap(s, w);
        }
        // Edges are marked only once the walk is over; until then the chain's number in inChain_
        // keeps it from taking an edge twice.
        for (int e : taken)
            visited_[e] = 1;
        return chain;
    }

private:
    int nextEdge(int w) const {
        int fallback = -1;
        int choice = -1;
        int qualifying = 0;
        for (int e : filter_.mesh.getVertEdges()[w]) {
            const KXEdge& edge = filter_.mesh.getEdge(e);
            if (visited_[e] || inChain_[e] == chainId_ || !edge.isOpen() ||
                (edge.flags & kEdgeDeleted))
                continue;
            // The first unused open edge is remembered even if it fails the masks, so that a
            // border with a few unmarked edges is not broken there.
            if (fallback < 0)
                fallback = e;
            if (filter_.edgePasses(edge) && filter_.vertPasses(otherEnd(edge, w))) {
                ++qualifying;
                choice = e;
            }
        }
        if (qualifying == 1)
            return choice;
        // The fallback is used only when nothing qualifies. With two or more qualifying edges the
        // choice is left to the joining of chains.
        return qualifying == 0 ? fallback : -1;
    }

    const BorderFilter& filter_;
    std::vector<char>& visited_;
    // Number of the last chain that took each edge. Numbers start at 1, so -1 matches no chain and
    // nothing needs resetting between walks.
    std::vector<int> inChain_;
    int chainId_ = 0;
};

// How two chains A and B meet, in the order the cases are tried.
enum class Meet { None, FirstFirst, LastLast, FirstLast, LastFirst };

// Puts the two meeting ends next to each other, reversing b when like ends meet. For FirstFirst, a
// = 4 5 and b = 1 2 give 2 1 4 5.
Chain joined(const Chain& a, const Chain& b, Meet meet) {
    Chain out;
    out.reserve(a.size() + b.size());
    switch (meet) {
        case Meet::FirstFirst:
            out.assign(b.rbegin(), b.rend());
            out.insert(out.end(), a.begin(), a.end());
            break;
        case Meet::LastLast:
            out = a;
            out.insert(out.end(), b.rbegin(), b.rend());
            break;
        case Meet::FirstLast:
            out = b;
            out.insert(out.end(), a.begin(), a.end());
            break;
        case Meet::LastFirst:
        case Meet::None:
            out = a;
            out.insert(out.end(), b.begin(), b.end());
            break;
    }
    return out;
}

class ChainJoiner {
public:
    ChainJoiner(const KXMesh& mesh, float tolerance) : mesh_(mesh), tolerance_(tolerance) {}

    float gap(int u, int v) const { return (mesh_.getVertPos(u) - mesh_.getVertPos(v)).length(); }
    bool near(int u, int v) const { return tolerance_ >= gap(u, v); }

    // Joins chains whose ends are the same vertex or lie within the tolerance; a chain that closes
    // becomes a contour, one that cannot is handed back in `open`.
    void join(std::list<Chain>& chains, std::vector<KXContour>& contours, std::list<Chain>& open) {
        // The chain in hand is taken out of the list, so it cannot be found as its own partner.
        // Each join changes its ends, so the search starts over after each one.
        while (!chains.empty()) {
            Chain a = std::move(chains.front());
            chains.pop_front();
            for (;;) {
                auto [partner, meet] = findPartner(a, chains);
                if (partner == chains.end())
                    break;
                a = joined(a, *partner, meet);
                chains.erase(partner);
            }
            // The same vertex at both ends is stored once, since a contour closes from last to
            // first by itself. Two different vertices within the tolerance both stay, with a short
            // side between them.
            if (a.front() == a.back())
                a.pop_back();
            else if (!near(a.front(), a.back())) {
                open.push_back(std::move(a));
                continue;
            }
            addContour(a, contours);
        }
    }

    // Chains that found no partner within the tolerance still bound the opening: each is joined
    // to the chain whose end lies nearest, and closed across its own ends when those are nearer.
    void close(std::list<Chain>& open, std::vector<KXContour>& contours) const {
        while (!open.empty()) {
            Chain a = std::move(open.front());
            open.pop_front();
            for (;;) {
                auto [partner, meet, distance] = nearestPartner(a, open);
                // If the chain's own ends are 5 apart, a partner at 3 is joined, while one at 5 or
                // 6 is not and the chain closes on itself.
                if (partner == open.end() || distance >= gap(a.front(), a.back()))
                    break;
                a = joined(a, *partner, meet);
                open.erase(partner);
            }
            addContour(a, contours);
        }
    }

private:
    static void addContour(const Chain& chain, std::vector<KXContour>& contours) {
        // Fewer than three vertices enclose no area, so such a chain is dropped.
        if (chain.size() <= 2)
            return;
        KXContour& contour = contours.emplace_back();
        contour.reserve(chain.size());
        for (int v : chain)
            contour.emplace_back(v);
    }

    std::pair<std::list<Chain>::iterator, Meet> findPartner(const Chain& a,
                                                            std::list<Chain>& chains) const {
        auto close = chains.end();
        Meet closeMeet = Meet::None;
        for (auto it = chains.begin(); it != chains.end(); ++it) {
            const Chain& b = *it;
            const std::pair<int, int> ends[] = {{a.front(), b.front()},
                                                {a.back(), b.back()},
                                                {a.front(), b.back()},
                                                {a.back(), b.front()}};
            const Meet meets[] = {Meet::FirstFirst, Meet::LastLast, Meet::FirstLast,
                                  Meet::LastFirst};
            for (int k = 0; k < 4; ++k) {
                // A shared vertex wins at once, even over a chain within the tolerance found
                // earlier in the list.
                if (ends[k].first == ends[k].second)
                    return {it, meets[k]};
            }
            // The first chain within the tolerance is kept, not the nearest; from here on only
            // shared vertices are looked for.
            if (close != chains.end())
                continue;
            for (int k = 0; k < 4; ++k) {
                if (near(ends[k].first, ends[k].second)) {
                    close = it;
                    closeMeet = meets[k];
                    break;
                }
            }
        }
        return {close, closeMeet};
    }

    std::tuple<std::list<Chain>::iterator, Meet, float> nearestPartner(
        const Chain& a, std::list<Chain>& chains) const {
        auto best = chains.end();
        Meet bestMeet = Meet::None;
        float bestGap = std::numeric_limits<float>::max();
        for (auto it = chains.begin(); it != chains.end(); ++it) {
            const std::pair<int, int> ends[] = {{a.front(), it->front()},
                                                {a.back(), it->back()},
                                                {a.front(), it->back()},
                                                {a.back(), it->front()}};
            const Meet meets[] = {Meet::FirstFirst, Meet::LastLast, Meet::FirstLast,
                                  Meet::LastFirst};
            for (int k = 0; k < 4; ++k) {
                const float g = gap(ends[k].first, ends[k].second);
                // On equal gaps the earlier chain and the earlier case win, which keeps the result
                // dependent on list order alone.
                if (g < bestGap) {
                    best = it;
                    bestMeet = meets[k];
                    bestGap = g;
                }
            }
        }
        return {best, bestMeet, bestGap};
    }

    const KXMesh& mesh_;
    float tolerance_;
};

}  // namespace

bool KXMesh::getPlaneBorderLoops(const KXPoint3& normal, float d, float tolerance, KXCap& cap,
                                 int edgeMask, int vertMask) {
    cap.contours.clear();
    cap.contours.reserve(2);
    cap.polygons.clear();

    const BorderFilter filter{*this, edgeMask, vertMask};
    std::vector<char> visited(edges_.size(), 0);
    ChainWalker walker(filter, visited);
    std::list<Chain> open;
    // Each edge not yet used may start a chain. Closed loops become contours directly, the rest
    // wait until all chains are known.
    for (int e = 0; e < getNumEdges(); ++e) {
        if (visited[e] || !filter.startsChain(edges_[e]))
            continue;
        Chain chain = walker.walk(e);
        if (chain.front() == chain.back()) {
            chain.pop_back();
            KXContour& contour = cap.contours.emplace_back();
            for (int v : chain)
                contour.emplace_back(v);
        } else {
            open.push_back(std::move(chain));
        }
    }

    ChainJoiner joiner(*this, tolerance);
    std::list<Chain> unclosed;
    // Exact and near joins come first, so that the joining without a distance limit only sees what
    // they left over.
    joiner.join(open, cap.contours, unclosed);
    joiner.close(unclosed, cap.contours);

    // No border in this plane counts as success, with no contours and no polygons.
    if (cap.contours.empty())
        return true;
    return cap::projectAndNest(*this, normal, d, cap);
}

}  // namespace Kalvex

// Every open loop of a mesh, each with the plane it lies in; loops of one plane share a cap.
#include <algorithm>
#include <cmath>
#include <list>

#include "mesh/KXMesh.h"
#include "mesh/cut/KXCap.h"
#include "mesh/cut/cap/CapFrame.h"

namespace Kalvex {

namespace {

// A chain of border vertices with the plane estimated while it was walked.
struct PlanarChain {
    std::vector<int> verts;
    KXPoint3 normal{0.0f, 0.0f, 1.0f};
    bool determined = false;
    bool reversed = false;
    bool closed = false;  // the walk came back to where it started
    int end = -1;         // the vertex where the walk finished
};

class PlanarWalker {
public:
    PlanarWalker(const KXMesh& mesh, int edgeMask, float tolerance, std::vector<char>& visited)
        : mesh_(mesh),
          edgeMask_(edgeMask),
          tolerance_(tolerance),
          visited_(visited),
          inChain_(visited.size(), -1) {}

    bool candidate(int e) const {
        const KXEdge& edge = mesh_.getEdge(e);
        return !visited_[e] && inChain_[e] != chainId_ &&
               (edgeMask_ == 0 || (edge.flags & edgeMask_) != 0) && edge.isOpen();
    }

    // Walks from both ends of the edge, leaving the plane as soon as the loop's points define
    // one; the edges are marked visited for the run only when the chain is kept.
    PlanarChain walk(int start) {
        ++chainId_;
        const KXEdge& first = mesh_.getEdge(start);
        PlanarChain chain;
        chain.verts = {first.vert0, first.vert1};
        std::vector<int> taken{start};
        inChain_[start] = chainId_;
        int s = first.vert0;
        int w = first.vert1;
        KXPoint3 r = pos(first.vert0) - pos(first.vert1);
        bool degenerate = r.length() <= tolerance_;
        while (w != s) {
            int stepTo = -1;
            for (int e : mesh_.getVertEdges()[w]) {
                if (!candidate(e))
                    continue;
                const int next =
                    mesh_.getEdge(e).vert0 == w ? mesh_.getEdge(e).vert1 : mesh_.getEdge(e).vert0;
                if (next == s) {
                    inChain_[e] = chainId_;
                    taken.push_back(e);
                    stepTo = s;
                    break;
                }
                const KXPoint3 toNext = pos(next) - pos(s);
                if (chain.determined) {
                    if (std::fabs(chain.normal.dot(toNext)) > tolerance_)
                        continue;
                } else if (degenerate) {
                    r = toNext;
                    degenerate = r.length() <= tolerance_;
                } else {
                    chain.normal = r ^ toNext;
                    chain.determined = chain.normal.normalize(tolerance_);
                }
                inChain_[e] = chainId_;
                taken.push_back(e);
                chain.verts.push_back(next);
                stepTo = next;
                break;
            }
            if (stepTo >= 0) {
                w = stepTo;
                continue;
            }
            if (chain.reversed)
                break;
            std::reverse(chain.verts.begin(), chain.verts.end());
            chain.reversed = true;
            std::swap(s, w);
        }
        chain.end = w;
        chain.closed = w == s;
        if (chain.verts.size() >= 3 && chain.closed) {
            for (int e : taken)
                visited_[e] = 1;
        }
        if (!chain.determined)
            chain.normal = fallbackNormal(chain, r, degenerate);
        return chain;
    }

private:
    KXPoint3 pos(int v) const { return mesh_.getVertPos(v); }

    // A normal for a chain whose points never spanned a plane: any normal of its line, or of
    // the position of its end when the chain has no length at all.
    KXPoint3 fallbackNormal(const PlanarChain& chain, const KXPoint3& r, bool degenerate) const {
        std::vector<int> zero;
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(r[k]) <= tolerance_)
                zero.push_back(k);
        }
        KXPoint3 n(0.0f, 0.0f, 1.0f);
        if (degenerate || zero.size() == 3) {
            n = pos(chain.end);
            if (!n.normalize(tolerance_))
                n = KXPoint3(0.0f, 0.0f, 1.0f);
            return n;
        }
        if (zero.empty()) {
            n = KXPoint3(0.0f, 1.0f, -r.y / r.z);
        } else if (zero.size() == 1) {
            const int k = zero[0];
            n[(k + 1) % 3] = 1.0f;
            n[(k + 2) % 3] = -r[(k + 1) % 3] / r[(k + 2) % 3];
        } else {
            n = KXPoint3(zero[0], 1.0f);
            return n;
        }
        n.normalize(tolerance_);
        return n;
    }

    const KXMesh& mesh_;
    int edgeMask_;
    float tolerance_;
    std::vector<char>& visited_;
    std::vector<int> inChain_;
    int chainId_ = 0;
};

bool samePlane(const KXCapPlane& p, const KXPoint3& n, float dist, float tolerance) {
    if (std::fabs(std::fabs(dist) - std::fabs(p.d)) > tolerance)
        return false;
    const float c = n.dot(p.normal);
    if (std::fabs(std::fabs(c) - 1.0f) > tolerance)
        return false;
    const float dd = dist * p.d;
    return (c < 0.0f && dd < -tolerance) || (c > 0.0f && dd > tolerance) ||
           std::fabs(dd) <= tolerance;
}

void addContour(KXCap& cap, const std::vector<int>& verts) {
    KXContour& contour = cap.contours.emplace_back();
    contour.reserve(verts.size());
    for (int v : verts)
        contour.emplace_back(v);
}

}  // namespace

bool KXMesh::collectBorderLoops(std::list<KXCapPlane>& planes, int edgeMask, float tolerance) {
    std::list<KXCapPlane> found;
    std::vector<char> visited(edges_.size(), 0);
    PlanarWalker walker(*this, edgeMask, tolerance, visited);
    for (int e = 0; e < getNumEdges(); ++e) {
        if (!walker.candidate(e))
            continue;
        // A chain that leaves the plane before it closes is no loop of that plane: capped across
        // its ends, it would lie over the faces beside it. Its edges stay for the loops that
        // lie in no one plane.
        PlanarChain chain = walker.walk(e);
        if (chain.verts.size() < 3 || !chain.closed)
            continue;
        KXPoint3 n = chain.normal;
        const KXPoint3 end = getVertPos(chain.end);
        float dist = n.dot(end);

        auto match = std::find_if(found.begin(), found.end(), [&](const KXCapPlane& p) {
            return samePlane(p, n, dist, tolerance);
        });
        if (match != found.end()) {
            const float c = n.x * match->normal.x + n.y * match->normal.y + n.z * match->normal.z;
            if (c < 0.0f)
                std::reverse(chain.verts.begin(), chain.verts.end());
            addContour(match->cap, chain.verts);
            continue;
        }
        if (!chain.reversed) {
            std::reverse(chain.verts.begin(), chain.verts.end());
            n = -n;
            dist = -dist;
        }
        addContour(found.emplace_back(dist, n).cap, chain.verts);
    }

    for (auto it = found.begin(); it != found.end();) {
        if (cap::projectAndNest(*this, it->normal, it->d, it->cap))
            ++it;
        else
            it = found.erase(it);
    }
    planes.splice(planes.end(), found);
    return !planes.empty();
}

}  // namespace Kalvex

#include "host/mesh/MeshOptimize.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include "host/mesh/MeshAdjacency.h"
#include "host/mesh/MeshEditing.h"

namespace {

constexpr size_t kMaxTries = 6;
constexpr double kTwoRootThree = 3.4641016151377544;

// What limits the collapses besides flatness.
struct CollapseLimits {
    float bias = 0.0f;      // no new face may be thinner than this, unless the fan already was
    float maxEdge2 = 0.0f;  // squared longest edge a collapse may make; 0 for any
};

// 1 for an equilateral triangle, falling to 0 as it thins: 2 sqrt 3 times the cross product's
// length over the sum of the squared sides.
double quality(const Point3 p[3], double crossLength) {
    double sides = 0.0;
    for (int c = 0; c < 3; ++c)
        sides += (p[(c + 1) % 3] - p[c]).LengthSquared();
    return sides > 0.0 ? kTwoRootThree * crossLength / sides : 0.0;
}

// Ties between equally short edges, which a pixel grid is full of, are broken by a scrambled
// vertex number: collapses then spread evenly over the region instead of sweeping it in index
// order, which would pile long fans onto a few vertices.
uint32_t scramble(int v) {
    auto h = static_cast<uint32_t>(v) * 0x9E3779B1u;
    return h ^ (h >> 16);
}

struct Candidate {
    float length2;
    uint32_t order;
    int vert;
    uint32_t stamp;
    bool operator>(const Candidate& o) const {
        if (length2 != o.length2)
            return length2 > o.length2;
        return order != o.order ? order > o.order : vert > o.vert;
    }
};

Point3 faceNormal(const std::vector<Point3>& p, const Face& f) {
    return CrossProd(p[f.v[1]] - p[f.v[0]], p[f.v[2]] - p[f.v[0]]);
}

bool hasVert(const Face& f, int v) {
    auto x = static_cast<uint32_t>(v);
    return f.v[0] == x || f.v[1] == x || f.v[2] == x;
}

// Edge collapses on a triangle mesh, each checked in time linear in the fans it touches.
class Collapser {
public:
    Collapser(Mesh& mesh, float normalThresh, int flags, CollapseLimits limits = {})
        : mesh_(mesh),
          limits_(limits),
          keepMaterials_((flags & OPTIMIZE_SAVEMATBOUNDRIES) != 0),
          minCos_(std::cos(std::min(normalThresh, 3.14159265f)) - 1e-7f) {
        int nf = mesh.getNumFaces(), nv = mesh.getNumVerts();
        alive_.assign(nf, 1);
        facesOf_.resize(nv);
        slot_.resize(static_cast<size_t>(nf) * 3);
        normals_.resize(nf);
        for (int f = 0; f < nf; ++f) {
            const Face& face = mesh.faces[f];
            for (int c = 0; c < 3; ++c) {
                slot_[3 * f + c] = static_cast<int>(facesOf_[face.v[c]].size());
                facesOf_[face.v[c]].push_back(f);
            }
            Point3 n = faceNormal(mesh.verts, face);
            float len = n.Length();
            normals_[f] = len > 0.0f ? n / len : Point3::Origin;
        }
        stamp_.assign(nv, 0);
        removed_.assign(nv, 0);
        fixed_.assign(nv, 0);
        queued_.assign(nv, 0);
        count_.assign(nv, 0);
        mark_.assign(nv, 0);
    }

    void run() {
        for (int v = 0; v < mesh_.getNumVerts(); ++v)
            push(v);
        while (!queue_.empty()) {
            Candidate c = queue_.top();
            queue_.pop();
            if (c.stamp != stamp_[c.vert] || removed_[c.vert] || fixed_[c.vert])
                continue;
            queued_[c.vert] = 0;
            tryCollapse(c.vert);
        }
        finish();
    }

    // Removes a border vertex by merging it into one of its two border neighbours, the one
    // before it first; false when it is not on one simple border run or both would turn a face.
    bool collapseBorder(int v) {
        if (removed_[v])
            return false;
        int ends[2];
        if (!borderNeighbours(v, ends))
            return false;
        for (int u : ends)
            if (valid(v, u, 1)) {
                collapse(v, u);
                return true;
            }
        return false;
    }

    void finish() {
        BitArray deadFaces(mesh_.getNumFaces()), deadVerts(mesh_.getNumVerts());
        for (int f = 0; f < mesh_.getNumFaces(); ++f)
            if (!alive_[f])
                deadFaces.Set(f);
        for (int v = 0; v < mesh_.getNumVerts(); ++v)
            if (removed_[v])
                deadVerts.Set(v);
        if (deadFaces.AnyBitSet())
            DeleteFaceSet(mesh_, deadFaces);
        if (deadVerts.AnyBitSet())
            DeleteVertSet(mesh_, deadVerts);
    }

private:
    // Counts how often each neighbour appears in v's fan into count_, listing each once in
    // ring_; the caller clears the counts with clearCounts.
    void countRing(int v) {
        ring_.clear();
        for (int f : facesOf_[v])
            for (uint32_t x : mesh_.faces[f].v) {
                if (static_cast<int>(x) == v)
                    continue;
                if (count_[x]++ == 0)
                    ring_.push_back(static_cast<int>(x));
            }
    }
    void clearCounts() {
        for (int w : ring_)
            count_[w] = 0;
    }

    // Whether the fan around v can be collapsed at all; a vertex that fails for a reason no
    // collapse can change (an outline, another material, an unselected or bent face) is fixed.
    bool removable(int v) {
        const std::vector<int>& fan = facesOf_[v];
        if (fan.size() < 3)
            return fix(v);
        // A collapse inside a flat fan keeps every face in its plane, so the normals taken at
        // the start still hold.
        const Face& first = mesh_.faces[fan[0]];
        const Point3& n = normals_[fan[0]];
        for (int f : fan) {
            const Face& face = mesh_.faces[f];
            if (!mesh_.faceSel[f] || (keepMaterials_ && face.getMatID() != first.getMatID()))
                return fix(v);
            if (normals_[f] == Point3::Origin || DotProd(normals_[f], n) < minCos_)
                return fix(v);
        }
        // A closed disc: every neighbour is used by exactly two faces of the fan, and there are
        // as many neighbours as faces.
        countRing(v);
        bool disc = ring_.size() == fan.size();
        for (int w : ring_)
            disc = disc && count_[w] == 2;
        clearCounts();
        return disc ? true : fix(v);
    }

    bool fix(int v) {
        fixed_[v] = 1;
        return false;
    }

    void push(int v) {
        if (removed_[v] || fixed_[v] || facesOf_[v].empty())
            return;
        float best = -1.0f;
        for (int f : facesOf_[v])
            for (uint32_t x : mesh_.faces[f].v) {
                if (static_cast<int>(x) == v)
                    continue;
                float d = (mesh_.verts[x] - mesh_.verts[v]).LengthSquared();
                if (best < 0.0f || d < best)
                    best = d;
            }
        queued_[v] = 1;
        queue_.push({best, scramble(v), v, ++stamp_[v]});
    }

    // A vertex still waiting in the queue keeps its place: its key only orders the work. One
    // that was tried and failed comes back with the length of its new edge to u.
    void repush(int w, float length2) {
        if (removed_[w] || fixed_[w] || queued_[w])
            return;
        queued_[w] = 1;
        queue_.push({length2, scramble(w), w, ++stamp_[w]});
    }

    // Collapsing v onto u: the faces on edge uv vanish (two inside, one on a border) and every
    // other face of v must keep a positive area on the side its normal faced, within the
    // limits on thin faces and long edges.
    bool valid(int v, int u, int expectDying) {
        int dying = 0;
        double worstBefore = 1.0, worstAfter = 1.0;
        for (int f : facesOf_[v]) {
            const Face& face = mesh_.faces[f];
            if (limits_.bias > 0.0f) {
                Point3 q[3] = {mesh_.verts[face.v[0]], mesh_.verts[face.v[1]],
                               mesh_.verts[face.v[2]]};
                worstBefore =
                    std::min(worstBefore, quality(q, faceNormal(mesh_.verts, face).Length()));
            }
            if (hasVert(face, u)) {
                ++dying;
                continue;
            }
            const Point3& n = normals_[f];
            Point3 p[3];
            for (int c = 0; c < 3; ++c)
                p[c] = mesh_.verts[face.v[c] == static_cast<uint32_t>(v) ? u : face.v[c]];
            double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, az = p[1].z - p[0].z;
            double bx = p[2].x - p[0].x, by = p[2].y - p[0].y, bz = p[2].z - p[0].z;
            double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
            if (cx * n.x + cy * n.y + cz * n.z <= 0.0)
                return false;
            if (limits_.bias > 0.0f)
                worstAfter =
                    std::min(worstAfter, quality(p, std::sqrt(cx * cx + cy * cy + cz * cz)));
            if (limits_.maxEdge2 > 0.0f)
                for (const Point3& x : p)
                    if ((x - mesh_.verts[u]).LengthSquared() > limits_.maxEdge2)
                        return false;
        }
        if (dying != expectDying)
            return false;
        // A fan that already held a thinner face may keep it, but no collapse makes one worse.
        if (worstAfter < std::min(static_cast<double>(limits_.bias), worstBefore))
            return false;
        // Link condition: u and v share only the apexes of the faces that vanish. Counted
        // from whichever side has the smaller fans to look through.
        countRing(v);
        clearCounts();
        size_t throughNeighbours = 0;
        for (int w : ring_)
            throughNeighbours += w == u ? 0 : facesOf_[w].size();
        int common = 0;
        if (throughNeighbours < facesOf_[u].size()) {
            for (int w : ring_)
                if (w != u && adjacent(w, u))
                    ++common;
        } else {
            ++round_;
            for (int w : ring_)
                mark_[w] = round_;
            ++round_;
            for (int f : facesOf_[u])
                for (uint32_t x : mesh_.faces[f].v)
                    if (mark_[x] == round_ - 1 && static_cast<int>(x) != u &&
                        static_cast<int>(x) != v) {
                        mark_[x] = round_;
                        ++common;
                    }
        }
        return common == expectDying;
    }

    bool adjacent(int w, int u) const {
        for (int f : facesOf_[w])
            if (hasVert(mesh_.faces[f], u))
                return true;
        return false;
    }

    // Takes face f out of vertex x's list in constant time.
    void unlink(int f, uint32_t x) {
        const Face& face = mesh_.faces[f];
        int c = face.v[0] == x ? 0 : face.v[1] == x ? 1 : 2;
        std::vector<int>& list = facesOf_[x];
        int at = slot_[3 * f + c];
        int moved = list.back();
        list[at] = moved;
        list.pop_back();
        if (moved != f) {
            const Face& m = mesh_.faces[moved];
            int mc = m.v[0] == x ? 0 : m.v[1] == x ? 1 : 2;
            slot_[3 * moved + mc] = at;
        }
    }

    void tryCollapse(int v) {
        if (!removable(v))
            return;
        countRing(v);
        clearCounts();
        std::vector<int> ring = ring_;
        const Point3& pv = mesh_.verts[v];
        std::partial_sort(ring.begin(), ring.begin() + std::min(ring.size(), kMaxTries), ring.end(),
                          [&](int a, int b) {
                              float da = (mesh_.verts[a] - pv).LengthSquared();
                              float db = (mesh_.verts[b] - pv).LengthSquared();
                              return da != db ? da < db : a < b;
                          });
        // The shortest few edges are tried; a vertex none of them suits waits until its
        // neighbourhood changes, which keeps one attempt linear in the fan.
        size_t tries = std::min(ring.size(), kMaxTries);
        for (size_t i = 0; i < tries; ++i) {
            int u = ring[i];
            if (!valid(v, u, 2))
                continue;
            collapse(v, u);
            // The fans around v changed: its neighbours and u may collapse now.
            float nearest = -1.0f;
            for (int w : ring) {
                if (w == u)
                    continue;
                float d = (mesh_.verts[w] - mesh_.verts[u]).LengthSquared();
                repush(w, d);
                if (nearest < 0.0f || d < nearest)
                    nearest = d;
            }
            repush(u, nearest);
            return;
        }
    }

    // The ends of v's border run: the neighbour the open edge into v starts from, then the one
    // the open edge out of v goes to.
    bool borderNeighbours(int v, int ends[2]) {
        countRing(v);
        int into = -1, outOf = -1, opens = 0;
        for (int f : facesOf_[v]) {
            const Face& face = mesh_.faces[f];
            for (int c = 0; c < 3; ++c) {
                int a = static_cast<int>(face.v[c]), b = static_cast<int>(face.v[(c + 1) % 3]);
                if (a != v && b != v)
                    continue;
                int other = a == v ? b : a;
                if (count_[other] != 1)
                    continue;
                ++opens;
                (b == v ? into : outOf) = other;
            }
        }
        clearCounts();
        if (opens != 2 || into < 0 || outOf < 0)
            return false;
        ends[0] = into, ends[1] = outOf;
        return true;
    }

    void collapse(int v, int u) {
        const std::vector<int>& fan = facesOf_[v];
        std::vector<int> dying;
        for (int f : fan)
            if (hasVert(mesh_.faces[f], u))
                dying.push_back(f);
        moveMaps(v, u, dying);
        for (int f : dying) {
            alive_[f] = 0;
            for (uint32_t x : mesh_.faces[f].v)
                unlink(f, x);
        }
        for (int f : facesOf_[v]) {
            Face& face = mesh_.faces[f];
            for (int c = 0; c < 3; ++c)
                if (face.v[c] == static_cast<uint32_t>(v)) {
                    face.v[c] = static_cast<uint32_t>(u);
                    slot_[3 * f + c] = static_cast<int>(facesOf_[u].size());
                }
            facesOf_[u].push_back(f);
        }
        facesOf_[v].clear();
        facesOf_[v].shrink_to_fit();
        removed_[v] = 1;
    }

    // Corners that took u keep their channels continuous with u's values in a vanishing face.
    void moveMaps(int v, int u, const std::vector<int>& dying) {
        for (int mp = -NUM_HIDDENMAPS; mp < mesh_.getNumMaps(); ++mp) {
            if (!mesh_.mapSupport(mp))
                continue;
            MeshMap& map = mesh_.Map(mp);
            const Face& d = mesh_.faces[dying[0]];
            int cu = d.v[0] == static_cast<uint32_t>(u)   ? 0
                     : d.v[1] == static_cast<uint32_t>(u) ? 1
                                                          : 2;
            uint32_t tu = map.tf[dying[0]].t[cu];
            for (int f : facesOf_[v])
                for (int c = 0; c < 3; ++c)
                    if (mesh_.faces[f].v[c] == static_cast<uint32_t>(v))
                        map.tf[f].t[c] = tu;
        }
    }

    Mesh& mesh_;
    CollapseLimits limits_;
    bool keepMaterials_;
    float minCos_;
    std::vector<char> alive_, removed_, fixed_, queued_;
    std::vector<std::vector<int>> facesOf_;
    std::vector<int> slot_;  // per face corner: its place in the corner vertex's list
    std::vector<Point3> normals_;
    std::vector<uint32_t> stamp_;
    std::vector<int> count_;
    std::vector<uint32_t> mark_;
    uint32_t round_ = 0;
    std::vector<int> ring_;
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<Candidate>> queue_;
};

}  // namespace

int RemoveBorderVertices(Mesh& mesh, const BitArray& verts,
                         const std::function<bool()>& keepGoing) {
    Collapser collapser(mesh, 0.0f, 0);
    int removed = 0;
    int count = std::min(mesh.getNumVerts(), verts.GetSize());
    for (int v = 0; v < count; ++v) {
        if (!verts[v])
            continue;
        removed += collapser.collapseBorder(v) ? 1 : 0;
        if (keepGoing && !keepGoing()) {
            collapser.finish();
            return -1;
        }
    }
    collapser.finish();
    return removed;
}

namespace {

// Each edge between two selected faces is shown when their normals part by at least the
// threshold and hidden when they part by less.
void setEdgesByAngle(Mesh& mesh, float edgeThresh) {
    const float minCos = std::cos(std::min(edgeThresh, 3.14159265f));
    AdjEdgeList adjacency(mesh);
    for (const MEdge& e : adjacency.edges) {
        if (e.f[1] == UNDEFINED || !mesh.faceSel[e.f[0]] || !mesh.faceSel[e.f[1]])
            continue;
        Point3 a = faceNormal(mesh.verts, mesh.faces[e.f[0]]).Normalize();
        Point3 b = faceNormal(mesh.verts, mesh.faces[e.f[1]]).Normalize();
        int visible = DotProd(a, b) <= minCos ? 1 : 0;
        for (int f : e.f)
            if (int side = e.EdgeIndex(mesh.faces, f); side >= 0)
                mesh.faces[f].setEdgeVis(side, visible);
    }
}

}  // namespace

void OptimizeMesh(Mesh& mesh, float normalThresh, float edgeThresh, float bias, float maxEdge,
                  int flags) {
    if (mesh.faceSel.GetSize() != mesh.getNumFaces() || !mesh.faceSel.AnyBitSet())
        return;
    CollapseLimits limits;
    limits.bias = std::clamp(bias, 0.0f, 1.0f);
    limits.maxEdge2 = maxEdge > 0.0f ? maxEdge * maxEdge : 0.0f;
    Collapser(mesh, normalThresh, flags, limits).run();
    if (edgeThresh > 0.0f && mesh.faceSel.GetSize() == mesh.getNumFaces())
        setEdgesByAngle(mesh, edgeThresh);
}

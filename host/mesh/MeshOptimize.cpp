#include "host/mesh/MeshOptimize.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include "host/mesh/MeshEditing.h"

namespace {

struct Candidate {
    float length2;
    int vert;
    uint32_t stamp;
    bool operator>(const Candidate& o) const {
        return length2 != o.length2 ? length2 > o.length2 : vert > o.vert;
    }
};

Point3 faceNormal(const std::vector<Point3>& p, const Face& f) {
    return CrossProd(p[f.v[1]] - p[f.v[0]], p[f.v[2]] - p[f.v[0]]);
}

class Collapser {
public:
    Collapser(Mesh& mesh, float normalThresh, int flags)
        : mesh_(mesh),
          keepMaterials_((flags & OPTIMIZE_SAVEMATBOUNDRIES) != 0),
          minCos_(std::cos(std::min(normalThresh, 3.14159265f)) - 1e-7f) {
        int nf = mesh.getNumFaces(), nv = mesh.getNumVerts();
        alive_.assign(nf, 1);
        facesOf_.resize(nv);
        for (int f = 0; f < nf; ++f)
            for (uint32_t v : mesh.faces[f].v)
                facesOf_[v].push_back(f);
        stamp_.assign(nv, 0);
        removed_.assign(nv, 0);
    }

    void run() {
        runQueue();
        finish();
    }

    void runQueue() {
        for (int v = 0; v < mesh_.getNumVerts(); ++v)
            push(v);
        while (!queue_.empty()) {
            Candidate c = queue_.top();
            queue_.pop();
            if (c.stamp != stamp_[c.vert] || removed_[c.vert])
                continue;
            tryCollapse(c.vert);
        }
    }

private:
    // The fan's plane normal when v may go, else a zero vector.
    Point3 removableNormal(int v) const {
        const std::vector<int>& fan = facesOf_[v];
        if (fan.size() < 3)
            return Point3::Origin;
        const Face& first = mesh_.faces[fan[0]];
        Point3 n = faceNormal(mesh_.verts, first).Normalize();
        for (int f : fan) {
            const Face& face = mesh_.faces[f];
            if (!mesh_.faceSel[f])
                return Point3::Origin;
            if (keepMaterials_ && face.getMatID() != first.getMatID())
                return Point3::Origin;
            Point3 m = faceNormal(mesh_.verts, face);
            float len = m.Length();
            if (len == 0.0f || DotProd(m / len, n) < minCos_)
                return Point3::Origin;
        }
        // A closed disc: the far edges of the fan pair every neighbour exactly twice, and the
        // fan has as many faces as neighbours.
        std::vector<int> ring = neighbours(v);
        if (ring.size() != fan.size())
            return Point3::Origin;
        for (int w : ring) {
            int uses = 0;
            for (int f : fan)
                for (uint32_t x : mesh_.faces[f].v)
                    uses += static_cast<int>(x) == w;
            if (uses != 2)
                return Point3::Origin;
        }
        return n;
    }

    std::vector<int> neighbours(int v) const {
        std::vector<int> ring;
        for (int f : facesOf_[v])
            for (uint32_t x : mesh_.faces[f].v)
                if (static_cast<int>(x) != v)
                    ring.push_back(static_cast<int>(x));
        std::sort(ring.begin(), ring.end());
        ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
        return ring;
    }

    void push(int v) {
        if (removed_[v] || facesOf_[v].empty())
            return;
        float best = -1.0f;
        for (int w : neighbours(v)) {
            float d = (mesh_.verts[w] - mesh_.verts[v]).LengthSquared();
            if (best < 0.0f || d < best)
                best = d;
        }
        if (best >= 0.0f)
            queue_.push({best, v, ++stamp_[v]});
    }

    // Collapsing v onto u: the faces on edge uv vanish (two inside, one on a border) and every
    // other face of v must keep a positive area on the side its normal faced.
    bool valid(int v, int u, int expectDying) const {
        int dying = 0;
        for (int f : facesOf_[v]) {
            const Face& face = mesh_.faces[f];
            bool hasU = face.v[0] == static_cast<uint32_t>(u) ||
                        face.v[1] == static_cast<uint32_t>(u) ||
                        face.v[2] == static_cast<uint32_t>(u);
            if (hasU) {
                ++dying;
                continue;
            }
            Point3 n = faceNormal(mesh_.verts, face);
            Point3 p[3];
            for (int c = 0; c < 3; ++c)
                p[c] = mesh_.verts[face.v[c] == static_cast<uint32_t>(v) ? u : face.v[c]];
            // The turned face must keep a positive area in the plane.
            double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, az = p[1].z - p[0].z;
            double bx = p[2].x - p[0].x, by = p[2].y - p[0].y, bz = p[2].z - p[0].z;
            double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
            if (cx * n.x + cy * n.y + cz * n.z <= 0.0)
                return false;
        }
        if (dying != expectDying)
            return false;
        // Link condition: u and v share only the apexes of the faces that vanish.
        std::vector<int> ringV = neighbours(v), ringU = neighbours(u);
        std::vector<int> common;
        std::set_intersection(ringV.begin(), ringV.end(), ringU.begin(), ringU.end(),
                              std::back_inserter(common));
        return static_cast<int>(common.size()) == expectDying;
    }

    void tryCollapse(int v) {
        Point3 n = removableNormal(v);
        if (n == Point3::Origin)
            return;
        std::vector<int> ring = neighbours(v);
        std::sort(ring.begin(), ring.end(), [&](int a, int b) {
            float da = (mesh_.verts[a] - mesh_.verts[v]).LengthSquared();
            float db = (mesh_.verts[b] - mesh_.verts[v]).LengthSquared();
            return da != db ? da < db : a < b;
        });
        for (int u : ring) {
            if (!valid(v, u, 2))
                continue;
            collapse(v, u);
            for (int w : ring)
                push(w);
            return;
        }
    }

public:
    // Removes a border vertex by merging it into one of its two border neighbours, the one
    // before it first; false when it is not on one simple border run or both would turn a face.
    bool collapseBorder(int v) {
        if (removed_[v])
            return false;
        std::vector<int> ends = borderNeighbours(v);
        if (ends.size() != 2)
            return false;
        for (int u : ends)
            if (valid(v, u, 1)) {
                collapse(v, u);
                return true;
            }
        return false;
    }

    void compact() { finish(); }

private:
    // Neighbours joined to v by an edge that only one face uses: the ends of its border run,
    // the one the border enters v from first.
    std::vector<int> borderNeighbours(int v) const {
        std::vector<int> into, outOf;
        for (int f : facesOf_[v]) {
            const Face& face = mesh_.faces[f];
            for (int c = 0; c < 3; ++c) {
                int a = static_cast<int>(face.v[c]), b = static_cast<int>(face.v[(c + 1) % 3]);
                if (a != v && b != v)
                    continue;
                int other = a == v ? b : a;
                if (edgeUses(v, other) == 1)
                    (b == v ? into : outOf).push_back(other);
            }
        }
        if (into.size() != 1 || outOf.size() != 1)
            return {};
        return {into[0], outOf[0]};
    }

    int edgeUses(int v, int w) const {
        int uses = 0;
        for (int f : facesOf_[v])
            for (uint32_t x : mesh_.faces[f].v)
                uses += static_cast<int>(x) == w;
        return uses;
    }

    void collapse(int v, int u) {
        std::vector<int> fan = facesOf_[v];
        std::vector<int> dying;
        for (int f : fan) {
            const Face& face = mesh_.faces[f];
            if (face.v[0] == static_cast<uint32_t>(u) || face.v[1] == static_cast<uint32_t>(u) ||
                face.v[2] == static_cast<uint32_t>(u))
                dying.push_back(f);
        }
        moveMaps(v, u, fan, dying);
        for (int f : dying) {
            alive_[f] = 0;
            for (uint32_t x : mesh_.faces[f].v) {
                auto& list = facesOf_[x];
                list.erase(std::remove(list.begin(), list.end(), f), list.end());
            }
        }
        for (int f : facesOf_[v]) {
            for (auto& x : mesh_.faces[f].v)
                if (x == static_cast<uint32_t>(v))
                    x = static_cast<uint32_t>(u);
            facesOf_[u].push_back(f);
        }
        facesOf_[v].clear();
        removed_[v] = 1;
    }

    // Corners that took u keep their channels continuous with u's values in a vanishing face.
    void moveMaps(int v, int u, const std::vector<int>& fan, const std::vector<int>& dying) {
        for (int mp = -NUM_HIDDENMAPS; mp < mesh_.getNumMaps(); ++mp) {
            if (!mesh_.mapSupport(mp))
                continue;
            MeshMap& map = mesh_.Map(mp);
            const Face& d = mesh_.faces[dying[0]];
            int cu = d.v[0] == static_cast<uint32_t>(u)   ? 0
                     : d.v[1] == static_cast<uint32_t>(u) ? 1
                                                          : 2;
            uint32_t tu = map.tf[dying[0]].t[cu];
            for (int f : fan)
                for (int c = 0; c < 3; ++c)
                    if (mesh_.faces[f].v[c] == static_cast<uint32_t>(v))
                        map.tf[f].t[c] = tu;
        }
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

    Mesh& mesh_;
    bool keepMaterials_;
    float minCos_;
    std::vector<char> alive_, removed_;
    std::vector<std::vector<int>> facesOf_;
    std::vector<uint32_t> stamp_;
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<Candidate>> queue_;
};

}  // namespace

int RemoveBorderVertices(Mesh& mesh, const BitArray& verts,
                         const std::function<bool()>& keepGoing) {
    Collapser collapser(mesh, 0.0f, 0);
    int removed = 0;
    for (int v = 0; v < mesh.getNumVerts() && v < verts.GetSize(); ++v) {
        if (!verts[v])
            continue;
        removed += collapser.collapseBorder(v) ? 1 : 0;
        if (keepGoing && !keepGoing()) {
            collapser.compact();
            return -1;
        }
    }
    collapser.compact();
    return removed;
}

void OptimizeMesh(Mesh& mesh, float normalThresh, float, float, float, int flags) {
    if (mesh.faceSel.GetSize() != mesh.getNumFaces() || !mesh.faceSel.AnyBitSet())
        return;
    Collapser(mesh, normalThresh, flags).run();
}

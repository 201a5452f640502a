/*
 * Deletes, compacts, welds and removes parts of a polygon mesh. The edits flag what goes with
 * MN_DEAD, and CollapseDeadStructs then squeezes the lists and renumbers the references between
 * them. Deleting faces and welding leave that step to the caller, while removing a vertex does it
 * itself. Welding also drops the edge list, so FillInMesh has to run before edges are read again.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "host/poly/MNMesh.h"
#include "host/poly/MNMeshOutline.h"

namespace {

// Index map of a compaction: -1 for what is dropped.
std::vector<int> liveIndexes(size_t n, auto isDead) {
    std::vector<int> map(n, -1);
    int next = 0;
    for (size_t i = 0; i < n; ++i)
        if (!isDead(i))
            map[i] = next++;
    return map;
}

// Closes the gaps in place, using the map only to tell kept from dropped. Survivors land on the
// indexes the map gives them because both passes count upwards in the same order.
template <class T>
void compact(std::vector<T>& items, const std::vector<int>& map) {
    size_t out = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (map[i] < 0)
            continue;
        if (out != i)
            items[out] = std::move(items[i]);
        ++out;
    }
    items.resize(out);
}

// Root of x's group. Each step also points x at its grandparent, which shortens the path for later
// calls.
int find(std::vector<int>& parent, int x) {
    while (parent[x] != x)
        x = parent[x] = parent[parent[x]];
    return x;
}

}  // namespace

void MNMesh::DeleteFlaggedFaces(DWORD deathflags, DWORD) {
    std::vector<bool> vertUsed(v.size(), false);
    for (MNFace& face : f) {
        if (face.GetFlag(deathflags))
            face.SetFlag(MN_DEAD);
        if (face.GetFlag(MN_DEAD))
            continue;
        for (int vi : face.vtx)
            vertUsed[vi] = true;
    }
    for (size_t i = 0; i < v.size(); ++i)
        if (!vertUsed[i])
            v[i].SetFlag(MN_DEAD);
    // An edge keeps its live faces; one whose first face died turns round to follow the second.
    for (MNEdge& edge : e) {
        // The second face is checked first, since it may be promoted to first place below; with
        // both dead, the edge ends with neither and is flagged.
        if (edge.f2 >= 0 && f[edge.f2].GetFlag(MN_DEAD))
            edge.f2 = -1;
        if (edge.f1 >= 0 && f[edge.f1].GetFlag(MN_DEAD)) {
            edge.f1 = edge.f2;
            edge.f2 = -1;
            std::swap(edge.v1, edge.v2);
        }
        if (edge.f1 < 0)
            edge.SetFlag(MN_DEAD);
    }
}

void MNMesh::CollapseDeadStructs() {
    auto vmap = liveIndexes(v.size(), [&](size_t i) { return v[i].GetFlag(MN_DEAD); });
    auto emap = liveIndexes(e.size(), [&](size_t i) { return e[i].GetFlag(MN_DEAD); });
    auto fmap = liveIndexes(f.size(), [&](size_t i) { return f[i].GetFlag(MN_DEAD); });
    // Map faces go first: the test that a map is in step compares against the face count before f
    // shrinks.
    for (int mp = -NUM_HIDDENMAPS; mp < MNum(); ++mp)
        if (MNMap* map = M(mp); map && map->numf() == numf())
            compact(map->f, fmap);
    compact(v, vmap);
    compact(e, emap);
    compact(f, fmap);
    for (MNEdge& edge : e) {
        edge.v1 = vmap[edge.v1], edge.v2 = vmap[edge.v2];
        edge.f1 = edge.f1 >= 0 ? fmap[edge.f1] : -1;
        edge.f2 = edge.f2 >= 0 ? fmap[edge.f2] : -1;
    }
    for (MNFace& face : f) {
        for (int& vi : face.vtx)
            vi = vmap[vi];
        // Edge indexes may be -1 or refer to an already emptied list; both become -1.
        for (int& ei : face.edg)
            ei = ei >= 0 && ei < static_cast<int>(emap.size()) ? emap[ei] : -1;
    }
}

// Border vertices are bucketed in a grid of cells one threshold wide, so each is compared only
// with those of its own and the neighbouring cells. Two vertices of one face never weld: that
// would fold the face.
bool MNMesh::WeldBorderVerts(float thresh, DWORD flag) {
    if (!GetFlag(MN_MESH_FILLED_IN))
        FillInMesh();
    std::vector<bool> border(v.size(), false);
    for (const MNEdge& edge : e)
        if (!edge.GetFlag(MN_DEAD) && edge.f2 < 0)
            border[edge.v1] = border[edge.v2] = true;
    std::vector<int> cand;
    for (int i = 0; i < numv(); ++i)
        if (border[i] && !v[i].GetFlag(MN_DEAD) && v[i].GetFlag(flag))
            cand.push_back(i);
    // Written as a negated comparison so that a NaN threshold is refused as well.
    if (cand.size() < 2 || !(thresh >= 0.0f))
        return false;
    // Faces around each border vertex, to keep a face's own corners apart: offsets into one
    // list, by vertex.
    std::vector<int> start(v.size() + 1, 0), around;
    for (const MNFace& face : f)
        if (!face.GetFlag(MN_DEAD))
            for (int vi : face.vtx)
                start[vi + 1] += border[vi];
    // Counts sit one slot late, so summing turns them into offsets: counts 2, 0, 3 become 0, 2, 2,
    // 5, and vertex 2 owns entries 2 to 4.
    for (size_t i = 0; i < v.size(); ++i)
        start[i + 1] += start[i];
    around.resize(start.back());
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int fi = 0; fi < numf(); ++fi)
        if (!f[fi].GetFlag(MN_DEAD))
            for (int vi : f[fi].vtx)
                if (border[vi])
                    around[fill[vi]++] = fi;
    auto shareFace = [&](int a, int b) {
        for (int i = start[a]; i < start[a + 1]; ++i)
            for (int k = start[b]; k < start[b + 1]; ++k)
                if (around[i] == around[k])
                    return true;
        return false;
    };
    // A zero threshold welds only coincident vertices but still needs a cell width to divide by.
    float cell = thresh > 0.0f ? thresh : 1e-6f;
    auto cellOf = [&](const Point3& p, int k) {
        // Rounds down so that cells stay equally wide across zero: with width 0.5, -0.1 falls in
        // cell -1 and 0.1 in cell 0.
        return static_cast<int64_t>(std::floor(p[k] / cell));
    };
    // Different cells may share a key. That costs time but does not change the result, because the
    // distance test still decides.
    auto key = [](int64_t x, int64_t y, int64_t z) {
        return (static_cast<uint64_t>(x) * 73856093u) ^ (static_cast<uint64_t>(y) * 19349663u) ^
               (static_cast<uint64_t>(z) * 83492791u);
    };
    // The candidates sorted by cell, so that a cell's vertices are one range of the list.
    std::vector<std::pair<uint64_t, int>> grid;
    grid.reserve(cand.size());
    for (int vi : cand)
        grid.emplace_back(key(cellOf(v[vi].p, 0), cellOf(v[vi].p, 1), cellOf(v[vi].p, 2)), vi);
    std::sort(grid.begin(), grid.end());
    std::vector<int> parent(v.size());
    std::iota(parent.begin(), parent.end(), 0);
    float thresh2 = thresh * thresh;
    bool welded = false;
    for (int a : cand) {
        const Point3& p = v[a].p;
        int64_t cx = cellOf(p, 0), cy = cellOf(p, 1), cz = cellOf(p, 2);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    uint64_t k = key(cx + dx, cy + dy, cz + dz);
                    // No vertex index is below 0, so -1 lands before the first entry with this
                    // key.
                    auto lo = std::lower_bound(grid.begin(), grid.end(), std::pair{k, -1});
                    for (auto it = lo; it != grid.end() && it->first == k; ++it) {
                        int b = it->second;
                        if (b <= a || (v[b].p - p).LengthSquared() > thresh2)
                            continue;
                        int ra = find(parent, a), rb = find(parent, b);
                        if (ra == rb || shareFace(a, b))
                            continue;
                        // The lower root wins, so a group's root is its lowest vertex.
                        parent[std::max(ra, rb)] = std::min(ra, rb);
                        welded = true;
                    }
                }
    }
    if (!welded)
        return false;
    // Each group meets at its average, on its lowest vertex.
    std::unordered_map<int, std::pair<Point3, int>> sums;
    for (int vi : cand) {
        auto& s = sums[find(parent, vi)];
        s.first += v[vi].p;
        ++s.second;
    }
    for (auto& [root, s] : sums)
        v[root].p = s.first / static_cast<float>(s.second);
    for (int vi : cand)
        if (find(parent, vi) != vi)
            v[vi].SetFlag(MN_DEAD);
    for (MNFace& face : f)
        for (int& vi : face.vtx)
            vi = find(parent, vi);
    InvalidateTopoCache(true);
    return true;
}

// Joins the faces around vv into one polygon and drops vv. Each refusal comes before any face is
// merged or any vertex flagged.
bool MNMesh::RemoveVertex(int vv) {
    if (vv < 0 || vv >= numv() || v[vv].GetFlag(MN_DEAD))
        return false;
    if (!GetFlag(MN_MESH_FILLED_IN))
        FillInMesh();
    int start = -1;
    for (int fi = 0; fi < numf() && start < 0; ++fi)
        if (!f[fi].GetFlag(MN_DEAD) && f[fi].VertIndex(vv) >= 0)
            start = fi;
    if (start < 0)
        return false;
    // The faces around vv in order; the outline keeps, per corner, the face and side it is from.
    using Corner = MNCorner;
    std::vector<int> ring;
    std::vector<Corner> outline;
    int fi = start;
    do {
        const MNFace& face = f[fi];
        int j = face.VertIndex(vv);
        // Corners after vv; the last one starts the next face, which supplies it.
        for (int k = 1; k + 1 < face.deg; ++k)
            outline.push_back({fi, (j + k) % face.deg});
        // The side that runs into vv leads to the next face. For a quad with vv at corner 0,
        // corners 1 and 2 are kept, and side 3 is crossed to the face that supplies corner 3's
        // vertex.
        int before = face.edg[(j + face.deg - 1) % face.deg];
        if (before < 0 || e[before].f2 < 0)
            return false;  // a border vertex
        ring.push_back(fi);
        fi = e[before].OtherFace(fi);
        // Stops a walk that never comes back to its start.
        if (static_cast<int>(ring.size()) > numf())
            return false;
    } while (fi != start);
    std::vector<int> corners;
    corners.reserve(outline.size());
    for (const Corner& c : outline)
        corners.push_back(f[c.face].vtx[c.side]);
    std::sort(corners.begin(), corners.end());
    if (ring.size() < 2 || outline.size() < 3 ||
        std::adjacent_find(corners.begin(), corners.end()) != corners.end())
        return false;  // the joined face would touch itself
    ReplaceByOutline(*this, start, outline);
    for (int r : ring) {
        if (r != start)
            f[r].SetFlag(MN_DEAD);
    }
    v[vv].SetFlag(MN_DEAD);
    // The old edges still name vv, so they are dropped before compaction renumbers the vertices,
    // and rebuilt on the final indexes.
    InvalidateTopoCache(true);
    CollapseDeadStructs();
    FillInMesh();
    return true;
}

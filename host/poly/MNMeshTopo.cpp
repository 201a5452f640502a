#include <algorithm>
#include <unordered_map>

#include "host/poly/MNMesh.h"

void MNMesh::InvalidateTopoCache(bool) {
    e.clear();
    for (MNFace& face : f)
        std::fill(face.edg.begin(), face.edg.end(), -1);
    ClearFlag(MN_MESH_FILLED_IN);
}

// One edge per pair of neighbouring sides walked in opposite directions. A side whose pair is
// taken already, or that runs the same way as its neighbour, gets an edge of its own, so that
// every edge keeps at most one face on each side.
void MNMesh::FillInMesh() {
    e.clear();
    // Edges chained by their lower vertex: each chain holds the few edges around one vertex.
    std::vector<int> first(v.size(), -1), next;
    for (int fi = 0; fi < numf(); ++fi) {
        MNFace& face = f[fi];
        if (face.GetFlag(MN_DEAD))
            continue;
        for (int j = 0; j < face.deg; ++j) {
            int a = face.vtx[j], b = face.vtx[(j + 1) % face.deg];
            int& chain = first[std::min(a, b)];
            int found = -1;
            for (int ei = chain; ei >= 0 && found < 0; ei = next[ei])
                if (e[ei].f2 < 0 && e[ei].v1 == b && e[ei].v2 == a)
                    found = ei;
            if (found >= 0) {
                e[found].f2 = fi;
            } else {
                MNEdge edge;
                edge.v1 = a, edge.v2 = b, edge.f1 = fi;
                found = nume();
                e.push_back(edge);
                next.push_back(chain);
                chain = found;
            }
            face.edg[j] = found;
        }
    }
    SetFlag(MN_MESH_FILLED_IN);
}

void MNMesh::GetBorderLoops(std::vector<std::vector<int>>& loops) const {
    loops.clear();
    // Border edges by their start vertex; a vertex where several loops meet starts several.
    std::unordered_multimap<int, int> byStart;
    for (int ei = 0; ei < nume(); ++ei)
        if (!e[ei].GetFlag(MN_DEAD) && e[ei].f2 < 0)
            byStart.emplace(e[ei].v1, ei);
    std::vector<bool> used(e.size(), false);
    for (int ei = 0; ei < nume(); ++ei) {
        if (e[ei].GetFlag(MN_DEAD) || e[ei].f2 >= 0 || used[ei])
            continue;
        std::vector<int> loop;
        int cur = ei;
        while (cur >= 0 && !used[cur]) {
            used[cur] = true;
            loop.push_back(cur);
            int next = -1;
            auto [lo, hi] = byStart.equal_range(e[cur].v2);
            for (auto it = lo; it != hi; ++it)
                if (!used[it->second]) {
                    next = it->second;
                    break;
                }
            cur = next;
        }
        loops.push_back(std::move(loop));
    }
}

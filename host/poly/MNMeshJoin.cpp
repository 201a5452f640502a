#include <numeric>
#include <unordered_map>

#include "host/poly/MNMesh.h"
#include "host/poly/MNMeshOutline.h"

// Joining faces across hidden edges. Faces join only where nothing they carry would be lost or
// bent: same material, smoothing groups and selection, the same map values on both ends of the
// edge, and (near) one plane, so that triangulating the polygon again gives the same surface.
namespace {

// Unit normals closer than this count as one plane.
constexpr float kCoplanarDot = 0.9999f;

int root(std::vector<int>& parent, int x) {
    while (parent[x] != x)
        x = parent[x] = parent[parent[x]];
    return x;
}

bool sameMapCorners(const MNMesh& m, int fa, int ja, int fb, int jb) {
    const MNFace &a = m.f[fa], &b = m.f[fb];
    for (int mp = -NUM_HIDDENMAPS; mp < m.MNum(); ++mp) {
        const MNMap* map = m.M(mp);
        if (!map || !map->Used() || map->numf() != m.numf())
            continue;
        const MNMapFace &ma = map->f[fa], &mb = map->f[fb];
        // MNCorner ja runs a0 -> a1; side jb runs the other way, b0 = a1 and b1 = a0.
        int a0 = ma.tv[ja], a1 = ma.tv[(ja + 1) % a.deg];
        int b0 = mb.tv[jb], b1 = mb.tv[(jb + 1) % b.deg];
        if (a0 != b1 || a1 != b0)
            return false;
    }
    return true;
}

bool joinable(const MNMesh& m, const MNEdge& edge, int ei) {
    if (edge.GetFlag(MN_DEAD) || edge.f1 < 0 || edge.f2 < 0 || edge.f1 == edge.f2)
        return false;
    const MNFace &a = m.f[edge.f1], &b = m.f[edge.f2];
    int ja = a.EdgeIndex(ei), jb = b.EdgeIndex(ei);
    if (ja < 0 || jb < 0 || a.visedg[ja] || b.visedg[jb])
        return false;
    if (a.material != b.material || a.smGroup != b.smGroup ||
        a.GetFlag(MN_SEL) != b.GetFlag(MN_SEL))
        return false;
    if (DotProd(m.GetFaceNormal(edge.f1, true), m.GetFaceNormal(edge.f2, true)) < kCoplanarDot)
        return false;
    return sameMapCorners(m, edge.f1, ja, edge.f2, jb);
}

// The outline of a group of faces, walked from side to side; empty when the group does not
// bound one simple polygon (a hole, or a vertex where the outline touches itself).
std::vector<MNCorner> outlineOf(const MNMesh& m, const std::vector<int>& faces,
                                const std::vector<bool>& joinedEdge) {
    std::unordered_map<int, MNCorner> byStart;
    for (int fi : faces) {
        const MNFace& face = m.f[fi];
        for (int j = 0; j < face.deg; ++j) {
            if (joinedEdge[face.edg[j]])
                continue;
            if (!byStart.emplace(face.vtx[j], MNCorner{fi, j}).second)
                return {};
        }
    }
    std::vector<MNCorner> loop;
    MNCorner cur = byStart.begin()->second;
    for (size_t n = 0; n < byStart.size(); ++n) {
        loop.push_back(cur);
        const MNFace& face = m.f[cur.face];
        auto next = byStart.find(face.vtx[(cur.side + 1) % face.deg]);
        if (next == byStart.end())
            return {};
        cur = next->second;
    }
    bool closed = cur.face == loop.front().face && cur.side == loop.front().side;
    return closed && loop.size() >= 3 ? loop : std::vector<MNCorner>{};
}

}  // namespace

void MNMesh::MakePolyMesh() {
    if (!GetFlag(MN_MESH_FILLED_IN))
        FillInMesh();
    // Edge selection rides on the faces' sides while the edge list is rebuilt.
    for (MNFace& face : f)
        for (int j = 0; j < face.deg; ++j)
            if (face.edg[j] >= 0 && e[face.edg[j]].GetFlag(MN_SEL))
                face.edgsel.Set(j);
    std::vector<int> parent(f.size());
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<bool> joinedEdge(e.size(), false);
    for (int ei = 0; ei < nume(); ++ei) {
        if (!joinable(*this, e[ei], ei))
            continue;
        int a = root(parent, e[ei].f1), b = root(parent, e[ei].f2);
        joinedEdge[ei] = true;
        if (a != b)
            parent[std::max(a, b)] = std::min(a, b);
    }
    std::unordered_map<int, std::vector<int>> groups;
    for (int fi = 0; fi < numf(); ++fi)
        if (!f[fi].GetFlag(MN_DEAD) && root(parent, fi) != fi)
            groups[root(parent, fi)].push_back(fi);
    bool changed = false;
    for (auto& [first, rest] : groups) {
        std::vector<int> faces{first};
        faces.insert(faces.end(), rest.begin(), rest.end());
        std::vector<MNCorner> loop = outlineOf(*this, faces, joinedEdge);
        if (loop.empty())
            continue;
        ReplaceByOutline(*this, first, loop);
        for (int fi : rest)
            f[fi].SetFlag(MN_DEAD);
        changed = true;
    }
    if (!changed)
        return;
    InvalidateTopoCache(true);
    CollapseDeadStructs();
    FillInMesh();
    for (const MNFace& face : f)
        for (int j = 0; j < face.deg; ++j)
            if (face.edgsel[j])
                e[face.edg[j]].SetFlag(MN_SEL);
}

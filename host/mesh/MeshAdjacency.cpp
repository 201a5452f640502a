#include "host/mesh/MeshAdjacency.h"

int MEdge::EdgeIndex(const std::vector<Face>& faces, int fi) const {
    const Face& face = faces[fi];
    for (int side = 0; side < 3; ++side) {
        int a = static_cast<int>(face.v[side]), b = static_cast<int>(face.v[(side + 1) % 3]);
        if ((a == v[0] && b == v[1]) || (a == v[1] && b == v[0]))
            return side;
    }
    return -1;
}

bool MEdge::Visible(const std::vector<Face>& faces) const {
    for (int k = 0; k < 2; ++k) {
        if (f[k] == UNDEFINED)
            continue;
        int side = EdgeIndex(faces, f[k]);
        if (side >= 0 && faces[f[k]].getEdgeVis(side))
            return true;
    }
    return false;
}

AdjEdgeList::AdjEdgeList(const Mesh& mesh) {
    list.resize(mesh.getNumVerts());
    edges.reserve(static_cast<size_t>(mesh.getNumFaces()) * 3 / 2 + 4);
    for (int fi = 0; fi < mesh.getNumFaces(); ++fi) {
        const Face& face = mesh.faces[fi];
        for (int side = 0; side < 3; ++side) {
            int a = static_cast<int>(face.v[side]), b = static_cast<int>(face.v[(side + 1) % 3]);
            int e = FindEdge(a, b);
            // A pair already used by two faces starts a new edge rather than lose one.
            if (e >= 0 && edges[e].f[1] == UNDEFINED && edges[e].f[0] != fi) {
                edges[e].f[1] = fi;
                continue;
            }
            MEdge edge;
            edge.f[0] = fi;
            edge.v[0] = a, edge.v[1] = b;
            int index = static_cast<int>(edges.size());
            edges.push_back(edge);
            list[a].push_back(index);
            if (b != a)
                list[b].push_back(index);
        }
    }
}

int AdjEdgeList::FindEdge(int v0, int v1) const {
    const std::vector<int>& around = list[v0].size() <= list[v1].size() ? list[v0] : list[v1];
    for (int e : around) {
        const MEdge& edge = edges[e];
        if ((edge.v[0] == v0 && edge.v[1] == v1) || (edge.v[0] == v1 && edge.v[1] == v0))
            return e;
    }
    return -1;
}

AdjFaceList::AdjFaceList(const Mesh& mesh, const AdjEdgeList& edges) {
    list.resize(mesh.getNumFaces());
    for (const MEdge& edge : edges.edges) {
        if (edge.f[1] == UNDEFINED)
            continue;
        for (int k = 0; k < 2; ++k) {
            int side = edge.EdgeIndex(mesh.faces, edge.f[k]);
            if (side >= 0)
                list[edge.f[k]].f[side] = edge.f[1 - k];
        }
    }
}

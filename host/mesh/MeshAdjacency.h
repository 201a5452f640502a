#pragma once

#include <vector>

#include "host/mesh/Mesh.h"

inline constexpr int UNDEFINED = -1;

// An edge between one or two faces; the second face is UNDEFINED on an open edge. The
// vertices are in the order of the first face.
struct HOST_API MEdge {
    int f[2] = {UNDEFINED, UNDEFINED};
    int v[2] = {0, 0};

    // The side (0 to 2) of face fi that this edge is, or -1.
    int EdgeIndex(const std::vector<Face>& faces, int fi) const;
    int OtherVert(int vi) const { return v[0] == vi ? v[1] : v[0]; }
    bool Visible(const std::vector<Face>& faces) const;
};

// The edges of a mesh, made face by face and side by side, with each vertex's edges in the
// order they were made.
class HOST_API AdjEdgeList {
public:
    explicit AdjEdgeList(const Mesh& mesh);

    std::vector<MEdge> edges;
    std::vector<std::vector<int>> list;  // per vertex

    int FindEdge(int v0, int v1) const;
};

// Each face's neighbours across its three sides, UNDEFINED on open sides.
class HOST_API AdjFaceList {
public:
    AdjFaceList(const Mesh& mesh, const AdjEdgeList& edges);
    struct Neighbours {
        int f[3] = {UNDEFINED, UNDEFINED, UNDEFINED};
    };
    std::vector<Neighbours> list;
};

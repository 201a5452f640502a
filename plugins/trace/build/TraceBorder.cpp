#include "plugins/trace/build/TraceBorder.h"

#include <deque>
#include <memory>

#include "host/mesh/MeshEditing.h"

namespace trace {

namespace {

bool isInterior(const Mesh& mesh, int f) {
    return mesh.faces[f].getMatID() == kMatInterior;
}

// Follows unvisited border edges from a vertex, handing each new vertex to add.
template <class Add>
void walk(const AdjEdgeList& edges, const BitArray& border, BitArray& visited, int from, Add add) {
    int at = from;
    for (;;) {
        int next = -1;
        for (int e : edges.list[at])
            if (border[e] && !visited[e]) {
                next = e;
                break;
            }
        if (next < 0)
            return;
        visited.Set(next);
        at = edges.edges[next].OtherVert(at);
        add(at);
    }
}

}  // namespace

int traceBorderLoops(const Mesh& mesh, BorderLoops& out, const AdjEdgeList* adjacency) {
    out.clear();
    std::unique_ptr<AdjEdgeList> own;
    if (!adjacency) {
        own = std::make_unique<AdjEdgeList>(mesh);
        adjacency = own.get();
    }
    const auto& edges = adjacency->edges;
    int ne = static_cast<int>(edges.size());
    BitArray visited(ne), border(ne);
    for (int e = 0; e < ne; ++e) {
        const MEdge& edge = edges[e];
        if (!edge.Visible(mesh.faces)) {
            visited.Set(e);
            continue;
        }
        bool open = edge.f[1] == UNDEFINED;
        if ((open && isInterior(mesh, edge.f[0])) ||
            (!open && isInterior(mesh, edge.f[0]) != isInterior(mesh, edge.f[1])))
            border.Set(e);
    }
    if (!border.AnyBitSet())
        return 0;
    for (int e = 0; e < ne; ++e) {
        if (!border[e] || visited[e])
            continue;
        visited.Set(e);
        std::deque<int> loop{edges[e].v[0], edges[e].v[1]};
        walk(*adjacency, border, visited, loop.back(), [&](int v) { loop.push_back(v); });
        walk(*adjacency, border, visited, loop.front(), [&](int v) { loop.push_front(v); });
        if (loop.size() >= 4)
            out.emplace_back(loop.begin(), loop.end());
    }
    return static_cast<int>(out.size());
}

bool relaxBorderLoops(Mesh& mesh, const BorderLoops& loops, const BitArray& pinned, int iterations,
                      TraceProgress& progress) {
    for (int pass = 0; pass < iterations; ++pass) {
        for (const BorderLoop& loop : loops) {
            size_t n = loop.size();
            // A closed loop lists its start twice, so the start moves twice a pass.
            for (size_t j = 0; j < n; ++j) {
                int v = loop[j];
                if (pinned[v])
                    continue;
                const Point3& prev = mesh.verts[loop[j == 0 ? n - 1 : j - 1]];
                const Point3& next = mesh.verts[loop[j == n - 1 ? 0 : j + 1]];
                Point3& self = mesh.verts[v];
                self = (prev + next) * 0.25f + self * 0.5f;
            }
            if (!progress.poll())
                return false;
        }
        if (!progress.poll())
            return false;
    }
    return true;
}

void detachFaceSet(Mesh& mesh, const BitArray& faces) {
    if (faces.AnyBitSet())
        DetachFaces(mesh, faces);
}

}  // namespace trace

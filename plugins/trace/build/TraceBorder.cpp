#include "plugins/trace/build/TraceBorder.h"

#include <deque>
#include <memory>
#include <vector>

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

namespace {

// The faces around each vertex a loop moves, with each face's normal before relaxing: a move
// that would leave one of them without a positive area on that side is refused.
class FoldGuard {
public:
    FoldGuard(const Mesh& mesh, const BorderLoops& loops)
        : mesh_(mesh), facesOf_(mesh.getNumVerts()) {
        std::vector<char> moves(mesh.getNumVerts(), 0);
        for (const BorderLoop& loop : loops)
            for (int v : loop)
                moves[v] = 1;
        normals_.resize(mesh.getNumFaces());
        for (int f = 0; f < mesh.getNumFaces(); ++f) {
            const Face& face = mesh.faces[f];
            normals_[f] = cross(face, -1, Point3::Origin);
            for (uint32_t v : face.v)
                if (moves[v])
                    facesOf_[v].push_back(f);
        }
    }

    // Whether v may move to p. In double the differences and products of float coordinates are
    // exact, so on the flat grid (normal along one axis) the sign of the area is exact too.
    bool allows(int v, const Point3& p) const {
        for (int f : facesOf_[v]) {
            const DPoint n = cross(mesh_.faces[f], v, p);
            const DPoint& before = normals_[f];
            if (n.x * before.x + n.y * before.y + n.z * before.z <= 0.0)
                return false;
        }
        return true;
    }

private:
    struct DPoint {
        double x, y, z;
    };

    // The face's doubled area vector, with vertex moved (when not -1) standing at p.
    DPoint cross(const Face& face, int moved, const Point3& p) const {
        Point3 q[3];
        for (int c = 0; c < 3; ++c)
            q[c] = static_cast<int>(face.v[c]) == moved ? p : mesh_.verts[face.v[c]];
        double ax = double(q[1].x) - q[0].x, ay = double(q[1].y) - q[0].y,
               az = double(q[1].z) - q[0].z;
        double bx = double(q[2].x) - q[0].x, by = double(q[2].y) - q[0].y,
               bz = double(q[2].z) - q[0].z;
        return {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
    }

    const Mesh& mesh_;
    std::vector<std::vector<int>> facesOf_;
    std::vector<DPoint> normals_;
};

}  // namespace

bool relaxBorderLoops(Mesh& mesh, const BorderLoops& loops, const BitArray& pinned, int iterations,
                      TraceProgress& progress) {
    const FoldGuard guard(mesh, loops);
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
                Point3 moved = (prev + next) * 0.25f + mesh.verts[v] * 0.5f;
                // Where the staircase is tight, the smoothed outline can cross a grid vertex
                // or its own neighbours: the vertex then stays rather than fold a face over.
                if (guard.allows(v, moved))
                    mesh.verts[v] = moved;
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

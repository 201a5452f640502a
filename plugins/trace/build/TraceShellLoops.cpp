/*
 * Finds the outlines of a face set as ordered chains of edges. ChainTracer's constructor marks
 * which edges are border; trace then starts a chain at each border edge not yet visited and
 * extends it both ways, marking edges as it goes so that none lands in two chains. The turns met
 * on the way are compared to choose the loop's seam.
 */
#include "plugins/trace/build/TraceShellLoops.h"

#include <algorithm>
#include <deque>

namespace trace {

namespace {

// The modulo covers the closing edge: in a face 4, 7, 9 the pair 9, 4 runs along the winding and
// 4, 9 does not.
bool runsAlongWinding(const Face& f, int a, int b) {
    for (int c = 0; c < 3; ++c)
        if (static_cast<int>(f.v[c]) == a && static_cast<int>(f.v[(c + 1) % 3]) == b)
            return true;
    return false;
}

Point3 direction(const Mesh& mesh, int from, int to) {
    return (mesh.verts[to] - mesh.verts[from]).Normalize();
}

class ChainTracer {
public:
    ChainTracer(const Mesh& mesh, const BitArray& faces, bool openEdgesOnly)
        : mesh_(mesh), faces_(faces), edges_(mesh), adjacent_(mesh, edges_) {
        int ne = static_cast<int>(edges_.edges.size());
        visited_.SetSize(ne);
        border_.SetSize(ne);
        openVisible_.SetSize(ne);
        for (int e = 0; e < ne; ++e) {
            const MEdge& edge = edges_.edges[e];
            // Hidden edges count as visited from the start, so no chain begins on one or continues
            // through one.
            if (!edge.Visible(mesh.faces)) {
                visited_.Set(e);
                continue;
            }
            bool open = edge.f[1] == UNDEFINED;
            if (open)
                openVisible_.Set(e);
            // An open edge is border when its one face is in the set. A shared edge is border when
            // exactly one of its two faces is, unless only open edges are wanted.
            if (open ? inSet(edge.f[0]) : !openEdgesOnly && inSet(edge.f[0]) != inSet(edge.f[1]))
                border_.Set(e);
        }
    }

    int trace(ShellLoops& out) {
        out.clear();
        for (int e = 0; e < static_cast<int>(edges_.edges.size()); ++e)
            if (border_[e] && !visited_[e])
                out.push_back(chainFrom(e));
        return static_cast<int>(out.size());
    }

private:
    bool inSet(int f) const { return f != UNDEFINED && f < faces_.GetSize() && faces_[f]; }

    // Meant for border edges: f[1] is returned without a check when f[0] is outside the set.
    int faceInSet(const MEdge& edge) const { return inSet(edge.f[0]) ? edge.f[0] : edge.f[1]; }

    void setNeighbours(int face) {
        current_ = face;
        neighbours_.clear();
        for (int n : adjacent_.list[face].f)
            if (n != UNDEFINED)
                neighbours_.push_back(n);
    }

    // At a vertex where four open edges meet, a candidate must lie next to a face the chain
    // just came along.
    bool passesPinch(int vert, int edge) const {
        // Counts the visible open edges of the whole mesh at this vertex, not just those of the
        // set. At a pinch the candidate passes when its face and the last face walked have a
        // neighbour in common.
        int open = 0;
        for (int e : edges_.list[vert])
            open += openVisible_[e] ? 1 : 0;
        if (open != 4)
            return true;
        int face = faceInSet(edges_.edges[edge]);
        for (int n : adjacent_.list[face].f)
            if (n != UNDEFINED &&
                std::find(neighbours_.begin(), neighbours_.end(), n) != neighbours_.end())
                return true;
        return false;
    }

    int nextEdge(int vert) const {
        for (int e : edges_.list[vert])
            if (border_[e] && !visited_[e] && passesPinch(vert, e))
                return e;
        return -1;
    }

    // A smaller cosine is a sharper turn: 1 is straight on, 0 a right angle. On a tie the earlier
    // turn stays.
    void consider(float cosine, int index) {
        if (seam_ < 0 || cosine < best_) {
            seam_ = index;
            best_ = cosine;
        }
    }

    ShellLoop chainFrom(int start) {
        const MEdge& first = edges_.edges[start];
        int a = first.v[0], b = first.v[1], face = faceInSet(first);
        visited_.Set(start);
        std::deque<ShellEdge> records{{face, a, b}};
        ShellLoop loop;
        // The region lies left of an edge that runs along its face's winding. This is read
        // from the winding rather than from the face's centroid, which a relaxed outline can
        // move to the other side of the edge.
        loop.clockwise = !runsAlongWinding(mesh_.faces[face], a, b);
        // The seam search is per chain, so nothing may carry over from the previous one.
        seam_ = -1;
        best_ = 0.0f;
        setNeighbours(face);
        // Forward from b.
        for (int prev = a, at = b;;) {
            int e = nextEdge(at);
            if (e < 0)
                break;
            int to = edges_.edges[e].OtherVert(at);
            consider(DotProd(direction(mesh_, prev, at), direction(mesh_, at, to)),
                     static_cast<int>(records.size()));
            visited_.Set(e);
            int ef = faceInSet(edges_.edges[e]);
            records.push_back({ef, at, to});
            setNeighbours(ef);
            prev = at, at = to;
        }
        // Backward from a; seams found earlier keep their index.
        for (int at = a;;) {
            // A closed outline is normally used up by the forward walk; this one collects what
            // lies before the start edge of a chain that does not close.
            int e = nextEdge(at);
            if (e < 0)
                break;
            int from = edges_.edges[e].OtherVert(at);
            const ShellEdge& after = records.front();
            consider(DotProd(direction(mesh_, from, at), direction(mesh_, after.from, after.to)),
                     static_cast<int>(records.size()));
            visited_.Set(e);
            int ef = faceInSet(edges_.edges[e]);
            records.push_front({ef, from, at});
            setNeighbours(ef);
            at = from;
        }
        loop.edges.assign(records.begin(), records.end());
        loop.seam = closingSeam(loop.edges);
        return loop;
    }

    int closingSeam(const std::vector<ShellEdge>& r) const {
        int n = static_cast<int>(r.size());
        if (n < 3)
            return seam_ < 0 ? 0 : seam_;
        // The walks do not judge the turn from the last edge into the first, so it is compared
        // here and wins only when strictly sharper.
        float closing = DotProd(direction(mesh_, r[n - 1].from, r[0].from),
                                direction(mesh_, r[0].from, r[0].to));
        if (seam_ >= 0 && !(best_ > closing))
            return seam_;
        // Stands for the first edge, because wallsOf takes the seam modulo the edge count.
        return n;
    }

    const Mesh& mesh_;
    const BitArray& faces_;
    // Must be declared before adjacent_, which is built from it; members are initialised in order
    // of declaration.
    AdjEdgeList edges_;
    AdjFaceList adjacent_;
    BitArray visited_, border_, openVisible_;
    int current_ = -1;
    std::vector<int> neighbours_;
    int seam_ = -1;
    float best_ = 0.0f;
};

}  // namespace

int traceShellLoops(const Mesh& mesh, const BitArray& faces, ShellLoops& out, bool openEdgesOnly) {
    return ChainTracer(mesh, faces, openEdgesOnly).trace(out);
}

}  // namespace trace

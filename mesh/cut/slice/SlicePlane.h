#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include <tbb/parallel_reduce.h>

#include "mesh/core/KXMeshRecords.h"
#include "mesh/geometry/KXPoint3.h"
#include "mesh/parallel/KXParallel.h"

// The passes both plane slices make before they split faces: classify the vertices, find the
// split edges, and size the pieces. Internal to the cutting code.
namespace Kalvex::slicing {

// How many units in the last place of the terms of d - n.p a point's offset may be wrong by:
// the rounding of the sum itself, of the plane's offset, and of the corner, which an earlier cut
// may have placed on its own plane only to within a few units of its coordinates.
inline constexpr float kOffsetRoundingUlps = 4.0f;

// The plane of a cut. A point p lies at s = d - n.p from it; within the tolerance it counts as on
// the plane, above it where s < -tolerance, below it where s > tolerance.
struct SlicePlane {
    KXPoint3 n;
    float d = 0.0f;
    float tolerance = 0.0f;
    // The largest coordinate of the mesh being cut. The plane itself was made from points of that
    // size: its offset is rounded by their spacing, even where the plane passes near the origin.
    float reach = 0.0f;

    float offset(const KXPoint3& p) const { return d - n.dot(p); }

    // The band about the plane in which a point counts as on it: the tolerance, but never less
    // than the rounding of the point's offset. A corner nearer the plane than its offset can tell
    // would be cut a rounding away from itself: the new corner lands on it or beyond it, and
    // leaves a face of no area or one turned over.
    float band(const KXPoint3& p) const {
        const float terms =
            std::abs(d) + std::abs(n.x * p.x) + std::abs(n.y * p.y) + std::abs(n.z * p.z) + reach;
        return std::max(tolerance,
                        kOffsetRoundingUlps * std::numeric_limits<float>::epsilon() * terms);
    }

    // Where the edge p0 to p1 crosses the plane. The ends' distances, taken as the
    // classification takes them, lie beyond the tolerance on opposite sides, so their difference
    // is not zero. The plane's product with the edge itself may be: far from the origin, with a
    // tolerance below the rounding of the coordinates, it rounds to nothing.
    KXPoint3 crossing(const KXPoint3& p0, const KXPoint3& p1) const {
        const float s0 = offset(p0), s1 = offset(p1);
        const float t = std::clamp(s0 / (s0 - s1), 0.0f, 1.0f);
        return p0 + (p1 - p0) * t;
    }
};

// The largest coordinate of the vertices without an ignored mark.
struct VertexReach {
    const KXVertex* verts;
    int ignored = 0;
    float reach = 0.0f;

    VertexReach(const KXVertex* v, int ignoredMarks) : verts(v), ignored(ignoredMarks) {}
    VertexReach(VertexReach& o, tbb::split) : verts(o.verts), ignored(o.ignored) {}
    void join(const VertexReach& o) { reach = std::max(reach, o.reach); }

    void operator()(const KXRange& r) {
        for (int i = r.begin(); i != r.end(); ++i) {
            if (verts[i].flags & ignored)
                continue;
            const KXPoint3 p = verts[i].pos();
            reach = std::max({reach, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
        }
    }
};

// Which vertices a cut classifies and how it marks them.
struct VertClassRule {
    // A vertex with one of these marks is not part of the mesh: it is left as it is.
    int ignored = 0;
    // When not zero, a vertex without this mark is outside the cut: it loses the cleared marks
    // but stays unclassified, so it counts as on the plane and no edge of its is split.
    int active = 0;
    // The marks a vertex loses before it is classified.
    int cleared = 0;
    // The mark of a vertex on the plane.
    int onPlane = 0;
};

// Marks each vertex kVertAbove, kVertBelow or the rule's on-plane mark. The comparisons are
// strict: a vertex at exactly the edge of the plane's band lies on the plane.
struct ClassifyVerts {
    KXVertex* verts;
    SlicePlane plane;
    VertClassRule rule;

    void operator()(const KXRange& r) const;
};

// An edge is split when its ends lie off the plane on opposite sides; a split edge gets `mark`,
// any other loses it. Edges with an ignored mark are passed over. Counts the split edges.
struct KXCheckSplitEdges {
    KXEdge* edges;
    const KXVertex* verts;
    int mark;
    int ignored = 0;
    int count = 0;

    KXCheckSplitEdges(KXEdge* e, const KXVertex* v, int splitMark, int ignoredMarks = 0)
        : edges(e), verts(v), mark(splitMark), ignored(ignoredMarks) {}
    KXCheckSplitEdges(KXCheckSplitEdges& o, tbb::split)
        : edges(o.edges), verts(o.verts), mark(o.mark), ignored(o.ignored) {}
    void join(const KXCheckSplitEdges& o) { count += o.count; }

    void operator()(const KXRange& r);
};

// Whether an edge carries the split mark.
struct SplitEdgeTest {
    const KXEdge* edges;
    int mark;
    bool operator()(int e) const { return (edges[e].flags & mark) != 0; }
};

// What the split faces need room for: the pieces on both sides, or those of one side only, of
// which the near side never has fewer.
enum class PieceRoom { kBothSides, kOneSide };

// Which faces the sizing pass counts and what it counts for each.
struct SplitFaceRule {
    // The mark of a face beside a split edge.
    unsigned marked = 0;
    // A face with one of these marks is not part of the mesh.
    unsigned ignored = 0;
    PieceRoom room = PieceRoom::kBothSides;
    // A serial run may append as it goes and need no count: it then only sets `serial`.
    bool countSerially = true;
};

// Counts the face slots the pieces of the split faces take.
struct KXCheckSplitFaces {
    const KXFace* faces;
    const KXVertex* verts;
    SplitEdgeTest isSplit;
    SplitFaceRule rule;
    int count = 0;
    bool serial = false;

    KXCheckSplitFaces(const KXFace* f, const KXVertex* v, SplitEdgeTest t, SplitFaceRule r)
        : faces(f), verts(v), isSplit(t), rule(r) {}
    KXCheckSplitFaces(KXCheckSplitFaces& o, tbb::split)
        : faces(o.faces), verts(o.verts), isSplit(o.isSplit), rule(o.rule) {}
    void join(const KXCheckSplitFaces& o) { count += o.count; }

    void operator()(const KXRange& r);
};

// Whether a corner of f lies below the plane.
inline bool hasCornerBelow(const KXFace& f, const KXVertex* verts) {
    return ((verts[f.v[0]].flags | verts[f.v[1]].flags | verts[f.v[2]].flags) & kVertBelow) != 0;
}

}  // namespace Kalvex::slicing

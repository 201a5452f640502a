/*
 * Sorts vertices by side of the cut plane, marks and counts the edges that cross it, and counts
 * the face pieces those edges call for. Each pass reads marks left by the earlier ones, so the
 * order matters.
 */
#include "mesh/cut/slice/SlicePlane.h"

#include "mesh/core/KXMeshFlags.h"
#include "mesh/cut/slice/SliceSplit.h"

namespace Kalvex::slicing {

namespace {

constexpr int kVertOffPlane = kVertAbove | kVertBelow;

}  // namespace

void ClassifyVerts::operator()(const KXRange& r) const {
    for (int i = r.begin(); i != r.end(); ++i) {
        KXVertex& v = verts[i];
        if (v.flags & rule.ignored)
            continue;
        // Cleared ahead of the active test, so an inactive vertex does not keep a side from an
        // earlier cut.
        v.flags &= ~rule.cleared;
        if (rule.active && !(v.flags & rule.active))
            continue;
        const float s = plane.offset(v.pos());
        const float band = plane.band(v.pos());
        // With a band of 0.01, an offset of 0.02 is below, -0.02 is above and 0.005 is on the
        // plane.
        v.flags |= s > band ? kVertBelow : s < -band ? kVertAbove : rule.onPlane;
    }
}

void KXCheckSplitEdges::operator()(const KXRange& r) {
    for (int i = r.begin(); i != r.end(); ++i) {
        KXEdge& e = edges[i];
        if (e.flags & ignored)
            continue;
        const int a = verts[e.vert0].flags, b = verts[e.vert1].flags;
        // An edge from above to below is split; one that ends on the plane is not, since that end
        // already lies on the cut.
        if ((a & kVertOffPlane) && (b & kVertOffPlane) && ((a ^ b) & kVertBelow)) {
            e.flags |= mark;
            ++count;
        } else {
            e.flags &= ~mark;
        }
    }
}

void KXCheckSplitFaces::operator()(const KXRange& r) {
    if (!rule.countSerially && r.grainsize() == 0) {
        serial = true;
        return;
    }
    for (int i = r.begin(); i != r.end(); ++i) {
        const KXFace& f = faces[i];
        if ((f.flags & rule.ignored) || !(f.flags & rule.marked))
            continue;
        if (const SplitCase* c = faceSplitCase(f, verts, isSplit))
            count += rule.room == PieceRoom::kBothSides ? c->nearCount + c->farCount : c->nearCount;
    }
}

}  // namespace Kalvex::slicing

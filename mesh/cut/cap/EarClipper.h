#pragma once

#include <array>
#include <vector>

#include "mesh/cut/KXCap.h"

namespace Kalvex::cap {

using Triangle = std::array<int, 3>;  // mesh vertex indices

enum class ClipResult {
    Degenerate,  // no corners or no signed area: nothing was cut
    Complete,    // the whole polygon is covered
    Stalled,     // a full pass cut no ear; the corners left form a ring that still needs faces
};

struct ClipOutcome {
    ClipResult result = ClipResult::Degenerate;
    bool clockwise = false;  // the polygon's winding in the plane
    int rest = -1;           // a corner of the remaining ring when stalled
};

// The ranked ear clipping: appends the triangles it cuts to `out` and links the corners of the
// polygon (prev, next) as it goes.
ClipOutcome clipEars(std::vector<KXCapVertex>& polygon, float angleTolerance, float tolerance,
                     std::vector<Triangle>& out);

// Covers the ring of corners that starts at `start` completely, so that every side of the ring is
// the side of exactly one triangle: empty convex ears first, then the flattest corner where no
// clean ear is left. Rings of a degenerate polygon are linked here when `link` is set.
void finishRing(std::vector<KXCapVertex>& polygon, int start, bool clockwise, bool link,
                std::vector<Triangle>& out);

}  // namespace Kalvex::cap

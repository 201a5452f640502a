#pragma once

#include <cfloat>

#include "mesh/geometry/KXBBox.h"

namespace Kalvex {
class KXMesh;
}

namespace Kalvex::Shatter {

// How finely a model can be cut, from its box in the space its pieces are stored in. A float
// tolerance means something only between two bounds: above the rounding of the coordinates the
// pieces end up at, and below a small share of the model, past which the cut no longer follows
// the model's shape (a model narrower than the tolerance is cut to whole copies of itself).
struct CutScale {
    KXPoint3 origin;           // the cut is worked out about this point, where floats are finest
    float finest = 0.0f;       // no smaller tolerance survives the rounding back into place
    float coarsest = FLT_MAX;  // no larger tolerance keeps the model's shape

    // False when floats cannot hold the model where it lies: it is too far from its pivot for
    // its size, and no tolerance is both above the rounding and below the model's detail.
    bool holds() const { return finest <= coarsest; }
    // The user's tolerance brought within the bounds.
    float fit(float tolerance) const;
};

// The bounds of a model with this box; an empty or single-point box bounds nothing.
CutScale cutScaleOf(const KXBBox& box);

// Moves every vertex by the offset, keeping its flags. The box and search trees go stale.
void shiftVerts(KXMesh& mesh, const KXPoint3& offset);

}  // namespace Kalvex::Shatter

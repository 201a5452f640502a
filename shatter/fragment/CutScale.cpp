#include "shatter/fragment/CutScale.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "mesh/KXMesh.h"

namespace Kalvex::Shatter {

namespace {

// A piece's corners are rounded once more when the piece goes back to where the model lies: a
// tolerance of a few such roundings keeps every decision of the cut (which side a corner is on,
// which corners are one) standing afterwards.
constexpr float kRoundingsPerTolerance = 4.0f;
// The largest tolerance as a share of the model's largest side. A model of 100 units keeps
// tolerances up to 0.01; one of 0.1 units is cut within 1e-5 of its detail.
constexpr float kLargestShareOfModel = 1e-4f;

float largestMagnitude(const KXBBox& box) {
    float reach = 0.0f;
    for (int k = 0; k < 3; ++k)
        reach = std::max({reach, std::abs(box.pmin[k]), std::abs(box.pmax[k])});
    return reach;
}

float rounding(float magnitude) {
    return FLT_EPSILON * magnitude;
}

}  // namespace

float CutScale::fit(float tolerance) const {
    return std::clamp(tolerance, finest, coarsest);
}

CutScale cutScaleOf(const KXBBox& box) {
    CutScale s;
    if (box.isEmpty())
        return s;
    const KXPoint3 size = box.size();
    const float largest = std::max({size.x, size.y, size.z});
    // About the pivot the floats are as fine as about the centre unless the centre lies farther
    // off than the model is large; only then is the cut moved, which leaves models about their
    // pivot cut exactly where they lie.
    const KXPoint3 centre = box.center();
    const float offset = std::max({std::abs(centre.x), std::abs(centre.y), std::abs(centre.z)});
    if (offset > largest)
        s.origin = centre;
    s.finest = kRoundingsPerTolerance * rounding(largestMagnitude(box));
    s.coarsest = kLargestShareOfModel * largest;
    return s;
}

void shiftVerts(KXMesh& mesh, const KXPoint3& offset) {
    for (KXVertex& v : mesh.getVerts()) {
        v.x += offset.x;
        v.y += offset.y;
        v.z += offset.z;
    }
    mesh.clearValidFlags(kMeshBBox | kMeshTriIndex | kMeshVertIndex);
}

}  // namespace Kalvex::Shatter

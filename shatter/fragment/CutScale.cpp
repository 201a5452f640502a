#include "shatter/fragment/CutScale.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "mesh/KXMesh.h"

namespace Kalvex::Shatter {

namespace {

// A piece's corners are rounded once more when the piece goes back to where the model lies, by
// up to half a unit in the last place of the coordinates there: a smaller tolerance could not
// keep the cut's decisions (which side a corner is on, which corners are one) standing.
constexpr float kHalfUlp = 0.5f * FLT_EPSILON;
// The largest tolerance as a share of the model's largest side. A model of 100 units keeps the
// default tolerance of 0.001; one of 0.1 units is cut within 1e-6.
constexpr float kLargestShareOfModel = 1e-5f;

float largestMagnitude(const KXBBox& box) {
    float reach = 0.0f;
    for (int k = 0; k < 3; ++k)
        reach = std::max({reach, std::abs(box.pmin[k]), std::abs(box.pmax[k])});
    return reach;
}

}  // namespace

float CutScale::fit(float tolerance) const {
    return std::clamp(tolerance, finest, coarsest);
}

CutScale cutScaleOf(const KXBBox& box) {
    CutScale s;
    const KXPoint3 size = box.size();
    const float largest = std::max({size.x, size.y, size.z});
    if (box.isEmpty() || !(largest > 0.0f))
        return s;
    // About the pivot the floats are as fine as about the centre unless the centre lies farther
    // off than the model is large; only then is the cut moved, which leaves models about their
    // pivot cut exactly where they lie.
    const KXPoint3 centre = box.center();
    const float offset = std::max({std::abs(centre.x), std::abs(centre.y), std::abs(centre.z)});
    if (offset > largest)
        s.origin = centre;
    s.finest = kHalfUlp * largestMagnitude(box);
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

/*
 * Maps an axis-aligned box through a matrix corner by corner, and converts it to the host's box
 * type.
 */
#include "mesh/geometry/KXBBox.h"

#include <initializer_list>

#include "host/geom/Box3.h"
#include "mesh/geometry/KXMatrix4.h"

namespace Kalvex {

KXBBox KXBBox::transformed(const KXMatrix4& m) const {
    KXBBox out;
    const KXPoint3 s = size();
    // pmin + s stands in for pmax, so rounding can shift those faces slightly.
    for (float x : {pmin.x, pmin.x + s.x})
        for (float y : {pmin.y, pmin.y + s.y})
            for (float z : {pmin.z, pmin.z + s.z})
                out += m.pointTransform({x, y, z});
    return out;
}

Box3 KXBBox::toBox3() const {
    return Box3(pmin, pmax);
}

}  // namespace Kalvex

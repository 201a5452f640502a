/*
 * Works out the transforms between lattice and input mesh, and the enlarged placement of stretched
 * Voronoi cells.
 */
#include "shatter/stages/LatticePlacement.h"

namespace Kalvex::Shatter {

bool placeLattice(const KXMatrix4& meshPosition, const KXMatrix4& inputPlacement,
                  LatticePlacement& out) {
    KXMatrix4 inverseInput = inputPlacement;
    if (!inverseInput.invert())
        return false;
    out.latticeToMesh = meshPosition * inverseInput;
    out.meshToLattice = out.latticeToMesh;
    return out.meshToLattice.invert();
}

bool isStretched(const KXPoint3& stretch) {
    return stretch.x < 1.0f || stretch.y < 1.0f || stretch.z < 1.0f;
}

KXMatrix4 stretchedCellPlacement(const KXBBox& box, const KXPoint3& stretch) {
    const KXPoint3 c = box.center();
    const KXPoint3 k(1.0f / stretch.x, 1.0f / stretch.y, 1.0f / stretch.z);
    KXMatrix4 m(true);
    m.setScale(k);
    // The offset keeps the centre fixed. With c = 10 and stretch 0.5, k is 2 and the offset -10,
    // so 12 goes to 24 - 10 = 14.
    m.setRow(3, c.x - c.x * k.x, c.y - c.y * k.y, c.z - c.z * k.z);
    return m;
}

}  // namespace Kalvex::Shatter

#include "shatter/stages/LatticePlacement.h"

#include "mesh/parallel/KXParallel.h"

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

KXPoint3 reciprocal(const KXPoint3& s) {
    return {1.0f / s.x, 1.0f / s.y, 1.0f / s.z};
}

std::unique_ptr<KXMesh> squeezedCopy(const KXMesh& input, const KXPoint3& stretch) {
    auto copy = std::make_unique<KXMesh>(input);
    rescaleAbout(*copy, input.getBBox(), stretch);
    copy->calcBBox(true);
    copy->buildTriIndex(true);
    return copy;
}

void rescaleAbout(KXMesh& mesh, const KXBBox& box, const KXPoint3& scale) {
    const KXPoint3 centre = (box.pmin + box.pmax) * 0.5f;
    parallelForEach(0, mesh.getNumVerts(), [&](int v) {
        const KXPoint3 p = mesh.getVertPos(v) - centre;
        mesh.setVertex(v, KXPoint3(p.x * scale.x, p.y * scale.y, p.z * scale.z) + centre);
    });
}

}  // namespace Kalvex::Shatter

#include <memory>

#include "shatter/KXShatter.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/fragment/ElementsSlice.h"
#include "shatter/lattice/ElementPreparation.h"
#include "shatter/lattice/SurfaceProbe.h"

namespace Kalvex::Shatter {

// Elements mode: the input is cut by every Voronoi cell into pieces that stay apart.
bool KXShatter::fragmentElements(TimeValue t) {
    Interval local = FOREVER;
    CutSettings settings = readCutSettings(params, t, local);
    const KXMatrix4 P = getMeshPositionTM(t, local, kParamLatticeGizmoTM, -1, kParamLatticeGizmoTM);
    const KXMatrix4 Q = readMatrix(kParamInputTM, t, local);
    KXMatrix4 inverseQ = Q;
    const bool placed = inverseQ.invert();
    const KXMatrix4 latticeToMesh = P * inverseQ;
    KXMatrix4 meshToLattice = latticeToMesh;
    if (!placed || !meshToLattice.invert()) {
        resetFragments();
        throw CancelFragmentException(kMsgNoMeshInverse);
    }
    lattice.voronoi.buildCells(input.mesh.getBBox().transformed(meshToLattice));

    const KXPoint3 s = lattice.stretch;
    const bool stretched = s.x < 1.0f || s.y < 1.0f || s.z < 1.0f;
    const KXBBox box = input.mesh.getBBox();
    std::unique_ptr<KXMesh> squeezed;
    if (stretched) {
        std::vector<KXMesh> copy{input.mesh};
        rescalePieces(copy, box, s);
        squeezed = std::make_unique<KXMesh>(std::move(copy.front()));
        squeezed->calcBBox(true);
        squeezed->buildTriIndex(true);
    }
    const KXMesh& source = stretched ? *squeezed : input.mesh;
    const SurfaceProbe probe(source, settings.distanceTolerance);
    classifyVoronoiCells(lattice.voronoi, probe, latticeToMesh);
    if (!sliceElementPieces(fragment.pieces, lattice.voronoi, latticeToMesh, source, settings))
        return false;
    if (stretched)
        rescalePieces(fragment.pieces, box, KXPoint3(1.0f / s.x, 1.0f / s.y, 1.0f / s.z));
    return true;
}

}  // namespace Kalvex::Shatter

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
        throw CancelFragmentException("Cannot calculate mesh position inverse");
    }
    lattice.voronoi.buildCells(input.mesh.getBBox().transformed(meshToLattice));

    const KXPoint3 s = lattice.stretch;
    const bool stretched = s.x < 1.0f || s.y < 1.0f || s.z < 1.0f;
    const KXMatrix4 cellsToMesh =
        stretched ? latticeToMesh * stretchedCellPlacement(input.mesh.getBBox(), s) : latticeToMesh;
    const SurfaceProbe probe(input.mesh, settings.distanceTolerance);
    classifyVoronoiCells(lattice.voronoi, probe, cellsToMesh);
    if (!sliceElementPieces(fragment.pieces, lattice.voronoi, cellsToMesh, input.mesh, settings))
        return false;
    return true;
}

}  // namespace Kalvex::Shatter

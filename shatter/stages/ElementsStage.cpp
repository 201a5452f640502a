/*
 * Runs one cutting stage from start to finish: it places the lattice, builds Voronoi cells around
 * the mesh box in lattice space, classifies them against the surface and slices the mesh into
 * fragment.pieces. The settings are filled in by successive reads along the way, all done before
 * the slicing.
 */
#include "shatter/KXShatter.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/fragment/ElementsSlice.h"
#include "shatter/lattice/ElementPreparation.h"
#include "shatter/lattice/SurfaceProbe.h"
#include "shatter/stages/LatticePlacement.h"

namespace Kalvex::Shatter {

// Elements mode: the input is cut by every Voronoi cell into pieces that stay apart.
bool KXShatter::fragmentElements(TimeValue t) {
    Interval local = FOREVER;
    CutSettings settings;
    settings.innerMaterial = readInnerMaterial(params, t, local);
    const KXMatrix4 position =
        getMeshPositionTM(t, local, kParamLatticeGizmoTM, -1, kParamLatticeGizmoTM);
    LatticePlacement placement;
    if (!placeLattice(position, readMatrix(kParamInputTM, t, local), placement)) {
        // The throw leaves the function, so earlier fragments have to be reset first.
        resetFragments();
        throw CancelFragmentException(kMsgNoMeshInverse);
    }
    lattice.voronoi.buildCells(input.mesh.getBBox().transformed(placement.meshToLattice));
    readTolerances(params, t, settings);

    const KXMatrix4 cellsToMesh =
        isStretched(lattice.stretch)
            ? placement.latticeToMesh *
                  stretchedCellPlacement(input.mesh.getBBox(), lattice.stretch)
            : placement.latticeToMesh;
    // The probe takes its distance tolerance from settings, so readTolerances has to run before it
    // is built.
    const SurfaceProbe probe(input.mesh, settings.distanceTolerance);
    classifyVoronoiCells(lattice.voronoi, probe, cellsToMesh);
    readCleanup(params, t, settings);
    if (!sliceElementPieces(fragment.pieces, lattice.voronoi, cellsToMesh, input.mesh, settings))
        return false;
    return true;
}

}  // namespace Kalvex::Shatter

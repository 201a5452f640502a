#include "mesh/parallel/KXParallel.h"
#include "shatter/KXShatter.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/finish/InnerFaces.h"
#include "shatter/fragment/ElementsSlice.h"
#include "shatter/fragment/InsideTetrahedra.h"
#include "shatter/fragment/PieceCut.h"
#include "shatter/fragment/SliceBodies.h"
#include "shatter/fragment/SourceTree.h"
#include "shatter/lattice/ElementPreparation.h"
#include "shatter/lattice/SurfaceProbe.h"
#include "shatter/stages/FragmentBatches.h"
#include "shatter/stages/Progress.h"

namespace Kalvex::Shatter {

namespace {

const char* const kAbortedText = "The Fragment process aborted";
const wchar_t* const kAbortedPrompt = L"The Fragment process aborted";
const wchar_t* const kSlicingPrompt = L"Fragment process...[Hold Esc to cancel the process]";

bool isStretched(const KXPoint3& stretch) {
    return stretch.x < 1.0f || stretch.y < 1.0f || stretch.z < 1.0f;
}

}  // namespace

void KXShatter::invalidateLaterStages() {
    for (Interval* i :
         {&damage.totalValid, &damage.innerValid, &damage.randomValid, &damage.bySizeValid,
          &damage.scratchesValid, &damage.chunksValid, &damage.noiseValid, &damage.materialValid,
          &damage.strValid, &clusters.allValid, &clusters.colorValid, &clusters.materialValid,
          &clusters.strValid, &explodeResult.valid})
        *i = NEVER;
}

void KXShatter::abortFragment(bool resetElements, const wchar_t* message) {
    if (resetElements) {
        resetFragments();
        fragment.elementsValid = NEVER;
    }
    fragment.sliceValid = fragment.materialValid = NEVER;
    popPrompt();
    if (message)
        displayTempPrompt(message, kFragmentMessageMs);
}

bool KXShatter::refreshInnerMaterial(TimeValue t, Interval& valid) {
    if (!holdsAt(fragment.materialValid, t)) {
        fragment.materialValid = FOREVER;
        const int m = params.getInt(kParamMeshMaterialId, t, fragment.materialValid);
        setInnerFaceMaterial(static_cast<unsigned>(innerMaterialFromSetting(m)), fragment.mesh);
    }
    narrowInterval(valid, fragment.sliceValid);
    narrowInterval(valid, fragment.materialValid);
    clusterKinds |= kClusterFragmentLevel;
    return true;
}

void KXShatter::checkFragmentLimit(TimeValue t) {
    const int64_t count = lattice.getNumCellsForStats();
    const int limit = params.getInt(kParamMaxTetAmount, t, fragment.sliceValid);
    if (limit < count) {
        abortFragment(false, nullptr);
        throw ElementsRestrictException("Fragment is canceled. Increase Limit");
    }
}

// Creates the tetrahedra of every grid cell, in grid order, each with a random key.
void KXShatter::buildTetrahedra(TimeValue t) {
    resetFragments();
    const bool cubes = lattice.subtype == kTetraCubes;
    const int perCell = cubes ? kTetrahedraPerCube : kTetrahedraPerDensityCell;
    ElementLimit limit;
    limit.maxElements = lattice.getNumCellsForStats();
    lattice.allocateTetrahedra(lattice.getNumCellsForStats(), limit);
    KXRandomEngine generator(
        static_cast<uint32_t>(params.getInt(kParamFragmentSeed, t, fragment.elementsValid)));
    int cellCounter = 0;
    for (auto& [x, planes] : lattice.grid) {
        for (auto& [y, row] : planes) {
            for (auto& [z, cell] : row) {
                for (int k = 0; k < perCell; ++k) {
                    const int* table = cubes ? kCubeTetrahedra[k] : kDensityTetrahedra[k];
                    LatticeVertex* corners[4];
                    for (int j = 0; j < 4; ++j)
                        corners[j] = &lattice.vertices[static_cast<std::size_t>(
                            cell[static_cast<std::size_t>(table[j])])];
                    const auto key = static_cast<int>(randomInt(generator, 0x80000000LL, 0));
                    lattice.setupTetrahedron(corners, cellCounter * perCell + k, key);
                }
                ++cellCounter;
                if (EscCancel::isPressed()) {
                    EscCancel::start();
                    abortFragment(true, nullptr);
                    throw CancelFragmentException(kAbortedText);
                }
            }
        }
    }
}

void KXShatter::buildElements(TimeValue t, const KXMatrix4& meshToLattice) {
    if (holdsAt(fragment.elementsValid, t)) {
        fragment.elementsValid = FOREVER;
        narrowInterval(fragment.elementsValid, fragment.pointsValid);
        params.getInt(kParamFragmentSeed, t, fragment.elementsValid);
        return;
    }
    fragment.elementsValid = fragment.pointsValid;
    if (lattice.type == kLatticeTetra) {
        buildTetrahedra(t);
        return;
    }
    narrowInterval(fragment.elementsValid, fragment.sliceValid);
    resetFragments();
    lattice.voronoi.buildCells(input.mesh.getBBox().transformed(meshToLattice));
}

bool KXShatter::runFragment(TimeValue t, Interval& valid) {
    if (holdsAt(fragment.sliceValid, t))
        return refreshInnerMaterial(t, valid);

    pushPrompt(kSlicingPrompt);
    fragment.sliceValid = fragment.pointsValid;
    fragment.materialValid = input.valid;
    invalidateLaterStages();
    EscCancel::start();
    checkFragmentLimit(t);

    const bool voronoi = lattice.type == kLatticeVoronoi;
    const bool radial = voronoi && lattice.subtype == kVoronoiRadial;
    const KXMatrix4 P = radial ? getMeshPositionTM(t, fragment.sliceValid, kParamCenterGizmoTM,
                                                   kParamCenterGizmoTM, kParamLatticeGizmoTM)
                               : getMeshPositionTM(t, fragment.sliceValid, kParamLatticeGizmoTM, -1,
                                                   kParamLatticeGizmoTM);
    const KXMatrix4 Q = readMatrix(kParamInputTM, t, fragment.sliceValid);
    // Cells are built around the input box in lattice space: the box goes through the exact
    // inverse of the lattice-to-mesh transform, so an off-centre input with a turned or scaled
    // gizmo is still covered. A flattened gizmo has no inverse either, and is refused as a
    // placement without one is.
    KXMatrix4 inverseQ = Q;
    const bool placed = inverseQ.invert();
    const KXMatrix4 latticeToMesh = P * inverseQ;
    KXMatrix4 meshToLattice = latticeToMesh;
    if (!placed || !meshToLattice.invert()) {
        abortFragment(true, L"The Fragment process aborted. Cannot calculate mesh position");
        throw CancelFragmentException("Cannot calculate mesh position inverse");
    }
    buildElements(t, meshToLattice);

    CutSettings settings = readCutSettings(params, t, fragment.materialValid);
    settings.cancelPoll = &EscCancel::isPressed;
    fragment.mesh = KXMesh(kMeshFaces);
    sliceLists = SliceElementLists();
    fragment.numFragments = 0;

    const KXMatrix4 cellsToMesh =
        voronoi && isStretched(lattice.stretch)
            ? latticeToMesh * stretchedCellPlacement(input.mesh.getBBox(), lattice.stretch)
            : latticeToMesh;
    const bool done = sliceAllElements(input.mesh, cellsToMesh, settings);
    if (!done) {
        EscCancel::start();
        abortFragment(true, kAbortedPrompt);
        throw CancelFragmentException(kAbortedText);
    }
    gatherElements();
    narrowInterval(valid, fragment.sliceValid);
    narrowInterval(valid, fragment.materialValid);
    popPrompt();
    clusterKinds |= kClusterFragmentLevel;
    return true;
}

}  // namespace Kalvex::Shatter

/*
 * Cuts the input mesh into fragments along a lattice and keeps the cut for as long as its validity
 * interval covers the time asked for. runFragment is the way in: it either refreshes the inner
 * material of the kept cut or makes a new one, in the order prompt and limit, cutting scale,
 * lattice placement, elements, slicing, gathering. The steps share the fragment record, whose
 * intervals are set first and then narrowed by the parameter reads. Refusals and cancels raised
 * here go through abortFragment before they throw, so that the next run cuts afresh.
 */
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
#include "shatter/stages/LatticePlacement.h"
#include "shatter/stages/Progress.h"

namespace Kalvex::Shatter {

namespace {

const wchar_t* const kNoPositionPrompt =
    L"The Fragment process aborted. Cannot calculate mesh position";

}  // namespace

// These results were computed from the fragment mesh that is about to be replaced. The list holds
// pointers, so the loop writes the members themselves; an interval left out of it would let its
// stage go on serving a result of the old cut.
void KXShatter::invalidateLaterStages() {
    for (Interval* i :
         {&damage.totalValid, &damage.innerValid, &damage.randomValid, &damage.bySizeValid,
          &damage.scratchesValid, &damage.chunksValid, &damage.noiseValid, &damage.materialValid,
          &damage.strValid, &clusters.allValid, &clusters.colorValid, &clusters.materialValid,
          &clusters.strValid, &explodeResult.valid})
        *i = NEVER;
}

// With sliceValid at NEVER the next runFragment cannot take the cached path. The pop answers the
// push in beginSlicing, so this may only be called after that push. resetElements is false where
// the elements have not been touched yet and may still serve the next cut.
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

// Taken when the cut itself still holds: only the material of the inner faces can be out of date,
// and it is rewritten in place on fragment.mesh without slicing again.
bool KXShatter::refreshInnerMaterial(TimeValue t, Interval& valid) {
    if (!holdsAt(fragment.materialValid, t)) {
        fragment.materialValid = FOREVER;
        const int m = params.getInt(kParamMeshMaterialId, t, fragment.materialValid);
        setInnerFaceMaterial(static_cast<unsigned>(innerMaterialFromSetting(m)), fragment.mesh);
    }
    narrowInterval(valid, fragment.sliceValid);
    narrowInterval(valid, fragment.materialValid);
    // modifyMesh clears clusterKinds before each run, so the cached path has to set the bit again
    // just as a new cut does.
    clusterKinds |= kClusterFragmentLevel;
    return true;
}

// A count equal to the limit passes: with a limit of 1000, 1000 cells go on and 1001 throw. The
// test comes before anything is allocated.
void KXShatter::checkFragmentLimit(TimeValue t) {
    const int64_t count = lattice.getNumCellsForStats();
    const int limit = params.getInt(kParamMaxTetAmount, t, fragment.sliceValid);
    if (limit < count) {
        abortFragment(false, nullptr);
        throw ElementsRestrictException(kMsgIncreaseLimit);
    }
}

// Creates the tetrahedra of every grid cell, in grid order, each with a random key.
void KXShatter::buildTetrahedra(TimeValue t) {
    resetFragments();
    const bool cubes = lattice.subtype == kTetraCubes;
    const int perCell = cubes ? kTetrahedraPerCube : kTetrahedraPerDensityCell;
    ElementLimit limit;
    // The user's limit was tested in beginSlicing, so here the cell count serves as its own limit.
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
                    // One key is drawn per tetrahedron in grid order, so a seed gives the same
                    // keys again on the same grid. Another draw in this loop, or another order of
                    // the loops, would change the keys that follow.
                    const int key = random31(generator);
                    // The index runs on without gaps across cells: if perCell were 5, the third
                    // cell (cellCounter 2) would fill 10 to 14.
                    lattice.setupTetrahedron(corners, cellCounter * perCell + k, key);
                }
                ++cellCounter;
                // Esc is looked at once per cell. The elements are only partly set up at this
                // point, hence the abort that resets them.
                if (EscCancel::isPressed()) {
                    EscCancel::start();
                    abortFragment(true, nullptr);
                    throw CancelFragmentException(kMsgFragmentAborted);
                }
            }
        }
    }
}

void KXShatter::buildElements(TimeValue t, const KXMatrix4& meshToLattice) {
    if (holdsAt(fragment.elementsValid, t)) {
        fragment.elementsValid = FOREVER;
        narrowInterval(fragment.elementsValid, fragment.pointsValid);
        // Called for its narrowing of elementsValid alone; the value is not needed while the
        // elements stand.
        params.getInt(kParamFragmentSeed, t, fragment.elementsValid);
        return;
    }
    fragment.elementsValid = fragment.pointsValid;
    if (lattice.type == kLatticeTetra) {
        buildTetrahedra(t);
        return;
    }
    // Voronoi cells are built around the input box as seen in lattice space, so they depend on the
    // placement too. sliceValid already carries the placement's reads, which is why
    // placeForSlicing has to run before this.
    narrowInterval(fragment.elementsValid, fragment.sliceValid);
    resetFragments();
    lattice.voronoi.buildCells(input.mesh.getBBox().transformed(meshToLattice));
}

// Announces a new cut: the prompt, the validities it starts from and empties downstream, the
// Esc test and the element limit.
void KXShatter::beginSlicing(TimeValue t) {
    pushPrompt(std::wstring(kFragmentPrompt) + kEscHint);
    // Both intervals are set before anything is read, since the limit, the placement and the cut
    // settings narrow them afterwards. Setting them later would lose that narrowing.
    fragment.sliceValid = fragment.pointsValid;
    fragment.materialValid = input.valid;
    invalidateLaterStages();
    EscCancel::start();
    checkFragmentLimit(t);
}

// The radial source is placed by the centre gizmo, every other lattice by its own gizmo.
LatticePlacement KXShatter::placeForSlicing(TimeValue t) {
    const bool radial = lattice.type == kLatticeVoronoi && lattice.subtype == kVoronoiRadial;
    const KXMatrix4 position = radial
                                   ? getMeshPositionTM(t, fragment.sliceValid, kParamCenterGizmoTM,
                                                       kParamCenterGizmoTM, kParamLatticeGizmoTM)
                                   : getMeshPositionTM(t, fragment.sliceValid, kParamLatticeGizmoTM,
                                                       -1, kParamLatticeGizmoTM);
    LatticePlacement placement;
    // Without an inverse the input box cannot be brought into lattice space, so the cut is refused
    // and the elements are dropped.
    if (!placeLattice(position, readMatrix(kParamInputTM, t, fragment.sliceValid), placement)) {
        abortFragment(true, kNoPositionPrompt);
        throw CancelFragmentException(kMsgNoMeshInverse);
    }
    return placement;
}

// How finely the input can be cut where it lies. Floats that cannot hold sound pieces there
// refuse the cut rather than write unsound pieces.
CutScale KXShatter::scaleForSlicing() {
    const CutScale scale = cutScaleOf(input.mesh.getBBox());
    if (!scale.holds()) {
        CancelFragmentException refusal(kMsgTooFarFromPivot);
        abortFragment(true, refusal.wideMessage().c_str());
        throw refusal;
    }
    return scale;
}

// The cutting settings, and an empty fragment mesh with no lists and no count yet.
CutSettings KXShatter::startFragmentMesh(TimeValue t, const CutScale& scale) {
    CutSettings settings = readCutSettings(params, t, fragment.materialValid, scale);
    settings.cancelPoll = &EscCancel::isPressed;
    // Emptied only once the scale, the placement and the elements are ready, so that slicing
    // starts with nothing left from the previous cut.
    fragment.mesh = KXMesh(kMeshFaces);
    sliceLists = SliceElementLists();
    fragment.numFragments = 0;
    return settings;
}

// Returns true on both paths; a cancel or a refusal leaves by an exception instead.
bool KXShatter::runFragment(TimeValue t, Interval& valid) {
    if (holdsAt(fragment.sliceValid, t))
        return refreshInnerMaterial(t, valid);

    beginSlicing(t);
    const CutScale scale = scaleForSlicing();
    const LatticePlacement placement = placeForSlicing(t);
    buildElements(t, placement.meshToLattice);
    const CutSettings settings = startFragmentMesh(t, scale);

    // A stretched Voronoi lattice places its cells stretched over the mesh itself.
    const KXMatrix4 cellsToMesh =
        lattice.type == kLatticeVoronoi && isStretched(lattice.stretch)
            ? placement.latticeToMesh *
                  stretchedCellPlacement(input.mesh.getBBox(), lattice.stretch)
            : placement.latticeToMesh;
    if (!sliceAllElements(input.mesh, cellsToMesh, settings, scale.origin)) {
        // Reads the key once more, so that the press which cancelled this cut does not linger as
        // pressed since the last query.
        EscCancel::start();
        // The prompt line shows the very text the exception carries.
        CancelFragmentException cancel(kMsgFragmentAborted);
        abortFragment(true, cancel.wideMessage().c_str());
        throw cancel;
    }
    gatherElements();
    // Narrowed only now, when the reads made along the way have had their effect on both
    // intervals.
    narrowInterval(valid, fragment.sliceValid);
    narrowInterval(valid, fragment.materialValid);
    popPrompt();
    clusterKinds |= kClusterFragmentLevel;
    return true;
}

}  // namespace Kalvex::Shatter

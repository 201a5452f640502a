/*
 * Takes a mesh into the engine and gets it ready for cutting, by one of two routes that share the
 * same cleaning and tolerance. prepareInputMesh cleans on every call and writes each face's index
 * into its smoothing word. preShatter cleans only when the input validity does not cover the time,
 * and records the index in the face data instead. Both number the faces after cleaning, so the
 * indices refer to the cleaned mesh.
 */
#include "mesh/parallel/KXParallel.h"
#include "shatter/KXShatter.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/fragment/KXShatterFaceData.h"
#include "shatter/input/InputCleaning.h"

namespace Kalvex::Shatter {

namespace {

// The cleaning settings, read at t without narrowing anything: the input's own validity
// governs when it is cleaned again.
InputCleaning cleaningSettings(ParamStore& params, TimeValue t) {
    Interval local = FOREVER;
    InputCleaning s;
    s.relativeError = params.getFloat(kParamRelativeError, t, local);
    s.clean = params.getInt(kParamMeshPreShatter, t, local) != 0;
    if (s.clean) {
        s.weld = params.getInt(kParamMeshPreWeld, t, local) != 0;
        s.weldRadius = params.getFloat(kParamMeshPreWeldThreshold, t, local);
        s.cap = params.getInt(kParamMeshPreCap, t, local) != 0;
    }
    return s;
}

// The tolerance the stages read; written as a value only, its validity left alone.
void storeTolerance(ParamStore& params, TimeValue t, float tolerance) {
    params.setParam(kParamAbsErr, t, tolerance, NEVER, 0);
}

}  // namespace

bool KXShatter::setMesh(KXMesh mesh, bool prepare) {
    input.mesh = std::move(mesh);
    const bool hasBox = input.mesh.isValid(kMeshBBox);
    const KXBBox box = input.mesh.getBBox();
    KXPoint3 size(0.0f);
    KXMatrix4 placement;
    if (hasBox) {
        size = box.size();
        // Moves the box centre to the origin: a box from 2 to 6 along x has its centre at 4 and is
        // shifted by -4.
        placement.setTranslate(KXPoint3(-box.center(0), -box.center(1), -box.center(2)));
    }
    // Both parameters are defined before the checks below, so they are set even when this call
    // throws; without a box they hold a zero size and the default matrix.
    params.define(kParamInputBoxSize, size, FOREVER, 1);
    params.define(kParamInputTM, placement, FOREVER, 1);
    if (box.isEmpty() || !hasBox)
        throw InputMeshBoxException(kMsgNoSelection);
    if (prepare && !prepareInputMesh(0))
        throw InputMeshException(kMsgInputInvalid);
    return true;
}

bool KXShatter::prepareInputMesh(TimeValue t) {
    float tolerance = 0.0f;
    if (!cleanInputMesh(input.mesh, cleaningSettings(params, t), tolerance))
        return false;
    // Elements mode reads a face's source through its smoothing word.
    std::vector<KXFace>& faces = input.mesh.getFaces();
    parallelForEach(0, input.mesh.getNumFaces(),
                    [&](int f) { faces[static_cast<std::size_t>(f)].smoothing = f; });
    storeTolerance(params, t, tolerance);
    return true;
}

bool KXShatter::preShatter(TimeValue t, Interval& valid) {
    if (!holdsAt(valid, t) || valid == NEVER)
        return false;
    // The mesh is already clean for this time, so only the interval is replaced and the later
    // stages keep their results.
    if (input.valid.InInterval(t)) {
        input.valid = valid;
        return true;
    }
    input.valid = valid;
    fragment.sliceValid = fragment.pointsValid = fragment.elementsValid = fragment.materialValid =
        NEVER;

    float tolerance = 0.0f;
    if (!cleanInputMesh(input.mesh, cleaningSettings(params, t), tolerance)) {
        // An empty validity keeps the shortcut above from accepting this mesh on the next call,
        // which cleans again.
        input.valid = NEVER;
        return false;
    }
    std::vector<KXFace>& faces = input.mesh.getFaces();
    parallelForEach(0, input.mesh.getNumFaces(), [&](int f) {
        KXShatterFaceData data;
        data.inputFace = f;
        faces[static_cast<std::size_t>(f)].getFaceDataMap().setFaceData(data);
    });
    storeTolerance(params, t, tolerance);
    narrowInterval(valid, input.valid);
    lattice.voronoi.clear();
    return true;
}

}  // namespace Kalvex::Shatter

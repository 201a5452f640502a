#include <string>

#include "mesh/parallel/KXParallel.h"
#include "shatter/KXShatter.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/finish/AttributeTransfer.h"
#include "shatter/finish/InnerFaces.h"
#include "shatter/fragment/ElementsSlice.h"
#include "shatter/stages/Progress.h"

namespace Kalvex::Shatter {

namespace {

// A stage switch: read through a private interval, so that switching a stage on or off never
// narrows the result's validity.
bool switchOn(ParamStore& params, int id, TimeValue t) {
    Interval local = FOREVER;
    return params.getInt(id, t, local) != 0;
}

std::wstring summaryPrompt(bool damageOk, bool clustersOk) {
    std::wstring text = L"Fragment";
    if (damageOk)
        text += L", Damage";
    if (clustersOk)
        text += L" and Clustering";
    return text + L" is done.";
}

}  // namespace

bool KXShatter::modify(TimeValue t, Interval& valid) {
    resultValid = valid;
    bool result = true;
    if (mode == kModeElements)
        result = modifyElements(t);
    else if (mode == kModeMesh)
        modifyMesh(t);
    narrowInterval(valid, resultValid);
    return result;
}

void KXShatter::rejectInput() {
    resultValid = NEVER;
    explodeResult.valid = NEVER;
}

void KXShatter::modifyMesh(TimeValue t) {
    if (input.mesh.getBBox().isEmpty() || !input.mesh.isValid(kMeshBBox)) {
        rejectInput();
        throw InputMeshBoxException(kMsgNoSelection);
    }
    if (!preShatter(t, resultValid)) {
        rejectInput();
        throw InputMeshException(kMsgInputInvalid);
    }
    if (!holdsAt(fragment.pointsValid, t)) {
        explodeResult.valid = NEVER;
        updateLattice(t, resultValid);
    }
    clusterKinds = 0;
    // All three switches are read before any stage runs, so the host is asked for them in one
    // fixed order whichever stages then run.
    const bool fragmentOn = switchOn(params, kParamFragmentGo, t);
    const bool damageOn = switchOn(params, kParamDamageGo, t);
    const bool clustersOn = switchOn(params, kParamClustersGo, t);
    const bool fragmentOk = fragmentOn && runFragment(t, resultValid);
    const bool damageOk = fragmentOk && damageOn && runDamageStage(t, resultValid);
    const bool clustersOk = fragmentOk && clustersOn && runClusterStage(t, resultValid);

    outputStage = clustersOk   ? kOutputClusters
                  : damageOk   ? kOutputDamage
                  : fragmentOk ? kOutputFragment
                               : kOutputInput;
    output = stageMesh(outputStage);
    if (!fragmentOk)
        return;
    finishOutput(t);
    replacePrompt(summaryPrompt(damageOk, clustersOk));
}

// Gives the faces the cut made the input's UVW and normals: mapped inner faces, interpolated
// split faces. A stage that kept its own channels is left alone.
void KXShatter::finishOutput(TimeValue t) {
    const bool needUVW = !output->isValid(kMeshUVWMaps) && input.mesh.isValid(kMeshUVWMaps);
    const bool needNormals = !output->isValid(kMeshVNormalMaps) &&
                             switchOn(params, kParamPreserveNormals, t) &&
                             input.mesh.isValid(kMeshVNormalMaps);
    if (!needUVW && !needNormals)
        return;
    explodeResult.valid = NEVER;
    VertexSourceWeights weights;
    transferFaceAttributes(input.mesh, *output, weights, FaceSource::FaceData);
    if (needUVW) {
        const float scale = params.getFloat(kParamMeshMapScale, t, resultValid);
        const KXMatrix4 gizmo = readMatrix(kParamMappingGizmoTM, t, resultValid);
        mapInnerFacesUVW(input.mesh, *output, BoxMapParams::fromGizmo(gizmo, scale), weights,
                         FaceSource::FaceData);
    }
    if (needNormals)
        computeVertexNormals(input.mesh, *output, weights, FaceSource::FaceData);
}

bool KXShatter::modifyElements(TimeValue t) {
    if (!holdsAt(fragment.pointsValid, t))
        updateLattice(t, resultValid);
    if (!fragmentElements(t))
        return false;
    // The pieces' mapping holds while the scale does; the gizmo is read for its value alone.
    const float scale = params.getFloat(kParamMeshMapScale, t, resultValid);
    Interval local = FOREVER;
    const KXMatrix4 gizmo = readMatrix(kParamMappingGizmoTM, t, local);
    finishElementPieces(fragment.pieces, input.mesh, BoxMapParams::fromGizmo(gizmo, scale));
    return true;
}

}  // namespace Kalvex::Shatter

/*
 * Wraps engine calls as procedures that can be run over every application of a modifier.
 * EngineProc::proc finds an application's engine and passes it to apply, which makes the one call.
 * Calls that need only the handle share the CallProc template, while those with an argument have a
 * class whose public field the caller sets before the run. The accessors return shared static
 * objects, so such a field keeps its value from one run to the next.
 */
#include "plugins/shatter/ShatterInvalidate.h"

namespace api = Kalvex::IKXShatter;

namespace {

// A procedure that calls one engine function.
template <void (*Fn)(ShatterHandle&)>
class CallProc : public EngineProc {
protected:
    void apply(ShatterHandle& h) override { Fn(h); }
};

// Fn is part of the type, so each engine function gets its own static object, and repeated calls
// with one Fn return the same object.
template <void (*Fn)(ShatterHandle&)>
EngineProc& instance() {
    static CallProc<Fn> proc;
    return proc;
}

}  // namespace

void InvalidateFrVerticesProc::apply(ShatterHandle& h) {
    api::IKXLattice::InvalidateVerts(h, cascade);
}

void ClRemoveDebrisProc::apply(ShatterHandle& h) {
    api::IKXCluster::RemoveDebris(h, time);
}

void EnableNormalsProcType::apply(ShatterHandle& h) {
    api::IKXMesh::RestoreVNormals(h, on);
}

InvalidateFrVerticesProc& InvalidateFrVertices() {
    static InvalidateFrVerticesProc proc;
    return proc;
}

// Set time on the returned object before each run, or the debris is removed at the time of the run
// before.
ClRemoveDebrisProc& ClRemoveDebris() {
    static ClRemoveDebrisProc proc;
    return proc;
}

EnableNormalsProcType& EnableNormalsProc() {
    static EnableNormalsProcType proc;
    return proc;
}

EngineProc& InvalidateInput() {
    return instance<api::IKXInput::InvalidateInput>();
}
EngineProc& InvalidateFrElements() {
    return instance<api::IKXLattice::InvalidateElements>();
}
EngineProc& InvalidateFrSlice() {
    return instance<api::IKXFragment::InvalidateFrSlice>();
}
EngineProc& InvalidateFrMaterial() {
    return instance<api::IKXFragment::InvalidateFrMaterial>();
}
EngineProc& InvalidateDamTotal() {
    return instance<api::IKXDamage::InvalidateDmTotal>();
}
EngineProc& InvalidateDamInner() {
    return instance<api::IKXDamage::InvalidateDmInner>();
}
EngineProc& InvalidateDamRandom() {
    return instance<api::IKXDamage::InvalidateDmRandom>();
}
EngineProc& InvalidateDamBySize() {
    return instance<api::IKXDamage::InvalidateDmBySize>();
}
EngineProc& InvalidateDamScratches() {
    return instance<api::IKXDamage::InvalidateDmScratches>();
}
EngineProc& InvalidateDamChunks() {
    return instance<api::IKXDamage::InvalidateDmChunks>();
}
EngineProc& InvalidateDamNoise() {
    return instance<api::IKXDamage::InvalidateDmNoise>();
}
EngineProc& InvalidateDamMaterial() {
    return instance<api::IKXDamage::InvalidateDmMaterial>();
}
EngineProc& InvalidateDamSTR() {
    return instance<api::IKXDamage::InvalidateDmSTR>();
}
// This runs the engine's InvalidateClAll, the name to look for when tracing it there.
EngineProc& InvalidateClClustering() {
    return instance<api::IKXCluster::InvalidateClAll>();
}
EngineProc& InvalidateClColor() {
    return instance<api::IKXCluster::InvalidateClColor>();
}
EngineProc& InvalidateClMaterial() {
    return instance<api::IKXCluster::InvalidateClMaterial>();
}
EngineProc& InvalidateClSTR() {
    return instance<api::IKXCluster::InvalidateClSTR>();
}
// Restoring takes no time, unlike ClRemoveDebris, so the plain template is enough.
EngineProc& ClRestoreDebris() {
    return instance<api::IKXCluster::RestoreDebris>();
}
EngineProc& InvalidateMapping() {
    return instance<api::IKXMesh::InvalidateUVWMapping>();
}

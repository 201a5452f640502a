/*
 * Marks results of the engine's stages as stale by setting their intervals to NEVER; apart from
 * the two parameter initialisers and the clearing of UVW flags, nothing else happens here.
 * Intervals are emptied together where one step's result feeds another, so a caller names the step
 * that changed and the steps fed by it within the stage go too. Steps that come earlier keep their
 * intervals and their stored results.
 */
#include "shatter/KXShatter.h"
#include "shatter/api/IKXShatter.h"

// The invalidation table: which intervals each function empties.

namespace Kalvex::IKXShatter {

namespace {

// Takes pointers because the elements of an initializer_list are const; the intervals behind them
// can still be written.
void empty(std::initializer_list<Interval*> intervals) {
    for (Interval* i : intervals)
        *i = NEVER;
}

// Leaves pointsValid alone, so the elements can be rebuilt from the points already there.
void emptyFragmentCascade(Shatter::FragmentStage& f) {
    empty({&f.elementsValid, &f.sliceValid, &f.materialValid});
}

// A damage selection's own interval, and the total, material and finishing ones it feeds.
void emptyDamageSelection(Shatter::DamageStage& d, Interval& selection) {
    // The selection must be one of d's own intervals. For noise this empties noiseValid and the
    // three shared ones, while the random, size, scratch and chunk selections keep theirs.
    empty({&selection, &d.totalValid, &d.materialValid, &d.strValid});
}

}  // namespace

namespace IKXInput {
void InvalidateInput(ShatterHandle& h) {
    h->input.valid = NEVER;
}
}  // namespace IKXInput

namespace IKXLattice {
void InvalidateVerts(ShatterHandle& h, bool cascade) {
    h->fragment.pointsValid = NEVER;
    // Just a Voronoi lattice with cascade off stops at the points, keeping its elements and slice
    // valid.
    if (cascade || h->lattice.type != Shatter::kLatticeVoronoi)
        emptyFragmentCascade(h->fragment);
}
void InvalidateElements(ShatterHandle& h) {
    emptyFragmentCascade(h->fragment);
}
}  // namespace IKXLattice

namespace IKXFragment {
// Unlike InvalidateVerts, this follows the caller's cascade flag whatever the lattice type.
void InvalidateFrVertices(ShatterHandle& h, bool cascade) {
    h->fragment.pointsValid = NEVER;
    if (cascade)
        emptyFragmentCascade(h->fragment);
}
void InvalidateFrElements(ShatterHandle& h) {
    emptyFragmentCascade(h->fragment);
}
void InvalidateFrSlice(ShatterHandle& h) {
    // The material goes with the slice because it is set on the mesh that the slice makes; the
    // elements stay valid.
    empty({&h->fragment.sliceValid, &h->fragment.materialValid});
}
void InvalidateFrMaterial(ShatterHandle& h) {
    h->fragment.materialValid = NEVER;
}
}  // namespace IKXFragment

namespace IKXDamage {
void InitDamageParams(ShatterHandle& h, bool damageOn) {
    h->initDamageParams(damageOn);
}
void InvalidateDmAll(ShatterHandle& h) {
    Shatter::DamageStage& d = h->damage;
    empty({&d.totalValid, &d.innerValid, &d.randomValid, &d.bySizeValid, &d.scratchesValid,
           &d.chunksValid, &d.noiseValid, &d.materialValid, &d.strValid});
}
void InvalidateDmTotal(ShatterHandle& h) {
    // The six selection intervals, inner to noise, are kept, so their id lists need not be
    // gathered again.
    empty({&h->damage.totalValid, &h->damage.materialValid, &h->damage.strValid});
}
void InvalidateDmInner(ShatterHandle& h) {
    emptyDamageSelection(h->damage, h->damage.innerValid);
}
void InvalidateDmRandom(ShatterHandle& h) {
    emptyDamageSelection(h->damage, h->damage.randomValid);
}
void InvalidateDmBySize(ShatterHandle& h) {
    emptyDamageSelection(h->damage, h->damage.bySizeValid);
}
void InvalidateDmScratches(ShatterHandle& h) {
    emptyDamageSelection(h->damage, h->damage.scratchesValid);
}
void InvalidateDmChunks(ShatterHandle& h) {
    emptyDamageSelection(h->damage, h->damage.chunksValid);
}
void InvalidateDmNoise(ShatterHandle& h) {
    emptyDamageSelection(h->damage, h->damage.noiseValid);
}
void InvalidateDmMaterial(ShatterHandle& h) {
    h->damage.materialValid = NEVER;
}
void InvalidateDmSTR(ShatterHandle& h) {
    h->damage.strValid = NEVER;
}
}  // namespace IKXDamage

namespace IKXCluster {
void InitClusterParams(ShatterHandle& h, bool clustersOn) {
    h->initClusterParams(clustersOn);
}
void InvalidateClAll(ShatterHandle& h) {
    Shatter::ClusterStage& c = h->clusters;
    empty({&c.allValid, &c.materialValid, &c.colorValid, &c.strValid});
}
void InvalidateClColor(ShatterHandle& h) {
    h->clusters.colorValid = NEVER;
}
void InvalidateClMaterial(ShatterHandle& h) {
    h->clusters.materialValid = NEVER;
}
void InvalidateClSTR(ShatterHandle& h) {
    h->clusters.strValid = NEVER;
}
}  // namespace IKXCluster

namespace IKXMesh {
void InvalidateUVWMapping(ShatterHandle& h) {
    // Compares addresses: when the output is the input's own mesh there is no stage result to map
    // again.
    if (h->output == &h->input.mesh)
        return;
    // The base and debris meshes are included because later steps copy from them: RestoreDebris,
    // for one, puts debrisMesh back into baseMesh, and a flag left set there would return with it.
    for (KXMesh* m : {&h->fragment.mesh, &h->damage.mesh, &h->damage.baseMesh, &h->clusters.mesh,
                      &h->clusters.debrisMesh, &h->clusters.baseMesh})
        m->clearUVWMapsValid();
    h->clusters.strValid = NEVER;
}
}  // namespace IKXMesh

}  // namespace Kalvex::IKXShatter

/*
 * Creates, copies, runs and frees engines for the host and passes its calls on. New and Clone pair
 * each engine with Delete, so the handle frees it through this library. Modify leaves its result
 * in the engine, from where GetFinalMesh converts it to the host's mesh. The mesh edits at the end
 * act on base meshes where the output stage has one, so their effect shows after another Modify.
 */
#include "shatter/api/IKXShatter.h"

#include "host/mesh/Mesh.h"
#include "shatter/KXShatter.h"
#include "shatter/finish/AttributeTransfer.h"

namespace Kalvex::IKXShatter {

using Shatter::KXShatter;

namespace {

// The input's copy for SetMesh: faces, edges, box and the UVW and normal channels.
constexpr unsigned kSetMeshBuildFlags =
    kMeshFaces | kMeshEdges | kMeshBBox | kMeshUVWMaps | kMeshVNormalMaps;

constexpr int kNumFragmentTypes = 2;
constexpr int kNumTetraTypes = 2;
// The point sources offered by number; the uniform source is reached by id alone.
constexpr int kNumVoroTypes = 4;

}  // namespace

// KXShatter is complete here, through its header, so its destructor runs; callers see just a
// forward declaration.
void Delete(KXShatter* engine) {
    delete engine;
}

ShatterHandle New(Mesh& mesh, TimeValue /*t*/, bool fragmentOn) {
    ShatterHandle h(new KXShatter(mesh, Shatter::kModeMesh), &Delete);
    // Damage and cluster defaults are not set here; SetDefaultParams can add them later.
    h->setDefaultParams(fragmentOn, false, false);
    return h;
}

ShatterHandle Clone(ShatterHandle& h) {
    return ShatterHandle(new KXShatter(*h), &Delete);
}

bool Modify(ShatterHandle& h, TimeValue t, Interval& valid) {
    // Working on a copy keeps valid intact both when modify answers false and when it throws.
    Interval copy = valid;
    if (!h->modify(t, copy))
        return false;
    valid = Interval(copy.Start(), copy.End());
    return true;
}

bool GetFinalMesh(ShatterHandle& h, Mesh& out) {
    if (!h->output)
        return false;
    return h->output->toMesh(out, false, false, false);
}

void GetStatistics(ShatterHandle& h, TimeValue t, int& elements, int& fragments, int& clusters) {
    h->getStatistics(t, elements, fragments, clusters);
}

void InitAllParams(ShatterHandle& h, bool fragmentOn, bool damageOn, bool clustersOn) {
    h->initAllParams(fragmentOn, damageOn, clustersOn);
}

void SetDefaultParams(ShatterHandle& h, bool fragmentOn, bool withDamage, bool withClusters) {
    h->setDefaultParams(fragmentOn, withDamage, withClusters);
}

int GetNumFragmentTypes() {
    return kNumFragmentTypes;
}

int GetNumTetraTypes() {
    return kNumTetraTypes;
}

int GetNumVoroTypes() {
    return kNumVoroTypes;
}

namespace IKXInput {

bool SetMesh(ShatterHandle& h, Mesh& mesh) {
    // The host's mesh is copied into a new KXMesh with just the channels named in the flags.
    return h->setMesh(KXMesh(mesh, kSetMeshBuildFlags), false);
}

bool IsValid(ShatterHandle& h, TimeValue t) {
    return Shatter::holdsAt(h->input.valid, t);
}

}  // namespace IKXInput

namespace IKXCluster {

void RestoreDebris(ShatterHandle& h) {
    // A copy, not a move, so debris can be removed and restored repeatedly. No interval is emptied
    // here.
    h->clusters.baseMesh = h->clusters.debrisMesh;
}

}  // namespace IKXCluster

namespace IKXMesh {

bool RestoreVNormals(ShatterHandle& h, bool on) {
    KXShatter& e = *h;
    switch (e.outputStage) {
        case Shatter::kOutputFragment:
            // The fragment stage has no base mesh, so its output is changed directly.
            Shatter::restoreVNormals(e.input.mesh, e.fragment.mesh, on);
            return true;
        case Shatter::kOutputDamage:
            // The edit below goes to baseMesh; emptying the finishing interval is what lets it
            // reach the stage's mesh on the next run.
            e.damage.strValid = NEVER;
            Shatter::restoreVNormals(e.input.mesh, e.damage.baseMesh, on);
            return true;
        case Shatter::kOutputClusters:
            e.clusters.strValid = NEVER;
            Shatter::restoreVNormals(e.input.mesh, e.clusters.baseMesh, on);
            return true;
        // kOutputInput lands here, as the input's normals are the source for the other cases.
        default:
            return false;
    }
}

}  // namespace IKXMesh

}  // namespace Kalvex::IKXShatter

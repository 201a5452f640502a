/*
 * Constructs and copies the fracture engine and fills in its parameter defaults. The engine is
 * full of pointers into itself: output leads to the mesh of one stage, the Voronoi lattice to the
 * input mesh, and the clusters to lattice elements. A plain member copy would leave these pointing
 * into the source, so the copy constructor sets each of them again once the members are in place.
 */
#include "shatter/KXShatter.h"

#include <deque>

#include "mesh/parallel/KXParallel.h"
#include "shatter/params/ParamDefaults.h"

namespace Kalvex::Shatter {

KXShatter::KXShatter(::Mesh& mesh, int newMode) {
    input.mesh = KXMesh(mesh, kEngineInputBuildFlags);
    init(newMode);
}

KXShatter::KXShatter(const KXShatter& other)
    : params(other.params),
      mode(other.mode),
      outputStage(other.outputStage),
      clusterKinds(other.clusterKinds),
      vertBox(other.vertBox),
      width(other.width),
      lattice(other.lattice),
      input(other.input),
      fragment(other.fragment),
      damage(other.damage),
      clusters(other.clusters),
      adjacency(other.adjacency),
      sliceLists(other.sliceLists) {
    // These three steps need the copied members: stageMesh returns the address of this engine's
    // own mesh, and relinkClusters looks elements up in this engine's lattice.
    output = stageMesh(outputStage);
    lattice.voronoi.rebindFilterMesh(&input.mesh);
    relinkClusters();
}

void KXShatter::init(int newMode) {
    // The scheduler is shared by all engines, so only an engine that finds it inactive starts it.
    if (!g_taskScheduler.isActive())
        g_taskScheduler.initialize();
    mode = newMode;
    output = nullptr;
    lattice.type = kLatticeTetra;
    lattice.subtype = kTetraCubes;
    clusters.kindMask = 0;
    fragment.maxElementVolume = 0.0f;
    fragment.numFragments = 0;
    clusterKinds = 0;
}

KXMesh* KXShatter::stageMesh(int stage) {
    switch (stage) {
        case kOutputClusters:
            return &clusters.mesh;
        case kOutputDamage:
            return &damage.mesh;
        case kOutputFragment:
            return &fragment.mesh;
        default:
            return &input.mesh;
    }
}

// The copied clusters list the source's elements: each is replaced by this engine's element of
// the same id and joins it. Levels are walked breadth first, children by ascending kind, so the
// elements' links are made in one fixed order.
void KXShatter::relinkClusters() {
    // An element's id is its index in the container of the current lattice type. An id outside
    // that container, or another lattice type, gives null.
    auto own = [&](const ShatterElement* e) -> ShatterElement* {
        const auto id = static_cast<std::size_t>(e->getId());
        if (lattice.type == kLatticeTetra && id < lattice.tetrahedra.size())
            return &lattice.tetrahedra[id];
        if (lattice.type == kLatticeVoronoi && id < lattice.voronoi.getCells().size())
            return &lattice.voronoi.getCells()[id];
        return nullptr;
    };
    std::deque<ClusterLevel*> levels{&clusters.root};
    while (!levels.empty()) {
        ClusterLevel* level = levels.front();
        levels.pop_front();
        for (Cluster& c : level->getClusters()) {
            // Repointing comes first: registering before it would add the cluster to the source's
            // elements.
            c.repointElements(own);
            c.registerElements();
        }
        level->relinkLayers(own);
        for (auto& [kind, child] : level->getChildren())
            levels.push_back(&child);
    }
}

namespace {

// Pairs the box with whether it is valid, so that the defaults can tell a real box from one never
// computed.
InputFrame frameOf(const KXMesh& mesh) {
    return InputFrame{mesh.getBBox(), mesh.isValid(kMeshBBox)};
}

}  // namespace

void KXShatter::setDefaultParams(bool fragmentOn, bool withDamage, bool withClusters) {
    // The call is qualified because the member of the same name hides the free function; the same
    // holds for the three below.
    Shatter::setDefaultParams(params, frameOf(input.mesh), fragmentOn, withDamage, withClusters);
}

void KXShatter::initAllParams(bool fragmentOn, bool damageOn, bool clustersOn) {
    Shatter::initAllParams(params, frameOf(input.mesh), fragmentOn, damageOn, clustersOn);
}

void KXShatter::initDamageParams(bool damageOn) {
    Shatter::initDamageParams(params, frameOf(input.mesh), damageOn);
}

void KXShatter::initClusterParams(bool clustersOn) {
    Shatter::initClusterParams(params, frameOf(input.mesh), clustersOn);
}

}  // namespace Kalvex::Shatter

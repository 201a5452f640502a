/*
 * Answers questions about an engine's present state and empties its lattice. A position matrix is
 * put together from up to three matrix parameters, and the lattice type and subtype follow from
 * the mode and, in mesh mode, from parameters read at a given time. The statistics mix one switch
 * read at t with counts that the stages and cluster levels hold already, so nothing is computed
 * again for them. The reset frees the cluster hierarchy and the lattice's elements but leaves the
 * validity intervals alone.
 */
#include "shatter/KXShatter.h"
#include "shatter/api/KXParamIds.h"

namespace Kalvex::Shatter {

// An id of -1 leaves its part out. The three ids may name different matrices: rotation comes from
// the decomposed quaternion, translation from row 3, scale from the decomposed factors. Each read
// is handed the same valid.
KXMatrix4 KXShatter::getMeshPositionTM(TimeValue t, Interval& valid, int translationId,
                                       int rotationId, int scaleId) {
    auto read = [&](int id) {
        KXMatrix4 m;
        params.getParam(id, t, m, valid, 0);
        return m;
    };
    KXMatrix4 result;
    if (rotationId != -1) {
        KXAffineParts parts;
        read(rotationId).decompose(parts);
        result = parts.q.toMatrix();
    }
    if (translationId != -1)
        result.setRow(3, read(translationId).getRow(3));
    if (scaleId != -1) {
        KXAffineParts parts;
        read(scaleId).decompose(parts);
        result.scale(parts.k);
    }
    return result;
}

void KXShatter::getLatticeType(int& type, int& subtype, TimeValue t, Interval& valid) {
    // These defaults stand for a mode that is neither elements nor mesh; the subtype also stays -1
    // for a fragment type that is neither tetrahedral nor Voronoi.
    type = kLatticeNone;
    subtype = -1;
    // Elements mode has a fixed answer and reads no parameter, so valid is left as it came.
    if (mode == kModeElements) {
        type = kLatticeVoronoi;
        subtype = 0;
        return;
    }
    if (mode != kModeMesh)
        return;
    type = params.getInt(kParamFragmentType, t, valid);
    if (type == kLatticeTetra)
        subtype = params.getInt(kParamTetraType, t, valid);
    else if (type == kLatticeVoronoi)
        subtype = params.getInt(kParamVoronoiType, t, valid);
}

namespace {

template <class Params>
const Params* paramsAt(const ClusterLevel& level) {
    // Gives null when the level holds another kind's params, which callers use to tell the kinds
    // apart.
    return dynamic_cast<const Params*>(level.getParams());
}

// The clusters a texture-map level made, found along the first three kinds of the mask.
int textureMapClusters(ClusterLevel& root, int kinds) {
    const auto* p = paramsAt<ByTxtMapParams>(root.findLevel(
        kinds & (kClusterFragmentLevel | kClusterDamageLevel | kClusterByTxtMap), false));
    return p ? p->blackCount : 0;
}

}  // namespace

void KXShatter::getStatistics(TimeValue t, int& elements, int& fragments, int& clustersOut) {
    // A throwaway interval: the query has no validity to report to its caller.
    Interval unchanged = NEVER;
    const bool fragmentOn = params.getInt(kParamFragmentGo, t, unchanged) != 0;
    elements = static_cast<int>(lattice.getNumCellsForStats());
    fragments = fragmentOn ? fragment.numFragments : 0;
    // Without one of these three kinds clustersOut is not written, so the caller's value stays.
    if (!(clusterKinds & (kClusterByTxtMap | kClusterByDebris | kClusterByCrumb)))
        return;
    ClusterLevel& root = clusters.root;
    ClusterLevel& deepest = root.findLevel(clusterKinds, false);
    clustersOut = 0;
    if (clusterKinds & kClusterByCrumb) {
        if (const auto* p = paramsAt<ByCrumbParams>(deepest))
            clustersOut = p->crumbCount;
    } else if (clusterKinds & kClusterByDebris) {
        if (const auto* p = paramsAt<ByDebrisParams>(deepest))
            clustersOut = p->debrisCount;
        // Debris and texture-map clusters add up: 3 debris clusters and a blackCount of 4 give 7.
        // With crumbs on, the crumb count stands alone.
        if (clusterKinds & kClusterByTxtMap)
            clustersOut += textureMapClusters(root, clusterKinds);
    } else if (const auto* p = paramsAt<ByTxtMapParams>(deepest)) {
        clustersOut = p->blackCount;
    } else {
        // Reached when the texture-map bit is set but the deepest level belongs to another kind;
        // the search is repeated with the shorter mask to stop at the texture-map level.
        clustersOut = textureMapClusters(root, clusterKinds);
    }
}

void KXShatter::resetFragments() {
    ClusterLevel& root = clusters.root;
    root.clear();
    // The vertices survive, but their edge and face ids would point into the lists freed below.
    for (LatticeVertex& v : lattice.vertices) {
        v.edgeIds.clear();
        v.faceIds.clear();
    }
    // Swapping with an empty vector gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<Tetrahedron>().swap(lattice.tetrahedra);
    std::vector<LatticeFace>().swap(lattice.faces);
    std::vector<LatticeEdge>().swap(lattice.edges);
    lattice.voronoi.clearCells();
}

}  // namespace Kalvex::Shatter

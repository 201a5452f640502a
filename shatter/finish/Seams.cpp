/*
 * Prepares and smooths the surfaces that cutting opened. markInnerFaces goes first: it sets the
 * inner flags and the selection that the other steps read. subdivideSeams refines faces that are
 * selected together with all their vertices and then renews the selection, and smoothSeams pulls
 * selected vertices towards the mean of their neighbours. clearExplode stands apart and empties a
 * result.
 */
#include "shatter/finish/Seams.h"

#include "shatter/fragment/FaceDataAccess.h"

namespace Kalvex::Shatter {

namespace {

constexpr int kLargeCluster = 20;
constexpr int kRelaxPasses = 2;

bool fromInputSurface(const KXFace& face) {
    return shatterData(face).cellSide < 0;
}

// Everything selected, then the input surface's vertices and sides unselected again.
void selectSeams(KXMesh& mesh) {
    // Selecting first and unselecting after makes the face order irrelevant: a vertex shared by a
    // cut face and an input face always ends unselected.
    mesh.setVertsSelected(true);
    mesh.setFaceEdgesSelected(true);
    for (KXFace& face : mesh.getFaces()) {
        if (!fromInputSurface(face))
            continue;
        for (int v : face.v)
            mesh.getVertex(v).flags &= ~kVertSelected;
        face.flags &= ~kFaceAllEdgesSelected;
    }
}

}  // namespace

bool markInnerFaces(KXMesh& mesh) {
    if (mesh.getNumFaces() == 0)
        return false;
    selectSeams(mesh);
    for (KXFace& face : mesh.getFaces()) {
        face.getFaceDataMap();
        if (fromInputSurface(face))
            face.flags &= ~kFaceInner;
        else
            face.flags |= kFaceSelected | kFaceInner;
    }
    return true;
}

bool subdivideSeams(KXMesh& mesh, float amount) {
    if (amount == 0.0f || mesh.getNumVerts() == 0)
        return false;
    mesh.clearVNormalMapsValid();
    // The faces are collected before any is split, since subdividing changes the mesh being
    // walked. The amount only switches this step on; its size plays no part.
    KXBitset seams(static_cast<std::size_t>(mesh.getNumFaces()));
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        bool seam = (face.flags & kFaceSelected) != 0;
        for (int k = 0; k < 3 && seam; ++k)
            seam = (mesh.getVertex(face.v[k]).flags & kVertSelected) != 0;
        if (seam)
            seams.set(static_cast<std::size_t>(f));
    }
    mesh.subdivideFaces(seams);
    selectSeams(mesh);
    return true;
}

bool smoothSeams(KXMesh& mesh, float amount, const ClusterSizeOf& clusterSize,
                 VertexAdjacency& adjacency) {
    if (amount == 0.0f || amount > 1.0f)
        return true;
    if (mesh.getNumVerts() == 0)
        return false;
    mesh.clearVNormalMapsValid();
    const auto n = static_cast<std::size_t>(mesh.getNumVerts());
    KXBitset single(n), small(n);
    for (const KXFace& face : mesh.getFaces()) {
        if (!(face.flags & kFaceSelected))
            continue;
        const int size = clusterSize(shatterData(face).elementId);
        // Size 19 goes into small, 20 into neither set, and so does 0, which is then relaxed like
        // a large cluster. A vertex touched by clusters of several sizes can be in both sets;
        // single wins, as it is tested first.
        KXBitset* set =
            size == 1 ? &single : (size >= 2 && size < kLargeCluster ? &small : nullptr);
        if (!set)
            continue;
        for (int v : face.v)
            set->set(static_cast<std::size_t>(v));
    }
    adjacency.build(mesh);
    for (int pass = 0; pass < kRelaxPasses; ++pass) {
        // Every vertex moves from the positions at the start of the pass, so the result does not
        // depend on vertex order.
        std::vector<KXPoint3> snapshot(n);
        for (std::size_t v = 0; v < n; ++v)
            snapshot[v] = mesh.getVertPos(static_cast<int>(v));
        for (std::size_t v = 0; v < n; ++v) {
            const auto& around = adjacency.neighbours[v];
            if (!adjacency.selected.test(v) || single.test(v) || (pass > 0 && small.test(v)))
                continue;
            // Around a closed fan corners and neighbours are equal in number; on an open border
            // three faces have four neighbours, and such a vertex stays put.
            if (around.empty() || adjacency.cornerCounts[v] < static_cast<int>(around.size()))
                continue;
            KXPoint3 mean(0.0f);
            int count = 0;
            for (std::size_t j = 0; j < around.size(); ++j) {
                if (!adjacency.visibleEdges[v].test(j))
                    continue;
                mean += snapshot[static_cast<std::size_t>(around[j])];
                ++count;
            }
            if (count == 0)
                continue;
            mean /= static_cast<float>(count);
            // With amount 0.5, a vertex at 0 whose neighbours average 4 moves to 2, but only to 1
            // in a small cluster.
            const float u = small.test(v) ? amount * 0.5f : amount;
            mesh.setVertex(static_cast<int>(v), snapshot[v] * (1.0f - u) + mean * u);
        }
    }
    return true;
}

void clearExplode(ExplodeResult& result) {
    KXMesh& m = result.mesh;
    m.clearElements(true);
    m.clearPolygons(true);
    m.clearEdges(true);
    m.clearMaps(true);
    m.clearVertFaces(true);
    m.clearFaces(true);
    m.clearVerts();
    m.clearBBox(true);
    result.groups.clear();
    result.valid = NEVER;
}

}  // namespace Kalvex::Shatter

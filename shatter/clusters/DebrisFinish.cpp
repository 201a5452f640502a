/*
 * Deletes, smooths and shrinks the debris pieces of a cluster mesh. Each step takes the level's
 * mask and tells debris by the flag of the cluster, which the deleting and scaling steps find for
 * a face through ClusterLookup. Clusters deleted as tiny stay in their level with a flag of their
 * own, by which the scaling passes over them.
 */
#include <unordered_map>
#include <unordered_set>

#include "shatter/KXRandom.h"
#include "shatter/KXShatter.h"
#include "shatter/api/KXParamIds.h"
#include "shatter/clusters/ClusterLookup.h"
#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

namespace {

// Debris smaller than this share of the input box's volume is not worth a piece.
constexpr float kTinyDebrisShare = 0.0001f;
// With a vertex at 10 and its neighbours' average at 0, one pass gives 10 * 0.7 + 0 * 0.3 = 7.
constexpr float kDebrisKeep = 0.7f;  // smoothing: share of a vertex's own position
constexpr int kDebrisSmoothPasses = 2;
constexpr int kInputSurfaceSide = -1;

std::size_t bit(int i) {
    return static_cast<std::size_t>(i);
}

bool isDebris(const Cluster* c) {
    return c && (c->getFlags() & kClusterDebris);
}

// Deleting the faces reports the vertices that no face uses any more, and these go in a second
// step. With no face marked the mesh is not touched.
void deleteFacesAndOrphans(KXMesh& mesh, const KXBitset& faces) {
    if (faces.none())
        return;
    KXBitset orphans(bit(mesh.getNumVerts()));
    mesh.deleteFaces(faces, &orphans, kMeshMapBits);
    if (orphans.any())
        mesh.deleteVerts(orphans);
}

bool touchesInput(const Cluster& c) {
    for (const ShatterElement* e : c.getElements()) {
        auto [it, end] = e->findFaces(kInputSurfaceSide);
        if (it != end)
            return true;
    }
    return false;
}

}  // namespace

bool KXShatter::removeTinyDebris(int level, KXMesh& mesh) {
    const KXPoint3 size = input.mesh.getBBox().size();
    // An input box of 10 by 10 by 10 gives 1000 * 0.0001 = 0.1. A box without depth gives 0, so no
    // debris counts as tiny.
    const float threshold = size.x * kTinyDebrisShare * size.y * size.z;
    const ClusterLookup lookup(clusters.root, level);
    KXBitset faces(bit(mesh.getNumFaces()));
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        Cluster* c = lookup.ofFace(mesh.getFace(f));
        // Only debris of a single element can be tiny. The negated comparison also keeps an
        // element whose volume is not a number.
        if (!isDebris(c) || c->getNumElements() != 1 ||
            !(c->getElements().front()->getVolume() < threshold))
            continue;
        faces.set(bit(f));
        c->setFlags(kClusterTinyDebris);
    }
    deleteFacesAndOrphans(mesh, faces);
    return true;
}

bool KXShatter::removeDebris(TimeValue t, int level, KXMesh& mesh) {
    if (!(level & kClusterByDebris)) {
        Interval local = FOREVER;
        // Texture map clusters have debris only when black areas count as such. The switch is read
        // into a local interval, so the caller's validity does not change.
        if (!(level & kClusterByTxtMap) ||
            params.getInt(kParamClustersByTextureMapBlackAsDebris, t, local) == 0)
            return false;
    }
    const ClusterLookup lookup(clusters.root, level);
    KXBitset faces(bit(mesh.getNumFaces()));
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        if (isDebris(lookup.ofFace(mesh.getFace(f))))
            faces.set(bit(f));
    }
    deleteFacesAndOrphans(mesh, faces);
    return true;
}

// Subdivides the selected faces of debris pieces and rounds them in two passes. The unnamed switch
// and seed have no effect on the result.
bool KXShatter::smoothDebris(TimeValue t, int level, KXMesh& mesh, bool, int, bool glued) {
    ClusterLevel& deepest = clusters.root.findLevel(level, false);
    mesh.clearVNormalMapsValid();
    std::unordered_set<int> marked;
    for (const Cluster& c : deepest.getClusters()) {
        // Glued clusters are found by the id of their first element alone; without gluing, only
        // debris of one element is smoothed.
        if (isDebris(&c) && c.getNumElements() > 0 && (glued || c.getNumElements() == 1))
            marked.insert(c.getElements().front()->getId());
    }
    auto markedFace = [&](const KXFace& face) {
        return (face.flags & kFaceSelected) && marked.count(shatterData(face).elementId);
    };
    KXBitset faces(bit(mesh.getNumFaces()));
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        if (markedFace(mesh.getFace(f)))
            faces.set(bit(f));
    }
    if (faces.any())
        mesh.subdivideFaces(faces);

    // Sized after the subdivision, which adds vertices. The faces are tested again for the same
    // reason.
    KXBitset smooth(bit(mesh.getNumVerts())), fixed(bit(mesh.getNumVerts()));
    for (const KXFace& face : mesh.getFaces()) {
        KXBitset& set = markedFace(face) ? smooth : fixed;
        // Marked faces may move and unselected ones hold their vertices. Selected faces of other
        // pieces fall in neither set.
        if (markedFace(face) || !(face.flags & kFaceSelected)) {
            for (int v : face.v)
                set.set(bit(v));
        }
    }
    // A vertex shared with an unselected face stays put, so the smoothed part does not tear away
    // from the surface around it.
    smooth -= fixed;
    if (!adjacency.valid.InInterval(t) || adjacency.numVerts != mesh.getNumVerts())
        adjacency.build(mesh);

    for (int pass = 0; pass < kDebrisSmoothPasses; ++pass) {
        // Each pass reads from a snapshot, so the result does not depend on the order in which
        // vertices are moved.
        std::vector<KXPoint3> snapshot(bit(mesh.getNumVerts()));
        for (int v = 0; v < mesh.getNumVerts(); ++v)
            snapshot[bit(v)] = mesh.getVertPos(v);
        for (auto v = smooth.find_first(); v != KXBitset::npos; v = smooth.find_next(v)) {
            const auto& around = adjacency.neighbours[v];
            // Fewer face corners than neighbours, say 3 against 4, means that the faces do not
            // close around the vertex; such a border vertex is not moved.
            if (!adjacency.selected.test(v) || around.empty() ||
                adjacency.cornerCounts[v] < static_cast<int>(around.size()))
                continue;
            KXPoint3 sum(0.0f);
            int count = 0;
            for (std::size_t k = 0; k < around.size(); ++k) {
                // Only neighbours along visible edges pull on the vertex; with none of them it
                // keeps its place, which also avoids a division by zero.
                if (k < adjacency.visibleEdges[v].size() && adjacency.visibleEdges[v].test(k)) {
                    sum = sum + snapshot[bit(around[k])];
                    ++count;
                }
            }
            if (count > 0)
                mesh.setVertex(static_cast<int>(v),
                               snapshot[v] * kDebrisKeep +
                                   sum / static_cast<float>(count) * (1.0f - kDebrisKeep));
        }
    }
    return true;
}

void KXShatter::scaleClusterPieces(int level, KXMesh& mesh, TimeValue, float singleScale,
                                   float previewScale) {
    const bool shrinkAll = previewScale < 1.0f;
    const ClusterLookup lookup(clusters.root, level);
    std::unordered_map<const Cluster*, std::vector<int>> vertsOf;
    std::unordered_map<const Cluster*, std::unordered_set<int>> seen;
    for (const KXFace& face : mesh.getFaces()) {
        const Cluster* c = lookup.ofFace(face);
        if (!c || !(shrinkAll || isDebris(c)))
            continue;
        for (int v : face.v) {
            // Neighbouring faces share vertices. Each one is listed once per cluster, so that it
            // neither weighs more in the centre nor gets scaled twice.
            if (seen[c].insert(v).second)
                vertsOf[c].push_back(v);
        }
    }
    for (const Cluster& c : clusters.root.findLevel(level, false).getClusters()) {
        const auto it = vertsOf.find(&c);
        if (c.getNumElements() == 0 || it == vertsOf.end() || (c.getFlags() & kClusterTinyDebris))
            continue;
        KXPoint3 centre(0.0f);
        for (int v : it->second)
            centre = centre + mesh.getVertPos(v);
        centre = centre / static_cast<float>(it->second.size());
        float scale = previewScale;
        // Debris with a face on the input surface takes the preview scale only, so at full preview
        // the outer surface keeps its shape.
        if (isDebris(&c) && !touchesInput(c)) {
            // Seeded from the element's own key, so a piece gets the same size at each evaluation.
            KXRandomEngine generator(
                static_cast<uint32_t>(c.getElements().front()->getRandomKey()));
            const float d = static_cast<float>(generator() % 10001) / 10000.0f;
            // d runs from 0 to 1, so the size falls between singleScale and 1. For a singleScale
            // of 0.6 and d = 0.5 this gives 0.4 * 0.5 + 0.6 = 0.8, times the preview scale.
            scale = ((1.0f - singleScale) * d + singleScale) * previewScale;
        }
        for (int v : it->second)
            mesh.setVertex(v, (mesh.getVertPos(v) - centre) * scale + centre);
    }
}

}  // namespace Kalvex::Shatter

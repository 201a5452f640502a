/*
 * Checks an input mesh, closes its open borders and derives the absolute tolerance for cutting it.
 * cleanInputMesh turns away meshes with too few faces or non-finite positions before it measures
 * an edge, then lets closeMesh edit the mesh in place. The box and triangle tree are rebuilt last,
 * so they match the final faces. When closing fails, the mesh may already be partly changed.
 */
#include "shatter/input/InputCleaning.h"

#include <cfloat>
#include <cmath>

#include "mesh/KXMesh.h"

namespace Kalvex::Shatter {

namespace {

constexpr int kMinInputFaces = 4;
// What capping keeps valid: faces, box and the three kinds of map channel.
constexpr unsigned kCapKeepFlags =
    kMeshFaces | kMeshBBox | kMeshUVWMaps | kMeshVNormalMaps | kMeshColorMaps;

bool positionsFinite(const KXMesh& mesh) {
    for (const KXFace& f : mesh.getFaces())
        for (int v : f.v) {
            const KXPoint3 p = mesh.getVertPos(v);
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return false;
        }
    return true;
}

// Welding first, then capping once the weld changes nothing more; fails when a pass changes
// nothing while the mesh is still open.
bool closeMesh(KXMesh& mesh, const InputCleaning& settings, float tolerance) {
    bool weldPending = settings.weld, capPending = settings.cap;
    mesh.buildEdges(false, true);
    KXBitset verts(static_cast<std::size_t>(mesh.getNumVerts()));
    KXBitset edges(static_cast<std::size_t>(mesh.getNumEdges()));
    for (;;) {
        // With both repairs spent, this pass only needs a yes or no, so the search may end at the
        // first open edge.
        const bool stopAtFirst = !weldPending && !capPending;
        if (mesh.getOpenEdges(verts, edges, stopAtFirst))
            return true;
        bool welded = false;
        if (weldPending) {
            welded = mesh.weldVerts(verts, settings.weldRadius);
            weldPending = false;
        }
        bool capped = false;
        // A weld that changed something puts the cap off to the next pass, since the edges at hand
        // were built before that weld.
        if (capPending && !welded) {
            if (!mesh.capOpenBorders(kCapKeepFlags, 0, 0, tolerance, settings.relativeError))
                return false;
            capped = true;
            capPending = false;
        }
        if (!welded && !capped)
            return false;
        mesh.buildEdges(true, true);
        verts.clear();
        verts.resize(static_cast<std::size_t>(mesh.getNumVerts()));
        edges.clear();
        edges.resize(static_cast<std::size_t>(mesh.getNumEdges()));
    }
}

}  // namespace

float shortestEdge(const KXMesh& mesh) {
    float shortest = FLT_MAX;
    for (const KXFace& f : mesh.getFaces())
        for (int k = 0; k < 3; ++k) {
            const float l = (mesh.getVertPos(f.v[(k + 1) % 3]) - mesh.getVertPos(f.v[k])).length();
            shortest = std::fmin(shortest, l);
        }
    return shortest;
}

bool cleanInputMesh(KXMesh& mesh, const InputCleaning& settings, float& tolerance) {
    if (mesh.getNumFaces() < kMinInputFaces || !positionsFinite(mesh))
        return false;
    tolerance = shortestEdge(mesh) * settings.relativeError;
    if (settings.clean) {
        if (!closeMesh(mesh, settings, tolerance))
            return false;
        // Welding and capping can change which edge is shortest, so it is measured again: 0.5 at a
        // relative error of 0.001 gives 0.0005.
        tolerance = shortestEdge(mesh) * settings.relativeError;
    }
    mesh.calcBBox(true);
    mesh.buildTriIndex(true);
    return true;
}

}  // namespace Kalvex::Shatter

#include "plugins/trace/build/TraceOptimize.h"

#include <cmath>
#include <map>

#include "host/mesh/MeshEditing.h"
#include "host/mesh/MeshOptimize.h"

namespace trace {

namespace {

// Only exactly coplanar faces merge: the smallest normal float as angle.
constexpr float kCoplanarThreshold = 1.1754944e-38f;
// Cosine above which a border runs straight on through a vertex.
constexpr double kStraightCosine = 0.9999984502792358;

BitArray facesWithMaterial(const Mesh& mesh, int id) {
    BitArray out(mesh.getNumFaces());
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        if (mesh.faces[f].getMatID() == id)
            out.Set(f);
    return out;
}

bool regionSelected(int id, int regions) {
    return id < 2 && (regions & (1 << id)) != 0;
}

void removeRegions(Mesh& mesh, BitArray& interior, BitArray& exterior, const OptimizeSettings& s) {
    BitArray removal(mesh.getNumFaces());
    bool interiorGone = s.removeInterior && interior.AnyBitSet();
    bool exteriorGone = s.removeExterior && exterior.AnyBitSet();
    if (interiorGone)
        removal |= interior;
    if (exteriorGone)
        removal |= exterior;
    if (!removal.AnyBitSet())
        return;
    BitArray isolated;
    DeleteFaceSet(mesh, removal, &isolated);
    if (isolated.AnyBitSet())
        DeleteVertSet(mesh, isolated);
    // Face indices moved: the kept region is found again by its material.
    interior = interiorGone ? BitArray(mesh.getNumFaces()) : facesWithMaterial(mesh, kMatInterior);
    exterior = exteriorGone ? BitArray(mesh.getNumFaces()) : facesWithMaterial(mesh, kMatExterior);
}

// A nearly straight run still bends a little, so removing its vertex from one region but not
// from the region on the other side of the outline would open a sliver between them: the
// region's own switch and its own border cannot decide alone. A position goes only when every
// border vertex there goes: so a vertex where fracture pieces meet the outline, or where the
// other region is not optimised, stays on both sides.
void keepSharedCorners(const Mesh& mesh, const std::vector<int>& entering,
                       const std::vector<int>& leaving, BitArray& marked) {
    struct Key {
        float x, y, z;
        bool operator<(const Key& o) const {
            return x != o.x ? x < o.x : y != o.y ? y < o.y : z < o.z;
        }
    };
    std::map<Key, bool> allMarked;
    for (int v = 0; v < mesh.getNumVerts(); ++v) {
        if (!entering[v] && !leaving[v])
            continue;
        const Point3& p = mesh.verts[v];
        auto [it, fresh] = allMarked.try_emplace(Key{p.x, p.y, p.z}, true);
        it->second = it->second && marked[v];
    }
    for (int v = 0; v < mesh.getNumVerts(); ++v) {
        if (!marked[v])
            continue;
        const Point3& p = mesh.verts[v];
        if (!allMarked[Key{p.x, p.y, p.z}])
            marked.Clear(v);
    }
}

// Border vertices where an optimised region's outline runs straight on.
BitArray straightBorderVertices(const Mesh& mesh, int regions) {
    AdjEdgeList edges(mesh);
    int nv = mesh.getNumVerts();
    // Per vertex, the open edge that leaves it in face order.
    std::vector<int> leaving(nv, -1);
    std::vector<int> leavingCount(nv, 0), enteringCount(nv, 0);
    std::vector<int> enteringFace(nv, -1), enteringFrom(nv, -1);
    for (const MEdge& e : edges.edges) {
        if (e.f[1] != UNDEFINED)
            continue;
        int a = e.v[0], b = e.v[1];
        leaving[a] = b;
        ++leavingCount[a];
        ++enteringCount[b];
        enteringFace[b] = e.f[0];
        enteringFrom[b] = a;
    }
    BitArray marked(nv);
    for (int t = 0; t < nv; ++t) {
        if (enteringCount[t] != 1 || leavingCount[t] != 1)
            continue;
        if (!regionSelected(mesh.faces[enteringFace[t]].getMatID(), regions))
            continue;
        Point3 a = mesh.verts[t] - mesh.verts[enteringFrom[t]];
        Point3 b = mesh.verts[leaving[t]] - mesh.verts[t];
        double la = a.Length(), lb = b.Length();
        if (la == 0.0 || lb == 0.0 || DotProd(a, b) / (la * lb) > kStraightCosine)
            marked.Set(t);
    }
    keepSharedCorners(mesh, enteringCount, leavingCount, marked);
    return marked;
}

}  // namespace

bool removeAndOptimize(Mesh& mesh, const BitArray& interiorFaces, const BitArray& exteriorFaces,
                       const OptimizeSettings& s, TraceProgress& progress) {
    BitArray interior = interiorFaces, exterior = exteriorFaces;
    removeRegions(mesh, interior, exterior, s);
    BitArray selection(mesh.getNumFaces());
    if (s.optimizeInterior)
        selection |= interior;
    if (s.optimizeExterior)
        selection |= exterior;
    if (!selection.AnyBitSet())
        return true;
    int regions = (s.optimizeInterior ? 1 : 0) | (s.optimizeExterior ? 2 : 0);
    // The optimiser keeps outlines as they are, so the straight runs are the same before and
    // after it; their vertices go first. Removing a border vertex merges it into a border
    // neighbour, which the pixel triangulation always allows; among the long fan faces the
    // optimiser leaves, the merge can be refused on one side of an outline (either way would
    // turn a face over) and made on the other, which opens a sliver between the regions. It
    // also leaves the optimiser far fewer outline vertices to fan to.
    if (s.removeCollinear) {
        BitArray straight = straightBorderVertices(mesh, regions);
        if (RemoveBorderVertices(mesh, straight, [&] { return progress.poll(); }) < 0)
            return false;
        selection = BitArray(mesh.getNumFaces());
        for (int f = 0; f < mesh.getNumFaces(); ++f)
            if (regionSelected(mesh.faces[f].getMatID(), regions))
                selection.Set(f);
    }
    mesh.faceSel = selection;
    mesh.selLevel = MESH_FACE;
    OptimizeMesh(mesh, kCoplanarThreshold, 0.0f, s.bias, 0.0f, OPTIMIZE_SAVEMATBOUNDRIES);
    mesh.selLevel = MESH_OBJECT;
    setRegionEdgeVisibility(mesh, s.autoEdge, regions);
    return true;
}

void setRegionEdgeVisibility(Mesh& mesh, bool autoEdge, int regions) {
    AdjEdgeList edges(mesh);
    auto selected = [&](int f) { return regionSelected(mesh.faces[f].getMatID(), regions); };
    for (const MEdge& e : edges.edges) {
        int f0 = e.f[0], f1 = e.f[1];
        if (f1 == UNDEFINED) {
            if (selected(f0))
                mesh.faces[f0].setEdgeVis(e.EdgeIndex(mesh.faces, f0), 1);
            continue;
        }
        if (!autoEdge)
            continue;
        if (selected(f0))
            mesh.faces[f0].setEdgeVis(e.EdgeIndex(mesh.faces, f0), 0);
        if (selected(f1))
            mesh.faces[f1].setEdgeVis(e.EdgeIndex(mesh.faces, f1), 0);
    }
}

}  // namespace trace

/*
 * Copies a cluster stage and builds the neighbour tables of a mesh. The tables come from one pass
 * over the faces, which links each corner to the other two in its triangle, followed by one over
 * the vertices for the selection. Neighbour lists and visibility bits are parallel: position k in
 * one belongs to position k in the other.
 */
#include "shatter/KXShatterStages.h"

#include <algorithm>

namespace Kalvex::Shatter {

// Fields are listed by hand, so one added to the struct must be added here too or the copy gets
// its default.
ClusterStage::ClusterStage(const ClusterStage& o)
    : mesh(o.mesh),
      baseMesh(o.baseMesh),
      debrisMesh(o.debrisMesh),
      kindMask(o.kindMask),
      allValid(o.allValid),
      colorValid(o.colorValid),
      materialValid(o.materialValid),
      strValid(o.strValid) {
    root.copyHierarchy(o.root);
}

void VertexAdjacency::clear() {
    neighbours.clear();
    visibleEdges.clear();
    cornerCounts.clear();
    selected.clear();
    numVerts = 0;
    // -1 tells an unbuilt table from one built for a mesh without faces.
    numFaces = -1;
}

void VertexAdjacency::init(int n) {
    clear();
    numVerts = n;
    if (n <= 0)
        return;
    const auto count = static_cast<std::size_t>(n);
    neighbours.assign(count, {});
    visibleEdges.assign(count, KXBitset());
    cornerCounts.assign(count, 0);
    selected.resize(count);
}

void VertexAdjacency::build(const KXMesh& mesh) {
    init(mesh.getNumVerts());
    // Adds b to a's neighbours when new; the edge's bit is set when any face shows it.
    auto link = [&](int a, int b, bool visible) {
        std::vector<int>& list = neighbours[static_cast<std::size_t>(a)];
        KXBitset& bits = visibleEdges[static_cast<std::size_t>(a)];
        auto it = std::find(list.begin(), list.end(), b);
        std::size_t slot = static_cast<std::size_t>(it - list.begin());
        // An edge shared by two faces is found again here and keeps its slot; a new neighbour
        // grows both lists together, hidden at first.
        if (it == list.end()) {
            list.push_back(b);
            bits.push_back(false);
        }
        if (visible)
            bits.set(slot);
    };
    for (const KXFace& face : mesh.getFaces()) {
        for (int i = 0; i < 3; ++i) {
            const int v = face.v[i], next = face.v[(i + 1) % 3], prev = face.v[(i + 2) % 3];
            ++cornerCounts[static_cast<std::size_t>(v)];
            // Edge i runs from corner i to corner i + 1, so the edge back to prev is number i + 2,
            // modulo 3. For corner 0 these are bits 0 and 2.
            link(v, next, (face.flags & (kFaceEdgeVisible << i)) != 0);
            link(v, prev, (face.flags & (kFaceEdgeVisible << ((i + 2) % 3))) != 0);
        }
    }
    for (int v = 0; v < numVerts; ++v) {
        if (mesh.getVertex(v).flags & kVertSelected)
            selected.set(static_cast<std::size_t>(v));
    }
    numFaces = mesh.getNumFaces();
    valid = FOREVER;
}

}  // namespace Kalvex::Shatter

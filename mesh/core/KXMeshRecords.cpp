#include "mesh/core/KXMeshRecords.h"

#include "host/mesh/Face.h"
#include "mesh/KXMesh.h"

namespace Kalvex {

namespace {

// Sets or clears an edge flag and the matching side bit in the edge's one or two faces.
void applyEdgeBit(KXEdge& edge, KXMesh& mesh, int edgeFlag, unsigned sideBit, bool on) {
    edge.flags = on ? (edge.flags | edgeFlag) : (edge.flags & ~edgeFlag);
    auto apply = [&](int face, int side) {
        if (face < 0)
            return;
        unsigned bit = sideBit << side;
        unsigned& flags = mesh.getFace(face).flags;
        flags = on ? (flags | bit) : (flags & ~bit);
    };
    apply(edge.face0, edge.side0);
    apply(edge.face1, edge.side1);
}

}  // namespace

void KXEdge::setVisible(KXMesh& mesh) {
    applyEdgeBit(*this, mesh, kEdgeVisible, kFaceEdgeVisible, true);
}
void KXEdge::clearVisible(KXMesh& mesh) {
    applyEdgeBit(*this, mesh, kEdgeVisible, kFaceEdgeVisible, false);
}
void KXEdge::setSelected(KXMesh& mesh) {
    applyEdgeBit(*this, mesh, kEdgeSelected, kFaceEdgeSelected, true);
}
void KXEdge::clearSelected(KXMesh& mesh) {
    applyEdgeBit(*this, mesh, kEdgeSelected, kFaceEdgeSelected, false);
}

// Only the material id survives from the host flags; visibility and selection are read by the
// conversion itself.
KXFace::KXFace(const ::Face& hostFace)
    : v{static_cast<int>(hostFace.v[0]), static_cast<int>(hostFace.v[1]),
        static_cast<int>(hostFace.v[2])},
      flags(hostFace.flags & kFaceMatIdMask),
      smoothing(static_cast<int>(hostFace.smGroup)) {}

}  // namespace Kalvex

/*
 * Builds the closed polyhedron of one cell by moving its vertices to mesh space and fanning each
 * side into triangles. Mesh vertices keep the cell's numbering, so the index lists of the sides
 * serve directly as face corners.
 */
#include "mesh/KXMesh.h"
#include "shatter/fragment/KXShatterFaceData.h"
#include "shatter/lattice/VoroCell.h"

// A cell's own polyhedron in mesh space: the fragment of a cell that lies wholly inside the input.

namespace Kalvex::Shatter {

// Vertices are stored relative to the seed, so the seed is added before the transform; the other
// way round, the translation would be missing from the offset's frame.
KXPoint3 VoroCell::meshVertex(int i, const KXMatrix4& latticeToMesh) const {
    return latticeToMesh.pointTransform(seedPoint() + vertices_[static_cast<std::size_t>(i)]);
}

void VoroCell::buildMesh(KXMesh& out, int materialId, const KXMatrix4& latticeToMesh,
                         bool noFaceData) const {
    out = KXMesh(kMeshFaces);
    for (int i = 0; i < static_cast<int>(vertices_.size()); ++i)
        out.addVertex(meshVertex(i, latticeToMesh));

    const unsigned baseFlags =
        (static_cast<unsigned>(materialId) << kFaceMatIdShift) | kFaceInner | kFaceSelected;
    constexpr unsigned kFanOutlineEdge = kFaceEdgeVisible << 1;  // r(k+2) - r(k+1)
    constexpr unsigned kFanClosingEdge = kFaceEdgeVisible;       // r0 - r(n-1), last triangle
    constexpr unsigned kFanOpeningEdge = kFaceEdgeVisible << 2;  // r1 - r0, first triangle
    for (int side = 0; side < getNumSides(); ++side) {
        const std::vector<int>& r = faces_[static_cast<std::size_t>(side)].vertices;
        const int n = static_cast<int>(r.size());
        // A side of five vertices gives three triangles: (r0, r2, r1), (r0, r3, r2) and (r0, r4,
        // r3). Fewer than three vertices give none.
        for (int k = 0; k + 2 < n; ++k) {
            KXFace face(r[0], r[static_cast<std::size_t>(k + 2)],
                        r[static_cast<std::size_t>(k + 1)], 0);
            face.flags = baseFlags | kFanOutlineEdge;
            // A triangular side has n = 3, so k = 0 is both first and last and all three edges
            // become visible. In longer fans the inner diagonals stay hidden.
            if (k == n - 3)
                face.flags |= kFanClosingEdge;
            if (k == 0)
                face.flags |= kFanOpeningEdge;
            if (!noFaceData) {
                KXShatterFaceData data;
                data.elementId = getId();
                data.cellSide = side;
                face.getFaceDataMap().setFaceData(data);
            }
            out.getFaces().push_back(face);
        }
    }
}

}  // namespace Kalvex::Shatter

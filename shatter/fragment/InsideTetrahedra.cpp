/*
 * Grows the mesh's vertex, face and map arrays to their final size on one thread, then fills the
 * new slots in a parallel loop, which must not resize anything.
 */
#include "shatter/fragment/InsideTetrahedra.h"

#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex::Shatter {

namespace {

// The caches that new vertices and faces make stale.
constexpr unsigned kStaleAfterGrowth = kMeshVertIndex | kMeshEdges | kMeshPolygons | kMeshElements |
                                       kMeshBBox | kMeshVertFaces | kMeshTriIndex;

template <class Map>
void growChannel(Map& map, int numFaces) {
    // Map face (0, 0, 0) needs a value 0 to point at, so an empty channel gets one first.
    if (map.getNumValues() == 0)
        map.addValue({});
    map.setNumFaces(numFaces, true, KXMapFace(0, 0, 0));
}

}  // namespace

void writeInsideTetrahedra(KXMesh& mesh, const std::vector<int>& ids,
                           const std::vector<Tetrahedron>& tetrahedra, int materialId) {
    if (ids.empty())
        return;
    const int count = static_cast<int>(ids.size());
    // Read before the resizes, as the first new slots: with 10 vertices and two ids, vertexBase is
    // 10 and the array grows to 18.
    const int vertexBase = mesh.getNumVerts(), faceBase = mesh.getNumFaces();
    mesh.getVerts().resize(mesh.getVerts().size() + 4 * ids.size());
    mesh.getFaces().resize(mesh.getFaces().size() + 4 * ids.size());
    const int numFaces = mesh.getNumFaces();
    for (auto& [id, map] : mesh.getUVWMaps())
        growChannel(map, numFaces);
    for (auto& [id, map] : mesh.getVNormalMaps())
        growChannel(map, numFaces);
    for (auto& [id, map] : mesh.getColorMaps())
        growChannel(map, numFaces);
    mesh.clearValidFlags(kStaleAfterGrowth);

    // The slot follows the list position, not the id: for ids {7, 3}, tetrahedron 3 is written
    // with i = 1.
    parallelForEach(0, count, [&](int i) {
        tetrahedra[static_cast<std::size_t>(ids[static_cast<std::size_t>(i)])].writeToMesh(
            mesh, vertexBase, faceBase, i, materialId);
    });
}

}  // namespace Kalvex::Shatter

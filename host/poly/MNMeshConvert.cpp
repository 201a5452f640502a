/*
 * Moves geometry between triangle meshes and polygon meshes, in both directions. Going in,
 * triangles become three-sided faces index for index, map channels are copied beside them, and the
 * edge list is built late so that side selection can be put on the edges. Going out, live vertices
 * are renumbered, live polygons are cut into triangles, and the output arrays are sized before
 * they are filled. Both ways rely on map faces having the same indexes as mesh faces.
 */
#include <unordered_map>

#include "host/poly/MNMesh.h"
#include "host/poly/PolyTriangulate.h"

namespace {

// Channels of a triangle mesh worth carrying: the hidden ones and every used one.
bool usedMap(const Mesh& mesh, int mp) {
    return mesh.mapSupport(mp) && mesh.Map(mp).getNumFaces() == mesh.getNumFaces();
}

}  // namespace

void MNMesh::SetFromTri(const Mesh& mesh) {
    Clear();
    v.resize(mesh.getNumVerts());
    for (int i = 0; i < mesh.getNumVerts(); ++i) {
        v[i].p = mesh.verts[i];
        if (i < mesh.vertSel.GetSize() && mesh.vertSel[i])
            v[i].SetFlag(MN_SEL);
    }
    f.resize(mesh.getNumFaces());
    for (int i = 0; i < mesh.getNumFaces(); ++i) {
        const Face& tri = mesh.faces[i];
        MNFace& face = f[i];
        face.SetDeg(3);
        for (int j = 0; j < 3; ++j) {
            face.vtx[j] = static_cast<int>(tri.v[j]);
            face.visedg.Set(j, tri.getEdgeVis(j) != 0);
            // Edge selection has three bits per face: side 1 of face 4 is bit 13. A side past the
            // end of the array counts as unselected.
            face.edgsel.Set(j, 3 * i + j < mesh.edgeSel.GetSize() && mesh.edgeSel[3 * i + j]);
        }
        face.material = tri.getMatID();
        face.smGroup = tri.getSmGroup();
        if (i < mesh.faceSel.GetSize() && mesh.faceSel[i])
            face.SetFlag(MN_SEL);
        // A triangle naming a vertex the mesh does not have cannot be kept.
        for (uint32_t vi : tri.v)
            if (vi >= v.size())
                face.SetFlag(MN_DEAD);
    }
    SetMapNum(mesh.getNumMaps());
    for (int mp = -NUM_HIDDENMAPS; mp < mesh.getNumMaps(); ++mp) {
        if (!usedMap(mesh, mp))
            continue;
        const MeshMap& from = mesh.Map(mp);
        MNMap& to = *M(mp);
        to.flags = from.flags;
        to.v = from.tv;
        to.f.resize(from.tf.size());
        // Faces flagged dead are copied too, which keeps index i the same in f and in the map.
        for (size_t i = 0; i < from.tf.size(); ++i)
            to.f[i] =
                MNMapFace{3,
                          {static_cast<int>(from.tf[i].t[0]), static_cast<int>(from.tf[i].t[1]),
                           static_cast<int>(from.tf[i].t[2])}};
    }
    // Dead faces must be flagged by now: this pass skips them, and it indexes a table by the
    // vertex numbers of the rest.
    FillInMesh();
    // A side selected in either face selects the edge.
    for (const MNFace& face : f)
        for (int j = 0; j < face.deg; ++j)
            if (face.edgsel[j])
                e[face.edg[j]].SetFlag(MN_SEL);
}

void MNMesh::OutToTri(Mesh& mesh) const {
    // New index of each live vertex, -1 for a dead one: with vertex 1 of three dead the map is 0,
    // -1, 1.
    std::vector<int> vmap(v.size(), -1);
    int nv = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (!v[i].GetFlag(MN_DEAD))
            vmap[i] = nv++;
    // Each polygon's triangles as corner triples.
    std::vector<std::vector<int>> corners(f.size());
    int nf = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i].GetFlag(MN_DEAD) || f[i].deg < 3)
            continue;
        std::vector<Point3> pts;
        for (int vi : f[i].vtx)
            pts.push_back(v[vi].p);
        corners[i] = TriangulatePolygon(pts);
        nf += static_cast<int>(corners[i].size() / 3);
    }
    mesh = Mesh();
    mesh.setNumVerts(nv);
    for (size_t i = 0; i < v.size(); ++i)
        if (vmap[i] >= 0) {
            mesh.verts[vmap[i]] = v[i].p;
            mesh.vertSel.Set(vmap[i], v[i].GetFlag(MN_SEL));
        }
    mesh.setNumFaces(nf);
    mesh.setNumMaps(MNum());
    for (int mp = -NUM_HIDDENMAPS; mp < MNum(); ++mp) {
        const MNMap* map = M(mp);
        if (!map || !map->Used() || map->numf() != numf())
            continue;
        mesh.setMapSupport(mp, true);
        mesh.Map(mp).flags = map->flags;
        mesh.Map(mp).tv = map->v;
        mesh.Map(mp).setNumFaces(nf);
    }
    int out = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        const MNFace& face = f[i];
        const std::vector<int>& tri = corners[i];
        for (size_t t = 0; t + 2 < tri.size(); t += 3, ++out) {
            Face& o = mesh.faces[out];
            o.flags = 0;
            for (int k = 0; k < 3; ++k) {
                // Both are corner positions in the polygon, not vertex numbers. In a quad cut as
                // 0, 1, 2, the step 0 to 1 is a side, but 2 to 0 is a diagonal because the corner
                // after 2 is 3.
                int c = tri[t + k], next = tri[t + (k + 1) % 3];
                o.v[k] = static_cast<uint32_t>(vmap[face.vtx[c]]);
                // A side of the polygon keeps its visibility and selection; diagonals are hidden.
                bool side = next == (c + 1) % face.deg;
                o.setEdgeVis(k, side && face.visedg[c]);
                // The edge list decides when the side has a valid edge there; otherwise the face's
                // own bit does, as after the edge list has been cleared.
                bool sel = side && face.edg[c] >= 0 && face.edg[c] < nume()
                               ? e[face.edg[c]].GetFlag(MN_SEL)
                               : side && face.edgsel[c];
                mesh.edgeSel.Set(3 * out + k, sel);
            }
            o.setMatID(face.material);
            o.setSmGroup(face.smGroup);
            mesh.faceSel.Set(out, face.GetFlag(MN_SEL));
            for (int mp = -NUM_HIDDENMAPS; mp < MNum(); ++mp) {
                if (!mesh.mapSupport(mp))
                    continue;
                const MNMapFace& mf = M(mp)->f[i];
                // The map's vertices were copied whole, so unlike mesh vertices these indexes need
                // no renumbering.
                mesh.Map(mp).tf[out] = TVFace(static_cast<uint32_t>(mf.tv[tri[t]]),
                                              static_cast<uint32_t>(mf.tv[tri[t + 1]]),
                                              static_cast<uint32_t>(mf.tv[tri[t + 2]]));
            }
        }
    }
}

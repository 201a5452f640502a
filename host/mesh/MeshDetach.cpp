#include <vector>

#include "host/mesh/MeshDelta.h"

namespace {

constexpr uint32_t kUnused = 0xFFFFFFFF;

// The faces of fset, renumbered so that out holds only what they use.
void copyFaces(const Mesh& mesh, Mesh& out, const BitArray& fset) {
    std::vector<int> picked;
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        if (f < fset.GetSize() && fset[f])
            picked.push_back(f);
    std::vector<uint32_t> vertMap(mesh.getNumVerts(), kUnused);
    int nv = 0;
    for (int f : picked)
        for (uint32_t v : mesh.faces[f].v)
            if (vertMap[v] == kUnused)
                vertMap[v] = static_cast<uint32_t>(nv++);
    out.setNumVerts(nv);
    out.setNumFaces(static_cast<int>(picked.size()));
    for (int v = 0; v < mesh.getNumVerts(); ++v)
        if (vertMap[v] != kUnused)
            out.verts[vertMap[v]] = mesh.verts[v];
    for (size_t k = 0; k < picked.size(); ++k) {
        out.faces[k] = mesh.faces[picked[k]];
        for (uint32_t& v : out.faces[k].v)
            v = vertMap[v];
    }
    out.setNumMaps(mesh.getNumMaps());
    for (int mp = -NUM_HIDDENMAPS; mp < mesh.getNumMaps(); ++mp) {
        if (!mesh.mapSupport(mp))
            continue;
        const MeshMap& from = mesh.Map(mp);
        out.setMapSupport(mp, true);
        MeshMap& to = out.Map(mp);
        std::vector<uint32_t> tvMap(from.getNumVerts(), kUnused);
        std::vector<UVVert> values;
        to.setNumFaces(static_cast<int>(picked.size()));
        for (size_t k = 0; k < picked.size(); ++k) {
            TVFace tf = from.tf[picked[k]];
            for (uint32_t& t : tf.t) {
                if (tvMap[t] == kUnused) {
                    tvMap[t] = static_cast<uint32_t>(values.size());
                    values.push_back(from.tv[t]);
                }
                t = tvMap[t];
            }
            to.tf[k] = tf;
        }
        to.tv = std::move(values);
    }
}

// Removes the faces of fset from mesh, and the vertices no other face uses.
void deleteFaces(Mesh& mesh, const BitArray& fset) {
    BitArray keep(mesh.getNumFaces());
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        if (!(f < fset.GetSize() && fset[f]))
            keep.Set(f);
    Mesh rest;
    copyFaces(mesh, rest, keep);
    mesh = rest;
}

}  // namespace

void MeshDelta::Detach(Mesh& mesh, Mesh* out, BitArray fset, BOOL faces, BOOL del, BOOL) {
    if (!faces)
        return;
    if (out)
        copyFaces(mesh, *out, fset);
    if (del)
        deleteFaces(mesh, fset);
}

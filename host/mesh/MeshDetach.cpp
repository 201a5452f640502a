#include <algorithm>
#include <unordered_map>
#include <vector>

#include "host/mesh/MeshDelta.h"

namespace {

// Numbers the indices of a few faces in the order they are first used. A map rather than a
// table as long as the mesh's vertices: exploding thousands of small pieces from one mesh would
// otherwise fill such a table once per piece.
class Renumbering {
public:
    explicit Renumbering(std::size_t expected) { fresh_.reserve(expected); }
    uint32_t operator()(uint32_t old) {
        const auto [it, added] = fresh_.try_emplace(old, static_cast<uint32_t>(order_.size()));
        if (added)
            order_.push_back(old);
        return it->second;
    }
    // The old index of every new one, in new order.
    const std::vector<uint32_t>& order() const { return order_; }

private:
    std::unordered_map<uint32_t, uint32_t> fresh_;
    std::vector<uint32_t> order_;
};

// The faces of fset in index order. The walk ends at the last one: a piece cut from a mesh of
// many pieces lies in a short stretch of its faces. Its first face is looked for by a loop that
// stores nothing, which the compiler keeps tight.
std::vector<int> pickedFaces(const Mesh& mesh, const BitArray& fset) {
    const int end = std::min(mesh.getNumFaces(), fset.GetSize());
    int left = fset.NumberSet();
    std::vector<int> picked;
    if (left == 0)
        return picked;
    picked.reserve(static_cast<std::size_t>(left));
    int f = 0;
    while (f < end && !fset[f])
        ++f;
    for (; f < end && left > 0; ++f) {
        if (fset[f]) {
            picked.push_back(f);
            --left;
        }
    }
    return picked;
}

// The faces of fset, renumbered so that out holds only what they use.
void copyFaces(const Mesh& mesh, Mesh& out, const BitArray& fset) {
    std::vector<int> picked = pickedFaces(mesh, fset);
    const int numPicked = static_cast<int>(picked.size());
    Renumbering verts(picked.size() * 3);
    out.setNumFaces(numPicked);
    for (int k = 0; k < numPicked; ++k) {
        out.faces[k] = mesh.faces[picked[k]];
        for (uint32_t& v : out.faces[k].v)
            v = verts(v);
    }
    out.setNumVerts(static_cast<int>(verts.order().size()));
    for (std::size_t v = 0; v < verts.order().size(); ++v)
        out.verts[v] = mesh.verts[verts.order()[v]];
    out.setNumMaps(mesh.getNumMaps());
    for (int mp = -NUM_HIDDENMAPS; mp < mesh.getNumMaps(); ++mp) {
        if (!mesh.mapSupport(mp))
            continue;
        const MeshMap& from = mesh.Map(mp);
        out.setMapSupport(mp, true);
        MeshMap& to = out.Map(mp);
        Renumbering values(picked.size() * 3);
        to.setNumFaces(numPicked);
        for (int k = 0; k < numPicked; ++k) {
            TVFace tf = from.tf[picked[k]];
            for (uint32_t& t : tf.t)
                t = values(t);
            to.tf[k] = tf;
        }
        to.tv.resize(values.order().size());
        for (std::size_t t = 0; t < values.order().size(); ++t)
            to.tv[t] = from.tv[values.order()[t]];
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

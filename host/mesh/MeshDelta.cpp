#include "host/mesh/MeshDelta.h"

void MeshDelta::AttachMesh(const Mesh&, const Mesh& attachment, const Matrix3& relativeTransform,
                           int matOffset) {
    auto base = static_cast<uint32_t>(verts_.size());
    for (int i = 0; i < attachment.getNumVerts(); ++i)
        verts_.push_back(attachment.verts[i] * relativeTransform);
    for (int i = 0; i < attachment.getNumFaces(); ++i) {
        Face f = attachment.faces[i];
        for (auto& v : f.v)
            v += base;
        f.setMatID(static_cast<MtlID>(f.getMatID() + matOffset));
        faces_.push_back(f);
    }
}

void MeshDelta::Apply(Mesh& mesh) {
    int nv = mesh.getNumVerts(), nf = mesh.getNumFaces();
    auto attached = static_cast<int>(faces_.size());
    mesh.setNumVerts(nv + static_cast<int>(verts_.size()), true);
    mesh.setNumFaces(nf + attached + static_cast<int>(created_.size()), true);
    for (size_t i = 0; i < verts_.size(); ++i)
        mesh.verts[nv + i] = verts_[i];
    for (size_t i = 0; i < faces_.size(); ++i) {
        Face f = faces_[i];
        for (auto& v : f.v)
            v += static_cast<uint32_t>(nv);
        mesh.faces[nf + i] = f;
    }
    std::copy(created_.begin(), created_.end(), mesh.faces.begin() + nf + attached);
    applyMaps(mesh, nf, attached);
    verts_.clear();
    faces_.clear();
    created_.clear();
    maps_.clear();
}

void MeshDelta::applyMaps(Mesh& mesh, int oldFaces, int attachedFaces) {
    for (auto& [mp, delta] : maps_)
        if (!delta.vCreate_.empty() || !delta.fCreate_.empty())
            mesh.setMapSupport(mp, true);
    for (int mp = -NUM_HIDDENMAPS; mp < mesh.getNumMaps(); ++mp) {
        if (!mesh.mapSupport(mp))
            continue;
        MeshMap& map = mesh.Map(mp);
        map.setNumFaces(oldFaces + attachedFaces, true);
        if (auto it = maps_.find(mp); it != maps_.end()) {
            const MapDelta& delta = it->second;
            map.tv.insert(map.tv.end(), delta.vCreate_.begin(), delta.vCreate_.end());
            map.tf.insert(map.tf.end(), delta.fCreate_.begin(), delta.fCreate_.end());
        }
        map.setNumFaces(mesh.getNumFaces(), true);
    }
}

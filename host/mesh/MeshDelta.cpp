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
    mesh.setNumVerts(nv + static_cast<int>(verts_.size()), true);
    mesh.setNumFaces(nf + static_cast<int>(faces_.size()), true);
    for (size_t i = 0; i < verts_.size(); ++i)
        mesh.verts[nv + i] = verts_[i];
    for (size_t i = 0; i < faces_.size(); ++i) {
        Face f = faces_[i];
        for (auto& v : f.v)
            v += static_cast<uint32_t>(nv);
        mesh.faces[nf + i] = f;
    }
    verts_.clear();
    faces_.clear();
}

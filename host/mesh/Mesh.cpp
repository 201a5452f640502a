#include "host/mesh/Mesh.h"

void MeshMap::setNumVerts(int count, bool keep) {
    if (!keep)
        tv.clear();
    tv.resize(count < 0 ? 0 : count);
}

void MeshMap::setNumFaces(int count, bool keep) {
    if (!keep)
        tf.clear();
    tf.resize(count < 0 ? 0 : count);
}

void MeshMap::Clear() {
    flags = 0;
    tv.clear();
    tf.clear();
}

Mesh::Mesh() = default;

Mesh::Mesh(const Mesh& o) {
    *this = o;
}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o)
        return *this;
    numVerts = o.numVerts;
    numFaces = o.numFaces;
    verts = o.verts;
    faces = o.faces;
    vertSel = o.vertSel;
    faceSel = o.faceSel;
    edgeSel = o.edgeSel;
    selLevel = o.selLevel;
    dispFlags = o.dispFlags;
    maps_ = o.maps_;
    for (int i = 0; i < NUM_HIDDENMAPS; ++i)
        hiddenMaps_[i] = o.hiddenMaps_[i];
    vData_ = o.vData_;
    normals_.reset();
    if (o.normals_) {
        normals_ = std::make_unique<MeshNormalSpec>(*o.normals_);
        normals_->SetParent(this);
    }
    return *this;
}

Mesh::~Mesh() = default;

void Mesh::setNumVerts(int count, bool keep) {
    count = count < 0 ? 0 : count;
    if (!keep)
        verts.clear();
    verts.resize(count);
    numVerts = count;
    vertSel.SetSize(count, keep);
}

void Mesh::setNumFaces(int count, bool keep) {
    count = count < 0 ? 0 : count;
    if (!keep)
        faces.clear();
    faces.resize(count);
    numFaces = count;
    faceSel.SetSize(count, keep);
    edgeSel.SetSize(3 * count, keep);
}

Box3 Mesh::getBoundingBox(Matrix3* tm) const {
    Box3 box;
    for (int i = 0; i < numVerts; ++i)
        box += tm ? verts[i] * *tm : verts[i];
    return box;
}

void Mesh::setNumMaps(int count, bool keep) {
    count = count < 0 ? 0 : count;
    if (!keep)
        maps_.clear();
    maps_.resize(count);
}

bool Mesh::mapSupport(int mp) const {
    return validMapIndex(mp) && Map(mp).IsUsed();
}

void Mesh::setMapSupport(int mp, bool support) {
    if (mp < -NUM_HIDDENMAPS)
        return;
    if (mp >= getNumMaps()) {
        if (!support)
            return;
        setNumMaps(mp + 1, true);
    }
    MeshMap& map = Map(mp);
    if (!support) {
        map.Clear();
        return;
    }
    if (!map.IsUsed()) {
        map.flags |= MESHMAP_USED;
        map.setNumFaces(numFaces, false);
    }
}

MeshMap& Mesh::Map(int mp) {
    return mp < 0 ? hiddenMaps_[-1 - mp] : maps_[mp];
}

const MeshMap& Mesh::Map(int mp) const {
    return mp < 0 ? hiddenMaps_[-1 - mp] : maps_[mp];
}

void Mesh::SpecifyNormals() {
    if (!normals_) {
        normals_ = std::make_unique<MeshNormalSpec>();
        normals_->SetParent(this);
    }
}

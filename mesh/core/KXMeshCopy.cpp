#include "mesh/KXMesh.h"
#include "mesh/core/KXChannelPadding.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

// Element-wise copy into storage the target already holds: resize, then assign in parallel.
template <class T>
void copyRecords(std::vector<T>& to, const std::vector<T>& from) {
    to.resize(from.size());
    parallelForEach(0, static_cast<int>(from.size()), [&](int i) { to[i] = from[i]; });
}

template <class T>
void moveInto(T& to, T& from) {
    to = std::move(from);
    from.clear();
}

int offsetId(int id, int by) {
    return id < 0 ? id : id + by;
}

}  // namespace

KXMesh::KXMesh(unsigned validFlags) : valid_(validFlags) {}

KXMesh::KXMesh(const KXMesh& o)
    : verts_(o.verts_),
      edges_(o.edges_),
      faces_(o.faces_),
      polygons_(o.polygons_),
      elements_(o.elements_),
      vertEdges_(o.vertEdges_),
      vertFaces_(o.vertFaces_),
      colorMaps_(o.colorMaps_),
      uvwMaps_(o.uvwMaps_),
      normalMaps_(o.normalMaps_),
      bbox_(o.bbox_),
      valid_(o.valid_) {
    // A tree whose bit is clear is stale: an edit since its build left it behind. Cloning one
    // would copy a whole search index that nothing may read.
    if (o.valid_ & kMeshVertIndex)
        vertIndex_ = o.vertIndex_;
    if (o.valid_ & kMeshTriIndex)
        triIndex_ = o.triIndex_;
    triIndex_.attach(this);
}

KXMesh::KXMesh(KXMesh&& o) noexcept
    : verts_(std::move(o.verts_)),
      edges_(std::move(o.edges_)),
      faces_(std::move(o.faces_)),
      polygons_(std::move(o.polygons_)),
      elements_(std::move(o.elements_)),
      vertEdges_(std::move(o.vertEdges_)),
      vertFaces_(std::move(o.vertFaces_)),
      colorMaps_(std::move(o.colorMaps_)),
      uvwMaps_(std::move(o.uvwMaps_)),
      normalMaps_(std::move(o.normalMaps_)),
      bbox_(o.bbox_),
      valid_(o.valid_),
      vertIndex_(std::move(o.vertIndex_)),
      triIndex_(std::move(o.triIndex_)) {
    triIndex_.attach(this);
    o.valid_ = 0;
    o.bbox_.init();
}

KXMesh::~KXMesh() = default;

KXMesh& KXMesh::operator=(KXMesh&& o) noexcept {
    if (this == &o)
        return *this;
    const unsigned w = o.valid_;
    moveInto(verts_, o.verts_);
    if (w & kMeshFaces)
        moveInto(faces_, o.faces_);
    if (w & kMeshBBox)
        bbox_ = o.bbox_;
    if (w & kMeshEdges) {
        moveInto(edges_, o.edges_);
        moveInto(vertEdges_, o.vertEdges_);
    }
    if (w & kMeshPolygons)
        moveInto(polygons_, o.polygons_);
    if (w & kMeshElements)
        moveInto(elements_, o.elements_);
    if (w & kMeshVertFaces)
        moveInto(vertFaces_, o.vertFaces_);
    if (w & kMeshUVWMaps)
        moveInto(uvwMaps_, o.uvwMaps_);
    if (w & kMeshColorMaps)
        moveInto(colorMaps_, o.colorMaps_);
    if (w & kMeshVNormalMaps)
        moveInto(normalMaps_, o.normalMaps_);
    // A moved-from mesh is only destroyed or assigned to, so the trees move too rather than be
    // cloned: nothing here allocates, and the source's word no longer claims them.
    if (w & kMeshVertIndex)
        vertIndex_ = std::move(o.vertIndex_);
    if (w & kMeshTriIndex) {
        triIndex_ = std::move(o.triIndex_);
        triIndex_.attach(this);
    }
    valid_ = w;
    o.valid_ &= ~(kMeshVertIndex | kMeshTriIndex);
    return *this;
}

KXMesh& KXMesh::operator=(const KXMesh& o) {
    const bool self = this == &o;
    const unsigned w = o.valid_;
    if (!self) {
        copyRecords(verts_, o.verts_);
        if (w & kMeshFaces)
            copyRecords(faces_, o.faces_);
        if (w & kMeshBBox)
            bbox_ = o.bbox_;
        if (w & kMeshEdges) {
            copyRecords(edges_, o.edges_);
            copyRecords(vertEdges_, o.vertEdges_);
        }
        if (w & kMeshPolygons)
            copyRecords(polygons_, o.polygons_);
        if (w & kMeshElements)
            copyRecords(elements_, o.elements_);
        if (w & kMeshVertFaces)
            copyRecords(vertFaces_, o.vertFaces_);
        if (w & kMeshUVWMaps)
            uvwMaps_ = o.uvwMaps_;
        if (w & kMeshColorMaps)
            colorMaps_ = o.colorMaps_;
        if (w & kMeshVNormalMaps)
            normalMaps_ = o.normalMaps_;
        if (w & kMeshVertIndex)
            vertIndex_ = o.vertIndex_;
        if (w & kMeshTriIndex)
            triIndex_ = o.triIndex_;
    }
    if (w & kMeshTriIndex)
        triIndex_.attach(this);
    valid_ = w;
    return *this;
}

namespace {

// Appends the channels of b to those of a with the same id; a channel only a has receives
// filler map faces for b's faces, so that every valid channel keeps one map face per face.
template <class Maps>
void appendChannels(Maps& a, const Maps& b, int addedFaces) {
    for (auto& [id, channel] : a) {
        auto it = b.find(id);
        if (it != b.end())
            channel += it->second;
        else
            padChannel(channel, addedFaces);
    }
}

}  // namespace

// The appended faces name vertices past this mesh's old ones.
void KXMesh::appendFaces(const KXMesh& o, const AppendBase& at) {
    faces_.insert(faces_.end(), o.faces_.begin(), o.faces_.end());
    for (int i = at.faces; i < getNumFaces(); ++i) {
        for (int& v : faces_[i].v)
            v += at.verts;
    }
}

// Offsets every id of the appended edges and edge lists; -1 (a side without an edge, an open
// edge's missing face) stays.
void KXMesh::appendEdges(const KXMesh& o, const AppendBase& at) {
    edges_.insert(edges_.end(), o.edges_.begin(), o.edges_.end());
    vertEdges_.resize(at.verts);
    vertEdges_.insert(vertEdges_.end(), o.vertEdges_.begin(), o.vertEdges_.end());
    for (int i = at.faces; i < getNumFaces(); ++i) {
        for (int& e : faces_[i].e)
            e = offsetId(e, at.edges);
    }
    for (int i = at.edges; i < getNumEdges(); ++i) {
        KXEdge& edge = edges_[i];
        edge.vert0 += at.verts, edge.vert1 += at.verts;
        edge.face0 = offsetId(edge.face0, at.faces);
        edge.face1 = offsetId(edge.face1, at.faces);
    }
    for (size_t v = at.verts; v < vertEdges_.size(); ++v) {
        for (int& e : vertEdges_[v])
            e += at.edges;
    }
}

// Elements are made of polygons, so they are appended only with them.
void KXMesh::appendPolygons(const KXMesh& o, const AppendBase& at, bool withElements) {
    polygons_.insert(polygons_.end(), o.polygons_.begin(), o.polygons_.end());
    for (int i = at.polygons; i < getNumPolygons(); ++i) {
        for (int& f : polygons_[i].faces)
            f += at.faces;
    }
    for (int i = at.faces; i < getNumFaces(); ++i)
        faces_[i].polygon = offsetId(faces_[i].polygon, at.polygons);
    if (!withElements)
        return;
    const int firstElement = getNumElements();
    elements_.insert(elements_.end(), o.elements_.begin(), o.elements_.end());
    for (int i = firstElement; i < getNumElements(); ++i) {
        for (int& p : elements_[i].polygons) {
            p += at.polygons;
            polygons_[p].element = i;
        }
    }
}

// A cache survives only where both meshes had it; the trees and the vertex face lists never do.
KXMesh& KXMesh::operator+=(const KXMesh& o) {
    const AppendBase at{getNumVerts(), getNumFaces(), getNumEdges(), getNumPolygons()};
    const unsigned w = valid_;
    auto both = [&](unsigned bit) { return (w & bit) && (o.valid_ & bit); };

    verts_.insert(verts_.end(), o.verts_.begin(), o.verts_.end());
    valid_ &= ~kMeshAllValid;
    // The box covers vertices only, so it joins whether or not the faces do.
    if (both(kMeshBBox)) {
        bbox_ += o.bbox_;
        valid_ |= kMeshBBox;
    }

    // Edges, polygons and channels refer to faces, so they are joined only with the faces:
    // joined alone they would name faces this mesh does not have.
    if (!both(kMeshFaces))
        return *this;
    appendFaces(o, at);
    valid_ |= kMeshFaces;
    if (both(kMeshEdges)) {
        appendEdges(o, at);
        valid_ |= kMeshEdges;
    }
    if (both(kMeshPolygons)) {
        const bool withElements = both(kMeshElements);
        appendPolygons(o, at, withElements);
        valid_ |= kMeshPolygons | (withElements ? kMeshElements : 0u);
    }
    const int added = o.getNumFaces();
    if (both(kMeshUVWMaps)) {
        appendChannels(uvwMaps_, o.uvwMaps_, added);
        valid_ |= kMeshUVWMaps;
    }
    if (both(kMeshColorMaps)) {
        appendChannels(colorMaps_, o.colorMaps_, added);
        valid_ |= kMeshColorMaps;
    }
    if (both(kMeshVNormalMaps)) {
        appendChannels(normalMaps_, o.normalMaps_, added);
        valid_ |= kMeshVNormalMaps;
    }
    return *this;
}

}  // namespace Kalvex

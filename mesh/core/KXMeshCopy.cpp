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

KXMesh& KXMesh::operator+=(const KXMesh& o) {
    const int V = getNumVerts(), F = getNumFaces(), E = getNumEdges(), P = getNumPolygons();
    const unsigned W = valid_;
    auto both = [&](unsigned bit) { return (W & bit) && (o.valid_ & bit); };

    verts_.insert(verts_.end(), o.verts_.begin(), o.verts_.end());
    valid_ &= ~kMeshAllValid;

    // Edges, polygons and channels refer to faces, so they are joined only with the faces.
    if (!both(kMeshFaces))
        return *this;
    faces_.insert(faces_.end(), o.faces_.begin(), o.faces_.end());
    for (int i = F; i < getNumFaces(); ++i) {
        for (int& v : faces_[i].v)
            v += V;
    }
    valid_ |= kMeshFaces;

    if (both(kMeshEdges)) {
        edges_.insert(edges_.end(), o.edges_.begin(), o.edges_.end());
        vertEdges_.resize(V);
        vertEdges_.insert(vertEdges_.end(), o.vertEdges_.begin(), o.vertEdges_.end());
        for (int i = F; i < getNumFaces(); ++i) {
            for (int& e : faces_[i].e)
                e = offsetId(e, E);
        }
        for (int i = E; i < getNumEdges(); ++i) {
            KXEdge& edge = edges_[i];
            edge.vert0 += V, edge.vert1 += V;
            edge.face0 = offsetId(edge.face0, F);
            edge.face1 = offsetId(edge.face1, F);
        }
        for (size_t v = V; v < vertEdges_.size(); ++v) {
            for (int& e : vertEdges_[v])
                e += E;
        }
        valid_ |= kMeshEdges;
    }
    if (both(kMeshBBox)) {
        bbox_ += o.bbox_;
        valid_ |= kMeshBBox;
    }
    if (both(kMeshPolygons)) {
        polygons_.insert(polygons_.end(), o.polygons_.begin(), o.polygons_.end());
        for (int i = P; i < getNumPolygons(); ++i) {
            for (int& f : polygons_[i].faces)
                f += F;
        }
        for (int i = F; i < getNumFaces(); ++i)
            faces_[i].polygon = offsetId(faces_[i].polygon, P);
        valid_ |= kMeshPolygons;
        if (both(kMeshElements)) {
            const int L = getNumElements();
            elements_.insert(elements_.end(), o.elements_.begin(), o.elements_.end());
            for (int i = L; i < getNumElements(); ++i) {
                for (int& p : elements_[i].polygons) {
                    p += P;
                    polygons_[p].element = i;
                }
            }
            valid_ |= kMeshElements;
        }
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

#include "mesh/search/KXSpatialIndex.h"

namespace Kalvex {

// The index objects themselves arrive with the search library; until built a wrapper holds none.
struct KXVertexTree::Impl {};
struct KXTriangleTree::Impl {
    const KXMesh* mesh = nullptr;
};

KXVertexTree::KXVertexTree() : impl_(std::make_unique<Impl>()) {}
KXVertexTree::KXVertexTree(const KXVertexTree& o) : impl_(std::make_unique<Impl>(*o.impl_)) {}
KXVertexTree& KXVertexTree::operator=(const KXVertexTree& o) {
    *impl_ = *o.impl_;
    return *this;
}
KXVertexTree::~KXVertexTree() = default;

KXTriangleTree::KXTriangleTree() : impl_(std::make_unique<Impl>()) {}
KXTriangleTree::KXTriangleTree(const KXTriangleTree& o)
    : impl_(std::make_unique<Impl>(*o.impl_)) {}
KXTriangleTree& KXTriangleTree::operator=(const KXTriangleTree& o) {
    *impl_ = *o.impl_;
    return *this;
}
KXTriangleTree::~KXTriangleTree() = default;
void KXTriangleTree::attach(const KXMesh* mesh) { impl_->mesh = mesh; }

}  // namespace Kalvex

/*
 * Gives the two tree wrappers their copy, move and replace operations. Each wrapper is the sole
 * owner of its index, so a copy goes through cloneOf while a move just hands the pointer over. The
 * special members are defined here because cloning or destroying an Impl needs its complete type.
 */
#include "mesh/search/KXSpatialIndex.h"

#include "mesh/search/KXFlannIndex.h"

namespace Kalvex {

namespace {

template <class Impl>
std::unique_ptr<Impl> cloneOf(const std::unique_ptr<Impl>& impl) {
    if (!impl)
        return nullptr;
    return std::make_unique<Impl>(*impl);
}

}  // namespace

KXVertexTree::KXVertexTree() = default;
KXVertexTree::KXVertexTree(const KXVertexTree& o) : impl_(cloneOf(o.impl_)) {}
KXVertexTree::KXVertexTree(KXVertexTree&& o) noexcept = default;
KXVertexTree& KXVertexTree::operator=(const KXVertexTree& o) {
    // The clone is complete before the old index is released, so a copy that throws leaves this
    // wrapper unchanged.
    if (this != &o)
        impl_ = cloneOf(o.impl_);
    return *this;
}
KXVertexTree& KXVertexTree::operator=(KXVertexTree&& o) noexcept = default;
KXVertexTree::~KXVertexTree() = default;
void KXVertexTree::clear() {
    impl_.reset();
}
void KXVertexTree::reset(std::unique_ptr<Impl> impl) {
    impl_ = std::move(impl);
}

KXTriangleTree::KXTriangleTree() = default;
// A wrapper belongs to the mesh that holds it: copies and moves carry the tree, never the mesh.
KXTriangleTree::KXTriangleTree(const KXTriangleTree& o) : impl_(cloneOf(o.impl_)) {}
// Not defaulted, since that would copy mesh_ too; here it starts null until attach().
KXTriangleTree::KXTriangleTree(KXTriangleTree&& o) noexcept : impl_(std::move(o.impl_)) {}
KXTriangleTree& KXTriangleTree::operator=(const KXTriangleTree& o) {
    if (this != &o)
        impl_ = cloneOf(o.impl_);
    return *this;
}
KXTriangleTree& KXTriangleTree::operator=(KXTriangleTree&& o) noexcept {
    impl_ = std::move(o.impl_);
    return *this;
}
KXTriangleTree::~KXTriangleTree() = default;
void KXTriangleTree::clear() {
    impl_.reset();
}
// Destroys the previous index; passing null leaves the wrapper not built.
void KXTriangleTree::reset(std::unique_ptr<Impl> impl) {
    impl_ = std::move(impl);
}

}  // namespace Kalvex

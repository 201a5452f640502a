#pragma once

#include <memory>
#include <vector>

#include "mesh/geometry/KXBBox.h"

namespace Kalvex {

class KXMesh;
struct KXVertex;

// The mesh's two KD-trees behind small value wrappers, so that no header of the search library
// reaches the mesh's users. Copying a wrapper clones its index; neither is built until asked.
class KXVertexTree {
public:
    struct Impl;

    KXVertexTree();
    KXVertexTree(const KXVertexTree& o);
    KXVertexTree& operator=(const KXVertexTree& o);
    ~KXVertexTree();

    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

class KXTriangleTree {
public:
    struct Impl;

    KXTriangleTree();
    KXTriangleTree(const KXTriangleTree& o);
    KXTriangleTree& operator=(const KXTriangleTree& o);
    ~KXTriangleTree();

    // The mesh whose faces the tree indexes; set before every build and after every copy.
    void attach(const KXMesh* mesh);

    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Kalvex

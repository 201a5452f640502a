#pragma once

#include <memory>
#include <vector>

#include "mesh/geometry/KXBBox.h"

namespace Kalvex {

class KXMesh;

// One hit of a ray on a mesh: the face and the ray parameter, the hit point being
// origin + t * direction.
struct KXRayHit {
    int face = -1;
    float t = 0.0f;
};

// The mesh's two KD-trees behind small value wrappers, so that no header of the search library
// reaches the mesh's users. A wrapper that is not built holds no index at all, so copying an
// empty or unindexed mesh copies nothing; copying a built wrapper clones its index.
class KXVertexTree {
public:
    struct Impl;

    KXVertexTree();
    KXVertexTree(const KXVertexTree& o);
    KXVertexTree(KXVertexTree&& o) noexcept;
    KXVertexTree& operator=(const KXVertexTree& o);
    KXVertexTree& operator=(KXVertexTree&& o) noexcept;
    ~KXVertexTree();

    bool isBuilt() const { return impl_ != nullptr; }
    void clear();

    // Null while not built.
    Impl* impl() { return impl_.get(); }
    const Impl* impl() const { return impl_.get(); }
    void reset(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

class KXTriangleTree {
public:
    struct Impl;

    KXTriangleTree();
    KXTriangleTree(const KXTriangleTree& o);
    KXTriangleTree(KXTriangleTree&& o) noexcept;
    KXTriangleTree& operator=(const KXTriangleTree& o);
    KXTriangleTree& operator=(KXTriangleTree&& o) noexcept;
    ~KXTriangleTree();

    bool isBuilt() const { return impl_ != nullptr; }
    void clear();

    // The mesh that holds the wrapper; copies and moves leave it as it was (null in a new
    // wrapper). The build is handed its mesh, so nothing reads this while building.
    void attach(const KXMesh* mesh) { mesh_ = mesh; }
    const KXMesh* mesh() const { return mesh_; }

    // Null while not built.
    Impl* impl() { return impl_.get(); }
    const Impl* impl() const { return impl_.get(); }
    void reset(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
    const KXMesh* mesh_ = nullptr;
};

}  // namespace Kalvex

#pragma once

#include <memory>
#include <vector>

#include "mesh/KXMesh.h"

namespace Kalvex::Shatter {

// Cut from a copy of the whole input, every element would cost as much as the whole mesh. The
// tree halves the set of elements again and again by their boxes and cuts the mesh down to each
// half's padded box (capped, so each part is closed again), until a handful of elements share
// a small closed part. An element's piece is then cut from its part: the part holds all of the
// mesh that lies in the element, and its box caps lie outside every element of the part.
class SourceTree {
public:
    // boxes: each element's box in mesh space; an empty box keeps the element on the whole
    // source. The tree depends on the boxes and the source alone, not on the thread count.
    SourceTree(std::shared_ptr<const KXMesh> source, const std::vector<KXBBox>& boxes,
               float tolerance);

    // The closed part of the source an element is cut from.
    const KXMesh& sourceFor(int element) const {
        return *parts_[static_cast<std::size_t>(partOf_[static_cast<std::size_t>(element)])];
    }
    int getNumParts() const { return static_cast<int>(parts_.size()); }

private:
    std::vector<std::shared_ptr<const KXMesh>> parts_;
    std::vector<int> partOf_;
};

// The part of a closed mesh inside a box, capped on the box sides; null when the capping leaves
// it open (the caller then keeps the larger mesh).
std::shared_ptr<const KXMesh> cutToBox(const KXMesh& mesh, const KXBBox& box, float tolerance);

}  // namespace Kalvex::Shatter

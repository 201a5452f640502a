/*
 * Copies a tetrahedron, looks up the element across a side, and derives its box and side normals
 * from the corner positions.
 */
#include "shatter/lattice/Tetrahedron.h"

namespace Kalvex::Shatter {

// The list pointers stay as they are, so the copied edge and side numbers index this tetrahedron's
// own lists. The corner pointers still refer to the source's vertices until setCorner replaces
// them.
Tetrahedron& Tetrahedron::operator=(const Tetrahedron& o) {
    if (this == &o)
        return *this;
    ShatterElement::operator=(o);
    for (int i = 0; i < 4; ++i) {
        corners_[i] = o.corners_[i];
        sides_[i] = o.sides_[i];
    }
    for (int k = 0; k < 6; ++k)
        edges_[k] = o.edges_[k];
    return *this;
}

ShatterElement* Tetrahedron::getNeighbour(int side) const {
    const int f = sides_[side];
    if (f < 0 || !faceList_)
        return nullptr;
    const LatticeFace& face = (*faceList_)[static_cast<std::size_t>(f)];
    return face.first == this ? face.second : face.first;
}

void Tetrahedron::updateBox(const KXMesh& mesh) {
    if (isRemoved())
        return;
    // A cut element's extent is left to the base class, because its corners would overstate it.
    if (isInside()) {
        ShatterElement::updateBox(mesh);
        return;
    }
    KXBBox& box = getBox();
    box.init();
    for (int i = 0; i < 4; ++i)
        box += cornerPos(i);
}

KXPoint3 Tetrahedron::faceNormal(int side) const {
    const int* c = kTetraFaceVertices[side];
    const KXPoint3 p0 = cornerPos(c[0]);
    KXPoint3 n = (cornerPos(c[1]) - p0) ^ (cornerPos(c[2]) - p0);
    n.normalize(0.0f);
    return n;
}

}  // namespace Kalvex::Shatter

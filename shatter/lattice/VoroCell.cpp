/*
 * Resolves a cell's neighbour and seed through its lattice, using stored indices instead of
 * pointers.
 */
#include "shatter/lattice/VoroCell.h"

#include "shatter/lattice/VoroLattice.h"

namespace Kalvex::Shatter {

ShatterElement* VoroCell::getNeighbour(int side) const {
    const int n = faces_[static_cast<std::size_t>(side)].neighbour;
    if (n < 0 || !lattice_ || n >= lattice_->getNumCells())
        return nullptr;
    return &lattice_->getCells()[static_cast<std::size_t>(n)];
}

KXPoint3 VoroCell::seedPoint() const {
    // The cell's id doubles as its point index, so the lattice must be bound.
    return lattice_->getPoint(getId());
}

}  // namespace Kalvex::Shatter

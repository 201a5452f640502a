/*
 * Maps an element id, or the id stored with a mesh face, to the cluster that lists it, through a
 * table filled once by the constructor.
 */
#include "shatter/clusters/ClusterLookup.h"

#include "shatter/fragment/FaceDataAccess.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

ClusterLookup::ClusterLookup(ClusterLevel& root, int mask) : level_(&root.findLevel(mask, false)) {
    // When the level found has another mask, the table stays empty and each lookup gives null.
    if (level_->getMask() != mask)
        return;
    for (Cluster& c : level_->getClusters()) {
        for (const ShatterElement* e : c.getElements()) {
            const auto id = static_cast<std::size_t>(e->getId());
            if (id >= byId_.size())
                byId_.resize(id + 1, nullptr);
            byId_[id] = &c;
        }
    }
}

Cluster* ClusterLookup::byElement(int elementId) const {
    const auto id = static_cast<std::size_t>(elementId);
    return elementId >= 0 && id < byId_.size() ? byId_[id] : nullptr;
}

Cluster* ClusterLookup::ofFace(const KXFace& face) const {
    return byElement(shatterData(face).elementId);
}

}  // namespace Kalvex::Shatter

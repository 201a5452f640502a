/*
 * Keeps an element's flags, its box and its links to clusters. The links sit in a vector sorted by
 * level, which getCluster and setCluster both search by bisection. addToCluster, removeFromCluster
 * and the clear methods change the links and the level mask together; setCluster alone leaves the
 * mask as it was.
 */
#include "shatter/lattice/ShatterElement.h"

#include <algorithm>

#include "mesh/KXMesh.h"
#include "shatter/clusters/Cluster.h"

namespace Kalvex::Shatter {

ShatterElement::~ShatterElement() {
    for (auto& [level, cluster] : clusters_) {
        if (cluster)
            cluster->forgetElements();
    }
}

// Marking inside also undoes a removal and keeps the damaged bit: 0x48000000 becomes 0x28000000.
// Marking that not inside leaves 0.
void ShatterElement::setInside(bool inside) {
    if (inside)
        flags_ = (flags_ & ~kElementRemoved) | kElementInside;
    else
        flags_ &= kElementKeptBits;
}

void ShatterElement::updateBox(const KXMesh& mesh) {
    if (isRemoved())
        return;
    // Each distinct corner once: faces of one fragment share most of their vertices.
    std::vector<int> corners;
    corners.reserve(faces_.size() * 3);
    for (const auto& [side, face] : faces_) {
        for (int v : mesh.getFace(face).v)
            corners.push_back(v);
    }
    // std::unique drops only adjacent repeats, so the corners must be sorted first.
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    box_.init();
    for (int v : corners)
        box_ += mesh.getVertPos(v);
}

Cluster* ShatterElement::getCluster(int level) const {
    auto it = std::lower_bound(clusters_.begin(), clusters_.end(), level,
                               [](const auto& entry, int l) { return entry.first < l; });
    return it != clusters_.end() && it->first == level ? it->second : nullptr;
}

// A null cluster unlinks the level, and does nothing if the level has no link.
void ShatterElement::setCluster(int level, Cluster* cluster) {
    auto it = std::lower_bound(clusters_.begin(), clusters_.end(), level,
                               [](const auto& entry, int l) { return entry.first < l; });
    if (it != clusters_.end() && it->first == level) {
        if (cluster)
            it->second = cluster;
        else
            clusters_.erase(it);
    } else if (cluster) {
        // lower_bound gave the first entry with a higher level, so inserting before it keeps the
        // order both searches rely on.
        clusters_.insert(it, {level, cluster});
    }
}

bool ShatterElement::isInCluster(const Cluster* cluster) const {
    return cluster && getCluster(cluster->getLevel()) == cluster;
}

int ShatterElement::addToCluster(Cluster* cluster) {
    const int level = cluster->getLevel();
    setCluster(level, cluster);
    clusterMask_ |= level;
    return level;
}

void ShatterElement::removeFromCluster(Cluster* cluster) {
    const int level = cluster->getLevel();
    // If the level now links to another cluster, that link and its mask bit must stay.
    if (getCluster(level) != cluster)
        return;
    setCluster(level, nullptr);
    clusterMask_ &= ~level;
}

void ShatterElement::clearClusterAt(int level) {
    setCluster(level, nullptr);
    clusterMask_ &= ~level;
}

void ShatterElement::clearClusters() {
    clusters_.clear();
    clusterMask_ = 0;
}

}  // namespace Kalvex::Shatter

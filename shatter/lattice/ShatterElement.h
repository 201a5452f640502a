#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "mesh/geometry/KXBBox.h"

namespace Kalvex {
class KXMesh;
}

namespace Kalvex::Shatter {

class Cluster;

// Element flags; the engine sets no others.
inline constexpr uint32_t kElementRemoved = 0x40000000;  // yields no fragment; every stage skips it
inline constexpr uint32_t kElementInside = 0x20000000;   // its fragment holds input-surface faces
inline constexpr uint32_t kElementDamaged = 0x08000000;  // selected by the damage stage
// The bits that marking an element removed, or not inside, leaves as they are.
inline constexpr uint32_t kElementKeptBits = 0xC0000000;

// One cell of the lattice and, after slicing, the fragment it cut out of the input. Elements
// live by value in their lattice's vector; clusters and lattice records point into it.
class ShatterElement {
public:
    // Side -> face index in the fragment mesh. Ordered by side, and by insertion within a side,
    // so every walk over the faces is the same on every run.
    using FaceMap = std::multimap<int, int>;
    using FaceRange = std::pair<FaceMap::iterator, FaceMap::iterator>;
    using ConstFaceRange = std::pair<FaceMap::const_iterator, FaceMap::const_iterator>;

    explicit ShatterElement(int id = -1) : id_(id) {}
    ShatterElement(const ShatterElement&) = default;
    ShatterElement& operator=(const ShatterElement&) = default;
    // Empties the element lists of the clusters it belongs to, so none keeps a stale pointer.
    virtual ~ShatterElement();

    virtual int getNumSides() const = 0;
    // The element across a side; null at the lattice surface.
    virtual ShatterElement* getNeighbour(int side) const = 0;
    // The box of the element's faces in the fragment mesh; a removed element keeps its box.
    virtual void updateBox(const KXMesh& mesh);

    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    int getRandomKey() const { return randomKey_; }
    void setRandomKey(int key) { randomKey_ = key; }
    const KXBBox& getBox() const { return box_; }
    KXBBox& getBox() { return box_; }
    KXPoint3 getCenter() const { return box_.center(); }
    // Negative infinity for an empty box; callers that take a maximum ignore it.
    float getVolume() const { return box_.width(0) * box_.width(1) * box_.width(2); }

    uint32_t getFlags() const { return flags_; }
    bool hasFlags(uint32_t mask) const { return (flags_ & mask) != 0; }
    bool isRemoved() const { return hasFlags(kElementRemoved); }
    bool isInside() const { return hasFlags(kElementInside); }
    void setFlags(uint32_t mask) { flags_ |= mask; }
    void clearFlags(uint32_t mask) { flags_ &= ~mask; }
    void resetFlags() { flags_ = 0; }
    uint32_t markRemoved() { return flags_ = (flags_ & kElementKeptBits) | kElementRemoved; }
    void clearRemoved() { clearFlags(kElementRemoved); }
    // Not inside also drops damaged and every lower bit; a removed element stays removed.
    void setInside(bool inside);

    int getNumFaces() const { return static_cast<int>(faces_.size()); }
    ConstFaceRange findFaces(int side) const { return faces_.equal_range(side); }
    FaceRange findFaces(int side) { return faces_.equal_range(side); }
    const FaceMap& getFaces() const { return faces_; }
    void addFace(int side, int face) { faces_.emplace(side, face); }
    void clearFaces() { faces_.clear(); }

    // Cluster links, one per level, keyed by the level's mask (1 to 255).
    int getClusterMask() const { return clusterMask_; }
    bool hasClusterLevels(int mask) const { return (clusterMask_ & mask) != 0; }
    Cluster* getCluster(int level) const;
    bool hasClusterAt(int level) const { return getCluster(level) != nullptr; }
    bool isInCluster(const Cluster* cluster) const;
    int addToCluster(Cluster* cluster);
    void removeFromCluster(Cluster* cluster);
    void clearClusterAt(int level);
    void clearClusters();

private:
    void setCluster(int level, Cluster* cluster);

    int id_;
    uint32_t flags_ = 0;
    FaceMap faces_;
    // Sorted by level; an element sits on a few levels of the 255 possible.
    std::vector<std::pair<int, Cluster*>> clusters_;
    int clusterMask_ = 0;
    int randomKey_ = -1;
    KXBBox box_;
};

}  // namespace Kalvex::Shatter

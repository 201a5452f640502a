#pragma once

#include <cstdint>
#include <vector>

#include <boost/dynamic_bitset.hpp>

#include "mesh/geometry/KXBBox.h"
#include "mesh/geometry/KXQuat.h"

namespace Kalvex {
class KXMesh;
}

namespace Kalvex::Shatter {

using KXBitset = boost::dynamic_bitset<uint32_t>;

class ClusterLevel;
class ShatterElement;

// Cluster flags.
inline constexpr uint32_t kClusterNoSplit = 0x00800000;
inline constexpr uint32_t kClusterCrumbSeed = 0x01000000;
inline constexpr uint32_t kClusterUndecided = 0x02000000;
inline constexpr uint32_t kClusterOutside = 0x04000000;
inline constexpr uint32_t kClusterDebris = 0x08000000;
inline constexpr uint32_t kClusterDamaged = 0x10000000;
inline constexpr uint32_t kClusterTinyDebris = 0x20000000;
inline constexpr uint32_t kClusterAbsorbed = 0x40000000;

// A group of elements on one cluster level. It does not own its elements; each element links
// back to it under the level's mask while it is a member.
class Cluster {
public:
    explicit Cluster(ClusterLevel* level, Cluster* source = nullptr)
        : level_(level), source_(source) {}
    // A copy joins every element it lists.
    Cluster(const Cluster& o);
    Cluster& operator=(const Cluster&) = delete;
    // Leaves every element it lists.
    virtual ~Cluster();

    ClusterLevel* getLevelRecord() const { return level_; }
    int getLevel() const;  // the owning level's mask
    int getKind() const;
    Cluster* getSource() const { return source_; }
    void setSource(Cluster* source) { source_ = source; }

    const std::vector<ShatterElement*>& getElements() const { return elements_; }
    int getNumElements() const { return static_cast<int>(elements_.size()); }
    void addElement(ShatterElement* element);
    // Appends without joining and without growing the box: for a caller that registers the
    // elements itself and extends the box once.
    void appendElements(const std::vector<ShatterElement*>& elements);
    // The first occurrence, keeping the order of the rest; the element keeps its link.
    bool removeElement(ShatterElement* element);
    // Each listed element, in one pass over the list, keeping the order of the rest.
    void removeElements(const std::vector<ShatterElement*>& elements);
    // Joins every listed element to this cluster (after a copy that did not).
    void registerElements();
    // Replaces every element by owner(element), dropping those it has none for; no element
    // joins or leaves. Used by a copied engine to point its clusters at its own elements.
    template <class Owner>
    void repointElements(const Owner& owner) {
        std::vector<ShatterElement*> own;
        own.reserve(elements_.size());
        for (ShatterElement* e : elements_) {
            if (ShatterElement* mine = owner(e))
                own.push_back(mine);
        }
        elements_.swap(own);
    }
    // Called by an element that is destroyed: the list is emptied so that no pointer dangles.
    void forgetElements() { elements_.clear(); }

    const KXBBox& getBox() const { return box_; }
    void setBox(const KXBBox& box) { box_ = box; }
    void extendBox(const KXBBox& box) { box_ += box; }
    void updateBox();

    uint32_t getFlags() const { return flags_; }
    void setFlags(uint32_t mask) { flags_ |= mask; }
    void clearFlags(uint32_t mask) { flags_ &= ~mask; }
    int getPass() const { return pass_; }
    void setPass(int pass) { pass_ = pass; }
    KXColor getColor() const { return color_; }
    void setColor(const KXColor& color) { color_ = color; }

    // Copies the contents of another cluster, elements unregistered, level and source kept.
    void copyContents(const Cluster& o);
    // Carries a cluster unchanged into this one: box, flags and elements, which join it.
    void assignFrom(const Cluster& o);
    // Takes over another cluster's box and elements, which join this one; flags, pass and
    // source stay as they are.
    void takeElements(const Cluster& o);
    // Every element joins target and is appended to it; target may be split again. This
    // cluster keeps its now stale list: the caller erases it.
    void moveElementsTo(Cluster& target);
    // By element id, ascending; in parallel for large clusters.
    void sortElements();

private:
    ClusterLevel* level_;
    Cluster* source_;
    std::vector<ShatterElement*> elements_;
    KXBBox box_;
    uint32_t flags_ = 0;
    int pass_ = 0;
    KXColor color_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Kalvex::Shatter

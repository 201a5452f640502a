#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "shatter/lattice/Tetrahedron.h"
#include "shatter/lattice/VoroCell.h"

namespace Kalvex::Shatter {

// One scratch as the stage draws it: how far it runs, how wide it is, how readily it bends and
// where it heads.
struct ScratchShape {
    float length = 0.0f;
    float width = 0.0f;
    // A neighbour aligned better than this is taken at once; 1 - 2 * bend.
    float threshold = 1.0f;
    KXPoint3 direction;
    int seed = 0;  // the scratch's own draw, kept with it
};

// Whether a walk or a growth may enter an element.
inline bool admits(const ShatterElement& e, bool surfaceOnly) {
    return !e.isRemoved() && (!surfaceOnly || e.isInside());
}

// The neighbours a chunk or a scratch's width grows into: the tetrahedra sharing an edge, edge
// by edge and in the edge's order; for cells, the cell across each side.
template <class F>
void forEachGrowthNeighbour(const Tetrahedron& e, F&& f) {
    for (int k = 0; k < 6; ++k) {
        if (e.edge(k) < 0)
            continue;
        for (const Tetrahedron* n : e.edgeRecord(k).tetrahedra)
            if (n != &e)
                f(*n);
    }
}

template <class F>
void forEachGrowthNeighbour(const VoroCell& e, F&& f) {
    for (int side = 0; side < e.getNumSides(); ++side) {
        const ShatterElement* n = e.getNeighbour(side);
        if (n && n != &e)
            f(static_cast<const VoroCell&>(*n));
    }
}

// The members of one growth in the order they joined. Small growths test membership by a scan;
// large ones switch to a hash set so that a wide chunk does not cost the square of its size.
template <class T>
class GrowthList {
public:
    explicit GrowthList(const T& start) {
        items_.reserve(kReserve);
        items_.push_back(&start);
    }
    std::size_t size() const { return items_.size(); }
    const T& operator[](std::size_t i) const { return *items_[i]; }
    bool contains(const T* e) const {
        if (items_.size() <= kScanLimit)
            return std::find(items_.begin(), items_.end(), e) != items_.end();
        return index_.count(e) != 0;
    }
    void add(const T* e) {
        items_.push_back(e);
        if (items_.size() == kScanLimit + 1)
            index_.insert(items_.begin(), items_.end());
        else if (items_.size() > kScanLimit)
            index_.insert(e);
    }

private:
    static constexpr std::size_t kReserve = 100;
    static constexpr std::size_t kScanLimit = 64;
    std::vector<const T*> items_;
    std::unordered_set<const T*> index_;
};

// Grows from start over admissible neighbours while they lie within radius of the start's
// centre. The first one beyond it ends the growth outright, even when later neighbours are
// nearer: a chunk follows the lattice outwards and stops at its first reach too far.
template <class T>
void growWithin(const T& start, float radius, bool surfaceOnly, std::vector<int>& out) {
    const KXPoint3 centre = start.getCenter();
    GrowthList<T> list(start);
    for (std::size_t i = 0; i < list.size(); ++i) {
        bool stop = false;
        forEachGrowthNeighbour(list[i], [&](const T& n) {
            if (stop || !admits(n, surfaceOnly) || list.contains(&n))
                return;
            if ((n.getCenter() - centre).length() > radius) {
                stop = true;
                return;
            }
            list.add(&n);
            out.push_back(n.getId());
        });
        if (stop)
            return;
    }
}

// The elements a scratch has passed through, the start first.
struct ScratchPath {
    std::vector<const ShatterElement*> order;
    std::unordered_set<const ShatterElement*> members;

    explicit ScratchPath(const ShatterElement& start) { add(start); }
    void add(const ShatterElement& e) {
        order.push_back(&e);
        members.insert(&e);
    }
};

// Follows the direction from side to side until the distance between the centres passed adds
// up to length. The start itself is not written to out.
void scratchWalk(ScratchPath& path, const ScratchShape& scratch, bool surfaceOnly,
                 std::vector<int>& out);

// Widens every element of the path by the scratch's width; an element reached from two path
// elements is written twice.
template <class T>
void scratchWiden(const ScratchPath& path, float width, bool surfaceOnly, std::vector<int>& out) {
    for (const ShatterElement* p : path.order)
        growWithin(static_cast<const T&>(*p), width, surfaceOnly, out);
}

}  // namespace Kalvex::Shatter

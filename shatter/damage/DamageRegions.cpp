/*
 * Turns damage flags on elements into connected regions. Settling evens out the flags first, the
 * level is then flooded by equal flag, and undamaged regions that are too small change sides last.
 * The fill reads the flags and not the id list, so a flag changed after it no longer alters which
 * elements share a region. The two lists point at clusters stored in the level and are usable only
 * until it is cleared.
 */
#include "shatter/damage/DamageRegions.h"

#include <algorithm>

namespace Kalvex::Shatter {

namespace {

constexpr float kUnitHalf = 0.5f;
// A tetrahedron this many sides away from its own state takes the state of its surroundings.
constexpr int kSettleSides = 3;
constexpr int kSettlePasses = 2;

bool isDamaged(const ShatterElement& e) {
    return e.hasFlags(kElementDamaged);
}

int sidesAgainst(const Tetrahedron& t) {
    int count = 0;
    for (int side = 0; side < t.getNumSides(); ++side) {
        const ShatterElement* n = t.getNeighbour(side);
        // A missing neighbour counts as opposed whatever the state of t, so a tetrahedron with two
        // free sides needs just one differing neighbour to reach three.
        if (!n || n->isRemoved() || isDamaged(*n) != isDamaged(t))
            ++count;
    }
    return count;
}

// Walks outwards from the cluster's first element over side neighbours of the same damage
// state that have no cluster on the level yet; the list grows while it is walked.
void fillRegion(Cluster& region, int levelMask) {
    // The region must already hold its first element, whose state all the others have to match.
    const bool damaged = isDamaged(*region.getElements().front());
    for (std::size_t i = 0; i < region.getElements().size(); ++i) {
        ShatterElement* e = region.getElements()[i];
        for (int side = 0; side < e->getNumSides(); ++side) {
            ShatterElement* n = e->getNeighbour(side);
            if (n && !n->isRemoved() && isDamaged(*n) == damaged && !n->hasClusterAt(levelMask))
                region.addElement(n);
        }
    }
}

}  // namespace

bool insideUnitBox(const KXPoint3& p) {
    // The faces belong to the box: 0.5 is inside. A NaN coordinate fails its comparisons and is
    // outside.
    return p.x >= -kUnitHalf && p.x <= kUnitHalf && p.y >= -kUnitHalf && p.y <= kUnitHalf &&
           p.z >= -kUnitHalf && p.z <= kUnitHalf;
}

void settleTetraBorders(std::vector<Tetrahedron>& tetrahedra, const KXMatrix4& gizmoToUnit,
                        bool invertGizmo, std::vector<int>& ids) {
    for (int pass = 0; pass < kSettlePasses; ++pass) {
        for (Tetrahedron& t : tetrahedra) {
            if (t.isRemoved())
                continue;
            const bool damaged = isDamaged(t);
            // Being inside equal to invertGizmo means the undamaged side: normally outside the
            // box, inside it when inverted. Damaged tetrahedra skip this test and can be cleared
            // anywhere.
            if (!damaged && insideUnitBox(gizmoToUnit.pointTransform(t.getCenter())) == invertGizmo)
                continue;
            if (sidesAgainst(t) < kSettleSides)
                continue;
            if (damaged) {
                t.clearFlags(kElementDamaged);
            } else {
                t.setFlags(kElementDamaged);
                ids.push_back(t.getId());
            }
        }
    }
    // Clearing a flag leaves the id in the list, so one sweep at the end goes by the final state.
    // An id is used directly as an index into tetrahedra.
    std::erase_if(ids,
                  [&](int id) { return !isDamaged(tetrahedra[static_cast<std::size_t>(id)]); });
}

DamageRegions buildDamageLevel(ClusterLevel& root, bool glue) {
    ClusterLevel& level = root.findLevel(kClusterFragmentLevel | kClusterDamageLevel, true);
    DamageRegions regions;
    if (&level == &root)
        return regions;  // a root no fragment stage has filled has no level below it
    level.clear();
    const int mask = level.getMask();
    for (const Cluster& source : root.getClusters()) {
        for (ShatterElement* s : source.getElements()) {
            if (s->hasClusterAt(mask))
                continue;
            Cluster& region = level.addCluster();
            // One element decides for the whole region, since fillRegion takes in only equal
            // states. The pointers stay good while clusters are added, because the level keeps
            // them in a std::list.
            if (isDamaged(*s)) {
                region.setFlags(kClusterDamaged);
                regions.removal.push_back(&region);
            } else if (glue) {
                regions.merge.push_back(&region);
            }
            region.addElement(s);
            fillRegion(region, mask);
        }
    }
    return regions;
}

void absorbSmallRegions(ClusterLevel& level, int minElements, DamageRegions& regions,
                        std::vector<int>& ids) {
    // Zero or less switches absorption off.
    if (minElements <= 0 || level.getKind() != kClusterDamageLevel)
        return;
    for (Cluster& region : level.getClusters()) {
        // With minElements at 5, a region of four is absorbed and one of five stays.
        if ((region.getFlags() & kClusterDamaged) || region.getNumElements() >= minElements)
            continue;
        for (ShatterElement* e : region.getElements()) {
            e->setFlags(kElementDamaged);
            ids.push_back(e->getId());
        }
        // The region stays a cluster of its own and is not fused with damaged neighbours.
        region.setFlags(kClusterDamaged);
        regions.removal.push_back(&region);
        // Has no effect when glue was off and the region was never listed.
        regions.merge.remove(&region);
    }
}

}  // namespace Kalvex::Shatter

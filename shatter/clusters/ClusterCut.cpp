#include "shatter/clusters/ClusterCut.h"

#include <algorithm>
#include <cmath>

#include "mesh/parallel/KXParallel.h"
#include "shatter/clusters/ClusterFill.h"

namespace Kalvex::Shatter {

namespace {

constexpr int kCutSmoothPasses = 2;
constexpr float kUnitHalf = 0.5f;

// The first neighbour of piece, outside it, whose cluster on the level passes accept.
template <class Accept>
Cluster* neighbourCluster(const Cluster& piece, int mask, const Accept& accept) {
    for (const ShatterElement* e : piece.getElements()) {
        for (int side = 0; side < e->getNumSides(); ++side) {
            const ShatterElement* nb = e->getNeighbour(side);
            Cluster* there = nb ? nb->getCluster(mask) : nullptr;
            if (there && there != &piece && accept(*there))
                return there;
        }
    }
    return nullptr;
}

// Parts of a gizmo split that are too small to stand alone join the first cluster of the level
// they touch; parts with nothing to join stay.
void absorbSmallParts(std::list<Cluster>& clusters, ClusterIt first, int mask) {
    for (ClusterIt it = first; it != clusters.end();) {
        const int n = it->getNumElements();
        Cluster* target = n >= 1 && n < kMinCutElements
                              ? neighbourCluster(*it, mask, [](const Cluster&) { return true; })
                              : nullptr;
        if (!target) {
            ++it;
            continue;
        }
        it->moveElementsTo(*target);
        it = clusters.erase(it);
    }
}

}  // namespace

std::array<KXPoint3, 8> boxCorners(const KXBBox& box) {
    const KXPoint3& lo = box.pmin;
    const KXPoint3 s = box.size();
    return {lo,
            lo + KXPoint3(s.x, 0.0f, 0.0f),
            lo + KXPoint3(s.x, s.y, 0.0f),
            lo + KXPoint3(0.0f, s.y, 0.0f),
            lo + KXPoint3(0.0f, 0.0f, s.z),
            lo + KXPoint3(s.x, 0.0f, s.z),
            box.pmax,
            lo + KXPoint3(0.0f, s.y, s.z)};
}

void prepareCutter(ClusterCutter& cutter) {
    // The vertices moved since the mesh last had a box: the tree is walked within it.
    cutter.mesh.calcBBox(true);
    cutter.mesh.buildTriIndex(true);
}

ClusterCuts::ClusterCuts(ClusterLevel& level, int numElements, bool smooth)
    : level_(level),
      mask_(level.getMask()),
      smooth_(smooth),
      sides_(static_cast<std::size_t>(std::max(numElements, 0)), 0) {}

bool ClusterCuts::liesOnOneSide(const Cluster& c, const ClusterCutter& cutter) const {
    const std::array<KXPoint3, 8> corners = boxCorners(c.getBox());
    const int first = side(cutter, corners[0]);
    if (first == 0)
        return false;
    return std::all_of(corners.begin() + 1, corners.end(),
                       [&](const KXPoint3& p) { return side(cutter, p) == first; });
}

// Each element writes only its own entry, so the side tests may run in any order.
void ClusterCuts::classify(const Cluster& c, const ClusterCutter& cutter) {
    const std::vector<ShatterElement*>& elements = c.getElements();
    std::size_t needed = sides_.size();
    for (const ShatterElement* e : elements)
        needed = std::max(needed, idOf(*e) + 1);
    sides_.resize(needed, 0);
    parallelForEach(0, c.getNumElements(), [&](int i) {
        const ShatterElement& e = *elements[static_cast<std::size_t>(i)];
        sides_[idOf(e)] = static_cast<int8_t>(side(cutter, e.getCenter()));
    });
}

// Connected pieces of c's elements that lie on one side (or, undecided, on neither), in the
// order c's list meets them.
std::list<Cluster> ClusterCuts::buildPieces(Cluster& c) {
    std::list<Cluster> pieces;
    const bool damaged = (c.getFlags() & kClusterDamaged) != 0;
    for (ShatterElement* e : c.getElements()) {
        if (e->getCluster(mask_) != &c)
            continue;
        const int8_t onSide = sides_[idOf(*e)];
        Cluster& piece = pieces.emplace_back(&level_, &c);
        if (damaged)
            piece.setFlags(kClusterDamaged);
        if (onSide == 0)
            piece.setFlags(kClusterUndecided);
        piece.addElement(e);
        floodFill(piece, [&](const ShatterElement& nb) {
            return nb.getCluster(mask_) == &c && sides_[idOf(nb)] == onSide;
        });
    }
    return pieces;
}

// Small and undecided pieces join the first other piece of this cut they touch; an undecided
// piece passes its state on to a target that is small too.
void ClusterCuts::absorbSmallPieces(std::list<Cluster>& pieces, const Cluster& c) {
    auto ofThisCut = [&](const Cluster& there) {
        return there.getSource() == &c && there.getPass() == 0;
    };
    for (auto it = pieces.begin(); it != pieces.end();) {
        const bool undecided = (it->getFlags() & kClusterUndecided) != 0;
        Cluster* target = undecided || it->getNumElements() < kMinCutElements
                              ? neighbourCluster(*it, mask_, ofThisCut)
                              : nullptr;
        if (!target) {
            ++it;
            continue;
        }
        if (undecided && target->getNumElements() < kMinCutElements)
            target->setFlags(kClusterUndecided);
        it->moveElementsTo(*target);
        it = pieces.erase(it);
    }
}

ClusterIt ClusterCuts::cut(Cluster& c, const ClusterCutter& cutter) {
    std::list<Cluster>& clusters = level_.getClusters();
    if (liesOnOneSide(c, cutter))
        return clusters.end();
    classify(c, cutter);
    c.sortElements();
    std::list<Cluster> pieces = buildPieces(c);
    absorbSmallPieces(pieces, c);
    if (pieces.size() < 2) {
        // Joined back before the piece goes, so its leaving touches nothing.
        c.registerElements();
        return clusters.end();
    }
    if (smooth_)
        smoothClusterBorders(pieces, mask_, kCutSmoothPasses);
    const ClusterIt lastBefore = std::prev(clusters.end());
    clusters.splice(clusters.end(), pieces);
    const ClusterIt first = std::next(lastBefore);
    if (clusters.back().getNumElements() < c.getNumElements())
        return first;
    c.registerElements();
    clusters.erase(first, clusters.end());
    return clusters.end();
}

ClusterIt ClusterCuts::cutInPlace(Cluster& c, const ClusterCutter& cutter, int pass,
                                  std::vector<Cluster*>& candidates) {
    std::list<Cluster>& clusters = level_.getClusters();
    const ClusterIt first = cut(c, cutter);
    if (first == clusters.end())
        return first;
    c.takeElements(clusters.back());
    clusters.pop_back();
    for (ClusterIt it = first; it != clusters.end(); ++it) {
        it->setPass(pass);
        candidates.push_back(&*it);
    }
    return first;
}

void separateByGizmo(ClusterLevel& level, const KXMatrix4& gizmo, bool useDamage) {
    const KXMatrix4 toUnit = inverse(gizmo);
    auto inside = [&](const KXPoint3& p) {
        const KXPoint3 q = toUnit.pointTransform(p);
        return std::fabs(q.x) <= kUnitHalf && std::fabs(q.y) <= kUnitHalf &&
               std::fabs(q.z) <= kUnitHalf;
    };
    const int mask = level.getMask();
    const ClusterLevel& parent = *level.getParent();
    // Texture-map clusters are not split by the gizmo, and neither are undamaged clusters while
    // damage is used.
    const bool afterTxtMap = (parent.getMask() & kClusterByTxtMap) != 0;
    std::list<Cluster>& clusters = level.getClusters();
    for (const Cluster& p : parent.getClusters()) {
        const bool damaged = (p.getFlags() & kClusterDamaged) != 0;
        DamageGate gate = damageGate(level, p, useDamage);
        if (gate == DamageGate::Divide && (afterTxtMap || (useDamage && !damaged)))
            gate = DamageGate::Copy;
        if (gate == DamageGate::LeaveOut)
            continue;
        const std::array<KXPoint3, 8> corners = boxCorners(p.getBox());
        if (gate == DamageGate::Copy || std::all_of(corners.begin(), corners.end(), inside)) {
            copyCluster(level, p);
            continue;
        }
        const bool wasEmpty = clusters.empty();
        const ClusterIt lastBefore = wasEmpty ? clusters.end() : std::prev(clusters.end());
        for (ShatterElement* e : p.getElements()) {
            if (e->hasClusterAt(mask))
                continue;
            const bool in = inside(e->getCenter());
            Cluster& part = growCluster(level, e, [&](const ShatterElement& nb) {
                return nb.isInCluster(&p) && inside(nb.getCenter()) == in;
            });
            if (!in)
                part.setFlags(kClusterOutside);
            if (damaged)
                part.setFlags(kClusterDamaged);
        }
        absorbSmallParts(clusters, wasEmpty ? clusters.begin() : std::next(lastBefore), mask);
    }
}

}  // namespace Kalvex::Shatter

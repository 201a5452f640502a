/*
 * Splits each parent cluster that is to be divided into connected white regions and then places
 * the black rest. Brightness is sampled into a table before any cluster is made, so the flood fill
 * only looks values up. Whether an element is placed is asked of the element itself through the
 * level's mask, and every step relies on that to avoid placing one twice. The black count passes
 * from the main loop to the hand-out, where it tells when nothing is left; the new settings are
 * stored only after a complete build.
 */
#include "shatter/clusters/TxtMapKind.h"

#include <algorithm>

#include "mesh/parallel/KXParallel.h"
#include "shatter/clusters/ClusterFill.h"
#include "shatter/clusters/TexmapSample.h"

namespace Kalvex::Shatter {

namespace {

constexpr int kBorderSmoothPasses = 2;
constexpr int kPercent = 100;

// Whether each element's centre falls on a bright part of the map. Every element of the
// clusters to divide is sampled once, in parallel: each writes only its own entry.
class Whiteness {
public:
    // Keeps a reference to the parameters, which must outlive this object; the input box is copied
    // and the map transform inverted once.
    Whiteness(const ByTxtMapParams& p, const KXBBox& inputBox, TimeValue t)
        : p_(p),
          toMap_(inverse(p.mapTransform)),
          origin_(inputBox.pmin),
          size_(inputBox.size()),
          t_(t) {}

    void sample(const std::vector<ShatterElement*>& elements) {
        // The table is indexed by element id, not by place in the list, so ids 2 and 9 need ten
        // entries. It must have its full size before the parallel loop, which writes without
        // locking.
        std::size_t needed = white_.size();
        for (const ShatterElement* e : elements)
            needed = std::max(needed, idOf(*e) + 1);
        white_.resize(needed, 0);
        parallelForEach(0, static_cast<int>(elements.size()), [&](int i) {
            const ShatterElement& e = *elements[static_cast<std::size_t>(i)];
            white_[idOf(e)] = classify(e) ? 1 : 0;
        });
    }
    bool operator()(const ShatterElement& e) const { return white_[idOf(e)] != 0; }

private:
    // Off the map (without tiling) counts as white whatever the map holds; w is not looked at.
    bool classify(const ShatterElement& e) const {
        // The centre goes into the gizmo's frame and is then scaled by the input box: an offset of
        // 3 in a box 12 wide gives 0.25.
        const KXPoint3 d = toMap_.pointTransform(e.getCenter()) - origin_;
        const KXPoint3 uv(d.x / size_.x, d.y / size_.y, d.z / size_.z);
        if (!p_.tile && (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f))
            return true;
        // The evaluator wants a non-const reference to the pointer, which the const parameters
        // cannot give, hence the local copy.
        Texmap* map = p_.texmap;
        // Strict, so a value equal to the threshold is black.
        return p_.threshold < evalTexmapMonoAt(map, t_, uv);
    }

    const ByTxtMapParams& p_;
    KXMatrix4 toMap_;
    KXPoint3 origin_, size_;
    TimeValue t_;
    // Bytes rather than vector<bool>, whose packed bits would make parallel writes to neighbouring
    // entries collide.
    std::vector<uint8_t> white_;
};

// Black elements join the white cluster of their parent cluster that they touch, sweep by
// sweep; what no sweep reaches forms clusters of its own.
bool handOutBlack(ClusterLevel& level, int black, bool useDamage, const KindContext& ctx) {
    const int mask = level.getMask();
    const int parentMask = level.getParent()->getMask();
    // An element visited once has every neighbour it could hand out placed, so each sweep
    // visits only what the cluster gained since its last visit.
    std::vector<std::size_t> visited(level.getClusters().size(), 0);
    bool added = true;
    while (black >= 1 && added) {
        added = false;
        // The sweeps add elements but no clusters, so counting along the list keeps each cluster
        // on its own slot of visited.
        std::size_t k = 0;
        for (Cluster& c : level.getClusters()) {
            if (ctx.cancelled())
                return false;
            if (black < 1)
                break;
            std::size_t& from = visited[k++];
            // The first element can speak for the cluster, because a region never crosses its
            // parent.
            Cluster* q = c.getElements().front()->getCluster(parentMask);
            if (!q || damageGate(level, *q, useDamage) != DamageGate::Divide)
                continue;
            // The end is fixed before the walk, so elements gained now are expanded only in the
            // next sweep. A cluster of 5 that gains 3 next walks entries 5 to 7; clusters thus
            // grow ring by ring instead of the first one taking everything it can reach.
            const std::size_t reached = c.getElements().size();
            const std::size_t first = from;
            from = reached;
            for (std::size_t i = first; i < reached; ++i) {
                ShatterElement* e = c.getElements()[i];
                for (int side = 0; side < e->getNumSides(); ++side) {
                    ShatterElement* nb = e->getNeighbour(side);
                    if (nb && !nb->hasClusterAt(mask) && nb->isInCluster(q)) {
                        c.addElement(nb);
                        --black;
                        added = true;
                    }
                }
            }
        }
    }
    for (const Cluster& p : level.getParent()->getClusters()) {
        // What is left had no white cluster in reach, as in a parent that is black throughout.
        if (black < 1)
            break;
        if (ctx.cancelled())
            return false;
        if (damageGate(level, p, useDamage) != DamageGate::Divide)
            continue;
        for (ShatterElement* e : p.getElements()) {
            if (black < 1)
                break;
            if (e->hasClusterAt(mask))
                continue;
            // No brightness test is needed: the main loop has placed every white element of a
            // divided parent, so those still unplaced are black.
            const Cluster& c =
                growCluster(level, e, [&](const ShatterElement& nb) { return nb.isInCluster(&p); });
            black -= c.getNumElements();
        }
    }
    return true;
}

}  // namespace

bool buildTxtMapLevel(ClusterLevel& level, const ByTxtMapParams& wanted, const KXBBox& inputBox,
                      TimeValue t, const KindContext& ctx) {
    auto& stored = static_cast<ByTxtMapParams&>(*level.getParams());
    // An empty level is built even when the settings agree.
    if (!(stored != wanted) && !level.getClusters().empty())
        return true;
    level.clear();
    if (ctx.cancelled())
        return false;
    const std::list<Cluster>& parents = level.getParent()->getClusters();
    std::vector<ShatterElement*> sampled;
    for (const Cluster& p : parents) {
        if (damageGate(level, p, wanted.useDamage) != DamageGate::Divide)
            continue;
        sampled.insert(sampled.end(), p.getElements().begin(), p.getElements().end());
    }
    Whiteness white(wanted, inputBox, t);
    white.sample(sampled);

    const int mask = level.getMask();
    // The hand-out reports no progress, so the main loop is given only the first half: with 4
    // parents the last report is 100 * 3 / 8 = 37, against 75 when black becomes debris. Without
    // parents the loop never divides by this zero.
    const int steps = static_cast<int>(parents.size()) * (wanted.blackAsDebris ? 1 : 2);
    int black = 0, k = 0;
    for (const Cluster& p : parents) {
        ctx.progress(kPercent * k++ / steps, true);
        if (ctx.cancelled())
            return false;
        const DamageGate gate = damageGate(level, p, wanted.useDamage);
        if (gate == DamageGate::Copy)
            copyCluster(level, p);
        if (gate != DamageGate::Divide)
            continue;
        for (ShatterElement* e : p.getElements()) {
            if (e->hasClusterAt(mask))
                continue;
            if (!white(*e)) {
                // Without debris, black elements are only counted here; they have to stay unplaced
                // for handOutBlack to find them.
                ++black;
                if (wanted.blackAsDebris) {
                    Cluster& debris = level.addCluster();
                    debris.addElement(e);
                    debris.setFlags(kClusterDebris);
                }
                continue;
            }
            // The parent test comes first because an element outside the divided parents may have
            // no entry in the table.
            growCluster(level, e,
                        [&](const ShatterElement& nb) { return nb.isInCluster(&p) && white(nb); });
        }
    }
    if (!wanted.blackAsDebris && !handOutBlack(level, black, wanted.useDamage, ctx))
        return false;
    if (ctx.tetraLattice)
        level.smoothBorders(kBorderSmoothPasses);
    level.setParams(wanted);
    // Written after the settings, so that the count carried by wanted cannot replace it.
    stored.blackCount = wanted.blackAsDebris ? black : 0;
    return true;
}

}  // namespace Kalvex::Shatter

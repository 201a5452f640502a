#include "shatter/clusters/TxtMapKind.h"

#include "shatter/clusters/TexmapSample.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

namespace {

constexpr int kBorderSmoothPasses = 2;

struct Classifier {
    const ByTxtMapParams& params;
    KXMatrix4 toMap;
    KXPoint3 origin, size;
    TimeValue t;

    bool white(const ShatterElement& e) const {
        const KXPoint3 local = toMap.pointTransform(e.getCenter());
        const KXPoint3 d = local - origin;
        const KXPoint3 uv(d.x / size.x, d.y / size.y, d.z / size.z);
        if (!params.tile && (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f))
            return true;
        Texmap* map = params.texmap;
        return params.threshold < evalTexmapMonoAt(map, t, uv);
    }
};

// Passes the damage gate: on a level below the damage level only clusters whose damage matches
// the setting are divided; the others are copied (with damage used) or left out.
bool divides(ClusterLevel& level, const Cluster& p, bool useDamage) {
    if (!(level.getMask() & kClusterDamageLevel))
        return true;
    if (((p.getFlags() & kClusterDamaged) != 0) == useDamage)
        return true;
    if (useDamage)
        level.addCluster().assignFrom(p);
    return false;
}

bool matchesDamage(const ClusterLevel& level, const Cluster* q, bool useDamage) {
    return !(level.getParent()->getMask() & kClusterDamageLevel) ||
           (q && ((q->getFlags() & kClusterDamaged) != 0) == useDamage);
}

template <class Accept>
void floodFill(Cluster& c, int mask, const Accept& accept) {
    for (std::size_t i = 0; i < c.getElements().size(); ++i) {
        ShatterElement* e = c.getElements()[i];
        for (int side = 0; side < e->getNumSides(); ++side) {
            ShatterElement* nb = e->getNeighbour(side);
            if (nb && !nb->hasClusterAt(mask) && accept(*nb))
                c.addElement(nb);
        }
    }
}

// Black elements join the white cluster they touch, sweep by sweep, then what is left forms
// clusters of its own.
void handOutBlack(ClusterLevel& level, int black, bool useDamage) {
    const int mask = level.getMask();
    const int parentMask = level.getParent()->getMask();
    bool added = true;
    while (black >= 1 && added) {
        added = false;
        for (Cluster& c : level.getClusters()) {
            if (black < 1 || c.getElements().empty())
                break;
            Cluster* q = c.getElements().front()->getCluster(parentMask);
            if (!matchesDamage(level, q, useDamage))
                continue;
            const std::size_t reached = c.getElements().size();
            for (std::size_t i = 0; i < reached; ++i) {
                ShatterElement* e = c.getElements()[i];
                for (int side = 0; side < e->getNumSides(); ++side) {
                    ShatterElement* nb = e->getNeighbour(side);
                    if (nb && !nb->hasClusterAt(mask) && q && nb->isInCluster(q)) {
                        c.addElement(nb);
                        --black;
                        added = true;
                    }
                }
            }
        }
    }
    for (const Cluster& p : level.getParent()->getClusters()) {
        if (black < 1)
            break;
        if (!matchesDamage(level, &p, useDamage))
            continue;
        for (ShatterElement* e : p.getElements()) {
            if (black < 1)
                break;
            if (e->hasClusterAt(mask))
                continue;
            Cluster& c = level.addCluster();
            c.addElement(e);
            floodFill(c, mask, [&](const ShatterElement& nb) { return nb.isInCluster(&p); });
            black -= c.getNumElements();
        }
    }
}

}  // namespace

void buildTxtMapLevel(ClusterLevel& level, const ByTxtMapParams& wanted, const KXBBox& inputBox,
                      TimeValue t, bool tetraLattice) {
    auto& stored = static_cast<ByTxtMapParams&>(*level.getParams());
    if (!(stored != wanted) && !level.getClusters().empty())
        return;
    level.clear();
    const Classifier classify{wanted, inverse(wanted.mapTransform), inputBox.pmin, inputBox.size(),
                              t};
    const int mask = level.getMask();
    int black = 0;
    for (const Cluster& p : level.getParent()->getClusters()) {
        if (!divides(level, p, wanted.useDamage))
            continue;
        for (ShatterElement* e : p.getElements()) {
            if (e->hasClusterAt(mask))
                continue;
            const bool white = classify.white(*e);
            if (!white) {
                ++black;
                if (!wanted.blackAsDebris)
                    continue;
            }
            Cluster& c = level.addCluster();
            c.addElement(e);
            if (white) {
                floodFill(c, mask, [&](const ShatterElement& nb) {
                    return nb.isInCluster(&p) && classify.white(nb);
                });
            } else {
                c.setFlags(kClusterDebris);
            }
        }
    }
    const int blackCount = wanted.blackAsDebris ? black : 0;
    if (!wanted.blackAsDebris)
        handOutBlack(level, black, wanted.useDamage);
    if (tetraLattice)
        level.smoothBorders(kBorderSmoothPasses);
    level.setParams(wanted);
    stored.blackCount = blackCount;
}

}  // namespace Kalvex::Shatter

#include "shatter/clusters/DebrisKinds.h"

#include <algorithm>

#include "shatter/KXRandom.h"
#include "shatter/clusters/ClusterFill.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

namespace {

constexpr int kBorderSmoothPasses = 2;
constexpr int kPercent = 100;

void copyParentClusters(ClusterLevel& level, uint32_t dropFlags) {
    for (const Cluster& p : level.getParent()->getClusters()) {
        Cluster& copy = level.addCluster();
        copy.assignFrom(p);
        copy.clearFlags(dropFlags);
    }
}

// How many elements of layer j (from 1) are debris under the given layers and amount.
int peeledCount(int j, int size, int layers, int amount) {
    if (j < layers)
        return size;
    return j == layers ? size * amount / kPercent : 0;
}

using Layer = std::vector<ShatterElement*>;

// The elements of c with a side on another cluster of the level, fewest sides on c first; ties
// keep c's order, so the layer is the same on every run.
Layer borderLayer(const Cluster& c, int mask) {
    std::vector<std::pair<int, ShatterElement*>> ranked;
    for (ShatterElement* e : c.getElements()) {
        bool border = false;
        int inside = 0;
        for (int side = 0; side < e->getNumSides(); ++side) {
            const ShatterElement* nb = e->getNeighbour(side);
            if (!nb)
                continue;
            const Cluster* other = nb->getCluster(mask);
            border = border || (other && other != &c);
            inside += other == &c ? 1 : 0;
        }
        if (border)
            ranked.emplace_back(inside, e);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Layer layer;
    layer.reserve(ranked.size());
    for (const auto& [count, e] : ranked)
        layer.push_back(e);
    return layer;
}

// Peels c's layers one after the other, each taken from what the layers before it left.
void peelDebris(ClusterLevel& level, Cluster& c, std::vector<Layer>& layers,
                const ByDebrisParams& wanted, ByDebrisParams& stored) {
    for (int j = 1; j <= wanted.layers; ++j) {
        layers.push_back(borderLayer(c, level.getMask()));
        const Layer& layer = layers.back();
        const int g = peeledCount(j, static_cast<int>(layer.size()), wanted.layers, wanted.amount);
        std::vector<ShatterElement*> peeled;
        for (int i = 0; i < g; ++i) {
            ShatterElement* e = layer[static_cast<std::size_t>(i)];
            peeled.push_back(e);
            Cluster& debris = level.addCluster(&c);
            debris.setFlags(kClusterDebris);
            debris.addElement(e);
        }
        // The next layer is taken from what is left.
        c.removeElements(peeled);
        stored.debrisCount += g;
    }
}

}  // namespace

void buildDebrisLevel(ClusterLevel& level, const ByDebrisParams& wanted, const KindContext& ctx) {
    auto& stored = static_cast<ByDebrisParams&>(*level.getParams());
    if (stored.layers == wanted.layers && stored.amount == wanted.amount)
        return;
    // Built again from the parent clusters: debris peeled on top of earlier debris would follow
    // it in the list, and debris given back would join the end of its cluster, so the crumbs
    // drawn in list order and every walk over the elements would differ from a first build.
    level.clear();
    stored.layerCache.clear();
    stored.debrisCount = 0;
    copyParentClusters(level, kClusterDamaged);
    const int parents = std::max(static_cast<int>(level.getParent()->getClusters().size()), 1);
    int k = 0;
    for (Cluster& c : level.getClusters()) {
        if (c.getSource())
            break;
        ctx.progress(kPercent * k++ / parents, false);
        if (c.getFlags() & kClusterDebris)
            continue;
        peelDebris(level, c, stored.layerCache[&c], wanted, stored);
    }
    level.setParams(wanted);
}

void buildCrumbLevel(ClusterLevel& level, const ByCrumbParams& wanted, const KindContext& ctx) {
    auto& stored = static_cast<ByCrumbParams&>(*level.getParams());
    if (!(stored != wanted))
        return;
    level.clear();
    copyParentClusters(level, kClusterDamaged | kClusterTinyDebris);
    ByCrumbParams built = wanted;
    built.crumbCount = 0;
    KXRandomEngine generator(static_cast<uint32_t>(wanted.seed));
    const int mask = level.getMask();
    const uint32_t taken = kClusterAbsorbed | kClusterCrumbSeed;
    auto& clusters = level.getClusters();
    int k = 0;
    for (auto it = clusters.begin(); it != clusters.end();) {
        if (it->getFlags() & kClusterAbsorbed) {
            it = clusters.erase(it);
            continue;
        }
        ctx.progress(kPercent * k++ / static_cast<int>(clusters.size()), false);
        Cluster& crumb = *it++;
        if (!(crumb.getFlags() & kClusterDebris))
            continue;
        crumb.setFlags(kClusterCrumbSeed);
        ++built.crumbCount;
        // A minimum above the maximum leaves no range to draw from: the minimum holds.
        const int size =
            wanted.minSize > wanted.maxSize
                ? wanted.minSize
                : static_cast<int>(randomInt(generator, wanted.maxSize + 1, wanted.minSize));
        if (size == 1)
            continue;
        floodFill(
            crumb,
            [&](const ShatterElement& nb) {
                Cluster* single = nb.getCluster(mask);
                if (!single || single->getNumElements() != 1 ||
                    !(single->getFlags() & kClusterDebris) || (single->getFlags() & taken))
                    return false;
                single->setFlags(kClusterAbsorbed);
                return true;
            },
            size);
    }
    if (ctx.tetraLattice)
        level.smoothBorders(kBorderSmoothPasses);
    level.setParams(built);
}

}  // namespace Kalvex::Shatter

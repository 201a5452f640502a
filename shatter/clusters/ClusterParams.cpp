/*
 * Holds the copy, compare and reset rules of the settings kept with a cluster level. For each
 * kind, copyFrom and operator!= belong together: a field that is compared must also be copied, or
 * a level would look changed at the next comparison with the same request. Results of a build,
 * such as cached layers or counts, are not compared. clone takes everything along instead, and
 * makeClusterParams picks the class for a kind.
 */
#include "shatter/clusters/ClusterParams.h"

#include <cmath>

namespace Kalvex::Shatter {

namespace {

// copyFrom expects settings of its own class; others are ignored.
template <class T>
const T* sameKind(const ClusterParams& o) {
    // The pointer form of dynamic_cast gives null for another class, so the callers skip the copy
    // and no exception is thrown.
    return dynamic_cast<const T*>(&o);
}

}  // namespace

// The center and the fields of the subclasses keep their values. A count of 0 is enough to make
// the kinds that compare the count differ from a request for one or more.
void ClusterParams::reset() {
    count = 0;
    bias = -2.0f;
    seed = -1;
    useDamage = false;
    transform.setIdentity();
}

void ByTxtMapParams::copyFrom(const ClusterParams& p) {
    if (const auto* o = sameKind<ByTxtMapParams>(p)) {
        useDamage = o->useDamage, texmap = o->texmap, threshold = o->threshold;
        blackAsDebris = o->blackAsDebris, tile = o->tile, mapTransform = o->mapTransform;
        transform = o->transform;
    }
}

// The base version is not called, so the transforms and switches survive. The threshold of -1
// alone makes operator!= true against a request with a threshold of zero or more.
void ByTxtMapParams::reset() {
    threshold = -1.0f;
    texmap = nullptr;
}

bool ByTxtMapParams::operator!=(const ByTxtMapParams& o) const {
    return useDamage != o.useDamage || blackAsDebris != o.blackAsDebris || tile != o.tile ||
           texmap != o.texmap || threshold != o.threshold || !(mapTransform == o.mapTransform) ||
           !(transform == o.transform);
}

// The bias and center given to the constructor are neither copied nor compared for this kind; the
// centre counts through centerTransform, whose row 3 it is.
void ByRadialParams::copyFrom(const ClusterParams& p) {
    if (const auto* o = sameKind<ByRadialParams>(p)) {
        count = o->count, seed = o->seed, chaos = o->chaos, useDamage = o->useDamage;
        centerTransform = o->centerTransform, noiseStrength = o->noiseStrength;
        noiseScale = o->noiseScale, transform = o->transform;
    }
}

bool ByRadialParams::operator!=(const ByRadialParams& o) const {
    return count != o.count || chaos != o.chaos || seed != o.seed || useDamage != o.useDamage ||
           noiseStrength != o.noiseStrength || noiseScale != o.noiseScale ||
           !(centerTransform == o.centerTransform) || !(transform == o.transform);
}

// The variation shares the count between random passes (at least one when any) and passes by
// size, the latter weighed down by the bias.
ByHalfParams::ByHalfParams(int c, float b, int s, bool damage, const KXPoint3& centre,
                           int chaosAmount, int variationPercent, float strength, float scale,
                           const KXMatrix4& m)
    : ClusterParams(c, b, s, damage, centre, m),
      chaos(chaosAmount),
      variation(variationPercent),
      noiseStrength(strength),
      noiseScale(scale) {
    // For a count of 10 and a variation of 25, v is 2.5 and gives 2 random passes. For a count of
    // 3 and a variation of 10, v is 0.3, which truncation would turn into 0, so it is raised to 1.
    const float v = static_cast<float>(variation) * static_cast<float>(count) / 100.0f;
    randomPasses = (v > 0.0f && v < 1.0f) ? 1 : static_cast<int>(v);
    // Only the size of the bias matters, not its sign. With 10 passes, 2 of them random, a bias of
    // 0.5 or -0.5 gives 0.5 * 8 = 4 passes by size; the other 4 belong to neither share.
    sizePasses =
        static_cast<int>((1.0f - std::fabs(bias)) * static_cast<float>(count - randomPasses));
}

// The two pass counts derive from count, variation and bias, so they travel with them and are not
// computed again.
void ByHalfParams::copyFrom(const ClusterParams& p) {
    if (const auto* o = sameKind<ByHalfParams>(p)) {
        count = o->count, bias = o->bias, center = o->center, seed = o->seed;
        useDamage = o->useDamage, chaos = o->chaos, variation = o->variation;
        noiseStrength = o->noiseStrength, noiseScale = o->noiseScale;
        randomPasses = o->randomPasses, sizePasses = o->sizePasses, transform = o->transform;
    }
}

// A moved center counts only while the bias is not zero; with a bias of 0 the passes made so far
// can be kept.
bool ByHalfParams::differsBesidesCount(const ByHalfParams& o) const {
    return seed != o.seed || bias != o.bias || useDamage != o.useDamage || chaos != o.chaos ||
           variation != o.variation || noiseStrength != o.noiseStrength ||
           noiseScale != o.noiseScale || !(transform == o.transform) ||
           (bias != 0.0f && center != o.center);
}

bool ByHalfParams::operator!=(const ByHalfParams& o) const {
    return count != o.count || differsBesidesCount(o);
}

ByPCloudParams::ByPCloudParams() : unitBox(KXPoint3(-0.5f), KXPoint3(0.5f)) {}

// A transform without an inverse is kept as its own "inverse".
ByPCloudParams::ByPCloudParams(int c, float b, int s, bool damage, const KXPoint3& centre,
                               const KXMatrix4& m)
    : ClusterParams(c, b, s, damage, centre, m),
      inverseTransform(m),
      unitBox(KXPoint3(-0.5f), KXPoint3(0.5f)) {
    inverseTransform.invert();
}

// The inverse comes along with the transform so that the two keep matching. The list of centers is
// left as it is.
void ByPCloudParams::copyFrom(const ClusterParams& p) {
    if (const auto* o = sameKind<ByPCloudParams>(p)) {
        count = o->count, bias = o->bias, seed = o->seed, useDamage = o->useDamage;
        center = o->center, transform = o->transform, inverseTransform = o->inverseTransform;
    }
}

bool ByPCloudParams::operator!=(const ByPCloudParams& o) const {
    return count != o.count || seed != o.seed || bias != o.bias || useDamage != o.useDamage ||
           !(transform == o.transform) || (bias != 0.0f && center != o.center);
}

void ByDebrisParams::copyFrom(const ClusterParams& p) {
    if (const auto* o = sameKind<ByDebrisParams>(p))
        amount = o->amount, layers = o->layers;
}

bool ByDebrisParams::operator!=(const ByDebrisParams& o) const {
    return layers != o.layers || amount != o.amount;
}

// crumbCount is carried over although operator!= does not look at it.
void ByCrumbParams::copyFrom(const ClusterParams& p) {
    if (const auto* o = sameKind<ByCrumbParams>(p))
        seed = o->seed, minSize = o->minSize, maxSize = o->maxSize, crumbCount = o->crumbCount;
}

bool ByCrumbParams::operator!=(const ByCrumbParams& o) const {
    return minSize != o.minSize || maxSize != o.maxSize || seed != o.seed;
}

#define KX_CLONE(Class)                                   \
    std::unique_ptr<ClusterParams> Class::clone() const { \
        return std::make_unique<Class>(*this);            \
    }
// The copy constructor also takes the fields that copyFrom leaves out, such as centers and
// blackCount.
KX_CLONE(ByTxtMapParams)
KX_CLONE(ByRadialParams)
KX_CLONE(ByHalfParams)
KX_CLONE(ByPCloudParams)
KX_CLONE(ByCrumbParams)
#undef KX_CLONE

// The copy's layer cache still names the source's clusters and elements: the level that copies
// re-keys it with relinkClusters, and the engine re-points the elements with relinkElements.
std::unique_ptr<ClusterParams> ByDebrisParams::clone() const {
    return std::make_unique<ByDebrisParams>(*this);
}

// Keys of a map cannot be changed in place, so the entries move into a new map under the copied
// clusters. This empties the old layer lists, which go away with the local map after the swap.
void ByDebrisParams::relinkClusters(
    const std::unordered_map<const Cluster*, const Cluster*>& copies) {
    decltype(layerCache) relinked;
    for (auto& [source, layers] : layerCache) {
        const auto it = copies.find(source);
        if (it != copies.end())
            relinked.emplace(it->second, std::move(layers));
    }
    layerCache.swap(relinked);
}

// Expects a single kind bit, not a level's mask: 4 gives texture map settings, while 5, the
// fragment and texture map bits together, gives null.
std::unique_ptr<ClusterParams> makeClusterParams(int kind) {
    switch (kind) {
        case kClusterByTxtMap:
            return std::make_unique<ByTxtMapParams>();
        case kClusterByRadial:
            return std::make_unique<ByRadialParams>();
        case kClusterByHalf:
            return std::make_unique<ByHalfParams>();
        case kClusterByPCloud:
            return std::make_unique<ByPCloudParams>();
        case kClusterByDebris:
            return std::make_unique<ByDebrisParams>();
        case kClusterByCrumb:
            return std::make_unique<ByCrumbParams>();
        default:
            return nullptr;
    }
}

}  // namespace Kalvex::Shatter

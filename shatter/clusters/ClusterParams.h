#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "mesh/geometry/KXBBox.h"
#include "mesh/geometry/KXMatrix4.h"

class Texmap;

namespace Kalvex::Shatter {

class Cluster;
class ShatterElement;

// Cluster-level kinds: one bit each; a level's mask ORs the kinds from the root down to it.
inline constexpr int kClusterFragmentLevel = 1;
inline constexpr int kClusterDamageLevel = 2;
inline constexpr int kClusterByTxtMap = 4;
inline constexpr int kClusterByRadial = 8;
inline constexpr int kClusterByHalf = 16;
inline constexpr int kClusterByPCloud = 32;
inline constexpr int kClusterByDebris = 64;
inline constexpr int kClusterByCrumb = 128;
inline constexpr int kClusterLastKind = kClusterByCrumb;
// The kind of a root that no fragment stage has filled yet.
inline constexpr int kClusterFreshRootKind = 129;

// The settings that built a level, kept to decide whether the next evaluation may reuse it
// (operator!=, floats and matrices compared exactly). One subclass per clustering kind; a level
// owns its own copy.
class ClusterParams {
public:
    ClusterParams() = default;
    ClusterParams(int c, float b, int s, bool damage, const KXPoint3& centre, const KXMatrix4& m)
        : count(c), bias(b), seed(s), center(centre), transform(m), useDamage(damage) {}
    ClusterParams(bool damage, const KXMatrix4& m) : transform(m), useDamage(damage) {}
    virtual ~ClusterParams() = default;

    // Takes over what the kind compares from settings of the same class.
    virtual void copyFrom(const ClusterParams& o) = 0;
    // Forgets the build: count 0, no bias, no seed, no damage, identity transform.
    virtual void reset();
    // A full copy, incremental state included, so a copied engine goes on as its source would.
    virtual std::unique_ptr<ClusterParams> clone() const = 0;

    int count = 0;
    float bias = -2.0f;
    int seed = -1;
    KXPoint3 center;
    KXMatrix4 transform;
    bool useDamage = false;
};

class ByTxtMapParams final : public ClusterParams {
public:
    ByTxtMapParams() = default;
    ByTxtMapParams(bool damage, const KXMatrix4& m, Texmap* map, float t, bool black,
                   const KXMatrix4& mapTM, bool tiled)
        : ClusterParams(damage, m),
          texmap(map),
          threshold(t),
          tile(tiled),
          blackAsDebris(black),
          mapTransform(mapTM) {}
    void copyFrom(const ClusterParams& o) override;
    void reset() override;
    std::unique_ptr<ClusterParams> clone() const override;
    bool operator!=(const ByTxtMapParams& o) const;

    Texmap* texmap = nullptr;
    float threshold = -1.0f;
    bool tile = false;
    bool blackAsDebris = false;
    KXMatrix4 mapTransform;
    int blackCount = 0;
};

class ByRadialParams final : public ClusterParams {
public:
    ByRadialParams() = default;
    ByRadialParams(int c, float b, int s, bool damage, const KXMatrix4& centreTM, float strength,
                   float scale, const KXMatrix4& m, int chaosAmount)
        : ClusterParams(c, b, s, damage, centreTM.getRow(3), m),
          noiseStrength(strength),
          noiseScale(scale),
          chaos(chaosAmount),
          centerTransform(centreTM) {}
    void copyFrom(const ClusterParams& o) override;
    std::unique_ptr<ClusterParams> clone() const override;
    bool operator!=(const ByRadialParams& o) const;

    float noiseStrength = -1.0f;
    float noiseScale = -1.0f;
    int chaos = -1;
    KXMatrix4 centerTransform;
};

class ByHalfParams final : public ClusterParams {
public:
    ByHalfParams() = default;
    ByHalfParams(int c, float b, int s, bool damage, const KXPoint3& centre, int chaosAmount,
                 int variationPercent, float strength, float scale, const KXMatrix4& m);
    void copyFrom(const ClusterParams& o) override;
    std::unique_ptr<ClusterParams> clone() const override;
    bool operator!=(const ByHalfParams& o) const;
    // Differs in anything but the count: halving passes can then not simply go on or back.
    bool differsBesidesCount(const ByHalfParams& o) const;

    int chaos = -1;
    int variation = -1;
    float noiseStrength = -1.0f;
    float noiseScale = -1.0f;
    int randomPasses = 0;
    int sizePasses = 0;
};

struct PCloudCenter {
    KXPoint3 local;  // in the level's frame
    KXPoint3 world;  // the same through the level's transform
};

class ByPCloudParams final : public ClusterParams {
public:
    ByPCloudParams();
    ByPCloudParams(int c, float b, int s, bool damage, const KXPoint3& centre, const KXMatrix4& m);
    void copyFrom(const ClusterParams& o) override;
    std::unique_ptr<ClusterParams> clone() const override;
    bool operator!=(const ByPCloudParams& o) const;

    KXMatrix4 inverseTransform;
    KXBBox unitBox;
    std::vector<PCloudCenter> centers;
};

class ByDebrisParams final : public ClusterParams {
public:
    ByDebrisParams() = default;
    ByDebrisParams(int layerCount, int amountPercent) : layers(layerCount), amount(amountPercent) {}
    void copyFrom(const ClusterParams& o) override;
    std::unique_ptr<ClusterParams> clone() const override;
    bool operator!=(const ByDebrisParams& o) const;

    // After a copy: the cache's source clusters become their copies (those without one are
    // dropped), and each element becomes owner(element), dropped when it has none.
    void relinkClusters(const std::unordered_map<const Cluster*, const Cluster*>& copies);
    template <class Owner>
    void relinkElements(const Owner& owner) {
        for (auto& [source, layerList] : layerCache) {
            for (auto& layer : layerList) {
                std::vector<ShatterElement*> own;
                for (ShatterElement* e : layer) {
                    if (ShatterElement* mine = owner(e))
                        own.push_back(mine);
                }
                layer.swap(own);
            }
        }
    }

    int layers = 0;
    int amount = 0;
    int debrisCount = 0;
    // Per source cluster, its debris layers of elements.
    std::unordered_map<const Cluster*, std::vector<std::vector<ShatterElement*>>> layerCache;
};

class ByCrumbParams final : public ClusterParams {
public:
    ByCrumbParams() = default;
    ByCrumbParams(int s, int minElements, int maxElements)
        : minSize(minElements), maxSize(maxElements) {
        seed = s;
    }
    void copyFrom(const ClusterParams& o) override;
    std::unique_ptr<ClusterParams> clone() const override;
    bool operator!=(const ByCrumbParams& o) const;

    int minSize = -1;
    int maxSize = -1;
    int crumbCount = 0;
};

// The settings object a new level of the kind starts with; null for kinds without settings.
std::unique_ptr<ClusterParams> makeClusterParams(int kind);

}  // namespace Kalvex::Shatter

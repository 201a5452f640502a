#pragma once

#include <memory>

namespace Kalvex::Shatter {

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

// The settings that built a level, kept to decide whether the next evaluation may reuse it.
// One subclass per clustering kind; a level owns its own copy.
class ClusterParams {
public:
    virtual ~ClusterParams() = default;
    // A full copy, incremental state included, so a copied engine goes on as its source would.
    virtual std::unique_ptr<ClusterParams> clone() const = 0;
};

// The settings object a new level of the kind starts with; null for kinds without settings.
// Defined with the clustering kinds.
std::unique_ptr<ClusterParams> makeClusterParams(int kind);

}  // namespace Kalvex::Shatter

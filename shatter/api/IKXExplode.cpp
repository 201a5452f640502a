/*
 * Hands the engine's exploded pieces, debris removal and point-cloud centres to the host in its
 * own types. Explode runs the engine first and then converts what that left in explodeResult,
 * while GetPCloud just reads the hierarchy that exists already.
 */
#include "host/mesh/Mesh.h"
#include "shatter/KXShatter.h"
#include "shatter/api/IKXShatter.h"
#include "shatter/clusters/ClusterParams.h"

namespace Kalvex::IKXShatter {
namespace {

// The kinds that lie on the way from the root down to the point-cloud level.
constexpr int kPCloudPathKinds = Shatter::kClusterFragmentLevel | Shatter::kClusterDamageLevel |
                                 Shatter::kClusterByTxtMap | Shatter::kClusterByRadial |
                                 Shatter::kClusterByHalf | Shatter::kClusterByPCloud;

// The result has as many bits as the source, so face numbers carry over unchanged; just the set
// bits are visited.
BitArray toBitArray(const KXBitset& faces) {
    BitArray bits(static_cast<int>(faces.size()));
    for (size_t f = faces.find_first(); f != KXBitset::npos; f = faces.find_next(f))
        bits.Set(static_cast<int>(f));
    return bits;
}

}  // namespace

bool Explode(ShatterHandle& h, TimeValue t, bool glue, bool byElements, Mesh& out,
             std::vector<BitArray>& groups) {
    const bool ok = h->explode(t, glue, byElements, false);
    for (const KXBitset& group : h->explodeResult.groups)
        groups.push_back(toBitArray(group));
    h->explodeResult.mesh.toMesh(out, false, false, false);
    return ok;
}

namespace IKXCluster {

bool RemoveDebris(ShatterHandle& h, TimeValue t) {
    // Works on baseMesh in place; debrisMesh is not passed, and RestoreDebris copies from it.
    h->removeDebris(t, h->clusterKinds, h->clusters.baseMesh);
    return true;
}

bool GetPCloud(ShatterHandle& h, std::vector<Point3>& points) {
    if (!(h->clusterKinds & Shatter::kClusterByPCloud))
        return false;
    // Kinds outside the path are masked off, so that the search does not go on to a level below
    // the point cloud, whose params would fail the cast.
    Shatter::ClusterLevel& level =
        h->clusters.root.findLevel(h->clusterKinds & kPCloudPathKinds, false);
    const auto* pcloud = dynamic_cast<const Shatter::ByPCloudParams*>(level.getParams());
    if (!pcloud)
        return false;
    points.clear();
    for (const Shatter::PCloudCenter& c : pcloud->centers)
        points.emplace_back(c.local.x, c.local.y, c.local.z);
    return true;
}

}  // namespace IKXCluster
}  // namespace Kalvex::IKXShatter

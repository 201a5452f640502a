/*
 * Splits each parent cluster by which seeded random centre lies nearest to its elements. The
 * centres are kept in the level's own parameters, in gizmo space and in world space, so a changed
 * count or transform can reuse them. They must be up to date before any element is looked up,
 * because the lookup reads those stored parameters and caches its answers per element id. Clusters
 * are then grown from elements not yet claimed at this level.
 */
#include "shatter/clusters/PCloudKind.h"

#include <cmath>
#include <limits>

#include "mesh/geometry/KXRay.h"
#include "shatter/KXRandom.h"
#include "shatter/clusters/ClusterFill.h"
#include "shatter/lattice/BiasCurve.h"
#include "shatter/lattice/ShatterElement.h"

namespace Kalvex::Shatter {

namespace {

constexpr int kBorderSmoothPasses = 2;
constexpr int kDrawsPerCenter = 3;
constexpr int kOutsideGizmo = -1;
// Differs from kOutsideGizmo so that an outside result is cached too and not searched for again.
constexpr int kUnknown = -2;
constexpr int kPercent = 100;

bool inBox(const KXBBox& box, const KXPoint3& p) {
    for (int k = 0; k < 3; ++k) {
        if (p[k] < box.pmin[k] || p[k] > box.pmax[k])
            return false;
    }
    return true;
}

int largestAxis(const KXPoint3& v) {
    const float ax = std::abs(v.x), ay = std::abs(v.y), az = std::abs(v.z);
    return ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
}

// Pulls v towards the bias point P (away from it for a negative bias); a point pulled out of
// the box lands where the ray towards P leaves it.
KXPoint3 biased(const KXPoint3& v, const KXPoint3& P, float reach, float bias, const KXBBox& box) {
    const float a = std::abs(2.0f * v[largestAxis(v)]);
    const float r = (P - v).length() / reach;
    // A positive bias moves v along P - v and a negative one moves it the opposite way; r is the
    // distance to P as a fraction of reach.
    const KXPoint3 moved = v + (P - v) * (bias * biasCurve(r, a, bias));
    if (inBox(box, moved))
        return moved;
    KXPoint3 dir = (P - v).normalized();
    if (bias < 0.0f)
        dir = -dir;
    float tNear = 0.0f, tFar = 0.0f;
    if (!box.intersectRay(KXRay{v, dir}, tNear, tFar))
        return v;
    return v + dir * tFar;
}

// Tells whether the held local positions can stay. Without bias they depend on the seed alone;
// with bias they also depend on P, which comes from the centre and the transform.
bool sameGenerator(const ByPCloudParams& s, const ByPCloudParams& w) {
    if (w.seed != s.seed || w.bias != s.bias)
        return false;
    return w.bias == 0.0f || (w.center == s.center && w.transform == s.transform);
}

void addCenters(ByPCloudParams& stored, const ByPCloudParams& wanted, bool moved) {
    const KXPoint3 P = inverse(wanted.transform).pointTransform(wanted.center);
    KXPoint3 D;
    // Distance per axis to the farther side of the box, so reach spans P to the farthest corner.
    // With sides at -0.5 and 0.5, P[k] = 0.2 gives max(0.3, 0.7) = 0.7.
    for (int k = 0; k < 3; ++k)
        D[k] = std::max(std::abs(P[k] - stored.unitBox.pmax[k]),
                        std::abs(P[k] - stored.unitBox.pmin[k]));
    const float reach = D.length();
    auto& centers = stored.centers;
    const std::size_t held = centers.size();
    KXRandomEngine generator(static_cast<uint32_t>(wanted.seed));
    // Skips the draws spent on the held centres, so new ones continue the same sequence: with 10
    // held, 30 are skipped. kDrawsPerCenter must match the draws made in the loop below.
    generator.discard(kDrawsPerCenter * held);
    for (std::size_t i = moved ? 0 : held; i < held; ++i)
        centers[i].world = wanted.transform.pointTransform(centers[i].local);
    for (std::size_t i = held; i < static_cast<std::size_t>(wanted.count); ++i) {
        const float u1 = unitDraw(generator), u2 = unitDraw(generator), u3 = unitDraw(generator);
        // The first draw goes to z and the last to x; another order would give different centres
        // for the same seed.
        KXPoint3 v(u3 - 0.5f, u2 - 0.5f, u1 - 0.5f);
        if (wanted.bias != 0.0f)
            v = biased(v, P, reach, wanted.bias, stored.unitBox);
        centers.push_back({v, wanted.transform.pointTransform(v)});
    }
}

class NearestCenter {
public:
    explicit NearestCenter(const ByPCloudParams& p) : params_(p) {}
    int operator()(const ShatterElement& e) {
        const auto id = static_cast<std::size_t>(e.getId());
        if (id >= cache_.size())
            cache_.resize(id + 1, kUnknown);
        if (cache_[id] == kUnknown)
            cache_[id] = find(e.getCenter());
        return cache_[id];
    }

private:
    // Returns the index of the nearest centre, measured in world space, while the box test is done
    // in gizmo space. On a tie the lower index wins; with no centres every element gets
    // kOutsideGizmo.
    int find(const KXPoint3& p) const {
        if (!inBox(params_.unitBox, params_.inverseTransform.pointTransform(p)))
            return kOutsideGizmo;
        int best = kOutsideGizmo;
        float bestDist = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < params_.centers.size(); ++i) {
            const float d = (params_.centers[i].world - p).length();
            if (d < bestDist)
                best = static_cast<int>(i), bestDist = d;
        }
        return best;
    }
    const ByPCloudParams& params_;
    std::vector<int> cache_;
};

}  // namespace

void updateCenters(ByPCloudParams& stored, const ByPCloudParams& wanted) {
    if (!sameGenerator(stored, wanted))
        stored.centers.clear();
    // Must be read before copyFrom below overwrites the stored transform.
    const bool moved = !(wanted.transform == stored.transform);
    // Dropping from the end leaves the centres a smaller count would have drawn; a negative count
    // leaves none.
    if (wanted.count < static_cast<int>(stored.centers.size()))
        stored.centers.resize(static_cast<std::size_t>(std::max(wanted.count, 0)));
    if (wanted.count > static_cast<int>(stored.centers.size())) {
        addCenters(stored, wanted, moved);
    } else if (moved) {
        for (PCloudCenter& c : stored.centers)
            c.world = wanted.transform.pointTransform(c.local);
    }
    stored.copyFrom(wanted);
}

bool buildPCloudLevel(ClusterLevel& level, const ByPCloudParams& wanted, const KindContext& ctx) {
    auto& stored = static_cast<ByPCloudParams&>(*level.getParams());
    // Equal settings are not enough to skip the work: a level without clusters is still built.
    if (!(stored != wanted) && !level.getClusters().empty())
        return true;
    level.clear();
    updateCenters(stored, wanted);
    if (ctx.cancelled())
        return false;
    NearestCenter nearest(stored);
    const std::list<Cluster>& parents = level.getParent()->getClusters();
    const int count = static_cast<int>(parents.size());
    int k = 0;
    for (const Cluster& p : parents) {
        ctx.progress(kPercent * k++ / count, true);
        if (ctx.cancelled())
            return false;
        const DamageGate gate = damageGate(level, p, wanted.useDamage);
        if (gate == DamageGate::LeaveOut)
            continue;
        if (gate == DamageGate::Copy || (p.getFlags() & kClusterDebris)) {
            copyCluster(level, p);
            continue;
        }
        const int mask = level.getMask();
        for (ShatterElement* start : p.getElements()) {
            // Already taken by a cluster grown from an earlier element of this parent.
            if (start->hasClusterAt(mask))
                continue;
            const int group = nearest(*start);
            // Growth stays within the parent and within one nearest centre, so a centre whose
            // elements lie in two parents yields separate clusters.
            growCluster(level, start, [&](const ShatterElement& nb) {
                return nb.isInCluster(&p) && nearest(nb) == group;
            });
        }
    }
    if (ctx.tetraLattice)
        level.smoothBorders(kBorderSmoothPasses);
    return true;
}

}  // namespace Kalvex::Shatter

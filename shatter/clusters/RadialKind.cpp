#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shatter/KXRandom.h"
#include "shatter/clusters/ClusterCut.h"
#include "shatter/clusters/CutKinds.h"

namespace Kalvex::Shatter {

namespace {

constexpr int kMaxTilt = 45;  // degrees either way a chaotic plane may lean
constexpr float kPlaneMargin = 1.1f;
constexpr float kClipMargin = 0.1f;
constexpr int kBorderSmoothPasses = 2;
constexpr float kPercent = 100.0f;

KXBBox clustersBox(const ClusterLevel& level) {
    KXBBox box;
    for (const Cluster& c : level.getClusters())
        box += c.getBox();
    return box;
}

// The smallest box centred on c along each axis that holds box.
KXBBox symmetricAbout(const KXBBox& box, const KXPoint3& c) {
    KXBBox out = box;
    for (int k = 0; k < 3; ++k) {
        float& lo = out.pmin[k];
        float& hi = out.pmax[k];
        // The low side moves when the box lies above c, or holds c with its middle above it.
        if (lo > c[k] || (!(c[k] > hi) && out.center(k) > c[k]))
            lo = 2.0f * c[k] - hi;
        else
            hi = 2.0f * c[k] - lo;
    }
    return out;
}

float smallest(const KXPoint3& p) {
    return std::min({p.x, p.y, p.z});
}

float largest(const KXPoint3& p) {
    return std::max({p.x, p.y, p.z});
}

// The planes all start from one flat square through the centre gizmo's z axis, wide enough to
// span the clusters whichever way it is turned.
struct RadialPlanes {
    ClusterCutter plane;
    ClusterNoise noise;
    KXBBox clip;
    KXMatrix4 toCenter, fromCenter;
};

RadialPlanes makePlanes(const ByRadialParams& p, const KXBBox& box) {
    KXAffineParts parts;
    p.centerTransform.decompose(parts);
    KXMatrix4 frame = parts.q.toMatrix();
    frame.preRotateX(kCutPi / 2.0f);
    const KXPoint3 centre = p.centerTransform.getRow(3);
    const KXPoint3 facing = frame.vectorTransform(KXPoint3(0.0f, 0.0f, 1.0f)).normalized();
    const KXPoint3 size = box.size();
    const float meanSize = (size.x + size.y + size.z) / 3.0f;
    ClusterNoise noise(p.seed, cutNoiseScale(p.noiseScale) * smallest(size),
                       facing * (meanSize * p.noiseStrength), true, kCutNoiseGain,
                       kCutNoiseOctaves);
    const KXPoint3 span = symmetricAbout(box, centre).size();
    const float width = std::sqrt(3.0f) * kPlaneMargin * largest(span);
    ClusterCutter plane = buildGridPlane(width, width, kCutCell);
    plane.normal = facing;
    frame.translate(centre);
    plane.transformVerts(frame);
    const KXBBox clip(box.pmin - span * kClipMargin, box.pmax + span * kClipMargin);
    return {std::move(plane), noise, clip, inverse(p.centerTransform), p.centerTransform};
}

// A lean of up to chaos degrees from a draw in [-45, 45), clamped.
float tilt(KXRandomEngine& generator, int chaos) {
    if (chaos < 1)
        return 0.0f;
    int a = static_cast<int>(randomInt(generator, kMaxTilt, -kMaxTilt));
    if (std::abs(a) > chaos)
        a = a > 0 ? chaos : -chaos;
    return static_cast<float>(a) * kDegreesToRadians;
}

bool cutsThis(const Cluster& c, bool useDamage) {
    const bool damaged = (c.getFlags() & kClusterDamaged) != 0;
    return !(c.getFlags() & kClusterOutside) && damaged == useDamage &&
           c.getNumElements() >= kMinCutElements;
}

// One plane tries as many cuts as the level had clusters when it started; the pieces of its
// cuts go to the end of the list, where attempts left over reach them too.
void cutWithPlane(ClusterLevel& level, ClusterCuts& cuts, const ClusterCutter& cutter,
                  bool useDamage, int plane, int planes, const KindContext& ctx) {
    std::list<Cluster>& clusters = level.getClusters();
    const std::size_t planned = clusters.size();
    std::size_t attempts = 0;
    for (auto it = clusters.begin(); it != clusters.end() && attempts < planned;) {
        const float done =
            static_cast<float>(plane) + static_cast<float>(attempts) / static_cast<float>(planned);
        ctx.progress(static_cast<int>(done * kPercent / static_cast<float>(planes)), true);
        if (!cutsThis(*it, useDamage)) {
            ++it;
            continue;
        }
        ++attempts;
        const ClusterIt first = cuts.cut(*it, cutter);
        if (first == clusters.end()) {
            ++it;
            continue;
        }
        for (ClusterIt piece = first; piece != clusters.end(); ++piece)
            piece->setSource(nullptr);
        it = clusters.erase(it);
    }
}

bool cutRadially(ClusterLevel& level, const ByRadialParams& p, const KindContext& ctx) {
    const KXBBox box = clustersBox(level);
    if (box.isEmpty())
        return true;
    RadialPlanes planes = makePlanes(p, box);
    const float step = kCutPi / static_cast<float>(p.count);
    KXRandomEngine generator(static_cast<uint32_t>(p.seed));
    ClusterCuts cuts(level, ctx.numElements, ctx.tetraLattice);
    for (int i = 0; i < p.count; ++i) {
        if (ctx.cancelled())
            return false;
        KXMatrix4 turn;
        turn.setAngleAxis(KXPoint3(0.0f, 0.0f, 1.0f),
                          tilt(generator, p.chaos) + step * static_cast<float>(i));
        ClusterCutter cutter(planes.plane, planes.clip, planes.noise,
                             planes.toCenter * turn * planes.fromCenter);
        prepareCutter(cutter);
        cutWithPlane(level, cuts, cutter, p.useDamage, i, p.count, ctx);
        // Each plane bends its own way.
        ++planes.noise.seed;
        planes.noise.seedOffset += 1.0f;
    }
    return true;
}

}  // namespace

bool buildRadialLevel(ClusterLevel& level, const ByRadialParams& wanted, const KindContext& ctx) {
    const auto& stored = static_cast<const ByRadialParams&>(*level.getParams());
    if (!(stored != wanted))
        return true;
    level.clear();
    separateByGizmo(level, wanted.transform, wanted.useDamage);
    if (!cutRadially(level, wanted, ctx))
        return false;
    if (ctx.tetraLattice)
        level.smoothBorders(kBorderSmoothPasses);
    level.setParams(wanted);
    return true;
}

}  // namespace Kalvex::Shatter

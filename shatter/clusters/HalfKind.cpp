#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>

#include "shatter/KXRandom.h"
#include "shatter/clusters/ClusterCut.h"
#include "shatter/clusters/CutKinds.h"

namespace Kalvex::Shatter {

namespace {

// The passes draw from seed + 100, the shuffles of pass i from seed + i.
constexpr int kPassSeedOffset = 100;
constexpr int kDrawsPerPass = 2;
constexpr int kSeedOffsetBits = 511;
constexpr float kNoScaleCoord = 1e-5f;
constexpr float kAxisEpsilon = FLT_EPSILON;
constexpr float kPlaneMargin = 1.1f;
constexpr float kPercent = 100.0f;
constexpr int kPercentInt = 100;

// How many of the first e passes take their candidate at random, and up to which pass the
// largest is taken; the others take the one nearest the centre (or farthest, with a bias of
// zero or below).
struct PassShares {
    int random = 0;
    int bySize = 0;
};

PassShares sharesAfter(int e, const ByHalfParams& p) {
    float v = static_cast<float>(e) * static_cast<float>(p.variation) / kPercent;
    if (v > 0.0f && v < 1.0f)
        v = 1.0f;
    PassShares shares;
    shares.random = static_cast<int>(v);
    shares.bySize =
        static_cast<int>((1.0f - std::fabs(p.bias)) * static_cast<float>(e - shares.random));
    return shares;
}

// A chaotic lean: draws u in [0, chaos) and leans by u, or by -u - chaos/2 for the lower half,
// so that no lean is smaller than half the chaos.
float lean(KXRandomEngine& generator, int chaos) {
    const auto u = static_cast<float>(randomInt(generator, chaos, 0));
    const int wholeHalf = chaos / 2;  // rounded down, like the whole-number draws
    const auto half = static_cast<float>(wholeHalf);
    const float a = u < half ? -u - half : u;
    return a * kDegreesToRadians;
}

struct Leans {
    float a1 = 0.0f, a2 = 0.0f;
};

int longestAxis(const KXPoint3& s) {
    if (s.x > s.y && s.x > s.z)
        return 0;
    return s.y > s.x && s.y > s.z ? 1 : 2;
}

// The frame of the cutting plane, whose normal is its z axis. Below radial clusters the plane
// faces away from the centre, so a sector is halved across its length; otherwise it lies
// across the cluster's longest side, leaning by the chaos.
KXMatrix4 planeFrame(const KXBBox& box, const ByHalfParams& p, bool belowRadial, Leans leans) {
    KXMatrix4 frame;
    if (belowRadial) {
        const KXPoint3 d = (box.center() - p.center).normalized();
        KXPoint3 axis = KXPoint3(0.0f, 0.0f, 1.0f) ^ d;
        if (axis.length() > kAxisEpsilon) {
            float angle = std::acos(d.z);
            if (std::isnan(angle))
                angle = d.z > 0.0f ? 0.0f : kCutPi;
            frame.setAngleAxis(axis.normalized(), angle);
        }
        return frame;
    }
    switch (longestAxis(box.size())) {
        case 0:
            frame.setRotateY(leans.a1 + kCutPi / 2.0f);
            frame.rotateZ(leans.a2);
            break;
        case 1:
            frame.setRotateX(leans.a1 + kCutPi / 2.0f);
            frame.rotateZ(leans.a2);
            break;
        default:
            frame.setRotateX(leans.a1);
            frame.rotateY(leans.a2);
            break;
    }
    return frame;
}

// A noisy plane through the middle of the cluster's box, a tenth wider than the box seen in
// the plane's frame, bent along its normal by a share of the box's longest side.
ClusterCutter halvingPlane(const KXBBox& box, const ByHalfParams& p, int pass, KXMatrix4 frame) {
    const float length = box.size()[longestAxis(box.size())];
    const KXBBox local = box.transformed(inverse(frame));
    ClusterNoise noise(p.seed, 1.0f, KXPoint3(0.0f), true, kCutNoiseGain, kCutNoiseOctaves);
    const float scale = length * cutNoiseScale(p.noiseScale);
    noise.coordScale = scale == 0.0f ? kNoScaleCoord : 1.0f / scale;
    noise.amplitude = KXPoint3(0.0f, 0.0f, length * p.noiseStrength);
    noise.seedOffset = static_cast<float>((pass + p.seed) & kSeedOffsetBits);
    ClusterCutter cutter;
    buildNoisyPlane(cutter, kPlaneMargin * local.width(0), kPlaneMargin * local.width(1), kCutCell,
                    noise, frame.pointTransform(KXPoint3(0.0f, 0.0f, 1.0f)).normalized());
    KXPoint3 middle = local.center();
    // The bent plane is centred on its mean height, so the noise leans neither way.
    if (noise.amplitude.z > 0.0f)
        middle.z -= meanVertexHeight(cutter);
    frame.translate(frame.pointTransform(middle));
    cutter.transformVerts(frame);
    prepareCutter(cutter);
    return cutter;
}

bool isCandidate(const Cluster& c, bool useDamage) {
    const bool damaged = (c.getFlags() & kClusterDamaged) != 0;
    return damaged == useDamage && !(c.getFlags() & kClusterOutside);
}

// Sorted by a key, ties kept in list order so that every run picks the same cluster.
template <class Key>
void sortBy(std::vector<Cluster*>& candidates, const Key& key) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const Cluster* a, const Cluster* b) { return key(*a) < key(*b); });
}

class Passes {
public:
    Passes(ClusterLevel& level, const ByHalfParams& wanted, const ByHalfParams& done,
           const KindContext& ctx)
        : level_(level),
          p_(wanted),
          ctx_(ctx),
          cuts_(level, ctx.numElements, ctx.tetraLattice),
          generator_(static_cast<uint32_t>(wanted.seed + kPassSeedOffset)),
          randomDone_(done.randomPasses),
          bySizeDone_(done.sizePasses),
          belowRadial_((level.getMask() & kClusterByRadial) != 0) {
        // Replays the leans of the passes already made, so that passes made again lean alike.
        if (p_.chaos != 0 && done.count >= 1)
            generator_.discard(static_cast<unsigned long long>(kDrawsPerPass * done.count));
    }

    // Passes from `from` up to the wanted count; false when the user cancelled.
    bool run(int from) {
        for (int i = from; i < p_.count; ++i) {
            ctx_.progress(i * kPercentInt / p_.count, true);
            std::vector<Cluster*> candidates;
            for (Cluster& c : level_.getClusters()) {
                if (isCandidate(c, p_.useDamage))
                    candidates.push_back(&c);
            }
            if (ctx_.cancelled())
                return false;
            Leans leans;
            if (p_.chaos != 0) {
                leans.a1 = lean(generator_, p_.chaos);
                leans.a2 = lean(generator_, p_.chaos);
            }
            order(candidates, i);
            cutFirst(candidates, i, leans);
        }
        return true;
    }

private:
    void order(std::vector<Cluster*>& candidates, int pass) {
        const PassShares shares = sharesAfter(pass + 1, p_);
        if (randomDone_ < shares.random) {
            ++randomDone_;
            std::mt19937 shuffler(static_cast<uint32_t>(p_.seed + pass));
            std::shuffle(candidates.begin(), candidates.end(), shuffler);
        } else if (bySizeDone_ < shares.bySize) {
            ++bySizeDone_;
            sortBy(candidates, [](const Cluster& c) { return -c.getBox().size().length(); });
        } else {
            const float toward = p_.bias > 0.0f ? 1.0f : -1.0f;
            sortBy(candidates, [&](const Cluster& c) {
                return toward * (c.getBox().center() - p_.center).length();
            });
        }
    }

    // The first candidate that a cut divides; those a cut leaves whole are not tried again.
    void cutFirst(std::vector<Cluster*>& candidates, int pass, Leans leans) {
        for (std::size_t j = 0; j < candidates.size(); ++j) {
            Cluster& c = *candidates[j];
            if (c.getNumElements() < kMinCutElements || (c.getFlags() & kClusterNoSplit))
                continue;
            const ClusterCutter cutter =
                halvingPlane(c.getBox(), p_, pass, planeFrame(c.getBox(), p_, belowRadial_, leans));
            if (cuts_.cutInPlace(c, cutter, pass + 1, candidates) != level_.getClusters().end())
                return;
            c.setFlags(kClusterNoSplit);
        }
    }

    ClusterLevel& level_;
    const ByHalfParams& p_;
    const KindContext& ctx_;
    ClusterCuts cuts_;
    KXRandomEngine generator_;
    int randomDone_;
    int bySizeDone_;
    bool belowRadial_;
};

}  // namespace

bool buildHalfLevel(ClusterLevel& level, const ByHalfParams& wanted, const KindContext& ctx) {
    auto& done = static_cast<ByHalfParams&>(*level.getParams());
    if (!(done != wanted))
        return true;
    level.getChildren().clear();
    // Fewer passes start again from the gizmo: giving pieces back cannot undo the border
    // smoothing of a cut, which moves elements of clusters it never touched, nor the marks of
    // clusters a later pass failed to cut, nor the order of the elements taken back.
    if (done.differsBesidesCount(wanted) || wanted.count < done.count ||
        level.getClusters().empty()) {
        level.clearClusters();
        separateByGizmo(level, wanted.transform, wanted.useDamage);
        done.count = done.randomPasses = done.sizePasses = 0;
    }
    if (done.count < wanted.count && !Passes(level, wanted, done, ctx).run(done.count))
        return false;
    level.setParams(wanted);
    return true;
}

}  // namespace Kalvex::Shatter

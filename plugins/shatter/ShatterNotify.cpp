/*
 * Turns the host's change messages into the least work the engines need. NotifyRefChanged sends
 * gizmo changes to gizmoChanged, and parameter changes to paramChanged and then pushParam.
 * gizmoChanged passes on the new placement and invalidates only the stages that depend on it,
 * putting off some of them during a drag. The remaining methods keep linked parameters consistent,
 * with the block's notifications off so that their own writes do not come back as new changes.
 */
#include <cmath>

#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterInvalidate.h"
#include "plugins/shatter/ShatterModes.h"
#include "plugins/shatter/ShatterNodes.h"
#include "plugins/shatter/ShatterTransfer.h"

namespace {

// The host's message that the modifier was switched on or off in the stack.
constexpr RefMessage kModEnableChanged = 0x108;

// Rounds half up, as the lock scales the counts.
int roundHalfUp(float f) {
    // 2.4 gives 2, and 2.5 gives 3. The caller passes values of at least 1, for which truncation
    // is the same as rounding down.
    float whole = std::trunc(f);
    return static_cast<int>(whole) + (f - whole >= 0.5f ? 1 : 0);
}

}  // namespace

RefResult KalvexShatter::NotifyRefChanged(const Interval&, RefTargetHandle target, PartID&,
                                          RefMessage message, BOOL) {
    // While a load is pending the messages are dropped, as firstEvaluation sends the parameters as
    // a whole.
    if (justLoaded || !pblock || !target)
        return REF_SUCCEED;
    TimeValue t = GetCOREInterface()->GetTime();
    if (message == REFMSG_TARGET_DELETED) {
        // Once the pointer is cleared, intAt and floatAt answer zero and later messages stop at
        // the test above.
        if (target == pblock)
            pblock = nullptr;
        return REF_SUCCEED;
    }
    if (message == kModEnableChanged) {
        // Only switching off needs action here; once the modifier is on again, ModifyObject calls
        // ShowClusterColors itself.
        if (GetAFlags() & kModDisabledFlags)
            ShowClusterColors(t, false);
        return REF_SUCCEED;
    }
    if (message != REFMSG_CHANGE)
        return REF_SUCCEED;
    for (int ref = kRefLatticeGizmo; ref <= kRefMapGizmo; ++ref)
        if (target == Gizmo(ref))
            return gizmoChanged(ref, t);
    if (target != pblock)
        return REF_SUCCEED;
    ParamID id = pblock->LastNotifyParamID();
    if (releaseNotifying || id < 0)
        id = static_cast<int16_t>(releasedSpinnerId & 0xFFFF);
    // paramChanged runs before pushParam, so the engines get the value as it leaves it, and
    // seenCounts_ still holds the earlier counts while it works.
    RefResult r = paramChanged(id, t);
    // Records the list that is about to be sent, so the next evaluation does not send it a second
    // time.
    if (id == kVoronoiObjectObjList)
        sentObjects_ = LiveObjectList(pblock, t);
    pushParam(id, t);
    return r;
}

RefResult KalvexShatter::gizmoChanged(int ref, TimeValue t) {
    // Each gate is open when nothing is being dragged; during a drag it opens only if its update
    // option is on.
    bool fragmentGate = intAt(kFragmentUpdate, t) || !gizmoDragging;
    bool damageGate = intAt(kUpdateDamage, t) || !gizmoDragging;
    bool clusterGate = intAt(kClustersUpdate, t) || !gizmoDragging;
    int fragmentType = pblock->GetInt(kFragmentType, 0);
    int voronoiType = pblock->GetInt(kVoronoiType, 0);
    // Only the irregular and custom kinds have a bias, and a bias of zero counts as none.
    auto latticeBias = [&] {
        return (voronoiType == kVoronoiIrregular && pblock->GetFloat(kVoronoiIrrBias, 0) != 0) ||
               (voronoiType == kVoronoiCustom && pblock->GetFloat(kVoronoiCustomBias, 0) != 0);
    };
    auto hasTexmap = [&] {
        return intAt(kClustersByTextureMapEnable, t) && pblock->GetTexmap(kClustersByTextureMap, t);
    };
    switch (ref) {
        case kRefLatticeGizmo:
            if (fragmentType == kFragmentTetra) {
                if (!fragmentGate)
                    break;
                pushGizmo(kControlLatticeGizmo, t);
                RunOverApplications(this, InvalidateFrSlice());
                // The tetrahedral grid is built turned with the gizmo: a turn builds it again.
                if (ip && RotatingGizmos())
                    RunOverApplications(this, InvalidateFrVertices());
            } else if (fragmentType == kFragmentVoronoi) {
                // With a bias the points are invalidated on each change, and the cascade waits for
                // the end of the drag. Without one nothing is sent until the drag is over, and
                // then only the elements are invalidated, not the points.
                if (latticeBias()) {
                    pushGizmo(kControlLatticeGizmo, t);
                    InvalidateFrVertices().cascade = !gizmoDragging;
                    RunOverApplications(this, InvalidateFrVertices());
                } else if (!gizmoDragging) {
                    pushGizmo(kControlLatticeGizmo, t);
                    RunOverApplications(this, InvalidateFrElements());
                }
            }
            break;
        case kRefMappingGizmo:
            pushGizmo(kControlMappingGizmo, t);
            RunOverApplications(this, InvalidateMapping());
            break;
        case kRefDamageGizmo:
            if (!damageGate)
                break;
            pushGizmo(kControlDamageGizmo, t);
            RunOverApplications(this, InvalidateDamTotal());
            break;
        case kRefClustersGizmo: {
            if (!clusterGate)
                break;
            // The clusters gizmo matters only while some kind of clustering is in use; with all
            // these counts at zero and no texture map, neither the placement nor an invalidation
            // is sent.
            bool any = intAt(kClustersByRadialCount, t) || intAt(kClustersByHalfCount, t) ||
                       intAt(kClustersByPcloudCount, t) || intAt(kClustersSingleAmount, t) ||
                       intAt(kClustersSingleLayersCount, t) || hasTexmap();
            if (!any)
                break;
            pushGizmo(kControlClustersGizmo, t);
            RunOverApplications(this, InvalidateClClustering());
            break;
        }
        case kRefCenterGizmo: {
            bool clusters =
                clusterGate && (floatAt(kClustersBias, t) != 0 || intAt(kClustersByRadialCount, t));
            bool lattice = fragmentType == kFragmentVoronoi &&
                           (voronoiType == kVoronoiRadial || latticeBias());
            // The centre's placement is sent even when neither stage uses it now; only the
            // rebuilding depends on the two tests.
            pushGizmo(kControlCenterGizmo, t);
            if (clusters)
                RunOverApplications(this, InvalidateClClustering());
            if (lattice) {
                InvalidateFrVertices().cascade = !gizmoDragging;
                RunOverApplications(this, InvalidateFrVertices());
            }
            break;
        }
        case kRefMapGizmo:
            if (!clusterGate || !hasTexmap())
                break;
            pushGizmo(kControlMapGizmo, t);
            RunOverApplications(this, InvalidateClClustering());
            break;
    }
    return REF_SUCCEED;
}

// The other counts of a locked group follow the changed one: by the ratios the rollout took
// when the count was pressed, or else by the proportions the counts had before the change, so
// that a count set by a script or on the command line scales the group as a drag would.
void KalvexShatter::scaleLockedCounts(ParamID id, TimeValue t) {
    // Relies on the density ids lying above the cube ids; axis is then 0, 1 or 2 within the group.
    ParamID base = id >= kFragmentDensityX ? kFragmentDensityX : kNumCubesX;
    int axis = id - base;
    if (lockRatiosGroup != base) {
        // Slots 0 to 2 hold the cube counts and 3 to 5 the densities. With 4, 8, 2 before and the
        // first set to 6, the ratios are 1, 2 and 0.5, and the others become 12 and 3. A count
        // that was zero gives no proportion, so the ratios fall back to 1.
        const int* before = &seenCounts_[base == kNumCubesX ? 0 : 3];
        for (int i = 0; i < 3; ++i)
            lockRatios[i] = before[axis] > 0
                                ? static_cast<float>(before[i]) / static_cast<float>(before[axis])
                                : 1.0f;
    }
    auto v = static_cast<float>(intAt(id, t));
    pblock->EnableNotifications(FALSE);
    for (int i = 0; i < 3; ++i) {
        if (i == axis)
            continue;
        float f = v * lockRatios[i];
        // No count falls below 1: a ratio of 0.1 and a new value of 3 give 0.3, which is raised to
        // 1.
        pblock->SetValue(base + i, t, roundHalfUp(f >= 1.0f ? f : 1.0f));
    }
    pblock->EnableNotifications(TRUE);
}

void KalvexShatter::rememberLockedCounts(TimeValue t) {
    for (int i = 0; i < 3; ++i) {
        seenCounts_[i] = intAt(kNumCubesX + i, t);
        seenCounts_[3 + i] = intAt(kFragmentDensityX + i, t);
    }
    // After a spinner's release the ratios taken when it was pressed are given up.
    if (releasedSpinnerId != -1)
        lockRatiosGroup = 0;
}

// A low above its high is held back to the other value.
void KalvexShatter::holdLowBelowHigh(ParamID id, ParamID low, ParamID high, TimeValue t) {
    // The edited value gives way: a low set to 7 under a high of 5 becomes 5, and a high set to 3
    // over a low of 5 becomes 5. Equal values are allowed.
    float lo = floatAt(low, t), hi = floatAt(high, t);
    if (lo <= hi)
        return;
    pblock->EnableNotifications(FALSE);
    pblock->SetValue(id, t, id == low ? hi : lo);
    pblock->EnableNotifications(TRUE);
}

// The crumb range moves its other end along.
void KalvexShatter::keepCrumbsOrdered(ParamID id, TimeValue t) {
    // Here the edited value stays: a minimum set to 9 with a maximum of 6 moves the maximum to 9,
    // and a maximum set to 2 with a minimum of 4 moves the minimum to 2.
    int lo = intAt(kClustersCrumbMin, t), hi = intAt(kClustersCrumbMax, t);
    if (hi >= lo)
        return;
    pblock->EnableNotifications(FALSE);
    if (id == kClustersCrumbMin)
        pblock->SetValue(kClustersCrumbMax, t, lo);
    else
        pblock->SetValue(kClustersCrumbMin, t, hi);
    pblock->EnableNotifications(TRUE);
}

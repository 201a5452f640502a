#include <cmath>

#include "host/scene/Hold.h"
#include "host/ui/CommandModes.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterInvalidate.h"
#include "plugins/shatter/ShatterModData.h"
#include "plugins/shatter/ShatterModes.h"
#include "plugins/shatter/ShatterNodes.h"
#include "plugins/shatter/ShatterTransfer.h"

namespace {

// The host's message that the modifier was switched on or off in the stack.
constexpr RefMessage kModEnableChanged = 0x108;

// The switches every change reads.
struct Switches {
    bool fragmentGo, damageGo, clustersGo;
    bool fragmentGate, damageGate, clusterGate;

    // Words of the reactions: what a result is when a stage is not running.
    RefResult damage() const { return damageGo ? REF_SUCCEED : REF_DONTCARE; }
    RefResult cluster() const { return fragmentGo && clustersGo ? REF_SUCCEED : REF_DONTCARE; }
    RefResult glue() const {
        return fragmentGo && (damageGo || clustersGo) ? REF_SUCCEED : REF_DONTCARE;
    }
};

bool isOneOf(ParamID id, std::initializer_list<ParamID> ids) {
    for (ParamID i : ids)
        if (i == id)
            return true;
    return false;
}

// Rounds half up, as the lock scales the counts.
int roundHalfUp(float f) {
    float whole = std::trunc(f);
    return static_cast<int>(whole) + (f - whole >= 0.5f ? 1 : 0);
}

}  // namespace

RefResult KalvexShatter::NotifyRefChanged(const Interval&, RefTargetHandle target, PartID&,
                                          RefMessage message, BOOL) {
    if (justLoaded || !pblock || !target)
        return REF_SUCCEED;
    TimeValue t = GetCOREInterface()->GetTime();
    if (message == REFMSG_TARGET_DELETED) {
        if (target == pblock)
            pblock = nullptr;
        return REF_SUCCEED;
    }
    if (message == kModEnableChanged) {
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
    RefResult r = paramChanged(id, t);
    if (id == kVoronoiObjectObjList)
        sentObjects_ = LiveObjectList(pblock, t);
    pushParam(id, t);
    return r;
}

RefResult KalvexShatter::gizmoChanged(int ref, TimeValue t) {
    bool fragmentGate = intAt(kFragmentUpdate, t) || !gizmoDragging;
    bool damageGate = intAt(kUpdateDamage, t) || !gizmoDragging;
    bool clusterGate = intAt(kClustersUpdate, t) || !gizmoDragging;
    int fragmentType = pblock->GetInt(kFragmentType, 0);
    int voronoiType = pblock->GetInt(kVoronoiType, 0);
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

// Each group of parameters: what it invalidates and what it answers. A gate that fails skips
// the invalidation; the parameter is pushed all the same.
RefResult KalvexShatter::paramChanged(ParamID id, TimeValue t) {
    bool spinnerFree = releasedSpinnerId >= 0;
    Switches s{intAt(kFragmentGo, t) != 0,
               intAt(kDamageGo, t) != 0,
               intAt(kClustersGo, t) != 0,
               intAt(kFragmentUpdate, t) || spinnerFree,
               intAt(kUpdateDamage, t) || spinnerFree,
               intAt(kClustersUpdate, t) || spinnerFree};
    auto run = [this](ModContextEnumProc& p) { RunOverApplications(this, p); };
    auto runVertices = [&](bool cascade) {
        InvalidateFrVertices().cascade = cascade;
        run(InvalidateFrVertices());
    };
    auto runVerticesAsIs = [&] { run(InvalidateFrVertices()); };
    bool holding = theHold.Holding() != 0;

    if (isOneOf(id, {kFragmentType, kVoronoiType, kTetraType})) {
        // The level is entered again, so that it offers the transform modes of the new type.
        if (ip)
            SetSubObjectLevel(GetSubObjectLevel());
        runVerticesAsIs();
        return REF_SUCCEED;
    }
    if (isOneOf(id, {kNumCubesX, kNumCubesY, kNumCubesZ, kFragmentDensityX, kFragmentDensityY,
                     kFragmentDensityZ})) {
        if (holding && intAt(kLockSpin, t))
            scaleLockedCounts(id, t);
        if (!s.fragmentGate)
            return REF_DONTCARE;
        runVerticesAsIs();
        return REF_SUCCEED;
    }
    if (isOneOf(id, {kOffset, kNoiseScale, kFragmentSeed, kAbsErr, kFragmentStretchingX,
                     kFragmentStretchingY, kFragmentStretchingZ})) {
        if (!s.fragmentGate)
            return REF_DONTCARE;
        runVerticesAsIs();
        return REF_SUCCEED;
    }
    if (id == kMaxTetAmount) {
        int total = 0;
        for (const auto& kv : fragmentCounts)
            total += kv.second;
        if (!s.fragmentGate || intAt(kMaxTetAmount, t) >= total)
            return REF_DONTCARE;
        run(InvalidateFrSlice());
        return REF_SUCCEED;
    }
    if (isOneOf(id,
                {kVoronoiUniNum,           kVoronoiUniNoise,          kVoronoiIrrNum,
                 kVoronoiIrrNoiseType,     kVoronoiIrrNoiseFrequence, kVoronoiIrrNoiseLow,
                 kVoronoiIrrNoiseHigh,     kVoronoiIrrNoiseRoughness, kVoronoiIrrBias,
                 kVoronoiRadRadius,        kVoronoiRadDivergence,     kVoronoiRadRestrictToPlane,
                 kVoronoiRadRingsCount,    kVoronoiRadRingsFocus,     kVoronoiRadRingsStreght,
                 kVoronoiRadRingsRandom,   kVoronoiRadRaysCount,      kVoronoiRadRaysRandom,
                 kVoronoiRadRaysTwist,     kVoronoiCustomPoints,      kVoronoiCustomSelection,
                 kVoronoiCustomBias,       kVoronoiObjectObjList,     kVoronoiObjectPercentage,
                 kVoronoiObjectSplineStep, kVoronoiObjectSplineLimit, kVoronoiObjectDivergence})) {
        if (id == kVoronoiIrrNoiseLow || id == kVoronoiIrrNoiseHigh)
            holdLowBelowHigh(id, kVoronoiIrrNoiseLow, kVoronoiIrrNoiseHigh, t);
        runVertices(spinnerFree);
        return REF_SUCCEED;
    }
    if (id == kButtonReset) {
        if (holding) {
            ResetGizmos(t);
            pushParam(kSyncAllParams, t);
            pushGizmo(kControlObjectTM, t);
            runVerticesAsIs();
        }
        return REF_SUCCEED;
    }
    if (id == kMeshPreShatter) {
        run(InvalidateInput());
        return REF_SUCCEED;
    }
    if (isOneOf(id, {kMeshPreWeld, kMeshPreCap, kMeshPreWeldThreshold})) {
        if (!intAt(kMeshPreShatter, t) || (id == kMeshPreWeldThreshold && !s.fragmentGate))
            return REF_DONTCARE;
        run(InvalidateInput());
        return REF_SUCCEED;
    }
    if (isOneOf(id, {kMeshDeleteCollinear, kMeshMaxPrecision})) {
        run(InvalidateFrSlice());
        return REF_SUCCEED;
    }
    if (id == kMeshMaterialId) {
        for (EngineProc* p : {&InvalidateDamSTR(), &InvalidateClSTR(), &InvalidateDamMaterial(),
                              &InvalidateFrMaterial(), &InvalidateClMaterial()})
            run(*p);
        return s.fragmentGate ? REF_SUCCEED : REF_DONTCARE;
    }
    if (id == kMeshMapScale) {
        run(InvalidateMapping());
        return s.fragmentGo ? REF_SUCCEED : REF_DONTCARE;
    }
    if (id == kPreserveNormals) {
        EnableNormalsProc().on = intAt(kPreserveNormals, t) != 0;
        run(EnableNormalsProc());
        return REF_SUCCEED;
    }
    if (id == kMeshGlue) {
        run(InvalidateDamTotal());
        run(InvalidateClClustering());
        return s.glue();
    }
    if (isOneOf(id, {kMeshRelax, kTesselate})) {
        run(InvalidateDamSTR());
        run(InvalidateClSTR());
        return intAt(kMeshGlue, t) ? s.glue() : REF_DONTCARE;
    }
    if (id == kMeshOptimize) {
        if (!intAt(kMeshGlue, t))
            return REF_DONTCARE;
        if (intAt(kMeshOptimize, t)) {
            run(InvalidateDamSTR());
            run(InvalidateClSTR());
        } else {
            run(InvalidateDamTotal());
            run(InvalidateClClustering());
        }
        return s.glue();
    }
    if (id == kDamageGo) {
        EnableUseDamage(s.damageGo);
        run(InvalidateClClustering());
        return REF_SUCCEED;
    }
    if (id == kDamageAllInner) {
        run(InvalidateDamInner());
        return REF_SUCCEED;
    }
    if (id == kDamageOptInvertGizmo) {
        run(InvalidateDamTotal());
        return REF_SUCCEED;
    }
    if (isOneOf(id, {kDamageOptInv, kDamageOptMinTets})) {
        run(InvalidateDamTotal());
        return s.damage();
    }
    if (isOneOf(id, {kDamageRandom, kDamageBySize, kDamageChnkCount, kDamageScrCount})) {
        if (!s.damageGate)
            return REF_DONTCARE;
        run(id == kDamageRandom      ? InvalidateDamRandom()
            : id == kDamageBySize    ? InvalidateDamBySize()
            : id == kDamageChnkCount ? InvalidateDamChunks()
                                     : InvalidateDamScratches());
        return s.damage();
    }
    if (isOneOf(id, {kDamageChnkSize, kDamageChnkVar, kDamageChnkOnlySurf})) {
        if (!intAt(kDamageChnkCount, t) || !s.damageGate)
            return REF_DONTCARE;
        run(InvalidateDamChunks());
        return s.damage();
    }
    if (isOneOf(id, {kDamageScrLength, kDamageScrWidth, kDamageScrBend, kDamageScrVar,
                     kDamageScrOnlySurf})) {
        if (!intAt(kDamageScrCount, t) || !s.damageGate)
            return REF_DONTCARE;
        run(InvalidateDamScratches());
        return s.damage();
    }
    if (isOneOf(id, {kDamageNoiseFrequence, kDamageNoiseLow, kDamageNoiseHigh, kDamageNoiseGain,
                     kDamageNoiseOnlySurf, kDamageNoiseOctaves, kDamageNoiseLacunarity,
                     kDamageNoiseFractalType, kDamageNoiseInterpType, kDamageNoiseDistanceType,
                     kDamageNoiseReturnType, kDamageNoiseTypeUi})) {
        if (id == kDamageNoiseLow || id == kDamageNoiseHigh)
            holdLowBelowHigh(id, kDamageNoiseLow, kDamageNoiseHigh, t);
        if (!s.damageGate)
            return REF_DONTCARE;
        if (id == kDamageNoiseTypeUi)
            EnableNoiseControls(intAt(kDamageNoiseTypeUi, t));
        run(InvalidateDamNoise());
        return s.damage();
    }
    if (id == kDamageOptSeed) {
        if (!s.damageGate)
            return REF_DONTCARE;
        for (EngineProc* p : {&InvalidateDamChunks(), &InvalidateDamNoise(), &InvalidateDamRandom(),
                              &InvalidateDamScratches()})
            run(*p);
        return s.damage();
    }
    if (id == kDamageOptSnapshot) {
        if (holding)
            TakeSnapshot(t);
        return REF_DONTCARE;
    }
    if (id == kClustersGo) {
        ShowClusterColors(t, intAt(kClustersPreviewColor, t) && s.fragmentGo && s.clustersGo);
        return s.fragmentGo ? REF_SUCCEED : REF_DONTCARE;
    }
    if (isOneOf(id,
                {kClustersByRadialCount, kClustersByHalfCount, kClustersChaos, kClustersVarByHalf,
                 kClustersNoiseStrength, kClustersNoiseScale, kClustersByPcloudCount, kClustersBias,
                 kClustersSeed, kClustersSingleLayersCount, kClustersSingleAmount,
                 kClustersByTextureMapThreshold, kClustersCrumbMin, kClustersCrumbMax})) {
        if (id == kClustersCrumbMin || id == kClustersCrumbMax)
            keepCrumbsOrdered(id, t);
        if (!s.clusterGate)
            return REF_DONTCARE;
        run(InvalidateClClustering());
        return s.cluster();
    }
    if (isOneOf(id, {kClustersByTextureMapEnable, kClustersByTextureMapBlackAsDebris,
                     kClustersByTextureMapTile, kClustersByTextureMap})) {
        run(InvalidateClClustering());
        return s.cluster();
    }
    if (id == kClustersUseDamage) {
        run(InvalidateClClustering());
        return s.damageGo ? s.cluster() : REF_DONTCARE;
    }
    if (isOneOf(id, {kClustersSingleTessellate, kClustersSingleScale, kClustersPreviewScale})) {
        if (!s.clusterGate)
            return REF_DONTCARE;
        run(InvalidateClSTR());
        return s.cluster();
    }
    if (id == kClustersSingleRemove) {
        bool debris =
            intAt(kClustersSingleLayersCount, t) > 0 || intAt(kClustersSingleAmount, t) > 0 ||
            (intAt(kClustersByTextureMapEnable, t) && pblock->GetTexmap(kClustersByTextureMap, t));
        if (!s.fragmentGo || !s.clustersGo || !debris)
            return REF_DONTCARE;
        run(InvalidateClSTR());
        run(InvalidateClMaterial());
        ClRemoveDebris().time = t;
        if (intAt(kClustersSingleRemove, t))
            run(ClRemoveDebris());
        else
            run(ClRestoreDebris());
        return REF_SUCCEED;
    }
    if (id == kClustersPreviewColor) {
        run(InvalidateClColor());
        if (!s.fragmentGo || !s.clustersGo)
            return REF_DONTCARE;
        ShowClusterColors(t, intAt(kClustersPreviewColor, t) != 0);
        return REF_SUCCEED;
    }
    if (id == kExplodeGo) {
        if (holding)
            ExplodeToObjects(t);
        return REF_DONTCARE;
    }
    if (isOneOf(id, {kFragmentUpdate, kLockSpin, kClustersUpdate, kUpdateDamage, kExplodeSuffix,
                     kExplodeGlue, kExplodeDelete, kExplodeAssignRndColor, kExplodeByElements}))
        return REF_DONTCARE;
    return REF_SUCCEED;
}

// The other counts of a locked group follow the changed one by the ratios taken when its
// spinner was pressed.
void KalvexShatter::scaleLockedCounts(ParamID id, TimeValue t) {
    ParamID base = id >= kFragmentDensityX ? kFragmentDensityX : kNumCubesX;
    int axis = id - base;
    auto v = static_cast<float>(intAt(id, t));
    pblock->EnableNotifications(FALSE);
    for (int i = 0; i < 3; ++i) {
        if (i == axis)
            continue;
        float f = v * lockRatios[i];
        pblock->SetValue(base + i, t, roundHalfUp(f >= 1.0f ? f : 1.0f));
    }
    pblock->EnableNotifications(TRUE);
}

// A low above its high is held back to the other value.
void KalvexShatter::holdLowBelowHigh(ParamID id, ParamID low, ParamID high, TimeValue t) {
    float lo = floatAt(low, t), hi = floatAt(high, t);
    if (lo <= hi)
        return;
    pblock->EnableNotifications(FALSE);
    pblock->SetValue(id, t, id == low ? hi : lo);
    pblock->EnableNotifications(TRUE);
}

// The crumb range moves its other end along.
void KalvexShatter::keepCrumbsOrdered(ParamID id, TimeValue t) {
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

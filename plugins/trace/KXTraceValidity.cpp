/*
 * Works out how long a built trace stays valid and which build stages a parameter change makes
 * stale. The walk over the settings in ObjectValidity and the change message in NotifyRefChanged
 * both refresh switches_ and then go through dirtyStagesForParam, which weighs those switches
 * against the ones recorded in pipeline_. The stages gather in pipeline_.dirty. forceRebuild skips
 * that weighing, marks every stage and updates the mesh at once.
 */
#include "host/scene/Interface.h"
#include "host/scene/Texmap.h"
#include "plugins/trace/KXTraceObj.h"

using namespace trace;

namespace {

// How a parameter's value is read for its validity.
enum ValueType { kInt = 0, kFloat = 1, kPoint = 2, kBitmapValue = 3, kTexmapValue = 4 };

// Pairs a parameter with its value type, since paramValidity has to pick the matching GetValue
// overload at run time.
struct Walked {
    ParamID id;
    ValueType type;
};

bool isUnbounded(const Interval& iv) {
    return iv.Start() == TIME_NegInfinity && iv.End() == TIME_PosInfinity;
}

}  // namespace

void kxTrace_obj::updateDerivedSwitches(TimeValue t) {
    switches_ = deriveSwitches(readSettings(t));
}

// dirty is both input and output, so stages already marked stay marked. switches_ is used as it
// stands: updateDerivedSwitches must have run for the same time first.
void kxTrace_obj::dirtyStagesForParam(ParamID id, uint32_t& dirty, TimeValue t) {
    trace::DirtyContext ctx{readSettings(t), switches_, pipeline_.lastExtendSides,
                            pipeline_.lastShellBits, pipeline_.lastSelectBits};
    // The trace:: prefix is needed, since inside the class the plain name finds this method and
    // not the free function.
    dirty = trace::dirtyStagesForParam(id, dirty, ctx);
}

// Narrows valid to the span over which the parameter holds, and returns true when that span is
// bounded on either side, which tells a changing parameter from a constant one. With valid at
// 0..400 and the parameter holding over 100..600, valid becomes 100..400. The value read is thrown
// away.
bool kxTrace_obj::paramValidity(ParamID id, TimeValue t, int valueType, Interval& valid) {
    Interval own = FOREVER;
    switch (valueType) {
        case kInt: {
            int v;
            pblock2->GetValue(id, t, v, own);
            break;
        }
        case kFloat: {
            float v;
            pblock2->GetValue(id, t, v, own);
            break;
        }
        case kPoint: {
            Point3 v;
            pblock2->GetValue(id, t, v, own);
            break;
        }
        case kBitmapValue: {
            PBBitmap* v = nullptr;
            pblock2->GetValue(id, t, v, own);
            break;
        }
        default: {
            Texmap* v = nullptr;
            pblock2->GetValue(id, t, v, own);
            if (v) {
                // An animated map changes the source even where the parameter holds still.
                Interval map = v->Validity(t);
                own.Set(std::max(own.Start(), map.Start()), std::min(own.End(), map.End()));
            }
            break;
        }
    }
    valid.Set(std::max(valid.Start(), own.Start()), std::min(valid.End(), own.End()));
    return !isUnbounded(own);
}

// Walks just the parameters that count under the present switches, so a keyed iteration count
// neither shortens the interval nor marks a stage while kRelax is off.
Interval kxTrace_obj::ObjectValidity(TimeValue t) {
    Interval valid = FOREVER;
    uint32_t dirty = pipeline_.dirty;
    updateDerivedSwitches(t);
    // The first time through, the present switches are recorded as the last ones, so that
    // comparing the two finds no difference.
    if (!derivedReady_) {
        pipeline_.lastExtendSides = switches_.extendSides;
        pipeline_.lastShellBits = switches_.shellBits;
        pipeline_.lastSelectBits = switches_.selectionBits;
        derivedReady_ = true;
    }
    // A parameter with a bounded interval is handed on at each call, whether or not its value has
    // moved since the previous one.
    auto walk = [&](std::initializer_list<Walked> params) {
        for (const Walked& p : params)
            if (paramValidity(p.id, t, p.type, valid))
                dirtyStagesForParam(p.id, dirty, t);
    };
    auto on = [&](ParamID p) { return pblock2->GetInt(p, t) != 0; };
    walk({{kLength, kFloat}, {kWidth, kFloat}, {kAutoUpdate, kInt}, {kMode, kInt}});
    if (pblock2->GetInt(kMode, t) != 0) {
        walk({{kTextureMap, kTexmapValue}});
        if (pblock2->GetTexmap(kTextureMap, t))
            walk({{kTexmapWidth, kInt}, {kTexmapHeight, kInt}, {kTexmapSize, kFloat}});
    } else {
        walk({{kBitmap, kBitmapValue}});
        if (pblock2->GetBitmap(kBitmap, t))
            walk({{kBitmapAutoReload, kInt}});
    }
    walk({{kColor, kPoint}, {kUseColorThresholdH, kInt}});
    if (on(kUseColorThresholdH))
        walk({{kColorThresholdH, kFloat}});
    walk({{kUseColorThresholdS, kInt}});
    if (on(kUseColorThresholdS))
        walk({{kColorThresholdS, kFloat}});
    walk({{kColorThresholdV, kFloat}, {kRemoveInterior, kInt}, {kRelax, kInt}});
    if (on(kRelax))
        walk({{kRelaxIterations, kInt}});
    if (switches_.interiorKept) {
        walk({{kFractureInterior, kInt}});
        if (on(kFractureInterior))
            walk({{kFractureCount, kInt}, {kFractureCountVar, kInt}});
    }
    if (switches_.presentRegions & kRegionInterior) {
        walk({{kShellInterior, kInt}});
        if (on(kShellInterior))
            walk({{kShellInteriorAmount, kFloat}, {kShellInteriorVar, kFloat}});
    }
    if (switches_.keptRegions & kRegionInterior)
        walk({{kOptimizeInterior, kInt}});
    walk({{kRemoveExterior, kInt}});
    if (switches_.presentRegions & kRegionExterior) {
        walk({{kShellExterior, kInt}});
        if (on(kShellExterior))
            walk({{kShellExteriorAmount, kFloat}, {kShellExteriorVar, kFloat}});
    }
    if (switches_.keptRegions & kRegionExterior)
        walk({{kOptimizeExterior, kInt}});
    if (switches_.optimizeBits)
        walk(
            {{kOptimizeBias, kFloat}, {kOptimizeAutoEdge, kInt}, {kOptimizeRemoveCollinear, kInt}});
    walk({{kExtend, kInt}});
    if (on(kExtend))
        walk({{kExtendMode, kInt},
              {kExtendTop, kFloat},
              {kExtendRight, kFloat},
              {kExtendBottom, kFloat},
              {kExtendLeft, kFloat}});
    if (switches_.shellBits)
        walk({{kShellLock, kInt}, {kShellMapSize, kFloat}});
    if (switches_.fractureActive || switches_.offsetBits)
        walk({{kSeed, kInt}});
    walk({{kEnabled, kInt}});
    if (switches_.offsetShellBits & kRegionInterior)
        walk({{kOffsetInterior, kFloat}, {kOffsetInteriorVar, kFloat}});
    if (switches_.offsetShellBits & kRegionExterior)
        walk({{kOffsetExterior, kFloat}, {kOffsetExteriorVar, kFloat}});
    if (switches_.selectionPresence & kRegionInterior)
        walk({{kSelectInteriorFront, kInt},
              {kSelectInteriorSide, kInt},
              {kSelectInteriorBack, kInt}});
    if (switches_.selectionPresence & kRegionExterior)
        walk({{kSelectExteriorFront, kInt},
              {kSelectExteriorSide, kInt},
              {kSelectExteriorBack, kInt}});
    // The walk adds to a local copy that began with the stages already waiting, so none of those
    // is lost here.
    pipeline_.dirty = dirty;
    return valid;
}

RefResult kxTrace_obj::NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget,
                                        PartID& partID, RefMessage message, BOOL propagate) {
    RefResult result =
        SimpleObject2::NotifyRefChanged(changeInt, hTarget, partID, message, propagate);
    if (message != REFMSG_CHANGE || !pblock2 || hTarget != pblock2)
        return result;
    // Emptied ahead of the early return for a new source, so both paths end the cached validity.
    ivalid.SetEmpty();
    TimeValue t = GetCOREInterface()->GetTime();
    // Kept in a local before the SetValue calls below, so the later tests still refer to the
    // parameter that brought the message.
    ParamID id = pblock2->LastNotifyParamID();
    switch (id) {
        case kEnabled:
        case kExtend:
        case kFractureInterior:
        case kMode:
        case kRelax:
        case kRemoveExterior:
        case kRemoveInterior:
        case kShellExterior:
        case kShellInterior:
        case kShellLock:
        case kUseColorThresholdH:
        case kUseColorThresholdS:
            updateRolloutControls(false);
            break;
        default:
            break;
    }
    // Under the lock, values are copied from the exterior to the interior. With 5 outside and 2
    // inside, turning the lock on makes the inside 5, and so does an edit that brings the exterior
    // to 5.
    if (pblock2->GetInt(kShellLock, t)) {
        if (id == kShellExteriorAmount || id == kShellLock)
            pblock2->SetValue(kShellInteriorAmount, t, pblock2->GetFloat(kShellExteriorAmount, t));
        if (id == kShellExteriorVar || id == kShellLock)
            pblock2->SetValue(kShellInteriorVar, t, pblock2->GetFloat(kShellExteriorVar, t));
    }
    // A map or bitmap is a new source only if it sits in the slot the mode reads and is not null.
    // A cleared slot takes the ordinary path below, where dirtyStagesForParam still marks every
    // stage.
    int mode = pblock2->GetInt(kMode, t);
    bool newSource = (mode == 1 && id == kTextureMap && pblock2->GetTexmap(kTextureMap, t)) ||
                     (mode == 0 && id == kBitmap && pblock2->GetBitmap(kBitmap, t));
    if (newSource) {
        pipeline_.dirty = kTraceStagesAll;
        pblock2->SetValue(kMode, t, mode);
        GetCOREInterface()->RedrawViews(t);
        return result;
    }
    updateDerivedSwitches(t);
    uint32_t dirty = pipeline_.dirty;
    dirtyStagesForParam(id, dirty, t);
    pipeline_.dirty = dirty;
    return result;
}

void kxTrace_obj::forceRebuild() {
    // Raised only for the length of this call, with UpdateMesh running inside it.
    forceBuild_ = true;
    TimeValue t = GetCOREInterface()->GetTime();
    ivalid.SetEmpty();
    pipeline_.dirty = kTraceStagesAll;
    pipeline_.lastShellBits = 0;
    pipeline_.lastSelectBits = 0;
    UpdateMesh(t);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    GetCOREInterface()->RedrawViews(t);
    forceBuild_ = false;
}

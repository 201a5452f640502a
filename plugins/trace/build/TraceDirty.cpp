/*
 * Turns the change of one parameter into the build stages that must run again. A few parameters
 * return every stage at once. The rest go through a switch that mostly asks first whether the
 * parameter has any effect under the present switches, and in some cases whether those switches
 * differ from the last build's. Bits are added and never cleared, so marks from earlier changes
 * survive.
 */
#include "plugins/trace/build/TraceDirty.h"

namespace trace {

namespace {

constexpr uint32_t kRefreshAndSelect = kTraceStageRefresh | kTraceStageSelect;

// Parameters whose change marks every stage.
bool marksEverything(ParamID id) {
    switch (id) {
        case kAutoUpdate:
        case kBitmap:
        case kBitmapAutoReload:
        case kEnabled:
        case kMode:
        case kTextureMap:
        case kTexmapWidth:
        case kTexmapHeight:
        case kTexmapSize:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The switches in the context must already reflect the change, while the last values must still be
// those of the previous build; the comparisons below mean nothing otherwise.
uint32_t dirtyStagesForParam(ParamID id, uint32_t dirty, const DirtyContext& c) {
    if (marksEverything(id)) {
        return kTraceStagesAll;
    }
    const TraceSwitches& w = c.switches;
    const TraceSettings& s = c.settings;
    auto mark = [&](uint32_t stage) { dirty |= fromStage(stage); };
    // Chooses between rebuilding the shell and only offsetting it. If the region's bit was clear
    // at the last build and is set now, the shell stage is marked; if an amount goes from 2 to 5
    // with the bit set both times, the offset stage is enough.
    auto shellChange = [&](int bit, bool shellOn) {
        if (!(w.presentRegions & bit) || !shellOn)
            return;
        mark((w.shellBits & bit) != (c.lastShellBits & bit) ? kTraceStageShell : kTraceStageOffset);
    };
    switch (id) {
        case kColor:
        case kColorThresholdH:
        case kColorThresholdS:
        case kColorThresholdV:
        case kUseColorThresholdH:
        case kUseColorThresholdS:
            mark(kTraceStageClassify);
            break;
        case kRelax:
            mark(kTraceStageRelax);
            break;
        case kRelaxIterations:
            if (s.relax)
                mark(kTraceStageRelax);
            break;
        // Marked without asking interiorKept: w already describes the state after the change, so
        // such a test could miss the very change that drops the interior.
        case kRemoveInterior:
            mark(kTraceStageFracture);
            break;
        case kFractureInterior:
            if (w.interiorKept)
                mark(kTraceStageFracture);
            break;
        case kFractureCount:
        case kFractureCountVar:
            if (w.fractureActive)
                mark(kTraceStageFracture);
            break;
        // Fracture is tested first; the offset stage is marked for the seed only when no fracture
        // uses it.
        case kSeed:
            if (w.fractureActive)
                mark(kTraceStageFracture);
            else if (w.shellBits || w.offsetBits)
                mark(kTraceStageOffset);
            break;
        case kRemoveExterior:
            mark(kTraceStageOptimize);
            break;
        case kOptimizeInterior:
            if (w.keptRegions & kRegionInterior)
                mark(kTraceStageOptimize);
            break;
        case kOptimizeExterior:
            if (w.keptRegions & kRegionExterior)
                mark(kTraceStageOptimize);
            break;
        case kOptimizeAutoEdge:
        case kOptimizeBias:
        case kOptimizeRemoveCollinear:
            if (w.optimizeBits)
                mark(kTraceStageOptimize);
            break;
        // Toggling the switch marks nothing when the set of extended sides comes out the same as
        // at the last build.
        case kExtend:
            if (w.extendSides != c.lastExtendSides)
                mark(kTraceStageExtend);
            break;
        case kExtendTop:
        case kExtendRight:
        case kExtendBottom:
        case kExtendLeft:
            // With the same sides extended as before, the frame's faces can stay and only the
            // refresh and select bits are added. A side that appears or vanishes needs the extend
            // stage, because the strips themselves change.
            if (s.extend) {
                if (w.extendSides == c.lastExtendSides)
                    dirty |= kRefreshAndSelect;
                else
                    mark(kTraceStageExtend);
            }
            break;
        case kExtendMode:
            if (w.extendSides)
                mark(kTraceStageExtend);
            break;
        case kShellExterior:
            if (w.presentRegions & kRegionExterior)
                mark(kTraceStageShell);
            break;
        case kShellInterior:
            if (w.presentRegions & kRegionInterior)
                mark(kTraceStageShell);
            break;
        case kShellExteriorAmount:
        case kShellExteriorVar:
            shellChange(kRegionExterior, s.shellExterior);
            break;
        case kShellInteriorAmount:
        case kShellInteriorVar:
            shellChange(kRegionInterior, s.shellInterior);
            break;
        case kShellLock:
        // Neither parameter matters unless some region has both its shell bit and its shell switch
        // set.
        case kShellMapSize: {
            bool active = ((w.shellBits & kRegionExterior) && s.shellExterior) ||
                          ((w.shellBits & kRegionInterior) && s.shellInterior);
            if (!w.presentRegions || !active)
                break;
            if (w.shellBits == c.lastShellBits)
                mark(kTraceStageOffset);
            else if (w.shellBits)
                mark(kTraceStageShell);
            break;
        }
        case kOffsetExterior:
        case kOffsetExteriorVar:
            if (w.offsetShellBits & kRegionExterior)
                mark(kTraceStageOffset);
            break;
        case kOffsetInterior:
        case kOffsetInteriorVar:
            if (w.offsetShellBits & kRegionInterior)
                mark(kTraceStageOffset);
            break;
        case kSelectExteriorFront:
        case kSelectExteriorSide:
        case kSelectExteriorBack:
            // Selection is compared with the last build's. Turning a switch on and off again
            // between builds adds nothing the second time, though the mark from the first stays in
            // dirty.
            if ((w.selectionPresence & kRegionExterior) && w.selectionBits != c.lastSelectBits)
                dirty |= kTraceStageSelect;
            break;
        case kSelectInteriorFront:
        case kSelectInteriorSide:
        case kSelectInteriorBack:
            if ((w.selectionPresence & kRegionInterior) && w.selectionBits != c.lastSelectBits)
                dirty |= kTraceStageSelect;
            break;
        case kWidth:
        case kLength:
            mark(kTraceStageOutput);
            break;
        default:
            break;  // the demolition settings are only stored
    }
    return dirty;
}

}  // namespace trace

/*
 * Turns the trace settings into the bit masks and flags of a TraceSwitches value. deriveSwitches
 * drives it: it resolves the extension amounts first, then the region masks, then the shell bits,
 * and last the offset and selection bits, which are gated by the shell result. Whether the
 * exterior takes part is decided in one helper, so shell, selection and region masks agree on it.
 * Nothing is stored between calls; the result depends on the settings alone.
 */
#include "plugins/trace/build/TraceSettings.h"
#include "plugins/trace/build/TraceTypes.h"

namespace trace {

namespace {

// A removed exterior still counts as present while the extension amounts report a side, so its
// shell and selection switches stay usable.
bool exteriorPresent(const TraceSettings& s) {
    return !s.removeExterior || extensionAmounts(s).any();
}

int shellFlags(const TraceSettings& s) {
    // With the lock on, the exterior's amount and variation also drive the interior, whose own
    // values are then ignored; shellInterior must still be on.
    float interiorAmount = s.shellLock ? s.shellExteriorAmount : s.shellInteriorAmount;
    float interiorVar = s.shellLock ? s.shellExteriorVar : s.shellInteriorVar;
    int bits = 0;
    // A zero amount with a nonzero variation still makes a shell, and a negative amount counts as
    // well, because the test is only against zero.
    if (!s.removeInterior && s.shellInterior && (interiorAmount != 0.0f || interiorVar != 0.0f))
        bits |= kRegionInterior;
    if (exteriorPresent(s) && s.shellExterior &&
        (s.shellExteriorAmount != 0.0f || s.shellExteriorVar != 0.0f))
        bits |= kRegionExterior;
    return bits;
}

// Fronts need just their region, while sides and backs also need that region's shell bit. Pass the
// result of shellFlags for the same settings.
int selectionFlags(const TraceSettings& s, int shellBits) {
    bool interior = !s.removeInterior, exterior = exteriorPresent(s);
    bool interiorShell = (shellBits & kRegionInterior) != 0;
    bool exteriorShell = (shellBits & kRegionExterior) != 0;
    int bits = 0;
    if (interior && s.selectInteriorFront)
        bits |= kSelInteriorFront;
    if (interior && interiorShell && s.selectInteriorSide)
        bits |= kSelInteriorSide;
    if (interior && interiorShell && s.selectInteriorBack)
        bits |= kSelInteriorBack;
    if (exterior && s.selectExteriorFront)
        bits |= kSelExteriorFront;
    if (exterior && exteriorShell && s.selectExteriorSide)
        bits |= kSelExteriorSide;
    if (exterior && exteriorShell && s.selectExteriorBack)
        bits |= kSelExteriorBack;
    return bits;
}

}  // namespace

bool ExtensionAmounts::extended(int side) const {
    switch (side) {
        case kSideTop:
            return top > 0.0f;
        case kSideLeft:
            return left > 0.0f;
        case kSideBottom:
            return bottom > 0.0f;
        case kSideRight:
            return right > 0.0f;
        default:
            return false;
    }
}

ExtensionAmounts extensionAmounts(const TraceSettings& s) {
    if (!s.extend)
        return {};
    return {s.extendTop, s.extendLeft, s.extendBottom, s.extendRight};
}

TraceSwitches deriveSwitches(const TraceSettings& s) {
    TraceSwitches w;
    ExtensionAmounts e = extensionAmounts(s);
    // These bits do not follow the FrameSide numbers: top and left give 1 | 8 = 9, whereas
    // shifting 1 by kSideLeft would give 2, the right side's bit.
    w.extendSides = (e.top > 0.0f ? kExtendTopBit : 0) | (e.right > 0.0f ? kExtendRightBit : 0) |
                    (e.bottom > 0.0f ? kExtendBottomBit : 0) | (e.left > 0.0f ? kExtendLeftBit : 0);
    bool present = exteriorPresent(s);
    w.keptRegions =
        (s.removeInterior ? 0 : kRegionInterior) | (s.removeExterior ? 0 : kRegionExterior);
    w.optimizeBits = (!s.removeInterior && s.optimizeInterior ? kRegionInterior : 0) |
                     (!s.removeExterior && s.optimizeExterior ? kRegionExterior : 0);
    // Differs from keptRegions when the exterior is removed but a side is extended: kept is then 1
    // and present is 3.
    w.presentRegions = (s.removeInterior ? 0 : kRegionInterior) | (present ? kRegionExterior : 0);
    w.shellBits = shellFlags(s);
    w.offsetShellBits = w.shellBits;
    // An offset without a shell on the same region is dropped, so shellBits has to be set before
    // this test.
    if ((w.shellBits & kRegionInterior) &&
        (s.offsetInterior != 0.0f || s.offsetInteriorVar != 0.0f))
        w.offsetBits |= kRegionInterior;
    if ((w.shellBits & kRegionExterior) &&
        (s.offsetExterior != 0.0f || s.offsetExteriorVar != 0.0f))
        w.offsetBits |= kRegionExterior;
    w.selectionPresence = w.presentRegions;
    w.selectionBits = selectionFlags(s, w.shellBits);
    w.interiorKept = !s.removeInterior;
    w.fractureActive = !s.removeInterior && s.fractureInterior;
    return w;
}

}  // namespace trace

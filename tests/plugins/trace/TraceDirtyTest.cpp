/*
 * Checks which build stages a changed trace parameter makes dirty, and the switches derived from
 * the settings on which that choice rests. The decision needs both sides of a change: the new
 * settings and switches, and the extension sides, shell bits and selection bits of the last build.
 * The helper after() puts such a context together, and a table of single changes is then run
 * through dirtyStagesForParam.
 */
#include <gtest/gtest.h>

#include "plugins/trace/build/TraceDirty.h"

using namespace trace;

namespace {

// The context after a build with the given settings, with one change applied afterwards.
DirtyContext after(TraceSettings built, void (*change)(TraceSettings&)) {
    // The old switches have to be derived first, because the change is made in place on the same
    // settings. The context then pairs the new settings and switches with the old sides, shell and
    // selection bits.
    TraceSwitches before = deriveSwitches(built);
    change(built);
    return {built, deriveSwitches(built), before.extendSides, before.shellBits,
            before.selectionBits};
}

TraceSettings shelled() {
    TraceSettings s;
    s.shellExterior = s.shellInterior = true;
    s.shellExteriorAmount = s.shellInteriorAmount = 5.0f;
    return s;
}

// Only the top has an amount, so a new top amount keeps the same sides while an amount on the left
// adds one.
TraceSettings extended() {
    TraceSettings s;
    s.extend = true;
    s.extendTop = 5.0f;
    return s;
}

}  // namespace

TEST(TraceDirty, ChangesMarkTheTailOfTheChainTheyReach) {
    // Many rows come in pairs that differ in the state before the change. A seed matters only once
    // something random is on, and an extension amount that goes from 5 to 10 needs just a refresh
    // and a selection, while a new side starts again at the extend stage.
    struct {
        const char* what;
        ParamID id;
        TraceSettings built;
        void (*change)(TraceSettings&);
        // The exact mask, so a stage too many fails just as one too few does.
        uint32_t expected;
    } cases[] = {
        {"width", kWidth, {}, [](TraceSettings& s) { s.width = 3; }, fromStage(kTraceStageOutput)},
        {"seed, nothing random", kSeed, {}, [](TraceSettings& s) { s.seed = 1; }, 0},
        {"seed, fractured",
         kSeed,
         {},
         [](TraceSettings& s) { s.fractureInterior = true; },
         fromStage(kTraceStageFracture)},
        {"seed, shelled", kSeed, shelled(), [](TraceSettings& s) { s.seed = 1; },
         fromStage(kTraceStageOffset)},
        {"extend, no amounts", kExtend, {}, [](TraceSettings& s) { s.extend = true; }, 0},
        {"extension amount, same sides", kExtendTop, extended(),
         [](TraceSettings& s) { s.extendTop = 10; }, kTraceStageRefresh | kTraceStageSelect},
        {"extension amount, new side", kExtendLeft, extended(),
         [](TraceSettings& s) { s.extendLeft = 2; }, fromStage(kTraceStageExtend)},
        {"thickness", kShellExteriorAmount, shelled(),
         [](TraceSettings& s) { s.shellExteriorAmount = 2; }, fromStage(kTraceStageOffset)},
        {"thickness from nothing",
         kShellExteriorAmount,
         {},
         [](TraceSettings& s) {
             // The shell is switched on together with its amount, so the old build had no shell
             // bit and the new one has. That takes the rebuild back to the shell stage, where a
             // mere change from 5 to 2 begins at the offset stage.
             s.shellExterior = true;
             s.shellExteriorAmount = 2;
         },
         fromStage(kTraceStageShell)},
        {"interior offset, no shell",
         kOffsetInterior,
         {},
         [](TraceSettings& s) { s.offsetInterior = 3; },
         0},
        {"colour",
         kColor,
         {},
         [](TraceSettings& s) { s.color = Point3(1.0f, 0.0f, 0.0f); },
         fromStage(kTraceStageClassify)},
        {"selection",
         kSelectExteriorFront,
         {},
         [](TraceSettings& s) { s.selectExteriorFront = true; },
         kTraceStageSelect},
        {"selection of a missing side wall",
         kSelectExteriorBack,
         {},
         [](TraceSettings& s) { s.selectExteriorBack = true; },
         0},
        {"demolition frame", kDemolitionFrame, {}, [](TraceSettings&) {}, 0},
        {"new source", kBitmap, {}, [](TraceSettings&) {}, kTraceStagesAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing is dirty beforehand, so the result holds the marks of this change alone.
        EXPECT_EQ(dirtyStagesForParam(c.id, 0, after(c.built, c.change)), c.expected);
    }
    // Marks add to what is already dirty, except a new source, which replaces them.
    DirtyContext ctx = after({}, [](TraceSettings& s) { s.width = 3; });
    // The select stage passed in is already part of the tail from the output stage, so adding it
    // leaves the mask the same.
    EXPECT_EQ(dirtyStagesForParam(kWidth, kTraceStageSelect, ctx), fromStage(kTraceStageOutput));
}

TEST(TraceDirty, DerivedSwitches) {
    TraceSettings s;
    s.removeExterior = true;
    s.extend = true;
    s.extendLeft = 10;
    s.selectExteriorFront = true;
    s.shellExterior = true;
    s.shellExteriorAmount = 1;
    TraceSwitches w = deriveSwitches(s);
    // The exterior is marked as removed and yet counts as present here, with the shell and the
    // extension both on.
    EXPECT_EQ(w.presentRegions & kRegionExterior, kRegionExterior);
    EXPECT_TRUE(w.selectionBits & kSelExteriorFront);
    EXPECT_TRUE(w.shellBits & kRegionExterior);
    // Only the left side was given an amount, so the extension switch alone brings in no other
    // side.
    EXPECT_EQ(w.extendSides, kExtendLeftBit);

    // With the lock on, the interior gets its shell bit although only the exterior amount is set.
    TraceSettings lock;
    lock.shellLock = true;
    lock.shellInterior = true;
    lock.shellExteriorAmount = 2;
    EXPECT_TRUE(deriveSwitches(lock).shellBits & kRegionInterior);
    // Removing the interior takes away its shell and its selection, even with both still asked for
    // in the settings.
    lock.removeInterior = true;
    lock.selectInteriorFront = true;
    EXPECT_EQ(deriveSwitches(lock).shellBits & kRegionInterior, 0);
    EXPECT_EQ(deriveSwitches(lock).selectionBits & kSelInteriorFront, 0);
}

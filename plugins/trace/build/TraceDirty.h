#pragma once

#include <cstdint>

#include "plugins/trace/build/TraceParamIds.h"
#include "plugins/trace/build/TraceSettings.h"
#include "plugins/trace/build/TraceTypes.h"

namespace trace {

// What decides which stages a change invalidates: the settings now, the switches derived from
// them, and the switches as the last build left them.
struct DirtyContext {
    TraceSettings settings;
    TraceSwitches switches;
    int lastExtendSides = 0, lastShellBits = 0, lastSelectBits = 0;
};

// The dirty word after a change of parameter id: the stages it invalidates ORed in, or every
// stage for a change of source or of the switches that decide whether a build runs.
uint32_t dirtyStagesForParam(ParamID id, uint32_t dirty, const DirtyContext& context);

}  // namespace trace

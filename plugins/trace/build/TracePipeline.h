#pragma once

#include <memory>

#include "host/bitmap/Bitmap.h"
#include "plugins/trace/build/TraceProgress.h"
#include "plugins/trace/build/TraceSettings.h"
#include "plugins/trace/build/TraceTypes.h"

namespace trace {

// Hands the build its source image when the sample stage runs.
class TraceSourceProvider {
public:
    virtual ~TraceSourceProvider() = default;
    // The image to sample, or null when there is none; desc gets its description.
    virtual Bitmap* acquire(const TraceSettings& s, std::unique_ptr<BitmapInfo>& desc) = 0;
    // Called once after sampling with what acquire gave.
    virtual void release(Bitmap*) {}
};

enum class BuildResult { kBuilt, kCancelled };

// The chain of stages from a source to the output mesh, with every stage's result cached so
// that a change redoes only the stages its dirty bits name.
class TracePipeline {
public:
    TraceStageCache cache;
    uint32_t dirty = kTraceStagesAll;
    int lastExtendSides = 0, lastShellBits = 0, lastSelectBits = 0;

    // Runs the dirty stages in order and writes the output; a cancelled build leaves the
    // fallback rectangle in out and the dirty bits of the stage it stopped in.
    BuildResult build(Mesh& out, const TraceSettings& s, TraceSourceProvider& source,
                      TraceProgress& progress);

    // The object's rectangle of width x length, shown when a build is cancelled.
    static void buildFallbackRectangle(Mesh& out, float width, float length);
};

// Selects the output faces whose final material answers to a set selection bit.
void applyOutputSelection(Mesh& mesh, int selectionBits);

}  // namespace trace

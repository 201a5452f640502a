#pragma once

#include "host/bitmap/Bitmap.h"
#include "plugins/trace/build/TraceProgress.h"
#include "plugins/trace/build/TraceSettings.h"
#include "plugins/trace/build/TraceTypes.h"

namespace trace {

enum class SampleResult { kSampled, kFailed, kCancelled };

// Reads a source into the cache's pixel grid: one vertex per pixel corner over the unit
// square, two faces per pixel, one colour per pixel. A source that is too large to index, or a
// row that cannot be read, fails the sample and leaves the cache reset; so does Esc, which
// also clears the stage meshes.
SampleResult sampleSourceToGrid(TraceStageCache& cache, const Bitmap& source,
                                TraceProgress& progress);

// The grid of one pixel, all four vertices pinned, with no pixel records or colours.
void buildOnePixelGrid(TraceStageCache& cache);

TraceHsv rgbToHsv(float r, float g, float b);

// Marks every pixel interior or exterior by its colour, in the face sets and material ids. A
// grid without source is all exterior. False when Esc stopped it.
bool classifyPixels(TraceStageCache& cache, const TraceSettings& s, TraceProgress& progress);

}  // namespace trace

#pragma once

#include "plugins/trace/build/TraceProgress.h"
#include "plugins/trace/build/TraceTypes.h"

namespace trace {

struct FractureSettings {
    int count = 30;      // target pixels a piece
    int variation = 30;  // percent
};

// Grows random pieces of about count pixels over the interior pixels, from seeds in an order
// drawn from the runtime generator (seeded by the caller), and cuts every piece loose: pieces
// that touch nowhere are detached together. Writes each pixel's piece into its record. False
// when Esc stopped it; nothing is detached then.
bool fractureInterior(Mesh& mesh, const BitArray& interiorFaces,
                      std::vector<std::vector<TracePixel>>& rows, int width, int height,
                      const FractureSettings& settings, TraceProgress& progress);

// A draw from 0 to k - 1 built from as many runtime draws as the range needs.
int uniformDraw(int k);

}  // namespace trace

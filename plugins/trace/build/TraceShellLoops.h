#pragma once

#include "plugins/trace/build/TraceTypes.h"

namespace trace {

// Replaces out with the chains of visible open edges of the face set (with openEdgesOnly
// false, also edges to faces outside it), each with the side the region lies on and a seam at
// its sharpest corner. Where two outlines touch at one vertex the chain keeps to faces next to
// the ones it came along.
int traceShellLoops(const Mesh& mesh, const BitArray& faces, ShellLoops& out, bool openEdgesOnly);

}  // namespace trace

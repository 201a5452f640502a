#pragma once

#include "plugins/trace/build/TraceProgress.h"
#include "plugins/trace/build/TraceSettings.h"
#include "plugins/trace/build/TraceTypes.h"

namespace trace {

// Adds a strip of faces between the exterior's outline on every extended image edge and two
// extension corners that stay at the unit square's corners until placeExtensionCorners moves
// them; then maps the whole mesh on channel 1 from above. Mode 0 gives the strips their own
// copies of the outline vertices. Fills the corner slots and the frame's vertex set.
void buildExtensionFrame(Mesh& mesh, const ExtensionAmounts& sides, int extendMode,
                         ExtensionCorners& corners, BitArray& frameVerts);

// Moves the corners of every extended side, and their back copies, out to the world size of
// the scaled output, with their map values and those of the walls at the corners. A width or
// length of 0 keeps the map values at the image edge. False when Esc stopped it.
bool placeExtensionCorners(Mesh& mesh, const ExtensionAmounts& sides, float width, float length,
                           const ExtensionCorners& corners,
                           const std::vector<ExtensionWallLink>& wallLinks,
                           TraceProgress& progress);

// Whether corner k (0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right) is active.
bool cornerActive(const ExtensionAmounts& sides, int k);
Point3 cornerPosition(int k);

}  // namespace trace

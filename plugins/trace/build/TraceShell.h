#pragma once

#include "plugins/trace/build/TraceProgress.h"
#include "plugins/trace/build/TraceSettings.h"
#include "plugins/trace/build/TraceTypes.h"

namespace trace {

// What one call of buildShell shells and how it marks the result.
struct ShellPart {
    int backId = kMatExteriorBack;
    int sideId = kMatExteriorWall;
    int backSmoothing = 0, sideSmoothing = 0;
    ExtensionAmounts sides;                // for the walls along the extension frame
    ExtensionCorners* corners = nullptr;   // given for the exterior only
    const BitArray* frameVerts = nullptr;  // the extension frame's vertices
};

// Clones the faces of the set as flipped backs and stands walls on every open outline edge,
// with their map values on channel 1; fills each region's front and back vertex sets. The
// solids stay flat until applyShellOffsets. False when Esc stopped it (no walls are added).
bool buildShell(Mesh& mesh, BitArray& faces, ShellLoops& regions,
                std::vector<WallUvLink>& wallLinks, std::vector<ExtensionWallLink>& extensionLinks,
                const ShellPart& part, TraceProgress& progress);

// The shell stage: the exterior (with the extension strips) and the interior, each when its
// shell is on with a thickness, then the final material ids. False when Esc stopped it.
bool shellRegions(Mesh& mesh, TraceStageCache& cache, const TraceSettings& s,
                  const ExtensionAmounts& sides, bool interiorShell, TraceProgress& progress);

// Final material ids from the building ones.
int finalMaterial(int id);

// Gives every region its own random thickness and offset along z and the walls their map
// values along their height. Draws from the runtime generator after seeding it with seed.
void applyShellOffsets(Mesh& mesh, const TraceStageCache& cache, const TraceSettings& s,
                       int shellBits);

// A value spread evenly over amount - |variation| .. amount + |variation| by one draw.
float variedValue(float amount, float variation, int draw);

}  // namespace trace

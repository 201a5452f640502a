#pragma once

#include "host/mesh/Mesh.h"

namespace runner {

// A box of width (X), length (Y) and height (Z) with its pivot at the centre of its base: six
// sides of two faces, each side its own smoothing group and material id, UVs 0 to 1 per side.
Mesh MakeBox(float width, float length, float height);

}  // namespace runner

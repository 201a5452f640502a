#pragma once

#include <vector>

#include "tools/checks/Fracture.h"

namespace checks::exact {

// Whether two closed, outward, manifold solids that do not cross themselves have interiors that
// meet, by an exact boolean of the two: slow, for the pairs no quicker test decides.
bool interiorsMeet(const Fracture& f, const std::vector<Tri>& a, const std::vector<Tri>& b);

}  // namespace checks::exact

#pragma once

#include "mesh/geometry/KXPoint3.h"

namespace Kalvex {

// The direction need not be of unit length.
struct KXRay {
    KXPoint3 origin;
    KXPoint3 direction;
};

}  // namespace Kalvex

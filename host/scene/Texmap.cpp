#include "host/scene/Texmap.h"

// A map that only knows its mono value shows it as grey.
Point3 Texmap::EvalColor(ShadeContext& sc) {
    float v = EvalMono(sc);
    return Point3(v, v, v);
}

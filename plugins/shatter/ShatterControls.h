#pragma once

#include "host/geom/Interval.h"
#include "host/geom/Matrix3.h"
#include "host/scene/Control.h"

// A matrix controller's value at t, read in the given mode; identity where there is no
// controller.
inline Matrix3 MatrixValue(Control* c, TimeValue t, GetSetMethod method) {
    Matrix3 m;
    Interval valid = FOREVER;
    if (c)
        c->GetValue(t, &m, valid, method);
    return m;
}

#pragma once

#include "host/HostApi.h"
#include "host/geom/Matrix3.h"
#include "host/geom/Quat.h"

// The parts of an affine transform. Its linear part is taken apart by the polar decomposition
// F Q S of the matrix: a point (a row vector) is turned by the rotation q (Quat::ToMatrix gives
// Q), mirrored through the origin when f is -1, then stretched by k along the axes of the
// rotation u, S = U diag(k) U^T; t is the translation row. A rotation followed by a scale along
// the parent's axes so comes back as that rotation and that scale, where the lengths of the
// rows would mix the two.
struct AffineParts {
    Point3 t;
    Quat q;
    Quat u;
    Point3 k{1.0f, 1.0f, 1.0f};
    float f = 1.0f;
};

HOST_API void decomp_affine(const Matrix3& m, AffineParts* parts);

#include "host/geom/Decompose.h"

#include "host/geom/affine/AffineMath.h"

namespace {

// Quat::ToMatrix builds the transpose of the column-vector rotation of the same four numbers,
// so the host's quaternion of a matrix is the one of its transpose.
Quat hostQuat(const affine::Mat3& rotation) {
    affine::Quat q = affine::quatFromMatrix(affine::transpose(rotation));
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

}  // namespace

void decomp_affine(const Matrix3& m, AffineParts* parts) {
    affine::Mat3 a;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            a.m[r][c] = m[r][c];
    affine::Mat3 q, s;
    parts->t = m.GetTrans();
    parts->f = 1.0f;
    if (affine::polarDecompose(a, q, s) < 0.0) {
        parts->f = -1.0f;
        for (auto& row : q.m)
            for (double& e : row)
                e = -e;
    }
    parts->q = hostQuat(q);
    affine::Mat3 u;
    affine::Vec3 k = affine::spectralDecompose(s, u);
    affine::Quat stretch = affine::quatFromMatrix(u);
    // The stretch axes nearest the frame's own, with k reordered to match.
    affine::Quat turned = stretch * affine::snuggleStretch(stretch, k);
    parts->u = hostQuat(affine::rotationOf(turned));
    parts->k = Point3(static_cast<float>(k.x), static_cast<float>(k.y), static_cast<float>(k.z));
}

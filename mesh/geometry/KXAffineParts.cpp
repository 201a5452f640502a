#include <cmath>
#include <limits>

#include "host/geom/affine/AffineMath.h"
#include "mesh/geometry/KXMatrix4.h"

namespace Kalvex {

namespace {

using affine::Mat3;
using affine::Quat;
using affine::Vec3;

KXQuat toKXQuat(const Quat& q) {
    KXQuat out;
    out.set(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w));
    return out;
}

Quat fromKXQuat(const KXQuat& q) {
    return {q.v.x, q.v.y, q.v.z, q.w};
}

KXPoint3 toKXPoint3(const Vec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

Vec3 fromKXPoint3(const KXPoint3& p) {
    return {p.x, p.y, p.z};
}

// The linear block read with column vectors: the elements as stored, so the decomposition is
// that of the transpose of the row-vector transform. Its rotation comes back through
// KXQuat::toMatrix, whose angle-axis builder stores the column-vector rotation as it is.
bool linearBlock(const KXMatrix4& m, Mat3& a) {
    bool finite = true;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            a.m[r][c] = m.at(r, c);
            finite = finite && std::isfinite(a.m[r][c]);
        }
    return finite;
}

void setUndefined(KXAffineParts& parts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    parts.q.set(nan, nan, nan, nan);
    parts.u.set(nan, nan, nan, nan);
    parts.k.set(nan, nan, nan);
    parts.f = 1.0f;
}

// H = T F R U K U^T: the polar factors Q S of the linear block, Q = F R with F the sign of the
// determinant, and the spectral decomposition S = U K U^T with U snuggled towards the identity.
void decomposeAffine(const KXMatrix4& m, KXAffineParts& parts) {
    parts.t.set(m.at(0, 3), m.at(1, 3), m.at(2, 3));
    Mat3 a;
    if (!linearBlock(m, a)) {
        setUndefined(parts);  // an infinity or a NaN has no factors
        return;
    }
    Mat3 q, s;
    double det = affine::polarDecompose(a, q, s);
    parts.f = 1.0f;
    if (det < 0.0) {
        parts.f = -1.0f;
        for (auto& row : q.m)
            for (double& e : row)
                e = -e;
    }
    parts.q = toKXQuat(affine::quatFromMatrix(q));
    Mat3 u;
    Vec3 k = affine::spectralDecompose(s, u);
    Quat stretch = affine::quatFromMatrix(u);
    Quat p = affine::snuggleStretch(stretch, k);
    parts.u = toKXQuat(stretch * p);
    parts.k = toKXPoint3(k);
}

}  // namespace

void KXMatrix4::decompose(KXAffineParts& parts) const {
    decomposeAffine(*this, parts);
}

KXMatrix4 transformPart(int part, const KXMatrix4& m) {
    KXMatrix4 out;
    KXAffineParts parts;
    switch (part) {
        case kPartScale:
            m.decompose(parts);
            out.setScale(parts.k);
            break;
        case kPartRotation:
            m.decompose(parts);
            out = parts.q.toMatrix();
            break;
        case kPartTranslation:
            out.setTranslate(m.getRow(3));
            break;
        default:
            break;
    }
    return out;
}

// H^-1 = U K^-1 U^T R^T F T^-1 = F R^T (R U) K^-1 (R U)^T T^-1: the rotation conjugated, the
// stretch rotation carried by the rotation, the factors inverted, and the translation moved
// back through the inverse linear part.
KXAffineParts invertAffineParts(const KXAffineParts& parts) {
    KXAffineParts inv;
    Quat q = fromKXQuat(parts.q), u = fromKXQuat(parts.u);
    Quat qInv = affine::conjugate(q);
    Quat uInv = q * u;
    Vec3 k = fromKXPoint3(parts.k);
    for (int i = 0; i < 3; ++i)
        k[i] = k[i] == 0.0 ? 0.0 : 1.0 / k[i];

    // -L^-1 t, with L^-1 = U K^-1 U^T R^T F.
    Vec3 t = affine::scaled(fromKXPoint3(parts.t), -parts.f);
    t = affine::rotate(affine::conjugate(u), affine::rotate(qInv, t));
    for (int i = 0; i < 3; ++i)
        t[i] *= k[i];
    t = affine::rotate(u, t);

    inv.t = toKXPoint3(t);
    inv.q = toKXQuat(qInv);
    inv.u = toKXQuat(uInv);
    inv.k = toKXPoint3(k);
    inv.f = parts.f;
    return inv;
}

}  // namespace Kalvex

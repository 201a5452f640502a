/*
 * Implements storage, comparison, arithmetic and point transforms for a 4 x 4 row-vector matrix. A
 * point is multiplied by the three linear rows and row 3 is then added, so column 3 has no effect
 * on a transformed point. The bulk and free-function forms all go through pointTransform, and
 * conversion to and from the host type carries columns 0 to 2 alone.
 */
#include "mesh/geometry/KXMatrix4.h"

#include <cmath>
#include <cstring>

namespace Kalvex {

KXMatrix4::KXMatrix4(bool identity) {
    if (identity)
        setIdentity();
    else
        setZero();
}

// The negated comparison makes a NaN element count as a difference, even against itself.
bool KXMatrix4::operator==(const KXMatrix4& o) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(m_[r][c] == o.m_[r][c]))
                return false;
    return true;
}

// The tolerance is inclusive and applies per element, with column 3 left out. Two equal infinities
// fail here, because their difference is NaN, although operator== accepts them.
bool KXMatrix4::equals(const KXMatrix4& o, float epsilon) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(std::fabs(m_[r][c] - o.m_[r][c]) <= epsilon))
                return false;
    return true;
}

// An exact test that, unlike operator==, also covers column 3.
bool KXMatrix4::isIdentity() const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(m_[r][c] == (r == c ? 1.0f : 0.0f)))
                return false;
    return true;
}

void KXMatrix4::setIdentity() {
    setZero();
    for (int i = 0; i < 4; ++i)
        m_[i][i] = 1.0f;
}

void KXMatrix4::setZero() {
    for (auto& row : m_)
        for (float& e : row)
            e = 0.0f;
}

// Row-major order: element (r, c) lands at out[4 * r + c], so the translation is at 12, 13 and 14.
void KXMatrix4::getValues(float out[16]) const {
    std::memcpy(out, m_, sizeof(m_));
}

void KXMatrix4::setRow(int r, float x, float y, float z) {
    m_[r][0] = x, m_[r][1] = y, m_[r][2] = z;
}

// Starting from the identity supplies column 3, which setRow does not write.
KXMatrix4::KXMatrix4(const Matrix3& m) : KXMatrix4(true) {
    for (int r = 0; r < 4; ++r) {
        const Point3 row = m.GetRow(r);
        setRow(r, row.x, row.y, row.z);
    }
}

Matrix3 KXMatrix4::toMatrix3() const {
    Matrix3 out;
    out.IdentityMatrix();
    for (int r = 0; r < 4; ++r)
        out.SetRow(r, Point3(m_[r][0], m_[r][1], m_[r][2]));
    return out;
}

// The product is built in a separate matrix, so the result can be assigned back to either operand.
KXMatrix4 KXMatrix4::operator*(const KXMatrix4& b) const {
    KXMatrix4 out(false);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m_[r][k] * b.m_[k][c];
            out.m_[r][c] = sum;
        }
    return out;
}

KXMatrix4 KXMatrix4::operator+(const KXMatrix4& b) const {
    KXMatrix4 out(*this);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m_[r][c] += b.m_[r][c];
    return out;
}

KXMatrix4 KXMatrix4::operator-(const KXMatrix4& b) const {
    KXMatrix4 out(*this);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m_[r][c] -= b.m_[r][c];
    return out;
}

KXPoint3 KXMatrix4::pointTransform(const KXPoint3& p) const {
    return vectorTransform(p) + getRow(3);
}

// Leaves out row 3, so a direction is not shifted by the translation.
KXPoint3 KXMatrix4::vectorTransform(const KXPoint3& v) const {
    return {v.x * m_[0][0] + v.y * m_[1][0] + v.z * m_[2][0],
            v.x * m_[0][1] + v.y * m_[1][1] + v.z * m_[2][1],
            v.x * m_[0][2] + v.y * m_[1][2] + v.z * m_[2][2]};
}

void KXMatrix4::transformPoints(KXPoint3* points, int count, int stride) const {
    for (int i = 0; i < count; ++i, points += stride)
        *points = pointTransform(*points);
}

// Strides count whole points, not bytes: an outStride of 2 advances out by 6 floats.
void KXMatrix4::transformPoints(const KXPoint3* in, float* out, int count, int inStride,
                                int outStride) const {
    for (int i = 0; i < count; ++i, in += inStride, out += 3 * outStride) {
        KXPoint3 p = pointTransform(*in);
        out[0] = p.x, out[1] = p.y, out[2] = p.z;
    }
}

KXPoint3 operator*(const KXPoint3& p, const KXMatrix4& m) {
    return m.pointTransform(p);
}

KXPoint3 transformPoint(const KXMatrix4& m, const KXPoint3& p) {
    return m.pointTransform(p);
}

}  // namespace Kalvex

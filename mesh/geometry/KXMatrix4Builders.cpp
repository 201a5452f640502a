/*
 * Builds and composes elementary transforms for row vectors. The setters overwrite the whole
 * matrix. The rotating and scaling methods build a temporary with those setters and multiply it on
 * the right to act after the current transform, or on the left to act before it.
 */
#include <cfloat>
#include <cmath>

#include "mesh/geometry/KXMatrix4.h"

namespace Kalvex {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

KXMatrix4 rotationX(float angle) {
    KXMatrix4 r;
    r.setRotateX(angle);
    return r;
}
KXMatrix4 rotationY(float angle) {
    KXMatrix4 r;
    r.setRotateY(angle);
    return r;
}
KXMatrix4 rotationZ(float angle) {
    KXMatrix4 r;
    r.setRotateZ(angle);
    return r;
}
KXMatrix4 scaling(const KXPoint3& k) {
    KXMatrix4 s;
    s.setScale(k);
    return s;
}

}  // namespace

// A positive angle, in radians, turns +Y towards +Z: a quarter turn takes (0, 1, 0) to about (0,
// 0, 1).
void KXMatrix4::setRotateX(float angle) {
    setIdentity();
    float c = std::cos(angle), s = std::sin(angle);
    m_[1][1] = c, m_[1][2] = s, m_[2][1] = -s, m_[2][2] = c;
}

void KXMatrix4::setRotateY(float angle) {
    setIdentity();
    float c = std::cos(angle), s = std::sin(angle);
    m_[0][0] = c, m_[0][2] = -s, m_[2][0] = s, m_[2][2] = c;
}

void KXMatrix4::setRotateZ(float angle) {
    setIdentity();
    float c = std::cos(angle), s = std::sin(angle);
    m_[0][0] = c, m_[0][1] = s, m_[1][0] = -s, m_[1][1] = c;
}

void KXMatrix4::setScale(const KXPoint3& k) {
    setIdentity();
    m_[0][0] = k.x, m_[1][1] = k.y, m_[2][2] = k.z;
}

void KXMatrix4::setTranslate(const KXPoint3& t) {
    setIdentity();
    setRow(3, t);
}

// Stored as the column-vector rotation by +angle, so with row vectors it turns points by -angle
// about the axis; the quaternion and -Z frame builders rely on this.
void KXMatrix4::setAngleAxis(const KXPoint3& a, float angle) {
    setIdentity();
    // The axis must have unit length: for (1, 0, 0) element (0, 0) is t + c = 1, while a longer
    // axis would add scale.
    float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    m_[0][0] = t * a.x * a.x + c;
    m_[0][1] = t * a.x * a.y - s * a.z;
    m_[0][2] = t * a.x * a.z + s * a.y;
    m_[1][0] = t * a.x * a.y + s * a.z;
    m_[1][1] = t * a.y * a.y + c;
    m_[1][2] = t * a.y * a.z - s * a.x;
    m_[2][0] = t * a.x * a.z - s * a.y;
    m_[2][1] = t * a.y * a.z + s * a.x;
    m_[2][2] = t * a.z * a.z + c;
}

void KXMatrix4::setRotateNegZTo(const KXPoint3& dir, float epsilon) {
    // This is the negated cross product of (0, 0, -1) and dir, because setAngleAxis turns row
    // vectors the opposite way about its axis.
    KXPoint3 axis(-dir.y, dir.x, 0.0f);
    float lengthSq = axis.x * axis.x + axis.y * axis.y + axis.z * axis.z;
    float epsilonSq = epsilon * epsilon;
    if (lengthSq < epsilonSq) {
        // dir lies on the Z axis: (0, 0, -1) needs nothing, (0, 0, 1) a half turn about X.
        if (dir.z * dir.z < epsilonSq) {
            setIdentity();
            return;
        }
        axis.set(1.0f, 0.0f, 0.0f);
    }
    // For a unit dir the axis length is the sine of the angle from -Z. The arcsine reaches only a
    // quarter turn, so dir.z > 0 takes the supplement: dir (0.6, 0, 0.8) gives s = 0.6, an arcsine
    // of about 0.644 and an angle of about 2.498.
    float s = detail::safeSqrt(lengthSq);
    float angle = s <= 1.0f ? std::asin(s) : kHalfPi;
    if (dir.z > 0.0f)
        angle = kPi - angle;
    axis.normalize(FLT_EPSILON);
    setAngleAxis(axis, angle);
}

// Points turn about Z by c first, then about X by b, then about Y by a.
void KXMatrix4::setEuler(float a, float b, float c) {
    setIdentity();
    rotateZ(c);
    rotateX(b);
    rotateY(a);
}

void KXMatrix4::rotateX(float angle) {
    *this = *this * rotationX(angle);
}
void KXMatrix4::rotateY(float angle) {
    *this = *this * rotationY(angle);
}
void KXMatrix4::rotateZ(float angle) {
    *this = *this * rotationZ(angle);
}
void KXMatrix4::preRotateX(float angle) {
    *this = rotationX(angle) * *this;
}
void KXMatrix4::preRotateY(float angle) {
    *this = rotationY(angle) * *this;
}
void KXMatrix4::preRotateZ(float angle) {
    *this = rotationZ(angle) * *this;
}
void KXMatrix4::scale(const KXPoint3& k) {
    *this = *this * scaling(k);
}
void KXMatrix4::preScale(const KXPoint3& k) {
    *this = scaling(k) * *this;
}

// Adding to row 3 equals multiplying by a translation on the right only while column 3 is (0, 0,
// 0, 1).
void KXMatrix4::translate(const KXPoint3& t) {
    setRow(3, getRow(3) + t);
}

// The shift passes through the linear part: under a uniform scale of 2, t = (1, 0, 0) moves
// results by 2 along X.
void KXMatrix4::preTranslate(const KXPoint3& t) {
    KXMatrix4 shift;
    shift.setTranslate(t);
    *this = shift * *this;
}

void KXMatrix4::noTrans() {
    setRow(3, 0.0f, 0.0f, 0.0f);
}

// Drops scale and shear along with rotation. The translation is saved first because setIdentity
// clears it.
void KXMatrix4::noRot() {
    KXPoint3 t = getRow(3);
    setIdentity();
    setRow(3, t);
}

}  // namespace Kalvex

#pragma once

#include "host/geom/Matrix3.h"
#include "mesh/geometry/KXQuat.h"

namespace Kalvex {

struct KXAffineParts;

// A 4 x 4 float transform for row vectors: rows 0 to 2 hold the linear part, row 3 the
// translation, and a product A * B applies A first. Every matrix the library builds keeps
// column 3 at (0, 0, 0, 1).
class KXMatrix4 {
public:
    explicit KXMatrix4(bool identity = true);
    // The host transform's four rows become columns 0 to 2; column 3 stays (0, 0, 0, 1).
    explicit KXMatrix4(const Matrix3& m);

    bool operator==(const KXMatrix4& o) const;  // the 12 elements of columns 0 to 2
    bool equals(const KXMatrix4& o, float epsilon) const;
    bool isIdentity() const;
    void setIdentity();
    void setZero();
    void getValues(float out[16]) const;
    float& at(int r, int c) { return m_[r][c]; }
    float at(int r, int c) const { return m_[r][c]; }
    KXPoint3 getRow(int r) const { return {m_[r][0], m_[r][1], m_[r][2]}; }
    void setRow(int r, float x, float y, float z);
    void setRow(int r, const KXPoint3& p) { setRow(r, p.x, p.y, p.z); }
    Matrix3 toMatrix3() const;

    KXMatrix4 operator*(const KXMatrix4& b) const;
    KXMatrix4 operator+(const KXMatrix4& b) const;
    KXMatrix4 operator-(const KXMatrix4& b) const;

    // Builders: each starts from the identity.
    void setRotateX(float angle);
    void setRotateY(float angle);
    void setRotateZ(float angle);
    void setScale(const KXPoint3& k);
    void setTranslate(const KXPoint3& t);
    void setAngleAxis(const KXPoint3& axis, float angle);
    void setRotateNegZTo(const KXPoint3& dir, float epsilon);
    void setEuler(float a, float b, float c);

    // M = M x R, and the pre- forms M = R x M.
    void rotateX(float angle);
    void rotateY(float angle);
    void rotateZ(float angle);
    void preRotateX(float angle);
    void preRotateY(float angle);
    void preRotateZ(float angle);
    void scale(const KXPoint3& k);
    void preScale(const KXPoint3& k);
    void translate(const KXPoint3& t);
    void preTranslate(const KXPoint3& t);
    void noTrans();
    void noRot();

    KXPoint3 pointTransform(const KXPoint3& p) const;
    KXPoint3 vectorTransform(const KXPoint3& v) const;
    void transformPoints(KXPoint3* points, int count, int stride) const;
    void transformPoints(const KXPoint3* in, float* out, int count, int inStride,
                         int outStride) const;

    // Replaces M by its inverse; a singular matrix is reported and left unchanged.
    bool invert();

    void decompose(KXAffineParts& parts) const;

private:
    float m_[4][4];
};

KXPoint3 operator*(const KXPoint3& p, const KXMatrix4& m);
KXPoint3 transformPoint(const KXMatrix4& m, const KXPoint3& p);
KXMatrix4 inverse(const KXMatrix4& m);

// Polar decomposition of the linear part read with column vectors (v' = H v, translation in
// column 3): H = T F R U K U^T, with T the translation, F = f I the determinant sign, R the
// rotation q, U the stretch rotation u and K the stretch factors k.
struct KXAffineParts {
    KXPoint3 t;
    KXQuat q;
    KXQuat u;
    KXPoint3 k;
    // Only decompose gives the sign its meaning; +1 keeps an unfilled value harmless.
    float f = 1.0f;

    KXAffineParts() {
        q.set(0.0f, 0.0f, 0.0f, 1.0f);
        u.set(0.0f, 0.0f, 0.0f, 1.0f);
    }
};

// The parts of the inverse transform: H^-1 = T' F R' U' K' U'^T. A zero stretch factor stays
// zero in place of an infinite reciprocal.
KXAffineParts invertAffineParts(const KXAffineParts& parts);

// The parts of a transform that transformPart extracts.
inline constexpr int kPartScale = 0;        // the stretch factors as a diagonal matrix
inline constexpr int kPartRotation = 1;     // the essential rotation
inline constexpr int kPartTranslation = 2;  // row 3, with no decomposition
// Any other part gives the identity.
KXMatrix4 transformPart(int part, const KXMatrix4& m);

}  // namespace Kalvex

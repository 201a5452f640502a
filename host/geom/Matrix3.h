#pragma once

#include "host/geom/Point3.h"

// The host's affine transform: three rows of linear part and a translation row; points are row
// vectors, so p * M applies M and A * B applies A first.
class Matrix3 {
public:
    Matrix3() { IdentityMatrix(); }
    explicit Matrix3(const Point3& r0, const Point3& r1, const Point3& r2, const Point3& r3)
        : rows_{r0, r1, r2, r3} {}

    void IdentityMatrix() {
        rows_[0] = Point3::XAxis;
        rows_[1] = Point3::YAxis;
        rows_[2] = Point3::ZAxis;
        rows_[3] = Point3::Origin;
    }

    Point3& operator[](int row) { return rows_[row]; }
    const Point3& operator[](int row) const { return rows_[row]; }
    Point3 GetRow(int row) const { return rows_[row]; }
    void SetRow(int row, const Point3& p) { rows_[row] = p; }
    Point3 GetTrans() const { return rows_[3]; }
    void SetTrans(const Point3& t) { rows_[3] = t; }
    void Translate(const Point3& t) { rows_[3] += t; }

    // Rotations (radians, right-handed) and scales applied after what the matrix does already.
    void RotateX(float angle) { *this *= Rotation(1, 2, angle); }
    void RotateY(float angle) { *this *= Rotation(2, 0, angle); }
    void RotateZ(float angle) { *this *= Rotation(0, 1, angle); }
    // Scales the linear part; the translation too when trans is set.
    void Scale(const Point3& s, bool trans = false) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                rows_[i][j] *= s[j];
        if (trans)
            for (int j = 0; j < 3; ++j)
                rows_[3][j] *= s[j];
    }
    void SetScale(const Point3& s) {
        IdentityMatrix();
        Scale(s);
    }

    // Point and vector transforms for row vectors.
    Point3 PointTransform(const Point3& p) const { return VectorTransform(p) + rows_[3]; }
    Point3 VectorTransform(const Point3& v) const {
        return rows_[0] * v.x + rows_[1] * v.y + rows_[2] * v.z;
    }

    Matrix3 operator*(const Matrix3& b) const {
        Matrix3 r;
        for (int i = 0; i < 3; ++i) {
            r.rows_[i] = b.VectorTransform(rows_[i]);
        }
        r.rows_[3] = b.PointTransform(rows_[3]);
        return r;
    }
    Matrix3& operator*=(const Matrix3& b) { return *this = *this * b; }
    bool operator==(const Matrix3& o) const {
        return rows_[0] == o.rows_[0] && rows_[1] == o.rows_[1] && rows_[2] == o.rows_[2] &&
               rows_[3] == o.rows_[3];
    }
    bool operator!=(const Matrix3& o) const { return !(*this == o); }

    // The rotation that turns axis a towards axis b.
    static Matrix3 Rotation(int a, int b, float angle) {
        Matrix3 r;
        float c = std::cos(angle), s = std::sin(angle);
        r.rows_[a][a] = c, r.rows_[a][b] = s;
        r.rows_[b][a] = -s, r.rows_[b][b] = c;
        return r;
    }

private:
    Point3 rows_[4];
};

inline Point3 operator*(const Point3& p, const Matrix3& m) {
    return m.PointTransform(p);
}
inline Matrix3 RotateXMatrix(float angle) {
    return Matrix3::Rotation(1, 2, angle);
}
inline Matrix3 TransMatrix(const Point3& p) {
    Matrix3 m;
    m.SetTrans(p);
    return m;
}
inline Matrix3 ScaleMatrix(const Point3& s) {
    Matrix3 m;
    m.Scale(s);
    return m;
}

// The inverse of an affine transform; a singular linear part gives the identity.
inline Matrix3 Inverse(const Matrix3& m) {
    const Point3 &a = m[0], &b = m[1], &c = m[2];
    Point3 c0 = CrossProd(b, c), c1 = CrossProd(c, a), c2 = CrossProd(a, b);
    float det = DotProd(a, c0);
    if (det == 0.0f)
        return Matrix3();
    // Columns of the inverse of the row matrix are the cofactor rows over the determinant.
    Matrix3 r(Point3(c0.x, c1.x, c2.x) / det, Point3(c0.y, c1.y, c2.y) / det,
              Point3(c0.z, c1.z, c2.z) / det, Point3::Origin);
    r.SetTrans(-r.VectorTransform(m.GetTrans()));
    return r;
}

inline Point3 VectorTransform(const Matrix3& m, const Point3& v) {
    return m.VectorTransform(v);
}

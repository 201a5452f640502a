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
    void Zero() { rows_[0] = rows_[1] = rows_[2] = rows_[3] = Point3::Origin; }

    Point3& operator[](int row) { return rows_[row]; }
    const Point3& operator[](int row) const { return rows_[row]; }
    Point3 GetRow(int row) const { return rows_[row]; }
    void SetRow(int row, const Point3& p) { rows_[row] = p; }
    Point3 GetTrans() const { return rows_[3]; }
    void SetTrans(const Point3& t) { rows_[3] = t; }
    void NoTrans() { rows_[3] = Point3::Origin; }
    void Translate(const Point3& t) { rows_[3] += t; }
    bool IsIdentity() const { return *this == Matrix3(); }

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

private:
    Point3 rows_[4];
};

inline Point3 operator*(const Point3& p, const Matrix3& m) {
    return m.PointTransform(p);
}
inline Point3 VectorTransform(const Matrix3& m, const Point3& v) {
    return m.VectorTransform(v);
}

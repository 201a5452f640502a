#pragma once

// Small double-precision 3 x 3 matrices and quaternions for taking affine transforms apart.
// Matrices here act on column vectors (v' = M v); quaternions are (x, y, z, w), w the scalar.
// Working in double keeps every finite float matrix in range: its cofactors and the norm
// products of the polar iteration neither overflow nor underflow.

#include <cmath>

#include "host/HostApi.h"

namespace affine {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;

    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
};

inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 scaled(const Vec3& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 normalized(const Vec3& a) {
    return scaled(a, 1.0 / std::sqrt(dot(a, a)));
}

struct Mat3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    Vec3 row(int r) const { return {m[r][0], m[r][1], m[r][2]}; }
    Vec3 column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
    void setRow(int r, const Vec3& v) { m[r][0] = v.x, m[r][1] = v.y, m[r][2] = v.z; }

    static Mat3 diagonal(double a, double b, double c) {
        Mat3 d;
        d.m[0][0] = a, d.m[1][1] = b, d.m[2][2] = c;
        return d;
    }
};

inline Mat3 operator*(const Mat3& a, const Mat3& b) {
    Mat3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c];
    return out;
}

inline Vec3 operator*(const Mat3& a, const Vec3& v) {
    return {dot(a.row(0), v), dot(a.row(1), v), dot(a.row(2), v)};
}

inline Mat3 transpose(const Mat3& a) {
    Mat3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = a.m[c][r];
    return out;
}

// The cofactor matrix, the transpose of the adjoint: det(M) M^-T. Its rows are the cross
// products of pairs of rows of M, its columns those of pairs of columns.
inline Mat3 adjointTranspose(const Mat3& a) {
    Mat3 out;
    out.setRow(0, cross(a.row(1), a.row(2)));
    out.setRow(1, cross(a.row(2), a.row(0)));
    out.setRow(2, cross(a.row(0), a.row(1)));
    return out;
}

// Largest column sum of magnitudes.
inline double normOne(const Mat3& a) {
    double best = 0.0;
    for (int c = 0; c < 3; ++c)
        best = std::fmax(best, std::fabs(a.m[0][c]) + std::fabs(a.m[1][c]) + std::fabs(a.m[2][c]));
    return best;
}

// Largest row sum of magnitudes.
inline double normInf(const Mat3& a) {
    return normOne(transpose(a));
}

// The row of largest length; on ties the first.
inline int largestRow(const Mat3& a) {
    int best = 0;
    for (int r = 1; r < 3; ++r)
        if (dot(a.row(r), a.row(r)) > dot(a.row(best), a.row(best)))
            best = r;
    return best;
}

inline int largestColumn(const Mat3& a) {
    return largestRow(transpose(a));
}

// The Householder reflector I - 2 w w^T / (w.w) that maps the unit vector a onto -sign(a[k]) e_k.
// Adding rather than subtracting e_k keeps w away from cancellation, so the reflector always
// exists and its determinant is always -1.
inline Mat3 householder(const Vec3& a, int k) {
    Vec3 w = a;
    w[k] += a[k] < 0.0 ? -1.0 : 1.0;
    double f = 2.0 / dot(w, w);
    Mat3 h;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            h.m[r][c] -= f * w[r] * w[c];
    return h;
}

// The sign that householder(a, k) gives a along e_k.
inline double householderSign(const Vec3& a, int k) {
    return a[k] < 0.0 ? 1.0 : -1.0;
}

struct Quat {
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;
};

// Hamilton product: the rotation of a * b applies b first, then a.
inline Quat operator*(const Quat& a, const Quat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Quat conjugate(const Quat& q) {
    return {-q.x, -q.y, -q.z, q.w};
}

inline Quat scaled(const Quat& q, double s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

// The rotation matrix of a unit quaternion.
inline Mat3 rotationOf(const Quat& q) {
    Mat3 r;
    double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0][0] = 1.0 - 2.0 * (yy + zz), r.m[0][1] = 2.0 * (xy - wz), r.m[0][2] = 2.0 * (xz + wy);
    r.m[1][0] = 2.0 * (xy + wz), r.m[1][1] = 1.0 - 2.0 * (xx + zz), r.m[1][2] = 2.0 * (yz - wx);
    r.m[2][0] = 2.0 * (xz - wy), r.m[2][1] = 2.0 * (yz + wx), r.m[2][2] = 1.0 - 2.0 * (xx + yy);
    return r;
}

inline Vec3 rotate(const Quat& q, const Vec3& v) {
    return rotationOf(q) * v;
}

// The unit quaternion of a rotation matrix.
HOST_API Quat quatFromMatrix(const Mat3& q);

// A = Q S with Q orthogonal and S symmetric positive semi-definite. Returns the determinant of
// the last iterate, whose sign is that of det(A); 0 when A is singular.
HOST_API double polarDecompose(const Mat3& a, Mat3& q, Mat3& s);

// S = U K U^T for a symmetric S: returns the eigenvalues K, U their eigenvectors as columns
// (a proper rotation).
HOST_API Vec3 spectralDecompose(const Mat3& s, Mat3& u);

// Of the 24 quarter-turn rotations p that map the axes onto signed axes, the one that brings
// u p closest to the identity; k is reordered to stay the stretch of u p.
HOST_API Quat snuggleStretch(const Quat& u, Vec3& k);

}  // namespace affine

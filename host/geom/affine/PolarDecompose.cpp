#include "host/geom/affine/AffineMath.h"

namespace affine {

namespace {

// The iteration stops once a step moves the iterate by less than this share of its size.
constexpr double kPolarTolerance = 1.0e-6;
// Scaled Newton converges quadratically and needs about ten steps even for matrices near the
// edge of float range; the cap only guards against an iterate that rounding keeps from
// settling, so that every input ends.
constexpr int kMaxPolarIterations = 100;

// The 2 x 2 polar factor of the top-left block of y, embedded in a 3 x 3 matrix of determinant
// +1. For a 2 x 2 matrix B the polar factor is B + sign(det B) cof(B), normalised: a rotation
// for det B > 0, a reflection for det B < 0, whose sign the third axis then makes up for.
Mat3 planarPolarFactor(const Mat3& y) {
    double a = y.m[0][0], b = y.m[0][1], c = y.m[1][0], d = y.m[1][1];
    bool turn = a * d - b * c >= 0.0;
    double p = turn ? a + d : a - d;
    double q = turn ? b - c : b + c;
    double len = std::sqrt(p * p + q * q);
    Mat3 out;
    if (len == 0.0)
        return out;
    p /= len, q /= len;
    out.m[0][0] = p, out.m[0][1] = q;
    out.m[1][0] = turn ? -q : q, out.m[1][1] = turn ? p : -p;
    out.m[2][2] = turn ? 1.0 : -1.0;
    return out;
}

// X = s u v^T with s > 0: any rotation that carries v onto u is an orthogonal polar factor.
// Reflectors H1 (v onto s1 e1) and H2 (u onto s2 e1) reduce X to s s1 s2 e1 e1^T, whose polar
// factor diag(s1 s2, 1, s1 s2) has determinant +1, as has the product of the two reflectors.
Mat3 rankOnePolarFactor(const Mat3& x) {
    Vec3 v = x.row(largestRow(x));
    if (dot(v, v) == 0.0)
        return Mat3();  // the zero matrix: every rotation will do
    v = normalized(v);
    Vec3 u = normalized(x * v);
    double sign = householderSign(v, 0) * householderSign(u, 0);
    return householder(u, 0) * Mat3::diagonal(sign, 1.0, sign) * householder(v, 0);
}

// A rank-2 X has a null vector n (X n = 0) along the rows of its cofactor matrix and a left
// null vector m (m^T X = 0) along its columns. Reflectors carrying both onto e3 leave a 2 x 2
// block of full rank, whose polar factor is closed-form; the two reflectors cancel in the
// determinant, so the result is a rotation.
Mat3 rankDeficientPolarFactor(const Mat3& x, const Mat3& cofactors) {
    Vec3 n = cofactors.row(largestRow(cofactors));
    if (dot(n, n) == 0.0)
        return rankOnePolarFactor(x);
    Vec3 m = cofactors.column(largestColumn(cofactors));
    Mat3 h1 = householder(normalized(n), 2);
    Mat3 h2 = householder(normalized(m), 2);
    return h2 * planarPolarFactor(h2 * x * h1) * h1;
}

Mat3 combine(const Mat3& a, double fa, const Mat3& b, double fb) {
    Mat3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = fa * a.m[r][c] + fb * b.m[r][c];
    return out;
}

}  // namespace

// Newton's iteration X <- (g X + (g X)^-T) / 2 on X = A^T converges to the orthogonal factor of
// A^T = Q^T (Q S Q^T), that is to Q^T. The scale g = sqrt(|X^-1| / |X|), with each norm
// estimated as the root of its one- and infinity-norms and X^-T = cof(X) / det(X), balances
// the singular values so that convergence is quadratic from the first step.
double polarDecompose(const Mat3& a, Mat3& q, Mat3& s) {
    Mat3 x = transpose(a);
    double xOne = normOne(x), xInf = normInf(x);
    double det = 0.0;
    for (int i = 0; i < kMaxPolarIterations; ++i) {
        Mat3 cof = adjointTranspose(x);
        det = dot(x.row(0), cof.row(0));
        if (det == 0.0) {
            x = rankDeficientPolarFactor(x, cof);
            break;
        }
        double gamma =
            std::sqrt(std::sqrt((normOne(cof) * normInf(cof)) / (xOne * xInf)) / std::fabs(det));
        Mat3 next = combine(x, 0.5 * gamma, cof, 0.5 / (gamma * det));
        double change = normOne(combine(x, 1.0, next, -1.0));
        x = next;
        xOne = normOne(x), xInf = normInf(x);
        if (!(change > xOne * kPolarTolerance))
            break;  // settled, or no longer a number
    }
    q = transpose(x);
    s = x * a;
    for (int r = 0; r < 3; ++r)
        for (int c = r + 1; c < 3; ++c)
            s.m[r][c] = s.m[c][r] = 0.5 * (s.m[r][c] + s.m[c][r]);
    return det;
}

}  // namespace affine

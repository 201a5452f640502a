#include "mesh/geometry/GeometryUtils.h"

#include <cmath>

namespace Kalvex {

namespace {

// Solves the 2 x 2 normal equations of p - a = v e0 + w e1 from their dot products. A triangle
// without area has a zero denominator and no coordinates: (0, 0, 0).
KXPoint3 solveBarycentric(float d00, float d01, float d11, float d20, float d21, float den) {
    if (den == 0.0f)
        return {};
    float v = (d11 * d20 - d01 * d21) / den;
    float w = (d00 * d21 - d01 * d20) / den;
    return {1.0f - v - w, v, w};
}

template <class P>
KXPoint3 barycentricOf(const P& a, const P& b, const P& c, const P& p) {
    P e0 = b - a, e1 = c - a, d = p - a;
    float d00 = e0.dot(e0), d01 = e0.dot(e1), d11 = e1.dot(e1);
    return solveBarycentric(d00, d01, d11, d.dot(e0), d.dot(e1), d00 * d11 - d01 * d01);
}

// Distance of p from the line a -> b, positive on the left.
float signedLineDistance(const KXPoint2& a, const KXPoint2& b, const KXPoint2& p) {
    KXPoint2 e = b - a;
    float len = e.length();
    KXPoint2 n(-e.y / len, e.x / len);
    return (p - a).dot(n);
}

// The row-vector rotation about a unit axis u by the angle whose sine is s and cosine c.
struct NormalFrame {
    float m[3][3];

    explicit NormalFrame(KXPoint3& normal) {
        normal.normalize(0.0f);
        KXPoint3 axis = KXPoint3(0.0f, 0.0f, 1.0f) ^ normal;
        float s = axis.length();
        float c = detail::safeSqrt(1.0f - s * s);
        if (normal.z < 0.0f)
            c = -c;
        // A normal on -Z has no axis of its own; the half turn about X carries it onto +Z and,
        // unlike -I, is a rotation, so windings seen in the plane stay as for nearby normals.
        if (!axis.normalize(0.0f) && c < 0.0f)
            axis.set(1.0f, 0.0f, 0.0f);
        const KXPoint3& u = axis;
        float t = 1.0f - c;
        m[0][0] = c + t * u.x * u.x;
        m[1][0] = t * u.x * u.y + s * u.z;
        m[2][0] = t * u.x * u.z - s * u.y;
        m[0][1] = t * u.x * u.y - s * u.z;
        m[1][1] = c + t * u.y * u.y;
        m[2][1] = t * u.y * u.z + s * u.x;
        m[0][2] = t * u.x * u.z + s * u.y;
        m[1][2] = t * u.y * u.z - s * u.x;
        m[2][2] = c + t * u.z * u.z;
    }

    KXPoint3 apply(const KXPoint3& p) const {
        return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0],
                p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1],
                p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2]};
    }
};

KXPoint2 flatten(const KXPoint3& p) {
    return {p.x, p.y};
}

}  // namespace

KXPoint3 barycentric(const KXPoint3& a, const KXPoint3& b, const KXPoint3& c, const KXPoint3& p) {
    return barycentricOf(a, b, c, p);
}

KXPoint3 barycentric(const KXPoint2& a, const KXPoint2& b, const KXPoint2& c, const KXPoint2& p) {
    return barycentricOf(a, b, c, p);
}

float barycentricSetup2D(const KXPoint2& a, const KXPoint2& b, const KXPoint2& c, KXQuat& cache,
                         KXPoint2& e0, KXPoint2& e1) {
    e0 = b - a;
    e1 = c - a;
    float d00 = e0.dot(e0), d01 = e0.dot(e1), d11 = e1.dot(e1);
    float den = d00 * d11 - d01 * d01;
    cache.set(d00, d01, d11, den);
    return den;
}

KXPoint3 barycentricFromSetup2D(const KXQuat& cache, const KXPoint2& e0, const KXPoint2& e1,
                                const KXPoint2& d) {
    return solveBarycentric(cache.v.x, cache.v.y, cache.v.z, d.dot(e0), d.dot(e1), cache.w);
}

void clampValue(int& value, int lo, int hi) {
    if (value < lo)
        value = lo;
    else if (value > hi)
        value = hi;
}

void clampValue(float& value, float lo, float hi) {
    if (value < lo)
        value = lo;
    else if (value > hi)
        value = hi;
}

float signedDistanceToLine2D(const KXPoint2& a, const KXPoint2& b, const KXPoint2& p,
                             float tolerance) {
    float s = signedLineDistance(a, b, p);
    return tolerance >= std::fabs(s) ? 0.0f : s;
}

int sideOfLine2D(const KXPoint2& a, const KXPoint2& b, const KXPoint2& p, float tolerance) {
    float s = signedLineDistance(a, b, p);
    if (tolerance >= std::fabs(s))
        return 0;
    return s > 0.0f ? 1 : -1;
}

float signedDistanceToPlane(const KXPoint3& a, const KXPoint3& b, const KXPoint3& c,
                            const KXPoint3& p) {
    KXPoint3 n = ((b - c) ^ (a - c)).normalized();
    return (p - c).dot(n);
}

float signedDistanceToPlane(const KXPoint3& normal, const KXPoint3& p, const KXPoint3& planePoint) {
    return (p - planePoint).dot(normal);
}

KXPoint3 rotateToNormalFrame(KXPoint3& normal, const KXPoint3& p) {
    return NormalFrame(normal).apply(p);
}

void rotateToNormalFrame(KXPoint3& normal, KXPoint3** in, KXPoint3** out, int count) {
    NormalFrame frame(normal);
    for (int i = 0; i < count; ++i)
        *out[i] = frame.apply(*in[i]);
}

KXPoint2 rotateToNormalFrame2D(KXPoint3& normal, const KXPoint3& p) {
    return flatten(NormalFrame(normal).apply(p));
}

void rotateToNormalFrame2D(KXPoint3& normal, KXPoint3** in, KXPoint2** out, int count) {
    NormalFrame frame(normal);
    for (int i = 0; i < count; ++i)
        *out[i] = flatten(frame.apply(*in[i]));
}

}  // namespace Kalvex

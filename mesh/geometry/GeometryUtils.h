#pragma once

#include "mesh/geometry/KXPoint2.h"
#include "mesh/geometry/KXQuat.h"

namespace Kalvex {

// (u, v, w) with p = u a + v b + w c; (0, 0, 0) for a triangle without area.
KXPoint3 barycentric(const KXPoint3& a, const KXPoint3& b, const KXPoint3& c, const KXPoint3& p);
KXPoint3 barycentric(const KXPoint2& a, const KXPoint2& b, const KXPoint2& c, const KXPoint2& p);

// Precomputes the dot products of one triangle for many point tests; returns the denominator.
float barycentricSetup2D(const KXPoint2& a, const KXPoint2& b, const KXPoint2& c, KXQuat& cache,
                         KXPoint2& e0, KXPoint2& e1);
// (u, v, w) of the point a + d.
KXPoint3 barycentricFromSetup2D(const KXQuat& cache, const KXPoint2& e0, const KXPoint2& e1,
                                const KXPoint2& d);

void clampValue(int& value, int lo, int hi);
void clampValue(float& value, float lo, float hi);

float signedDistanceToLine2D(const KXPoint2& a, const KXPoint2& b, const KXPoint2& p,
                             float tolerance);
int sideOfLine2D(const KXPoint2& a, const KXPoint2& b, const KXPoint2& p, float tolerance);

float signedDistanceToPlane(const KXPoint3& a, const KXPoint3& b, const KXPoint3& c,
                            const KXPoint3& p);
float signedDistanceToPlane(const KXPoint3& normal, const KXPoint3& p, const KXPoint3& planePoint);

// Turns points by the rotation that carries the normal onto +Z; the normal is normalised in place.
KXPoint3 rotateToNormalFrame(KXPoint3& normal, const KXPoint3& p);
void rotateToNormalFrame(KXPoint3& normal, KXPoint3** in, KXPoint3** out, int count);
KXPoint2 rotateToNormalFrame2D(KXPoint3& normal, const KXPoint3& p);
void rotateToNormalFrame2D(KXPoint3& normal, KXPoint3** in, KXPoint2** out, int count);

}  // namespace Kalvex

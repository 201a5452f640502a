#pragma once

#include <cmath>

#include "host/geom/Matrix3.h"

// The host's rotation quaternion.
class Quat {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    Quat() = default;
    constexpr Quat(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}

    // Rotation by angle radians about axis.
    static Quat FromAxisAngle(const Point3& axis, float angle) {
        Point3 a = axis.Normalize();
        float s = std::sin(angle * 0.5f);
        return Quat(a.x * s, a.y * s, a.z * s, std::cos(angle * 0.5f));
    }
    // q1 * q2 rotates by q1 first, as the host's matrices compose.
    Quat operator*(const Quat& q) const {
        return Quat(q.w * x + q.x * w + q.y * z - q.z * y, q.w * y - q.x * z + q.y * w + q.z * x,
                    q.w * z + q.x * y - q.y * x + q.z * w, q.w * w - q.x * x - q.y * y - q.z * z);
    }
    // The rotation matrix for row vectors.
    Matrix3 ToMatrix() const {
        return Matrix3(Point3(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)),
                       Point3(2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)),
                       Point3(2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)),
                       Point3::Origin);
    }
};

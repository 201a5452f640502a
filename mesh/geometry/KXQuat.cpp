#include <cmath>

#include "mesh/geometry/KXMatrix4.h"

namespace Kalvex {

namespace {
constexpr float kPi = 3.1415927f;
// Below this distance of |w| from 1 the rotation angle is negligible.
constexpr float kNegligibleTurn = 1.1920929e-7f;
}  // namespace

KXMatrix4 KXQuat::toMatrix() const {
    KXPoint3 axis(0.0f, 0.0f, 1.0f);
    float angle = 0.0f;
    if (1.0f - std::fabs(w) > kNegligibleTurn) {
        // 0 < s <= 1 here, so asin has no domain error to answer.
        float s = detail::safeSqrt(1.0f - w * w);
        float half = std::asin(s);
        angle = w >= 0.0f ? 2.0f * half : 2.0f * kPi - 2.0f * half;
        axis = v / s;
    }
    KXMatrix4 m;
    m.setAngleAxis(axis, angle);
    return m;
}

}  // namespace Kalvex

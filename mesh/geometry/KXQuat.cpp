#include <cfloat>
#include <cmath>

#include "mesh/geometry/KXMatrix4.h"

namespace Kalvex {

namespace {
// Below this distance of |w| from 1 the rotation angle is negligible.
constexpr float kNegligibleTurn = FLT_EPSILON;
}  // namespace

KXMatrix4 KXQuat::toMatrix() const {
    KXPoint3 axis(0.0f, 0.0f, 1.0f);
    float angle = 0.0f;
    // The half angle has sine |v| and cosine w; for w < 0 it lies past a quarter turn, so the
    // angle runs on to 2 pi. Taking the sine from v rather than as sqrt(1 - w^2), and the angle
    // from both rather than from the sine alone, keeps the digits that 1 - w^2 cancels for
    // small turns and that the arcsine of a sine near 1 loses near a half turn.
    float s = v.length();
    if (1.0f - std::fabs(w) > kNegligibleTurn && s > 0.0f) {
        angle = 2.0f * std::atan2(s, w);
        axis = v / s;
    }
    KXMatrix4 m;
    m.setAngleAxis(axis, angle);
    return m;
}

}  // namespace Kalvex

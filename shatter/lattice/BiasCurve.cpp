/*
 * Multiplies a power falloff in x by a window in y built from two logistic steps; only the
 * magnitude of bias counts.
 */
#include "shatter/lattice/BiasCurve.h"

#include <cmath>

namespace Kalvex::Shatter {

float biasCurve(float x, float y, float bias) {
    // With bias 0.4 the exponent is 1, so x = 0.5 gives a fade of 0.5.
    const double fade = 1.0 - std::pow(static_cast<double>(x), std::fabs(bias) * 2.5);
    const float window = 1.0f / (1.0f + std::exp(-30.0f * (y + 0.2f))) -
                         1.0f / (1.0f + std::exp(-300.0f * (y - 0.97f)));
    return static_cast<float>(fade * window);
}

}  // namespace Kalvex::Shatter

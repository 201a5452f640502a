/*
 * Checks a value against a parameter's range through the member its type uses; types that are not
 * float, integer or point pass.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/params/ParamTypes.h"

PBAccessor::~PBAccessor() = default;
PBValidator::~PBValidator() = default;

bool ParamDef::InRange(const PB2Value& v) const {
    if (!hasRange)
        return true;
    if (IsFloatType(type)) {
        double x = v.f;
        if (BaseType(type) == TYPE_ANGLE)
            x = x * 180.0 / std::numbers::pi;
        // Degrees converted back from radians may miss a bound by a rounding step.
        auto slack = [](float bound) { return 1e-6 * std::max(1.0, std::fabs(double(bound))); };
        // A float pi/2 comes out as about 90.0000025 degrees, and with a high bound of 90 the
        // slack of 0.00009 lets it pass. NaN and infinity fail.
        return std::isfinite(x) && x >= low.f - slack(low.f) && x <= high.f + slack(high.f);
    }
    if (IsIntType(type))
        return v.i >= low.i && v.i <= high.i;
    if (IsPoint3Type(type)) {
        // The test is negated so that a NaN component fails.
        for (int k = 0; k < 3; ++k)
            if (!(v.p[k] >= low.p[k] && v.p[k] <= high.p[k]))
                return false;
    }
    return true;
}

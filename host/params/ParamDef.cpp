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
        // Degrees converted back from radians may miss the bound by a rounding step.
        double slack = 1e-5 * std::max(1.0, std::fabs(double(high.f)));
        return std::isfinite(x) && x >= low.f - slack && x <= high.f + slack;
    }
    if (IsIntType(type))
        return v.i >= low.i && v.i <= high.i;
    if (IsPoint3Type(type)) {
        for (int k = 0; k < 3; ++k)
            if (!(v.p[k] >= low.p[k] && v.p[k] <= high.p[k]))
                return false;
    }
    return true;
}

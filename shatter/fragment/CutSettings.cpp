#include "shatter/fragment/CutSettings.h"

#include "shatter/api/KXParamIds.h"
#include "shatter/fragment/CutScale.h"
#include "shatter/params/ParamStore.h"

namespace Kalvex::Shatter {

CutSettings readCutSettings(ParamStore& params, TimeValue t, Interval& materialValid,
                            const CutScale& scale) {
    // These reads must not narrow any stage's validity.
    Interval local = FOREVER;
    CutSettings s;
    if (params.getInt(kParamMeshMaxPrecision, t, local) != 0) {
        s.distanceTolerance = s.flatnessTolerance = kMaxPrecisionTolerance;
    } else {
        s.distanceTolerance = scale.fit(params.getFloat(kParamAbsErr, t, local));
        s.flatnessTolerance = params.getFloat(kParamRelativeError, t, local);
    }
    s.finalCleanup = params.getInt(kParamMeshDeleteCollinear, t, local) != 0;
    s.innerMaterial =
        innerMaterialFromSetting(params.getInt(kParamMeshMaterialId, t, materialValid));
    return s;
}

}  // namespace Kalvex::Shatter

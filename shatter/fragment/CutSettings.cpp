/*
 * Fills a CutSettings from the parameter store for one time. Only the material id narrows the
 * caller's interval; the other reads narrow a local one that is thrown away. The cancel poll stays
 * null until the caller sets it.
 */
#include "shatter/fragment/CutSettings.h"

#include "shatter/api/KXParamIds.h"
#include "shatter/params/ParamStore.h"

namespace Kalvex::Shatter {

// The tolerances and the clean-up switch must not narrow any stage's validity.
void readTolerances(ParamStore& params, TimeValue t, CutSettings& s) {
    Interval local = FOREVER;
    // Under maximum precision the two tolerance parameters are not read at all.
    if (params.getInt(kParamMeshMaxPrecision, t, local) != 0) {
        s.distanceTolerance = s.flatnessTolerance = kMaxPrecisionTolerance;
    } else {
        s.distanceTolerance = params.getFloat(kParamAbsErr, t, local);
        s.flatnessTolerance = params.getFloat(kParamRelativeError, t, local);
    }
}

void readCleanup(ParamStore& params, TimeValue t, CutSettings& s) {
    Interval local = FOREVER;
    s.finalCleanup = params.getInt(kParamMeshDeleteCollinear, t, local) != 0;
}

int readInnerMaterial(ParamStore& params, TimeValue t, Interval& materialValid) {
    // Settings 1 and 0 both end as id 0, and 3 becomes 2.
    return innerMaterialFromSetting(params.getInt(kParamMeshMaterialId, t, materialValid));
}

CutSettings readCutSettings(ParamStore& params, TimeValue t, Interval& materialValid) {
    CutSettings s;
    readTolerances(params, t, s);
    s.innerMaterial = readInnerMaterial(params, t, materialValid);
    readCleanup(params, t, s);
    return s;
}

}  // namespace Kalvex::Shatter

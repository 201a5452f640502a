#pragma once

#include <vector>

#include "host/geom/Interval.h"
#include "mesh/geometry/KXPoint3.h"

namespace Kalvex::Shatter {

class ParamStore;

// The smallest normal float: the tolerances used when the user asks for maximum precision, so
// that only exactly flat regions and exactly straight lines count as such.
inline constexpr float kMaxPrecisionTolerance = 1.1754944e-38f;

// Asked once per element; true stops the slicing (the host's Esc test in the engine).
using CancelPoll = bool (*)();

// What every cutting body needs, read on the calling thread before any worker starts.
struct CutSettings {
    float distanceTolerance = 0.0f;  // cutting, capping and clean-up distances
    float flatnessTolerance = 0.0f;  // capping angles and the flatness of the clean-up
    int innerMaterial = 0;           // material id of the faces made by capping
    bool finalCleanup = false;       // dissolve every redundant vertex of a finished piece
    CancelPoll cancelPoll = nullptr;
};

// The material the inner faces get from the user's 1-based material setting; a setting of 0 or
// less is taken as it stands. Every stage that writes inner faces goes through this.
inline int innerMaterialFromSetting(int setting) {
    return setting > 0 ? setting - 1 : setting;
}

// Reads the cutting settings on the calling thread, before any worker starts, in the order the
// host is asked for them: the tolerances (both the smallest normal float under maximum
// precision), the material id into materialValid, then the clean-up switch. The tolerances and
// the switch go through a private interval. The cancel poll is the caller's.
CutSettings readCutSettings(ParamStore& params, TimeValue t, Interval& materialValid);

// The three parts alone, for a caller that asks for them apart.
void readTolerances(ParamStore& params, TimeValue t, CutSettings& s);
void readCleanup(ParamStore& params, TimeValue t, CutSettings& s);
int readInnerMaterial(ParamStore& params, TimeValue t, Interval& materialValid);

// A cutting plane: cutting keeps the part where normal . x >= offset. side is the element's
// side the plane belongs to, recorded on the cap faces it makes.
struct CutPlane {
    KXPoint3 normal;
    float offset = 0.0f;
    int side = -1;
};

using CutPlanes = std::vector<CutPlane>;

}  // namespace Kalvex::Shatter

/*
 * Holds one master unit for the whole process, replaced as a pair; the getter skips an output
 * whose pointer is null.
 */
#include "host/ui/Units.h"

namespace {

struct MasterUnit {
    int type = UNITS_INCHES;
    float scale = 1.0f;
};

MasterUnit& master() {
    static MasterUnit unit;
    return unit;
}

}  // namespace

int GetMasterUnitInfo(int* type, float* scale) {
    if (type)
        *type = master().type;
    if (scale)
        *scale = master().scale;
    return 1;
}

int SetMasterUnitInfo(int type, float scale) {
    master() = {type, scale};
    return 1;
}

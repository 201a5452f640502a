#include "shatter/KXShatter.h"

namespace Kalvex::Shatter {

// The damage and cluster stages run here, after a successful fragment stage and only when their
// switches are on (the driver checks both). Each returns whether its stage produced the output
// mesh of its record.
bool KXShatter::runDamageStage(TimeValue t, Interval& valid) {
    return updateDamage(t, valid);
}

bool KXShatter::runClusterStage(TimeValue t, Interval& valid) {
    return updateClusters(t, valid);
}

}  // namespace Kalvex::Shatter

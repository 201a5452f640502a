/*
 * Decides whether a parent cluster is divided, carried over or left out, and makes the
 * carried-over copy.
 */
#include "shatter/clusters/ClusterFill.h"

namespace Kalvex::Shatter {

DamageGate damageGate(const ClusterLevel& level, const Cluster& parent, bool useDamage) {
    const bool damaged = (parent.getFlags() & kClusterDamaged) != 0;
    // Without the damage level bit in the mask, every cluster is divided whatever its flags.
    if (!(level.getMask() & kClusterDamageLevel) || damaged == useDamage)
        return DamageGate::Divide;
    return useDamage ? DamageGate::Copy : DamageGate::LeaveOut;
}

Cluster& copyCluster(ClusterLevel& level, const Cluster& from) {
    Cluster& copy = level.addCluster();
    copy.assignFrom(from);
    return copy;
}

}  // namespace Kalvex::Shatter

/*
 * Places particles directly from the time asked for, with no state carried from one update to the
 * next, so times may be visited in any order.
 */
#include "host/scene/Particles.h"

ParticleObject::~ParticleObject() = default;

void SimpleParticle::UpdateParticles(TimeValue t, INode*) {
    const int n = static_cast<int>(directions.size());
    parts.SetCount(n);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const TimeValue age = t - i * birthInterval;
        // With the default values at t = 400, particle 2 has age 80 and particle 3, born at 480,
        // gets -1.
        parts.ages[k] = age >= 0 && age <= life ? age : -1;
        parts.points[k] = directions[k] * (speed * static_cast<float>(age > 0 ? age : 0));
    }
}

ReferenceTarget* SimpleParticle::Clone(RemapDir&) {
    auto* copy = new SimpleParticle;
    copy->parts = parts;
    copy->directions = directions;
    copy->birthInterval = birthInterval;
    copy->life = life;
    copy->speed = speed;
    return copy;
}

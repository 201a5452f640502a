#include "shatter/damage/DamageWalks.h"

namespace Kalvex::Shatter {

namespace {

// Below any alignment, so that the first admissible neighbour always wins over none.
constexpr float kNoAlignment = -2.0f;

// The best aligned admissible side neighbour, or the first one aligned above the threshold; an
// equal alignment later on does not replace an earlier one.
const ShatterElement* nextStep(const ShatterElement& current, const ScratchPath& path,
                               const ScratchShape& scratch, bool surfaceOnly) {
    const ShatterElement* next = nullptr;
    float best = kNoAlignment;
    const KXPoint3 from = current.getCenter();
    for (int side = 0; side < current.getNumSides(); ++side) {
        const ShatterElement* n = current.getNeighbour(side);
        if (!n || !admits(*n, surfaceOnly) || path.members.count(n))
            continue;
        const float h = (n->getCenter() - from).normalized().dot(scratch.direction);
        if (h > best) {
            next = n;
            best = h;
            if (h > scratch.threshold)
                break;
        }
    }
    return next;
}

}  // namespace

void scratchWalk(ScratchPath& path, const ScratchShape& scratch, bool surfaceOnly,
                 std::vector<int>& out) {
    if (!(scratch.length > 0.0f))
        return;
    const ShatterElement* current = path.order.front();
    float travelled = 0.0f;
    do {
        const ShatterElement* next = nextStep(*current, path, scratch, surfaceOnly);
        if (!next)
            return;
        travelled += (next->getCenter() - current->getCenter()).length();
        path.add(*next);
        out.push_back(next->getId());
        current = next;
    } while (travelled < scratch.length);
}

}  // namespace Kalvex::Shatter

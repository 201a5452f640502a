/*
 * Draws candidates by rank: a descent through the tree turns the rank into a position, and a walk
 * upwards lowers the counts there, while the id list never changes.
 */
#include "shatter/damage/CandidatePool.h"

namespace Kalvex::Shatter {

CandidatePool::CandidatePool(const std::vector<int>& ids)
    : ids_(ids), tree_(ids.size() + 1, 0), remaining_(static_cast<int>(ids.size())) {
    const int n = remaining_;
    // Linear build: each node passes its finished sum to its parent, giving 1, 2, 1, 4 for four
    // candidates.
    for (int i = 1; i <= n; ++i) {
        tree_[static_cast<std::size_t>(i)] += 1;
        const int parent = i + (i & -i);
        if (parent <= n)
            tree_[static_cast<std::size_t>(parent)] += tree_[static_cast<std::size_t>(i)];
    }
    // Largest power of two not above n; 5 gives 4.
    while (topBit_ * 2 <= n)
        topBit_ *= 2;
}

int CandidatePool::take(int k) {
    const int n = static_cast<int>(ids_.size());
    // The smallest position whose prefix count exceeds k.
    int pos = 0;
    int rest = k;
    for (int step = topBit_; step > 0; step /= 2) {
        const int next = pos + step;
        if (next <= n && tree_[static_cast<std::size_t>(next)] <= rest) {
            pos = next;
            rest -= tree_[static_cast<std::size_t>(next)];
        }
    }
    for (int i = pos + 1; i <= n; i += i & -i)
        tree_[static_cast<std::size_t>(i)] -= 1;
    --remaining_;
    return ids_[static_cast<std::size_t>(pos)];
}

}  // namespace Kalvex::Shatter

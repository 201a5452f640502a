#pragma once

#include <vector>

namespace Kalvex::Shatter {

// The candidates still to be drawn from, in their original order. Taking the k-th one removes
// it and closes the gap, as erasing from a list would, in logarithmic time, so that drawing most
// of a hundred thousand candidates does not cost the square of their number.
class CandidatePool {
public:
    explicit CandidatePool(const std::vector<int>& ids);
    int size() const { return remaining_; }
    // The k-th remaining candidate (0 <= k < size()), which leaves the pool.
    int take(int k);

private:
    std::vector<int> ids_;
    std::vector<int> tree_;  // counts of remaining candidates, as a Fenwick tree
    int remaining_;
    int topBit_ = 1;
};

}  // namespace Kalvex::Shatter

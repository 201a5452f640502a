#pragma once

#include <cstdint>

namespace Kalvex::Shatter {

// The slicing runs in batches so that the prompt line shows progress and Esc is looked at
// between them: about four elements a batch up to 400 elements, a hundredth of them beyond.
struct BatchPlan {
    static constexpr int kMaxBatches = 100;

    int batches = 1;
    int size = 0;

    explicit BatchPlan(int64_t count);
    // Where batch k ends; the last one takes what is left of numElements.
    int end(int k, int numElements) const {
        return k == batches - 1 ? numElements : (k + 1) * size;
    }
    // The share of batches finished before batch k, in percent.
    int percentBefore(int k) const { return 100 * k / batches; }
};

}  // namespace Kalvex::Shatter

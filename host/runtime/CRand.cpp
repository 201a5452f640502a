#include "host/runtime/CRand.h"

#include <cstdint>

namespace crt {
namespace {

constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;

// Each thread starts from seed 1, as the runtime does.
thread_local uint32_t t_state = 1;

}  // namespace

void srand(unsigned seed) {
    t_state = seed;
}

int rand() {
    t_state = t_state * kMultiplier + kIncrement;
    return static_cast<int>((t_state >> 16) & RAND_MAX_VALUE);
}

}  // namespace crt

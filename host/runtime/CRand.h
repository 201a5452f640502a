#pragma once

#include "host/HostApi.h"

// The host platform's C runtime generator. Seeds stored in scenes rely on its exact sequence and
// range: per-thread state s = s * 214013 + 2531011, result (s >> 16) & 0x7FFF. Seed 1 gives 41,
// 18467, 6334.
namespace crt {

inline constexpr int RAND_MAX_VALUE = 0x7FFF;

HOST_API void srand(unsigned seed);
HOST_API int rand();

}  // namespace crt

#pragma once

#include <cstdint>

namespace Kalvex::Shatter {

// Without the fragment stage a lattice is only drawn; it is still held to this many elements.
inline constexpr int64_t kDisplayElementLimit = 9000000;

// The most elements a lattice may have, known before anything is allocated.
struct ElementLimit {
    bool fragmentOn = true;
    int64_t maxElements = 200000;  // the fragment stage's limit setting

    int64_t bound() const { return fragmentOn ? maxElements : kDisplayElementLimit; }
};

// Throws ElementsRestrictException when count passes the limit. Counts are 64-bit so that a
// product of large per-axis counts cannot wrap before it is looked at.
void checkElementLimit(int64_t count, const ElementLimit& limit);

}  // namespace Kalvex::Shatter

#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Kalvex {

// Room for at least `needed` elements ahead of a run of appends. An exact reserve before each
// small append would move the whole list every time, which makes many small appends quadratic;
// doubling keeps them linear.
template <class T>
void reserveForAppend(std::vector<T>& list, std::size_t needed) {
    if (list.capacity() < needed)
        list.reserve(std::max(needed, 2 * list.capacity()));
}

}  // namespace Kalvex

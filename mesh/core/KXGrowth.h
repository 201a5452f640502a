#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Kalvex {

// Room for at least `needed` elements ahead of a run of appends. An exact reserve before each
// small append would move the whole list every time, which makes many small appends quadratic;
// doubling keeps them linear.
template <class T>
void reserveForAppend(std::vector<T>& list, std::size_t needed) {
    if (needed > list.max_size())
        throw std::length_error("vector<T> too long");
    if (list.capacity() < needed)
        list.reserve(std::max(needed, 2 * list.capacity()));
}

// Gives back the room a compaction left when it removed most of the records: a mesh cut down from
// a large one would otherwise hold the large one's storage for as long as it lives.
template <class T>
void releaseSlack(std::vector<T>& list) {
    constexpr std::size_t kKeptShare = 2;  // room for up to twice the records stays
    constexpr std::size_t kSmallRoom = 64;
    if (list.capacity() > kKeptShare * list.size() + kSmallRoom)
        list.shrink_to_fit();
}

}  // namespace Kalvex

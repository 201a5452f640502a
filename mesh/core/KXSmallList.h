/*
 * Holds a contiguous sequence whose inline array and heap pointer share one union, with the
 * capacity alone telling which of the two is live. Element access goes through data(), which makes
 * that choice on each call. Growth funnels into grow(), copying into assign() and moving into
 * take(), so the switch from inline to heap happens in one place. Growing invalidates iterators
 * and references, and so does moving an inline list, because its entries live inside the object.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>

namespace Kalvex {

// A list of plain values that keeps its first N inside itself and moves to the heap beyond
// them. The adjacency of a mesh (the edges or face corners at each vertex) is a few entries per
// vertex: held inline, a copy of the mesh copies it without one allocation per vertex, and a
// walk over it stays in the same cache lines as its neighbours.
template <class T, std::size_t N>
class KXSmallList {
    // This also implies a trivial destructor, so clear, pop_back and erase can drop entries by
    // changing the size alone.
    static_assert(std::is_trivially_copyable_v<T>, "entries are copied as bytes");

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;

    KXSmallList() = default;
    KXSmallList(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    KXSmallList(const KXSmallList& o) { assign(o.begin(), o.end()); }
    KXSmallList(KXSmallList&& o) noexcept { take(o); }
    KXSmallList& operator=(const KXSmallList& o) {
        if (this != &o)
            assign(o.begin(), o.end());
        return *this;
    }
    KXSmallList& operator=(KXSmallList&& o) noexcept {
        if (this != &o) {
            // The old buffer must go first, since take overwrites the pointer and the capacity
            // that freeHeap relies on.
            freeHeap();
            take(o);
        }
        return *this;
    }
    ~KXSmallList() { freeHeap(); }

    T* data() { return onHeap() ? store_.heap : store_.local; }
    const T* data() const { return onHeap() ? store_.heap : store_.local; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    size_type size() const { return size_; }
    size_type capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_type i) { return data()[i]; }
    const T& operator[](size_type i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }

    // Keeps the capacity, so a list that went to the heap stays there and refills without
    // allocating.
    void clear() { size_ = 0; }
    void reserve(size_type n) {
        if (n > capacity_)
            grow(n);
    }
    void push_back(const T& value) {
        if (size_ == capacity_)
            grow(2 * capacity_);
        data()[size_++] = value;
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        push_back(T{std::forward<Args>(args)...});
        return back();
    }
    void pop_back() { --size_; }
    template <class It>
    void insert(iterator at, It first, It last) {
        // Taken as an offset because grow would leave the iterator dangling. With N = 4 and four
        // entries, inserting one grows to max(5, 8) = 8, inserting six to max(10, 8) = 10.
        const size_type offset = static_cast<size_type>(at - begin());
        const size_type count = static_cast<size_type>(std::distance(first, last));
        if (size_ + count > capacity_)
            grow(std::max<size_type>(size_ + count, 2 * capacity_));
        T* d = data();
        std::memmove(d + offset + count, d + offset, (size_ - offset) * sizeof(T));
        std::copy(first, last, d + offset);
        size_ += static_cast<std::uint32_t>(count);
    }
    iterator erase(iterator first, iterator last) {
        // Erasing positions 1 and 2 of five entries gives a tail of 2, which moves down to
        // position 1 and leaves a size of 3.
        const size_type tail = static_cast<size_type>(end() - last);
        std::memmove(first, last, tail * sizeof(T));
        size_ -= static_cast<std::uint32_t>(last - first);
        return first;
    }
    iterator erase(iterator at) { return erase(at, at + 1); }

    friend bool operator==(const KXSmallList& a, const KXSmallList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    bool onHeap() const { return capacity_ > N; }

    template <class It>
    void assign(It first, It last) {
        // Zeroed before reserve so that a grow copies none of the entries about to be replaced.
        size_ = 0;
        reserve(static_cast<size_type>(std::distance(first, last)));
        std::copy(first, last, data());
        size_ = static_cast<std::uint32_t>(std::distance(first, last));
    }
    void grow(size_type n) {
        // Allocated before anything changes, so a throwing new leaves the list as it was. The
        // pointer is stored last because it overlays the inline entries being copied.
        T* heap = new T[n];
        std::memcpy(heap, data(), size_ * sizeof(T));
        freeHeap();
        store_.heap = heap;
        capacity_ = static_cast<std::uint32_t>(n);
    }
    void freeHeap() {
        if (onHeap())
            delete[] store_.heap;
        capacity_ = N;
    }
    // Leaves o empty and inline.
    void take(KXSmallList& o) {
        size_ = o.size_;
        capacity_ = o.capacity_;
        if (o.onHeap())
            store_.heap = o.store_.heap;
        else
            std::memcpy(store_.local, o.store_.local, o.size_ * sizeof(T));
        o.size_ = 0;
        o.capacity_ = N;
    }

    union Store {
        T local[N];
        T* heap;
        Store() {}
    } store_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
};

}  // namespace Kalvex

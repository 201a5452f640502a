/*
 * Packs bits 64 to a word, with bit i in word i >> 6 at position i & 63. NumberSet and the
 * comparison read whole words without looking at the size, so SetSize and SetAll finish by
 * clearing the unused bits of the last word.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The host's resizable bit set.
class BitArray {
public:
    BitArray() = default;
    explicit BitArray(int n) { SetSize(n); }

    int GetSize() const { return size_; }
    // Resizes; with save the bits that remain keep their values, new bits are clear.
    void SetSize(int n, bool save = false) {
        if (n < 0)
            n = 0;
        if (!save)
            words_.assign(wordCount(n), 0);
        else
            words_.resize(wordCount(n), 0);
        size_ = n;
        // Shrinking with save can cut through a word; clearing what is cut off makes those bits 0
        // if the set grows again.
        trimTail();
    }
    // The index is not checked; it must lie from 0 to GetSize() - 1.
    void Set(int i) { words_[i >> 6] |= bit(i); }
    void Set(int i, bool on) { on ? Set(i) : Clear(i); }
    void Clear(int i) { words_[i >> 6] &= ~bit(i); }
    void SetAll() {
        for (auto& w : words_)
            w = ~uint64_t{0};
        trimTail();
    }
    void ClearAll() {
        for (auto& w : words_)
            w = 0;
    }
    bool operator[](int i) const { return (words_[i >> 6] & bit(i)) != 0; }
    int NumberSet() const {
        int n = 0;
        for (auto w : words_)
            n += __builtin_popcountll(w);
        return n;
    }
    bool IsEmpty() const { return NumberSet() == 0; }
    bool AnyBitSet() const { return !IsEmpty(); }
    bool operator==(const BitArray& o) const { return size_ == o.size_ && words_ == o.words_; }
    BitArray& operator|=(const BitArray& o) {
        for (size_t i = 0; i < words_.size() && i < o.words_.size(); ++i)
            words_[i] |= o.words_[i];
        return *this;
    }
    BitArray& operator&=(const BitArray& o) {
        // Words the other set lacks count as 0, so bits beyond its end are cleared.
        for (size_t i = 0; i < words_.size(); ++i)
            words_[i] &= i < o.words_.size() ? o.words_[i] : 0;
        return *this;
    }

private:
    static size_t wordCount(int n) { return (static_cast<size_t>(n) + 63) / 64; }
    static uint64_t bit(int i) { return uint64_t{1} << (i & 63); }
    // At size 70 the second word keeps its low 6 bits. Multiples of 64 have no tail, and size 0,
    // which has no last word, is skipped too.
    void trimTail() {
        if (size_ & 63)
            words_.back() &= (uint64_t{1} << (size_ & 63)) - 1;
    }

    std::vector<uint64_t> words_;
    int size_ = 0;
};

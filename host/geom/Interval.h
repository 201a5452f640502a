#pragma once

#include <algorithm>

// Scene time in ticks.
using TimeValue = int;

inline constexpr TimeValue TIME_NegInfinity = static_cast<TimeValue>(0x80000000);
inline constexpr TimeValue TIME_PosInfinity = 0x7FFFFFFF;

// A closed range of times over which a value stays valid. The empty interval has both ends at
// TIME_NegInfinity; the unbounded one runs from TIME_NegInfinity to TIME_PosInfinity.
class Interval {
public:
    constexpr Interval() : start_(TIME_NegInfinity), end_(TIME_NegInfinity) {}
    constexpr Interval(TimeValue s, TimeValue e) : start_(s), end_(e) {}

    TimeValue Start() const { return start_; }
    TimeValue End() const { return end_; }
    void Set(TimeValue s, TimeValue e) { start_ = s, end_ = e; }
    void SetEmpty() { *this = Interval(); }
    void SetInstant(TimeValue t) { start_ = end_ = t; }
    bool Empty() const { return start_ == TIME_NegInfinity && end_ == TIME_NegInfinity; }
    bool InInterval(TimeValue t) const { return !Empty() && t >= start_ && t <= end_; }
    bool InInterval(const Interval& i) const { return InInterval(i.start_) && InInterval(i.end_); }

    // Intersection; disjoint intervals give the empty one.
    Interval operator&(const Interval& o) const {
        if (Empty() || o.Empty())
            return Interval();
        TimeValue s = std::max(start_, o.start_), e = std::min(end_, o.end_);
        return s > e ? Interval() : Interval(s, e);
    }
    Interval& operator&=(const Interval& o) { return *this = *this & o; }
    bool operator==(const Interval& o) const { return start_ == o.start_ && end_ == o.end_; }
    bool operator!=(const Interval& o) const { return !(*this == o); }

private:
    TimeValue start_, end_;
};

inline constexpr Interval FOREVER{TIME_NegInfinity, TIME_PosInfinity};
inline constexpr Interval NEVER{TIME_NegInfinity, TIME_NegInfinity};

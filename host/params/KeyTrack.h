#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/geom/Interval.h"
#include "host/geom/Point3.h"

// Keys of one animated value over time, interpolated linearly between neighbours and held
// constant before the first and after the last key.
template <class T>
class KeyTrack {
public:
    struct Key {
        TimeValue time;
        T value;
    };

    bool Empty() const { return keys_.empty(); }
    int NumKeys() const { return static_cast<int>(keys_.size()); }
    const Key& GetKey(int i) const { return keys_[i]; }
    void Clear() { keys_.clear(); }

    void SetKey(TimeValue t, const T& v) {
        auto it = std::lower_bound(keys_.begin(), keys_.end(), t,
                                   [](const Key& k, TimeValue tt) { return k.time < tt; });
        if (it != keys_.end() && it->time == t)
            it->value = v;
        else
            keys_.insert(it, Key{t, v});
    }
    // Adds delta to every key: an edit with animation off moves the whole curve.
    void Offset(const T& delta) {
        for (auto& k : keys_)
            k.value = k.value + delta;
    }

    // The value at t; valid narrows to where the value stays the same.
    T Evaluate(TimeValue t, Interval& valid) const {
        if (keys_.size() == 1)
            return keys_[0].value;
        if (t <= keys_.front().time) {
            valid &= Interval(TIME_NegInfinity, keys_.front().time);
            return keys_.front().value;
        }
        if (t >= keys_.back().time) {
            valid &= Interval(keys_.back().time, TIME_PosInfinity);
            return keys_.back().value;
        }
        auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                     [](TimeValue tt, const Key& k) { return tt < k.time; });
        auto prev = next - 1;
        valid &= Interval(t, t);
        if (prev->time == t)
            return prev->value;
        double u = double(t - prev->time) / double(next->time - prev->time);
        return lerp(prev->value, next->value, u);
    }

private:
    static float lerp(float a, float b, double u) { return static_cast<float>(a + (b - a) * u); }
    static int lerp(int a, int b, double u) {
        return static_cast<int>(std::lround(a + (b - a) * u));
    }
    static Point3 lerp(const Point3& a, const Point3& b, double u) {
        return Point3(lerp(a.x, b.x, u), lerp(a.y, b.y, u), lerp(a.z, b.z, u));
    }

    std::vector<Key> keys_;
};

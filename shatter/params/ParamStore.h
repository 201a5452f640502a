#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <vector>

#include "host/geom/Interval.h"
#include "mesh/geometry/KXMatrix4.h"
#include "mesh/geometry/KXPoint3.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamEvents.h"
#include "shatter/input/NodeInput.h"

class Texmap;

namespace Kalvex::Shatter {

// One parameter: the span of time its values hold for, and its values (one for a plain setting,
// one per item for a list).
template <class T>
struct ParamEntry {
    Interval validity;
    std::vector<T> values;
};

// Containment without a special case for the empty interval: an entry whose validity is empty
// still holds at the time both its ends name.
inline bool holdsAt(const Interval& valid, TimeValue t) {
    return valid.Start() <= t && t <= valid.End();
}

// valid narrowed by other; an empty working interval stays empty.
inline void narrowInterval(Interval& valid, const Interval& other) {
    if (valid == NEVER)
        return;
    TimeValue start = std::max(valid.Start(), other.Start());
    TimeValue end = std::min(valid.End(), other.End());
    valid = end < start ? NEVER : Interval(start, end);
}

// The typed parameters of one engine. Ids live in one map per value type and are looked up only
// in the map of the type asked for. Entries are never removed, so a reference to one stays valid
// while the host's handler, called from inside a read, writes to the store.
class ParamStore {
public:
    ParamStore() = default;

    template <class T>
    void define(int id, const T& value, const Interval& valid, int count) {
        ParamEntry<T>& entry = map<T>()[id];
        entry.values.assign(static_cast<std::size_t>(count > 0 ? count : 0), value);
        entry.validity = valid;
        record(id);
        notify(id, kParamEventDefined);
    }

    // Asks the handler when t lies outside the entry's validity; what the handler stored is what
    // the read delivers.
    template <class T>
    void getParam(int id, TimeValue t, T& out, Interval& valid, int index) {
        ParamEntry<T>& entry = lookup<T>(id);
        if (!holdsAt(entry.validity, t) && !notify(id, kParamEventNoValue))
            throw InvalidParamException(id, kMsgNoValidValue);
        checkIndex(entry, index);
        out = entry.values[static_cast<std::size_t>(index)];
        narrowInterval(valid, entry.validity);
    }

    int getInt(int id, TimeValue t, Interval& valid, int index = 0) {
        int value = 0;
        getParam(id, t, value, valid, index);
        return value;
    }
    float getFloat(int id, TimeValue t, Interval& valid, int index = 0) {
        float value = 0.0f;
        getParam(id, t, value, valid, index);
        return value;
    }

    // The time is not used: values are not kept per time. An empty validity changes the value
    // alone.
    template <class T>
    void setParam(int id, TimeValue /*t*/, const T& value, const Interval& valid, int index) {
        ParamEntry<T>& entry = lookup<T>(id);
        checkIndex(entry, index);
        entry.values[static_cast<std::size_t>(index)] = value;
        if (valid != NEVER) {
            entry.validity = valid;
            record(id);
            notify(id, kParamEventIntervalSet);
        }
        record(id);
        notify(id, kParamEventValueSet);
    }

    template <class T>
    void setValidInterval(int id, const Interval& valid) {
        lookup<T>(id).validity = valid;
        record(id);
        notify(id, kParamEventIntervalSet);
    }

    template <class T>
    void clipInterval(int id, Interval& valid) {
        narrowInterval(valid, lookup<T>(id).validity);
    }

    template <class T>
    void setCount(int id, int count) {
        lookup<T>(id).values.resize(static_cast<std::size_t>(count > 0 ? count : 0),
                                    blankValue<T>());
        record(id);
        notify(id, kParamEventCountSet);
    }

    template <class T>
    int getCount(int id) {
        return static_cast<int>(lookup<T>(id).values.size());
    }

    template <class T>
    bool isDefined(int id) const {
        return map<T>().count(id) != 0;
    }

    void enableSavingParamsChanges(bool on) {
        saving_ = on;
        notify(on ? 1 : 0, kParamEventSavingToggled);
    }
    void flushLastParamsChanges(std::set<int>& changed) {
        changed.clear();
        changed.swap(changed_);
        notify(kParamEventNoId, kParamEventChangesFlushed);
    }
    bool isSavingChanges() const { return saving_; }

    void setExternalFunc(ParamEventHandler handler) { handler_ = handler; }
    void setExternalHandler(ParamEventHandler handler, void* user) {
        handler_ = handler;
        user_ = user;
    }
    ParamEventHandler handler() const { return handler_; }
    void* userData() const { return user_; }

private:
    template <class T>
    using Map = std::map<int, ParamEntry<T>>;

    template <class T>
    Map<T>& map() {
        return std::get<Map<T>>(maps_);
    }
    template <class T>
    const Map<T>& map() const {
        return std::get<Map<T>>(maps_);
    }

    template <class T>
    ParamEntry<T>& lookup(int id) {
        auto& m = map<T>();
        auto it = m.find(id);
        if (it == m.end())
            throw std::out_of_range("invalid map<K, T> key");
        return it->second;
    }

    template <class T>
    static void checkIndex(const ParamEntry<T>& entry, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= entry.values.size())
            throw std::out_of_range("invalid vector<T> subscript");
    }

    // What setCount gives new items: zero values, no texture, no node.
    template <class T>
    static T blankValue() {
        if constexpr (std::is_same_v<T, KXMatrix4>) {
            KXMatrix4 zero;
            zero.setZero();
            return zero;
        } else {
            return T{};
        }
    }

    void record(int id) {
        if (saving_)
            changed_.insert(id);
    }
    bool notify(int id, int event) { return handler_ ? handler_(id, event, user_) : false; }

    // int (switches and enumerations too), float, texture, node, point and matrix parameters.
    std::tuple<Map<int>, Map<float>, Map<Texmap*>, Map<NodeInput>, Map<KXPoint3>, Map<KXMatrix4>>
        maps_;
    bool saving_ = false;
    std::set<int> changed_;
    ParamEventHandler handler_ = nullptr;
    void* user_ = nullptr;
};

}  // namespace Kalvex::Shatter

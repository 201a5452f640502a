/*
 * Exercises the parameter store through a recording handler that logs events and can answer a
 * request for a missing value. The fixture defines one int id valid from 0 to 100 before the
 * handler is attached, so each test starts with an empty event list. Reads narrow the caller's
 * interval, and outside the validity they depend on the handler's answer; writes are checked by
 * the order of their events. The rest covers change tracking, lookup failures and copying.
 */
#include "shatter/params/ParamStore.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace {

// Records every event; answers kParamEventNoValue with `supply`, optionally storing a value
// and a validity for the id first, as the host does.
struct Recorder {
    std::vector<std::pair<int, int>> events;
    bool supply = false;
    ParamStore* store = nullptr;
    bool storeValue = false;
    int value = 0;
    Interval validity = FOREVER;

    // Static because the store takes a plain function pointer; user brings back the recorder.
    static bool handle(int id, int event, void* user) {
        auto* self = static_cast<Recorder*>(user);
        self->events.emplace_back(id, event);
        if (event == kParamEventNoValue && self->storeValue) {
            // The handler is detached for the nested write, whose own interval and value events
            // would otherwise end up in the list.
            ParamEventHandler saved = self->store->handler();
            self->store->setExternalFunc(nullptr);
            self->store->setParam(id, 0, self->value, self->validity, 0);
            self->store->setExternalFunc(saved);
        }
        return self->supply;
    }
};

class ParamStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder.store = &store;
        store.define(kId, 7, Interval(0, 100), 1);
        store.setExternalHandler(&Recorder::handle, &recorder);
    }

    static constexpr int kId = 42;
    ParamStore store;
    Recorder recorder;
};

// Returns an empty string when f does not throw, so a comparison with a message then fails; other
// exceptions pass through.
std::string outOfRangeText(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST_F(ParamStoreTest, ReadInsideValidityNarrowsWithoutAskingTheHandler) {
    for (TimeValue t : {0, 50, 100}) {
        // The result is the overlap of -10 to 60 with 0 to 100. Time 100 lies outside the caller's
        // interval and still reads, as the stored validity decides, with both ends included.
        Interval valid(-10, 60);
        EXPECT_EQ(store.getInt(kId, t, valid), 7);
        EXPECT_EQ(valid, Interval(0, 60));
    }
    Interval never = NEVER;
    store.getInt(kId, 10, never);
    EXPECT_EQ(never, NEVER);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ParamStoreTest, ReadOutsideValidityAsksTheHandler) {
    Interval valid = FOREVER;
    EXPECT_THROW(store.getInt(kId, 200, valid), InvalidParamException);
    EXPECT_EQ(valid, FOREVER);

    // A yes without a value delivers the old one and narrows by the old validity.
    recorder.supply = true;
    EXPECT_EQ(store.getInt(kId, 200, valid), 7);
    EXPECT_EQ(valid, Interval(0, 100));

    // A value stored inside the handler is the one delivered, with its own validity.
    recorder.storeValue = true;
    recorder.value = 9;
    recorder.validity = Interval(150, 300);
    // A fresh interval is needed: valid is already 0 to 100, which has no overlap with 150 to 300.
    Interval wide = FOREVER;
    EXPECT_EQ(store.getInt(kId, 200, wide), 9);
    EXPECT_EQ(wide, Interval(150, 300));
}

TEST_F(ParamStoreTest, MissingValueCarriesTheIdAndMessage) {
    store.setExternalFunc(nullptr);
    Interval valid = FOREVER;
    try {
        store.getInt(kId, -5, valid);
        FAIL();
    } catch (const InvalidParamException& e) {
        EXPECT_EQ(e.id, kId);
        EXPECT_STREQ(e.what(), kMsgNoValidValue);
    }
}

TEST_F(ParamStoreTest, EmptyValidityStillHoldsAtItsOwnTime) {
    store.setValidInterval<int>(kId, NEVER);
    store.setExternalFunc(nullptr);
    Interval valid = FOREVER;
    // NEVER leaves the value in place: a read at TIME_NegInfinity still finds 7, while one at 0
    // counts as having no valid value.
    EXPECT_EQ(store.getInt(kId, TIME_NegInfinity, valid), 7);
    EXPECT_THROW(store.getInt(kId, 0, valid), InvalidParamException);
}

TEST_F(ParamStoreTest, EventsOfEachOperation) {
    using Events = std::vector<std::pair<int, int>>;
    // NEVER announces the value alone; a real interval, as in the next write, sends its own event
    // first.
    store.setParam(kId, 0, 3, NEVER, 0);
    EXPECT_EQ(recorder.events, (Events{{kId, kParamEventValueSet}}));
    recorder.events.clear();

    store.setParam(kId, 0, 4, Interval(5, 6), 0);
    EXPECT_EQ(recorder.events, (Events{{kId, kParamEventIntervalSet}, {kId, kParamEventValueSet}}));
    recorder.events.clear();

    store.define(kId, 1, FOREVER, 2);
    store.setCount<int>(kId, 5);
    // The toggle events carry the new state, 1 or 0, where others carry an id.
    store.enableSavingParamsChanges(true);
    store.enableSavingParamsChanges(false);
    std::set<int> changed;
    store.flushLastParamsChanges(changed);
    EXPECT_EQ(recorder.events, (Events{{kId, kParamEventDefined},
                                       {kId, kParamEventCountSet},
                                       {1, kParamEventSavingToggled},
                                       {0, kParamEventSavingToggled},
                                       {kParamEventNoId, kParamEventChangesFlushed}}));
    EXPECT_EQ(store.getCount<int>(kId), 5);
}

TEST_F(ParamStoreTest, ChangeSetRecordsEachIdOnceAndFlushEmptiesIt) {
    store.define(7, 1.5f, FOREVER, 1);
    store.enableSavingParamsChanges(true);
    store.setParam(kId, 0, 3, Interval(0, 1), 0);
    store.setParam(7, 0, 2.5f, NEVER, 0);
    // The 99 shows that a flush replaces the contents of the set instead of adding to them.
    std::set<int> changed{99};
    store.flushLastParamsChanges(changed);
    EXPECT_EQ(changed, (std::set<int>{7, kId}));
    store.flushLastParamsChanges(changed);
    EXPECT_TRUE(changed.empty());
}

TEST_F(ParamStoreTest, LookupAndIndexFailures) {
    Interval valid = FOREVER;
    const std::string badKey = "invalid map<K, T> key";
    const std::string badIndex = "invalid vector<T> subscript";
    EXPECT_EQ(outOfRangeText([&] { store.getInt(1, 0, valid); }), badKey);
    // Ids live per type: the int id is unknown to the float map.
    EXPECT_EQ(outOfRangeText([&] { store.getFloat(kId, 0, valid); }), badKey);
    EXPECT_EQ(outOfRangeText([&] { store.setCount<KXPoint3>(kId, 1); }), badKey);
    EXPECT_EQ(outOfRangeText([&] { store.getInt(kId, 0, valid, 1); }), badIndex);
    EXPECT_EQ(outOfRangeText([&] { store.setParam(kId, 0, 1, FOREVER, -1); }), badIndex);

    // Defined again with no elements, so even index 0 is out of range.
    store.define(kId, 5, FOREVER, 0);
    EXPECT_EQ(outOfRangeText([&] { store.getInt(kId, 0, valid, 0); }), badIndex);
    EXPECT_EQ(valid, FOREVER);
}

TEST_F(ParamStoreTest, CopyKeepsValuesAndHandler) {
    store.define(3, NodeInput(), FOREVER, 2);
    ParamStore copy(store);
    store.setParam(kId, 0, 1, NEVER, 0);
    Interval valid = FOREVER;
    EXPECT_EQ(copy.getInt(kId, 0, valid), 7);
    EXPECT_EQ(copy.getCount<NodeInput>(3), 2);
    // The copy reports to the same recorder, whose store pointer still names the original: a value
    // supplied during a read of the copy would be stored in the original.
    EXPECT_EQ(copy.handler(), &Recorder::handle);
    EXPECT_EQ(copy.userData(), &recorder);
}

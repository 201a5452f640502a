/*
 * Runs the parallel loop, reduction and sort with the task scheduler started and stopped, and
 * checks the optional lock and counter on one thread. Loop bodies tell how they were called by the
 * range's grain size, 1 in a parallel run and 0 in a serial one. The scheduler and the nesting
 * flag are globals, so what one test leaves behind would reach the next.
 */
#include "mesh/parallel/KXParallel.h"

#include <numeric>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace Kalvex;

namespace {

struct SumBody {
    long sum = 0;
    SumBody() = default;
    // A split body starts from zero instead of copying the sum, since `join` adds the two and a
    // copied part would count twice.
    SumBody(SumBody&, tbb::split) {}
    // Adds to `sum` without resetting it, because one body may be given several ranges in turn.
    void operator()(const KXRange& r) {
        for (int i = r.begin(); i != r.end(); ++i)
            sum += i;
    }
    void join(const SumBody& o) { sum += o.sum; }
};

// `TearDown` runs even after a failed assertion, so a test that stopped the scheduler cannot leave
// it off for later ones.
class SchedulerState : public ::testing::Test {
protected:
    void TearDown() override { g_taskScheduler.initialize(); }
};

}  // namespace

TEST_F(SchedulerState, SerialAndParallelRunsAgree) {
    for (bool active : {true, false}) {
        active ? g_taskScheduler.initialize() : g_taskScheduler.terminate();
        SumBody body;
        parallelReduce(0, 100000, body);
        EXPECT_EQ(body.sum, 100000L * 99999 / 2);
        std::vector<int*> items;
        std::vector<int> values(2000);
        // Filling from the back gives 1999 down to 0, so the sort has to move the pointers; the
        // values themselves stay put.
        std::iota(values.rbegin(), values.rend(), 0);
        items.reserve(values.size());
        for (int& v : values)
            items.push_back(&v);
        parallelSort(items, [](int* a, int* b) { return *a < *b; });
        for (size_t i = 0; i < items.size(); ++i)
            ASSERT_EQ(*items[i], static_cast<int>(i));
    }
}

TEST_F(SchedulerState, GrainSizeTellsHowABodyRuns) {
    std::atomic<int> parallelCalls{0}, serialCalls{0};
    auto count = [&](const KXRange& r) { (r.grainsize() == 1 ? parallelCalls : serialCalls)++; };
    parallelFor(0, 1000, count);
    EXPECT_GT(parallelCalls.load(), 0);
    EXPECT_EQ(serialCalls.load(), 0);
    g_taskScheduler.terminate();
    parallelFor(0, 1000, count);
    // Without the scheduler the whole range reaches the body in a single call.
    EXPECT_EQ(serialCalls.load(), 1);
}

TEST_F(SchedulerState, NestedLoopsRunSeriallyAndTheFlagSurvivesThem) {
    std::atomic<int> nestedParallel{0};
    std::atomic<bool> flagAfterInner{true};
    parallelFor(0, 64, [&](const KXRange& r) {
        for (int i = r.begin(); i != r.end(); ++i) {
            parallelFor(0, 10, [&](const KXRange& inner) {
                if (inner.grainsize() != 0)
                    nestedParallel++;
            });
            // If an inner loop cleared the flag on its way out, the next inner loop of this body
            // would no longer count as nested.
            if (!g_inParallelFor.load())
                flagAfterInner = false;
        }
    });
    EXPECT_EQ(nestedParallel.load(), 0);
    EXPECT_TRUE(flagAfterInner.load());
    EXPECT_FALSE(g_inParallelFor.load());
}

TEST_F(SchedulerState, AnExceptionInABodyClearsTheNestingFlag) {
    auto failing = [](const KXRange&) { throw std::runtime_error("body"); };
    EXPECT_THROW(parallelFor(0, 100, failing), std::runtime_error);
    EXPECT_FALSE(g_inParallelFor.load());
    // A flag left set would make this loop run as a nested one, serially, and the count would stay
    // 0.
    std::atomic<int> parallelCalls{0};
    parallelFor(0, 100, [&](const KXRange& r) {
        if (r.grainsize() == 1)
            parallelCalls++;
    });
    EXPECT_GT(parallelCalls.load(), 0);
}

TEST(OptionalLock, DisabledLockIgnoresAHeldFlagAndAThrowReleasesIt) {
    KXOptionalLock lock;
    // The lock looks held; if `lockedCall` waited for it while disabled, the test would never
    // return.
    lock.spin = 1;
    lock.enabled = 0;
    int calls = 0;
    auto call = [&] { ++calls; };
    lockedCall(lock, call);
    EXPECT_EQ(calls, 1);

    lock.spin = 0;
    lock.enabled = 1;
    auto failing = [] { throw std::runtime_error("f"); };
    EXPECT_THROW(lockedCall(lock, failing), std::runtime_error);
    EXPECT_EQ(lock.spin.load(), 0);
}

TEST(OptionalCounter, DrawsFromTheSelectedCounter) {
    KXOptionalCounter counter(5);
    // `plain` goes 5, 6, 8 over the two draws while `shared` stays at 5; the atomic draw then
    // takes 5 from `shared` and leaves `plain` at 8.
    EXPECT_EQ(counter.draw(), 5);
    EXPECT_EQ(counter.draw(2), 6);
    EXPECT_EQ(counter.shared.load(), 5);
    counter.atomic = true;
    EXPECT_EQ(counter.draw(3), 5);
    EXPECT_EQ(counter.plain, 8);
}

#pragma once

#include <algorithm>
#include <atomic>
#include <vector>

#include <tbb/parallel_for.h>
#include <tbb/parallel_reduce.h>
#include <tbb/parallel_sort.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

namespace Kalvex {

// The index range a loop body receives. Its grain size tells the body how it runs: 1 in
// parallel, 0 in the one serial call, so a serial body can skip its locks and atomics.
class KXRange {
public:
    KXRange(int begin, int end, int grain) : begin_(begin), end_(end), grain_(grain) {}
    KXRange(KXRange& r, tbb::split)
        : begin_(r.begin_ + (r.end_ - r.begin_) / 2), end_(r.end_), grain_(r.grain_) {
        r.end_ = begin_;
    }

    int begin() const { return begin_; }
    int end() const { return end_; }
    int size() const { return end_ - begin_; }
    int grainsize() const { return grain_; }
    bool empty() const { return begin_ >= end_; }
    bool is_divisible() const { return grain_ > 0 && size() > grain_; }

private:
    int begin_, end_, grain_;
};

// The library's one scheduler: a task arena that is either active or terminated. It starts
// active with the automatic thread count when the library loads.
class KXTaskScheduler {
public:
    KXTaskScheduler();
    ~KXTaskScheduler();
    KXTaskScheduler(const KXTaskScheduler&) = delete;
    KXTaskScheduler& operator=(const KXTaskScheduler&) = delete;

    void initialize();  // automatic thread count; does nothing when already active
    void terminate();
    bool isActive() const { return active_.load(std::memory_order_acquire); }

    template <class F>
    void execute(F&& f) {
        arena_.execute(std::forward<F>(f));
    }

private:
    tbb::task_arena arena_;
    std::atomic<bool> active_{false};
};

extern KXTaskScheduler g_taskScheduler;

// Set exactly while a parallel algorithm started here runs, on any thread; a loop started
// meanwhile runs serially, so parallel loops never nest.
extern std::atomic<bool> g_inParallelFor;

// A spin lock whose cost vanishes when the caller runs serially (enabled 0).
struct KXOptionalLock {
    std::atomic<unsigned char> spin{0};
    unsigned char enabled = 1;

    KXOptionalLock() = default;
    KXOptionalLock(const KXOptionalLock& o) : spin(0), enabled(o.enabled) {}
    KXOptionalLock& operator=(const KXOptionalLock& o) {
        enabled = o.enabled;
        return *this;
    }

    void acquire();
    bool tryAcquire() {
        unsigned char expected = 0;
        return spin.compare_exchange_strong(expected, 1, std::memory_order_acquire);
    }
    void release() { spin.store(0, std::memory_order_release); }
};

// Cancel state shared by the workers of a stage, merged under g_cancelLock.
extern KXOptionalLock g_cancelLock;
extern std::atomic<unsigned char> g_cancelFlag;

// One try at the cancel lock: merges local into the shared flag and takes the merged value back;
// skips the merge when the lock is busy.
void mergeCancelState(bool& local);

// Calls f once, under the lock when it is enabled; the lock is released if f throws.
template <class Functor>
void lockedCall(KXOptionalLock& lock, Functor& f) {
    if (!lock.enabled) {
        f();
        return;
    }
    lock.acquire();
    struct Release {
        KXOptionalLock& lock;
        ~Release() { lock.release(); }
    } release{lock};
    f();
}

// An index source that is atomic in parallel runs and plain in serial ones.
struct KXOptionalCounter {
    std::atomic<int> shared{0};
    int plain = 0;
    int step = 1;
    bool atomic = false;

    explicit KXOptionalCounter(int start = 0, int stepSize = 1)
        : shared(start), plain(start), step(stepSize) {}

    int draw(int n) {
        if (atomic)
            return shared.fetch_add(n, std::memory_order_relaxed);
        int old = plain;
        plain += n;
        return old;
    }
    int draw() { return draw(step); }
};

namespace detail {

// Sets g_inParallelFor for its lifetime and clears it on every way out.
class ParallelScope {
public:
    ParallelScope() { g_inParallelFor.store(true, std::memory_order_release); }
    ~ParallelScope() { g_inParallelFor.store(false, std::memory_order_release); }
    ParallelScope(const ParallelScope&) = delete;
    ParallelScope& operator=(const ParallelScope&) = delete;
};

inline bool runSerially() {
    return !g_taskScheduler.isActive() || g_inParallelFor.load(std::memory_order_acquire);
}

inline constexpr int kParallelGrain = 1;
inline constexpr int kSerialGrain = 0;

// Runs one serial call over the range when the scheduler is inactive or another parallel loop is
// running; otherwise hands the parallel range to run on the scheduler, with the nesting flag set.
template <class Serial, class Parallel>
void runLoop(int begin, int end, Serial serial, Parallel parallel) {
    if (runSerially()) {
        serial(KXRange(begin, end, kSerialGrain));
        return;
    }
    ParallelScope scope;
    if (begin < end)
        g_taskScheduler.execute([&] { parallel(KXRange(begin, end, kParallelGrain)); });
}

}  // namespace detail

// Runs body over [begin, end): in parallel on the scheduler, or as one serial call when the
// scheduler is inactive or another parallel loop is running.
template <class Body>
void parallelFor(int begin, int end, const Body& body) {
    detail::runLoop(
        begin, end, [&](const KXRange& r) { body(r); },
        [&](const KXRange& r) { tbb::parallel_for(r, body, tbb::auto_partitioner()); });
}

template <class Body>
void parallelReduce(int begin, int end, Body& body) {
    detail::runLoop(
        begin, end, [&](const KXRange& r) { body(r); },
        [&](const KXRange& r) { tbb::parallel_reduce(r, body, tbb::auto_partitioner()); });
}

template <class T, class Compare>
void parallelSort(std::vector<T*>& items, Compare compare) {
    if (detail::runSerially()) {
        std::sort(items.begin(), items.end(), compare);
        return;
    }
    detail::ParallelScope scope;
    g_taskScheduler.execute([&] { tbb::parallel_sort(items.begin(), items.end(), compare); });
}

// A plain per-index loop body for parallelFor.
template <class F>
struct KXIndexBody {
    F f;
    void operator()(const KXRange& r) const {
        for (int i = r.begin(); i != r.end(); ++i)
            f(i);
    }
};

template <class F>
void parallelForEach(int begin, int end, F f) {
    parallelFor(begin, end, KXIndexBody<F>{std::move(f)});
}

}  // namespace Kalvex

/*
 * Holds the shared scheduler, nesting flag and cancel state, and implements scheduler start and
 * stop, the spin lock's waiting and the cancel merge. Cancellation spreads by ORing a local flag
 * into the shared one, so a merge can set the shared flag but not clear it.
 */
#include "mesh/parallel/KXParallel.h"

#include <thread>

#include <immintrin.h>

namespace Kalvex {

KXTaskScheduler g_taskScheduler;
std::atomic<bool> g_inParallelFor{false};
KXOptionalLock g_cancelLock;
std::atomic<unsigned char> g_cancelFlag{0};

KXTaskScheduler::KXTaskScheduler() {
    initialize();
}

KXTaskScheduler::~KXTaskScheduler() {
    terminate();
}

void KXTaskScheduler::initialize() {
    if (isActive())
        return;
    arena_.initialize(tbb::task_arena::automatic);
    // Stored last with release order, so a thread that sees the scheduler active also sees the
    // initialized arena.
    active_.store(true, std::memory_order_release);
}

void KXTaskScheduler::terminate() {
    if (!isActive())
        return;
    // Cleared before the arena goes, so a loop that checks from here on runs serially.
    active_.store(false, std::memory_order_release);
    arena_.terminate();
}

void KXOptionalLock::acquire() {
    // Pause 1, 2, 4, 8 and 16 times between tries, then give up the time slice before each.
    constexpr int kMaxPauses = 16;
    int pauses = 1;
    while (!tryAcquire()) {
        if (pauses <= kMaxPauses) {
            for (int i = 0; i < pauses; ++i)
                _mm_pause();
            pauses *= 2;
        } else {
            std::this_thread::yield();
        }
    }
}

void mergeCancelState(bool& local) {
    auto merge = [&] {
        // Load and store are separate relaxed steps, so the lock, or serial running, is what keeps
        // one merge from overwriting another.
        unsigned char merged = g_cancelFlag.load(std::memory_order_relaxed) | (local ? 1 : 0);
        g_cancelFlag.store(merged, std::memory_order_relaxed);
        local = merged != 0;
    };
    if (!g_cancelLock.enabled) {
        merge();
        return;
    }
    if (!g_cancelLock.tryAcquire())
        return;
    merge();
    g_cancelLock.release();
}

}  // namespace Kalvex

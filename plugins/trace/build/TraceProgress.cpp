/*
 * Shows the wait cursor once a polled build has run long enough, and puts the replaced cursor back
 * afterwards.
 */
#include "plugins/trace/build/TraceProgress.h"

namespace trace {

namespace {

constexpr int64_t kWaitCursorAfter = 1;  // seconds

}  // namespace

WaitCursorProgress::~WaitCursorProgress() {
    restoreCursor();
}

void WaitCursorProgress::restoreCursor() {
    if (shown_)
        SetCursor(saved_);
    shown_ = false;
    saved_ = nullptr;
}

void WaitCursorProgress::tick() {
    // In whole seconds the difference must reach 2, so the switch comes after one to two real
    // seconds at the earliest.
    if (shown_ || now() - start_ <= kWaitCursorAfter)
        return;
    saved_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    shown_ = true;
}

}  // namespace trace

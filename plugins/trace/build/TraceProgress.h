#pragma once

#include <cstdint>
#include <ctime>

#include "host/ui/Cursors.h"

namespace trace {

// Esc polling of a build: once Esc is seen the build is cancelled.
class TraceProgress {
public:
    virtual ~TraceProgress() = default;
    // False when the build is to stop.
    bool poll() {
        if (!cancelled_ && escapePressed())
            cancelled_ = true;
        if (!cancelled_)
            tick();
        return !cancelled_;
    }
    bool cancelled() const { return cancelled_; }
    void reset() { cancelled_ = false; }

protected:
    virtual bool escapePressed() { return false; }
    // Called at every poll that goes on; a build shows its wait cursor from here.
    virtual void tick() {}

private:
    bool cancelled_ = false;
};

// A build the user waits for: once it has run more than a second, the cursor turns into the
// wait cursor until the build ends, however it ends.
class WaitCursorProgress : public TraceProgress {
public:
    // start: when the build began, in seconds on the calendar clock.
    explicit WaitCursorProgress(int64_t start = static_cast<int64_t>(std::time(nullptr)))
        : start_(start) {}
    ~WaitCursorProgress() override;
    WaitCursorProgress(const WaitCursorProgress&) = delete;
    WaitCursorProgress& operator=(const WaitCursorProgress&) = delete;
    // Puts back the cursor the wait cursor replaced, if it is shown.
    void restoreCursor();

protected:
    void tick() override;
    // Seconds on the calendar clock.
    virtual int64_t now() const { return static_cast<int64_t>(std::time(nullptr)); }

private:
    int64_t start_;
    bool shown_ = false;
    HCURSOR saved_ = nullptr;
};

}  // namespace trace

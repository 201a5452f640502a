#pragma once

#include <cstdint>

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

}  // namespace trace

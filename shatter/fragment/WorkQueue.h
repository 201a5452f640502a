#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

namespace Kalvex::Shatter {

// Work that makes more work, shared by the workers of one parallel loop: each worker takes the
// newest item, so a part is cut down to its elements before the next part is begun, which
// keeps few parts alive at once. A worker waits while the queue is empty but others still run
// items that may add more; all leave once nothing is queued or running, or on stop.
template <class Item>
class WorkQueue {
public:
    void push(const Item& item) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            items_.push_back(item);
        }
        ready_.notify_one();
    }
    void stop() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopped_ = true;
        }
        ready_.notify_all();
    }
    // Runs handler(item) until the work is done; the first exception stops every worker and is
    // kept for rethrow.
    template <class Handler>
    void work(Handler& handler) {
        for (;;) {
            Item item;
            {
                std::unique_lock<std::mutex> hold(lock_);
                ready_.wait(hold, [&] { return stopped_ || !items_.empty() || running_ == 0; });
                if (stopped_ || items_.empty())
                    break;
                item = items_.back();
                items_.pop_back();
                ++running_;
            }
            try {
                handler(item);
            } catch (...) {
                std::lock_guard<std::mutex> hold(lock_);
                if (!failure_)
                    failure_ = std::current_exception();
                stopped_ = true;
            }
            {
                std::lock_guard<std::mutex> hold(lock_);
                --running_;
            }
            ready_.notify_all();
        }
        ready_.notify_all();
    }
    void rethrowFailure() const {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    std::mutex lock_;
    std::condition_variable ready_;
    std::vector<Item> items_;
    int running_ = 0;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

}  // namespace Kalvex::Shatter

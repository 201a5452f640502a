#pragma once

#include <stdexcept>
#include <string>

namespace runner {

// Exit statuses: a bad command line, and bad input or a failed step.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFailed = 1;

// A step that cannot be carried out; its message is the one line the user sees.
class StepError : public std::runtime_error {
public:
    explicit StepError(const std::string& message, int status = kExitFailed)
        : std::runtime_error(message), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

}  // namespace runner

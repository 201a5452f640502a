#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace runner {

// The prompt line on standard error. On a terminal it is one line rewritten in place. In a log a
// line is written only when it says something new: a text that differs from the last written one
// only in its numbers (a stage's percentage) waits until a second has passed since, and the
// latest text is always written before other output and at the end.
class PromptLine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    PromptLine();
    PromptLine(FILE* out, bool terminal, Clock clock);
    ~PromptLine();
    PromptLine(const PromptLine&) = delete;
    PromptLine& operator=(const PromptLine&) = delete;

    void Show(const std::wstring& text);
    // Ends the rewritten line, or writes the text still waiting, before other output.
    void Finish();

private:
    void writeLogLine(const std::string& line);

    FILE* out_;
    bool terminal_;
    Clock clock_;
    bool open_ = false;
    std::wstring last_;
    // In a log: the last line written, and a newer one that says nothing new yet.
    std::string written_;
    std::string waiting_;
    std::chrono::steady_clock::time_point writtenAt_{};
};

// printf to standard output once the prompt line of the program is ended, so that the two never
// run together on a terminal.
[[gnu::format(printf, 1, 2)]] void Print(const char* format, ...);

}  // namespace runner

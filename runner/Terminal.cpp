#include "runner/Terminal.h"

#include <unistd.h>

#include <cctype>
#include <cstdarg>

#include "host/scene/Strings.h"

namespace runner {
namespace {

// A log line that only counts on repeats this often.
constexpr std::chrono::milliseconds kLogInterval{1000};

// The prompt line of the program, which Print ends first.
PromptLine* g_current = nullptr;

// A text with each run of digits as one '#': two texts of one shape differ only in numbers.
std::string shapeOf(const std::string& text) {
    std::string shape;
    for (char c : text) {
        bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (!digit || shape.empty() || shape.back() != '#')
            shape += digit ? '#' : c;
    }
    return shape;
}

}  // namespace

PromptLine::PromptLine()
    : PromptLine(stderr, isatty(STDERR_FILENO) != 0, &std::chrono::steady_clock::now) {
    g_current = this;
}

PromptLine::PromptLine(FILE* out, bool terminal, Clock clock)
    : out_(out), terminal_(terminal), clock_(std::move(clock)) {}

PromptLine::~PromptLine() {
    Finish();
    if (g_current == this)
        g_current = nullptr;
}

void PromptLine::Show(const std::wstring& text) {
    if (text == last_)
        return;
    last_ = text;
    std::string line = NarrowText(text);
    if (terminal_) {
        std::fprintf(out_, "\r\033[K%s", line.c_str());
        open_ = !line.empty();
    } else if (!line.empty()) {
        writeLogLine(line);
    }
    std::fflush(out_);
}

void PromptLine::writeLogLine(const std::string& line) {
    auto now = clock_();
    bool sameShape = !written_.empty() && shapeOf(line) == shapeOf(written_);
    if (line == written_ || (sameShape && now - writtenAt_ < kLogInterval)) {
        waiting_ = line == written_ ? std::string() : line;
        return;
    }
    std::fprintf(out_, "%s\n", line.c_str());
    written_ = line;
    waiting_.clear();
    writtenAt_ = now;
}

void PromptLine::Finish() {
    if (open_)
        std::fputc('\n', out_);
    open_ = false;
    if (!waiting_.empty()) {
        std::fprintf(out_, "%s\n", waiting_.c_str());
        written_ = waiting_;
        waiting_.clear();
        writtenAt_ = clock_();
    }
    std::fflush(out_);
}

void Print(const char* format, ...) {
    if (g_current)
        g_current->Finish();
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    // In a log that takes both streams, each line lands where it was said.
    std::fflush(stdout);
}

}  // namespace runner

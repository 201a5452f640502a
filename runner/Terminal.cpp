#include "runner/Terminal.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "host/scene/Strings.h"
#include "host/win32/Win32.h"

namespace runner {
namespace {

extern "C" void onInterrupt(int) {
    SetKeyDown(VK_ESCAPE, true);
}

}  // namespace

PromptLine::PromptLine() : terminal_(isatty(STDERR_FILENO) != 0) {}

void PromptLine::Show(const std::wstring& text) {
    if (text == last_)
        return;
    last_ = text;
    std::string line = NarrowText(text);
    if (terminal_) {
        std::fprintf(stderr, "\r\033[K%s", line.c_str());
        open_ = !line.empty();
    } else if (!line.empty()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    std::fflush(stderr);
}

void PromptLine::Finish() {
    if (open_)
        std::fputc('\n', stderr);
    open_ = false;
}

void RouteInterruptToEscape() {
    struct sigaction sa {};
    sa.sa_handler = onInterrupt;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace runner

#include "runner/Keys.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "host/win32/Win32.h"

namespace runner {

namespace {

constexpr uint8_t kEsc = 0x1B;
// What follows Esc in the two kinds of key sequence: a control sequence, ended by its final
// byte, and the one byte of a shifted function key.
constexpr uint8_t kControlSequence = '[';
constexpr uint8_t kShiftedFunction = 'O';
constexpr uint8_t kFinalFirst = 0x40;
constexpr uint8_t kFinalLast = 0x7E;

}  // namespace

bool EscapeScanner::Feed(uint8_t byte) {
    bool alone = false;
    if (byte == kEsc) {
        alone = state_ == State::kEscape;
        state_ = State::kEscape;
        return alone;
    }
    switch (state_) {
        case State::kEscape:
            // Any other byte makes an Alt chord.
            state_ = byte == kControlSequence   ? State::kSequence
                     : byte == kShiftedFunction ? State::kShiftedKey
                                                : State::kText;
            break;
        case State::kSequence:
            if (byte >= kFinalFirst && byte <= kFinalLast)
                state_ = State::kText;
            break;
        case State::kShiftedKey:
        case State::kText:
            state_ = State::kText;
            break;
    }
    return false;
}

bool EscapeScanner::Idle() {
    bool alone = state_ == State::kEscape;
    state_ = State::kText;
    return alone;
}

bool EscapeScanner::Waiting() const {
    return state_ != State::kText;
}

namespace {

constexpr int kInput = STDIN_FILENO;
// A terminal sends the bytes of one key together: a pause this long after Esc means it stood
// alone. Well above a terminal's own gaps, well below a person's.
constexpr int kKeyGapMs = 30;
// A reader in the background cannot read; it looks again this often.
constexpr int kBackgroundRetryMs = 200;

termios g_saved{};
// Our settings are in force and g_saved holds the ones to bring back.
std::atomic<bool> g_keyMode{false};
// The reader wants the terminal: the settings go back on after a stop.
std::atomic<bool> g_reading{false};
std::atomic<int> g_interrupts{0};

// The signals that end the program, and those of faults, which come again by themselves once
// the handler returns.
constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT,
                                       SIGSEGV, SIGBUS, SIGFPE,  SIGILL};
constexpr std::array kHandledSignals = {SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE, SIGABRT,
                                        SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGINT,
                                        SIGTSTP, SIGCONT, SIGTTIN, SIGTTOU};
std::array<struct sigaction, kHandledSignals.size()> g_previous{};

bool isFault(int sig) {
    return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL;
}

const struct sigaction& previousAction(int sig) {
    size_t i = 0;
    while (i + 1 < kHandledSignals.size() && kHandledSignals[i] != sig)
        ++i;
    return g_previous[i];
}

void restoreTerminal() {
    if (g_keyMode.exchange(false))
        tcsetattr(kInput, TCSANOW, &g_saved);
}

bool inForeground() {
    return tcgetpgrp(kInput) == getpgrp();
}

// Keys arrive one at a time and unechoed; Ctrl-C, Ctrl-Z and Ctrl-\ keep their signals.
void enterKeyMode() {
    termios keys = g_saved;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    if (tcsetattr(kInput, TCSANOW, &keys) == 0)
        g_keyMode = true;
}

void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

extern "C" void onInterrupt(int) {
    if (g_interrupts.fetch_add(1) == 0) {
        SetKeyDown(VK_ESCAPE, true);
        return;
    }
    restoreTerminal();
    sigaction(SIGINT, &previousAction(SIGINT), nullptr);
    raise(SIGINT);
}

extern "C" void onEnding(int sig) {
    int saved = errno;
    restoreTerminal();
    sigaction(sig, &previousAction(sig), nullptr);
    if (!isFault(sig))
        raise(sig);
    errno = saved;
}

// The stop is the default one, taken once the terminal is as it was; the continue puts the
// key settings back if the program is in front again.
extern "C" void onStop(int) {
    int saved = errno;
    restoreTerminal();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    errno = saved;
}

extern "C" void onContinue(int) {
    int saved = errno;
    if (g_reading && inForeground())
        enterKeyMode();
    install(SIGTSTP, onStop);
    errno = saved;
}

extern "C" void restoreAtExit() {
    restoreTerminal();
}

void pressEscape() {
    SetKeyDown(VK_ESCAPE, true);
}

// Reads keys until a byte comes down the stop pipe or the terminal goes.
void readKeys(int stop) {
    EscapeScanner scanner;
    std::array<pollfd, 2> fds = {pollfd{kInput, POLLIN, 0}, pollfd{stop, POLLIN, 0}};
    for (;;) {
        int ready = poll(fds.data(), fds.size(), scanner.Waiting() ? kKeyGapMs : -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0 || fds[1].revents != 0)
            return;
        if (ready == 0) {
            if (scanner.Idle())
                pressEscape();
            continue;
        }
        std::array<uint8_t, 64> bytes{};
        ssize_t n = read(kInput, bytes.data(), bytes.size());
        if (n < 0 && errno == EIO) {
            // In the background: wait to be brought to the front, or to be stopped.
            if (poll(&fds[1], 1, kBackgroundRetryMs) != 0)
                return;
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i)
            if (scanner.Feed(bytes[static_cast<size_t>(i)]))
                pressEscape();
    }
}

std::thread g_reader;
std::array<int, 2> g_stopPipe = {-1, -1};

void startReading() {
    if (!isatty(kInput) || !inForeground() || tcgetattr(kInput, &g_saved) != 0)
        return;
    if (pipe2(g_stopPipe.data(), O_CLOEXEC) != 0)
        return;
    static bool atExitSet = std::atexit(restoreAtExit) == 0;
    (void)atExitSet;
    for (int sig : kEndingSignals)
        if (previousAction(sig).sa_handler != SIG_IGN)
            install(sig, onEnding);
    install(SIGTSTP, onStop);
    install(SIGCONT, onContinue);
    // In the background a read fails rather than stopping the program, and the settings can
    // still be put back.
    signal(SIGTTIN, SIG_IGN);
    signal(SIGTTOU, SIG_IGN);
    g_reading = true;
    enterKeyMode();
    g_reader = std::thread(readKeys, g_stopPipe[0]);
}

void stopReading() {
    if (!g_reader.joinable())
        return;
    char byte = 0;
    (void)!write(g_stopPipe[1], &byte, 1);
    g_reader.join();
    g_reading = false;
    restoreTerminal();
    for (int fd : g_stopPipe)
        close(fd);
    g_stopPipe = {-1, -1};
}

}  // namespace

TerminalKeys::TerminalKeys() {
    g_interrupts = 0;
    for (size_t i = 0; i < kHandledSignals.size(); ++i)
        sigaction(kHandledSignals[i], nullptr, &g_previous[i]);
    install(SIGINT, onInterrupt);
    startReading();
}

TerminalKeys::~TerminalKeys() {
    stopReading();
    for (size_t i = 0; i < kHandledSignals.size(); ++i)
        sigaction(kHandledSignals[i], &g_previous[i], nullptr);
}

}  // namespace runner

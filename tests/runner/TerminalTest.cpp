#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runner/Keys.h"
#include "runner/Terminal.h"
#include "tests/runner/HostProcess.h"

namespace {

TEST(EscapeScanner, CountsLoneEscNotTheSequencesOfOtherKeys) {
    struct Case {
        const char* bytes;
        int presses;
    };
    const Case cases[] = {
        {"\x1b", 1},
        {"\x1b\x1b\x1b", 3},       // held: the terminal repeats it
        {"\x1b[A", 0},             // an arrow
        {"\x1b[1;5C", 0},          // Ctrl and an arrow
        {"\x1bOP", 0},             // a function key
        {"\x1bx", 0},              // an Alt chord
        {"a\x1b[Bb\x1b", 1},       // Esc after other keys
        {"\x1b[", 0},              // a sequence cut short
        {"\x1b[2~\x1b\x1b[A", 1},  // Esc between two keys' sequences
    };
    for (const Case& c : cases) {
        runner::EscapeScanner scanner;
        int presses = 0;
        for (const char* b = c.bytes; *b; ++b)
            presses += scanner.Feed(static_cast<uint8_t>(*b));
        presses += scanner.Idle();
        EXPECT_EQ(presses, c.presses) << testing::PrintToString(std::string(c.bytes));
        EXPECT_FALSE(scanner.Waiting());
    }
}

// What a prompt line writes for texts shown at the given milliseconds, then finished.
std::string promptOutput(bool terminal, const std::vector<std::pair<int, std::wstring>>& shown) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    std::chrono::steady_clock::time_point now{};
    {
        runner::PromptLine line(out, terminal, [&now] { return now; });
        for (const auto& [ms, text] : shown) {
            now = std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms));
            line.Show(text);
        }
        line.Finish();
    }
    std::fclose(out);
    std::string text(buffer, size);
    free(buffer);
    return text;
}

TEST(PromptLine, InALogWritesWhatIsNewAtMostOnceASecondAndAlwaysTheLast) {
    struct Case {
        std::vector<std::pair<int, std::wstring>> shown;
        const char* written;
    };
    const Case cases[] = {
        {{{0, L"Fragment 0%"}, {10, L"Fragment 1%"}, {20, L"Fragment 2%"}},
         "Fragment 0%\nFragment 2%\n"},
        {{{0, L"A 0%"}, {1000, L"A 50%"}, {1100, L"A 60%"}}, "A 0%\nA 50%\nA 60%\n"},
        // A new text goes out at once, in place of the percentage that waited.
        {{{0, L"A 0%"}, {10, L"A 99%"}, {20, L""}, {30, L"A is done."}}, "A 0%\nA is done.\n"},
        {{{0, L"A"}, {1, L""}, {2, L"A"}}, "A\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(promptOutput(false, c.shown), c.written);
    EXPECT_EQ(promptOutput(true, {{0, L"A 1%"}, {1, L"A 2%"}}), "\r\033[KA 1%\r\033[KA 2%\n");
}

struct TerminalRun {
    int status = -1;
    int signal = 0;
    std::string output;
    // The terminal's line editing and echo were back once the program had ended.
    bool restored = false;
};

bool keyModeOn(int master) {
    termios t{};
    return tcgetattr(master, &t) == 0 && (t.c_lflag & (ICANON | ECHO)) == 0;
}

// Reads what the program wrote for up to ms; false once it has closed the terminal.
bool readOutput(int master, std::string& output, int ms) {
    pollfd fd{master, POLLIN, 0};
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (poll(&fd, 1, 10) <= 0)
            continue;
        char bytes[4096];
        ssize_t n = read(master, bytes, sizeof bytes);
        if (n <= 0)
            return false;
        output.append(bytes, static_cast<size_t>(n));
    }
    return true;
}

// Runs kalvex-host in dir on a terminal of its own; once it reads the keys, act has its turn.
TerminalRun runOnTerminal(const fs::path& dir, const std::vector<std::string>& args,
                          const std::function<void(int master, pid_t pid)>& act) {
    std::string program = hostProgram().string();
    std::vector<char*> argv = {program.data()};
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        if (chdir(dir.c_str()) == 0)
            execv(argv[0], argv.data());
        _exit(127);
    }
    TerminalRun run;
    if (pid < 0)
        return run;
    constexpr int kStartMs = 10000;
    for (int waited = 0; waited < kStartMs && !keyModeOn(master); waited += 10)
        readOutput(master, run.output, 10);
    act(master, pid);
    while (readOutput(master, run.output, 100)) {
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    termios t{};
    run.restored = tcgetattr(master, &t) == 0 && (t.c_lflag & ICANON) && (t.c_lflag & ECHO);
    close(master);
    return run;
}

class OnATerminal : public Runner {
protected:
    // A trace of a disc in a 256 pixel square: long enough for keys to arrive while it runs.
    std::vector<std::string> traceSteps() {
        std::string image = "P5 256 256 255\n";
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                image += (x - 128) * (x - 128) + (y - 128) * (y - 128) < 10000 ? '\0' : '\xff';
        write("disc.pgm", image);
        return {"--threads", "2",          "--create", "KX_Trace",        "--set", "width=100",
                "--set",     "length=100", "--set",    "bitmap=disc.pgm", "--out", "keep.obj"};
    }
};

TEST_F(OnATerminal, EscOrCtrlCCancelsTheTraceAndWritesNothing) {
    struct Case {
        const char* keys;
        bool cancels;
    };
    const Case cases[] = {
        {"\x1b", true}, {"\x1b\x1b\x1b\x1b", true}, {"\x03", true}, {"\x1b[A\x1bOP", false}};
    std::vector<std::string> steps = traceSteps();
    for (const Case& c : cases) {
        write("keep.obj", "earlier\n");
        TerminalRun run = runOnTerminal(dir, steps, [&c](int master, pid_t) {
            ASSERT_EQ(::write(master, c.keys, strlen(c.keys)), ssize_t(strlen(c.keys)));
        });
        std::string what = testing::PrintToString(std::string(c.keys)) + ": " + run.output;
        EXPECT_EQ(run.status, c.cancels ? 1 : 0) << what;
        EXPECT_EQ(run.output.ends_with(
                      "kalvex-host: cancelled by Esc or Ctrl-C; nothing more is written\r\n"),
                  c.cancels)
            << what;
        EXPECT_EQ(slurp(dir / "keep.obj") == "earlier\n", c.cancels) << what;
        EXPECT_EQ(run.output.find("^["), std::string::npos) << what;
        EXPECT_TRUE(run.restored) << what;
    }
}

TEST_F(OnATerminal, TheTerminalComesBackWhenASignalEndsTheRun) {
    TerminalRun run = runOnTerminal(dir, traceSteps(), [](int, pid_t pid) { kill(pid, SIGTERM); });
    EXPECT_EQ(run.signal, SIGTERM) << run.output;
    EXPECT_TRUE(run.restored);
}

// The summary of an evaluation starts a line of its own after the progress line.
TEST_F(OnATerminal, TheProgressLineEndsBeforeTheSummary) {
    TerminalRun run =
        runOnTerminal(dir,
                      {"--threads", "2", "--box", "10,10,10", "--modify", "KalvexShatter", "--set",
                       "fragment_type=1", "--set", "fragment_go=1", "--evaluate"},
                      [](int, pid_t) {});
    ASSERT_EQ(run.status, 0) << run.output;
    size_t summary = run.output.find("1 nodes, ");
    ASSERT_NE(summary, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Fragment is done."), std::string::npos) << run.output;
    EXPECT_EQ(run.output[summary - 1], '\n') << run.output;
}

}  // namespace

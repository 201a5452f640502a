// kalvex-sweep: seeded damaged meshes and random settings through the engine. Each case runs in
// a child process of its own, so that a crash or a hang is reported with the case that caused
// it and the sweep goes on.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <tbb/global_control.h>
#include <CLI/CLI.hpp>

#include "tools/sweep/Case.h"

namespace {

struct Options {
    uint64_t seed = 1;
    int count = 100;
    int first = 0;
    int jobs = 1;
    int threads = 0;
    double budget = 30.0;  // seconds a case may take
    bool verbose = false;
    bool inProcess = false;
    sweep::CaseOptions cases;
};

// The exit status is how a child hands its result to the parent. The first three codes are passes
// and finish() counts every other one as failed, so the 2 that main returns after an exception is
// a failure too.
constexpr int kExitSound = 0;
constexpr int kExitRan = 10;
constexpr int kExitRefused = 11;
constexpr int kExitFailed = 12;

int exitCode(sweep::Result r) {
    switch (r) {
        case sweep::Result::kSound:
            return kExitSound;
        case sweep::Result::kRan:
            return kExitRan;
        case sweep::Result::kRefused:
            return kExitRefused;
        // A result not listed above counts as failed rather than passing unnoticed.
        default:
            return kExitFailed;
    }
}

// Runs one case here; its report line goes to fd.
int runHere(const Options& o, int index, int fd) {
    std::unique_ptr<tbb::global_control> limit;
    if (o.threads > 0)
        limit = std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism,
                                                      o.threads);
    // The case is said before it runs, and its outcome after it on the same line.
    auto say = [fd](const std::string& text) {
        return write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    // Stays 0 unless the announcement was written whole, so after a failed or partial write the
    // outcome line is sent in full.
    size_t said = 0;
    sweep::Outcome outcome = sweep::runCase(
        o.seed, index,
        [&](const std::string& what) {
            if (say(what))
                said = what.size();
        },
        o.cases);
    // Sends only what follows the announced text: with 20 characters announced and a line of 50,
    // the last 30 go out. The min matters because substr throws when its start lies past the end.
    // This relies on the line beginning with the announced text.
    if (!say(outcome.line.substr(std::min(said, outcome.line.size())) + "\n"))
        return kExitFailed;
    return exitCode(outcome.result);
}

// The parent's record of one running case. It is plain data with no destructor, so the descriptor
// and the process are released only by the waitpid and finish() calls in sweepAll().
struct Child {
    pid_t pid = -1;
    int fd = -1;
    int index = 0;
    std::string text;
    std::chrono::steady_clock::time_point start;
};

// Each finished case adds to exactly one of these; timeouts and crashes go straight to failed.
struct Tally {
    int sound = 0, ran = 0, refused = 0, failed = 0;
};

void finish(Child& c, int status, bool timedOut, const Options& o, Tally& t) {
    std::string line = c.text;
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    bool failure = true;
    // Must be asked before the signal test, since a case over its budget was ended by SIGKILL and
    // would otherwise be reported as a crash. Text received before the kill is kept in brackets,
    // which shows what the case was doing.
    if (timedOut) {
        line = "case " + std::to_string(c.index) + ": over the time budget" +
               (line.empty() ? "" : " (" + line + ")");
    } else if (WIFSIGNALED(status)) {
        line = "case " + std::to_string(c.index) + ": crashed with signal " +
               std::to_string(WTERMSIG(status)) + (line.empty() ? "" : " (" + line + ")");
    } else {
        // waitpid is called without options, so a child that wasn't ended by a signal has exited
        // and its code can be read.
        const int code = WEXITSTATUS(status);
        failure = code != kExitSound && code != kExitRan && code != kExitRefused;
        t.sound += code == kExitSound;
        t.ran += code == kExitRan;
        t.refused += code == kExitRefused;
        if (line.empty())
            line = "case " + std::to_string(c.index) + ": exited with " + std::to_string(code);
    }
    t.failed += failure;
    if (failure || o.verbose)
        std::printf("%s%s\n", failure ? "FAIL " : "", line.c_str());
    std::fflush(stdout);
    close(c.fd);
}

Child start(const Options& o, int index) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    // Buffered output would be copied into the child by fork, so it is emptied first.
    std::fflush(stdout);
    Child c;
    c.index = index;
    c.start = std::chrono::steady_clock::now();
    c.pid = fork();
    if (c.pid == 0) {
        close(fds[0]);
        // _exit skips the exit handlers and stdio flushing that belong to the parent's copy of the
        // program.
        _exit(runHere(o, index, fds[1]));
    }
    // The parent must drop its write end, or read would never report end of file. Doing so before
    // the next fork also keeps later children from inheriting it and holding this pipe open.
    close(fds[1]);
    // Lets drain() return when the pipe is empty instead of blocking the whole sweep on one quiet
    // child.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    c.fd = fds[0];
    return c;
}

// Reads what a child has written; true once it has closed its end.
bool drain(Child& c) {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(c.fd, buffer, sizeof buffer);
        if (n > 0) {
            c.text.append(buffer, static_cast<size_t>(n));
            continue;
        }
        // Zero is end of file. A negative count, as when nothing is waiting yet, returns false and
        // leaves the child to a later round or to the time budget.
        return n == 0;
    }
}

// Keeps up to o.jobs children running, and each round tops them up, waits for output, then drains
// and settles them. Cases are reported in the order they finish, not by index.
int sweepAll(const Options& o) {
    Tally t;
    std::deque<Child> running;
    int next = o.first;
    const int end = o.first + o.count;
    while (next < end || !running.empty()) {
        while (next < end && static_cast<int>(running.size()) < o.jobs)
            running.push_back(start(o, next++));
        std::vector<pollfd> fds;
        fds.reserve(running.size());
        for (const Child& c : running)
            fds.push_back({c.fd, POLLIN, 0});
        // The 100 ms limit wakes the loop even when no child writes, so a silent hang is still
        // measured against the budget.
        poll(fds.data(), fds.size(), 100);
        for (auto it = running.begin(); it != running.end();) {
            Child& c = *it;
            const bool closed = drain(c);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - c.start).count();
            int status = 0;
            // Tested before the budget, so a case that has already closed its pipe is judged by
            // its exit status even if it ran slightly over.
            if (closed) {
                waitpid(c.pid, &status, 0);
                finish(c, status, false, o, t);
            } else if (seconds > o.budget) {
                kill(c.pid, SIGKILL);
                // Reaps the killed child so that it doesn't remain as a zombie.
                waitpid(c.pid, &status, 0);
                finish(c, status, true, o, t);
            } else {
                ++it;
                continue;
            }
            // finish() must be done with c by now, because erasing ends the reference; the
            // returned iterator is the next child.
            it = running.erase(it);
        }
    }
    std::printf("%d cases from seed %llu: %d sound, %d ran, %d refused, %d failed\n", o.count,
                static_cast<unsigned long long>(o.seed), t.sound, t.ran, t.refused, t.failed);
    return t.failed ? 1 : 0;
}

int parseAndRun(int argc, char** argv) {
    CLI::App app{
        "Breaks seeded, often damaged meshes with random settings. Fails on a crash, a "
        "hang, a refused closed mesh, or pieces of a closed mesh that are open, inside "
        "out or do not add up."};
    Options o;
    app.add_option("--seed", o.seed, "seed of the sweep")->capture_default_str();
    app.add_option("--count", o.count, "number of cases")->capture_default_str();
    app.add_option("--first", o.first, "index of the first case")->capture_default_str();
    // A value of 0 would start no child and leave the loop in sweepAll() turning forever, hence
    // the check.
    app.add_option("--jobs", o.jobs, "cases run at once")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--threads", o.threads, "worker threads per case (0: all)")
        ->capture_default_str();
    app.add_option("--budget", o.budget, "seconds a case may take")->capture_default_str();
    app.add_flag("--verbose", o.verbose, "report every case, not only failures");
    app.add_flag("--in-process", o.inProcess,
                 "run the cases in this process, one after another, without a time budget");
    app.add_option("--pieces", o.cases.piecesPath,
                   "with --in-process, writes the pieces of the last closed input here");
    app.add_option("--tolerance", o.cases.judge.tolerance, "relative volume error allowed")
        ->capture_default_str();
    app.add_flag("--older", o.cases.judge.older,
                 "the older, weaker rules: edges by direction only, pieces inside out by their "
                 "whole volume");
    std::vector<std::string> only;
    app.add_option("--only", only,
                   "judge only these causes (edge, vertex, inverted, zero-area, "
                   "self-intersection, overlap, volume); the rest are still reported")
        ->delimiter(',');
    // On a parse error or --help this macro returns from the function with the library's exit
    // code, so nothing below runs.
    CLI11_PARSE(app, argc, argv);
    if (!only.empty())
        checks::judgeOnly(only, o.cases.judge);

    if (!o.inProcess)
        return sweepAll(o);
    int failed = 0;
    // With --first 10 and --count 5 this runs cases 10 to 14. Only kExitFailed counts here;
    // refused and merely run cases pass, as they do in finish().
    for (int i = o.first; i < o.first + o.count; ++i)
        failed += runHere(o, i, STDOUT_FILENO) == kExitFailed;
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return parseAndRun(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kalvex-sweep: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "kalvex-sweep: unexpected failure\n");
    }
    // Separates a sweep that broke down from one that completed, which returns 0 or 1.
    return 2;
}

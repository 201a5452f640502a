/*
 * Runs kalvex-host as a child process and gives tests its exit status, its output and the files it
 * wrote. A test places inputs with write, calls run, and then examines the results with points,
 * count or slurp, all in one scratch folder that is removed afterwards.
 */
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, the same as an empty file. Binary mode
// keeps the bytes exact for comparisons.
inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The kalvex-host built beside the test program.
inline fs::path hostProgram() {
    // The link names the running test program, so the result does not depend on the working
    // directory.
    return fs::read_symlink("/proc/self/exe").parent_path() / "kalvex-host";
}

// Runs kalvex-host from beside this program in a scratch folder of its own.
class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kalvex-runner-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Result run(const std::string& args) {
        fs::path exe = hostProgram();
        // Changing folder first lets args use bare file names. args is left unquoted so that the
        // shell splits it into words.
        std::string cmd = "cd '" + dir.string() + "' && '" + exe.string() + "' " + args +
                          " >out.txt 2>err.txt </dev/null";
        int raw = std::system(cmd.c_str());
        // system returns a wait status, not an exit code; -1 marks an abnormal end.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out.txt"),
                slurp(dir / "err.txt")};
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // run starts.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::vector<std::vector<float>> points(const std::string& name, const char* key = "v") {
        std::vector<std::vector<float>> pts;
        std::istringstream in(slurp(dir / name));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream l(line);
            std::string k;
            l >> k;
            // The whole first word must match, so "v" does not pick up "vt" or "vn" lines.
            if (k != key)
                continue;
            std::vector<float> p;
            float v;
            // Reading stops at the first text that is not a number: "1/1/1" yields just 1.
            while (l >> v)
                p.push_back(v);
            pts.push_back(p);
        }
        return pts;
    }
    int count(const std::string& name, const std::string& prefix) {
        std::istringstream in(slurp(dir / name));
        std::string line;
        // Only the start of a line counts, and prefixes need their trailing space: "v " leaves out
        // "vt 0 0".
        int n = 0;
        while (std::getline(in, line))
            n += line.rfind(prefix, 0) == 0;
        return n;
    }

    fs::path dir;
};

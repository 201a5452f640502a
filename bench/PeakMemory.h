#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <string>

// The process's peak resident memory over one benchmark case. The kernel's high-water mark is
// reset when the case starts, so each case reports its own peak rather than the largest so far;
// where the reset is refused the figure is the process's peak since it started. Memory that
// earlier cases freed is handed back first, else it would count as held.
class PeakMemory {
public:
    PeakMemory() {
        malloc_trim(0);
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        startKiB_ = statusKiB("VmRSS:");
    }

    // peak_MB: the whole process at its peak, loaded mesh included; rise_MB: the peak above
    // what the process held when the case started.
    void report(benchmark::State& state) const {
        const double peak = static_cast<double>(statusKiB("VmHWM:"));
        state.counters["peak_MB"] = peak / 1024.0;
        state.counters["rise_MB"] = (peak - static_cast<double>(startKiB_)) / 1024.0;
    }

private:
    static long statusKiB(const std::string& field) {
        std::ifstream status("/proc/self/status");
        std::string key;
        long kib = 0;
        while (status >> key) {
            if (key == field) {
                status >> kib;
                return kib;
            }
            status.ignore(4096, '\n');
        }
        return 0;
    }

    long startKiB_ = 0;
};

#pragma once
// The timing the benchmarks share: the median of several runs, each after an untimed step of its
// own, and a tool run through the shell as a reference.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace quarda::bench {

template <class Prepare, class Run>
double medianSeconds(int runs, Prepare&& prepare, Run&& run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline void runShell(const std::string& command)
{
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "command failed: %s\n", command.c_str());
}

}  // namespace quarda::bench

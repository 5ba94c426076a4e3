// Times one setting read and one setting write as the program does them (open the store, one
// value, close), against reading a small file of the same folder in the same run.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Settings.h"

namespace {

template <class F>
double microsecondsPerCall(int count, F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) f(i);
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / count;
}

}  // namespace

int main()
{
    char pattern[] = "/tmp/quarda-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path home = pattern;
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    quarda::WriteSetting(quarda::settings::kUseSounds, true);

    const std::string small = (home / "config" / "small.txt").string();
    std::ofstream(small) << "1";

    constexpr int kReads = 2000, kWrites = 200;
    volatile bool sink = false;
    const double read = microsecondsPerCall(kReads,
                                            [&](int) { sink = quarda::ReadSetting(quarda::settings::kUseSounds); });
    const double file = microsecondsPerCall(kReads, [&](int) {
        std::ifstream in(small);
        char c = 0;
        in >> c;
        sink = c == '1';
    });
    const double write = microsecondsPerCall(kWrites,
                                             [&](int i) { quarda::WriteSetting(quarda::settings::kUseFade, i % 2); });

    std::printf("setting read (open store, read, close): %8.1f us\n", read);
    std::printf("small file read (reference):            %8.1f us\n", file);
    std::printf("ratio read / file read:                 %8.1f\n", read / file);
    std::printf("setting write (committed, synced):      %8.1f us\n", write);
    std::filesystem::remove_all(home);
    return sink ? 0 : 0;
}

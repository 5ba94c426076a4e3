// Times quarda encrypt and decrypt of one large file against cp of the same file, in one run, in
// a temporary folder beside the build (the same disk). Prints the figures and their ratios; the
// password derivation is timed on its own (encrypt-text of one byte) so it can be taken out.
// Every timed run starts with the same amount of just-freed memory (EqualFooting.h).
//   bench_cli [size in MiB, default 1024] [rounds, default 3; each figure is their median]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "EqualFooting.h"
#include "ScratchHome.h"

namespace fs = std::filesystem;

namespace {

double run(const std::vector<std::string>& args, const std::string& input, const fs::path& dir)
{
    int in[2];
    if (::pipe(in) != 0) std::exit(1);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::close(in[1]);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int null = ::open("/dev/null", 1);
        ::dup2(null, 1);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) std::perror("write");
    ::close(in[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", args[0].c_str(), status);
        std::exit(1);
    }
    return seconds;
}

void syncDisk() { ::sync(); }

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const std::uint64_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const auto home = quarda::bench::freshHomeIn(QUARDA_BENCH_SCRATCH, "bench-cli");
    if (!home) return 1;
    const fs::path dir = *home;
    {
        std::ofstream out(dir / "data.bin", std::ios::binary);
        std::mt19937_64 random(42);
        std::vector<std::uint64_t> block(1 << 17);  // 1 MiB
        for (std::uint64_t i = 0; i < mib; ++i) {
            for (auto& word : block) word = random();
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
        }
    }
    syncDisk();
    const std::string quarda = QUARDA_CLI_PROGRAM;
    const std::string password = "benchmark password\n";

    const auto freshRun = [&](const std::vector<std::string>& args, const std::string& input) {
        quarda::bench::freeMemoryForRun(dir, mib << 20);
        return run(args, input, dir);
    };
    std::vector<double> kdf, cp, cpSync, encrypt, decryptKeep, decryptMove;
    for (int i = 0; i < repeats; ++i) {  // each round ends with data.bin plain again
        kdf.push_back(freshRun({quarda, "encrypt-text", "--password-stdin", "--mode", "128"}, password + "x"));
        cp.push_back(freshRun({"cp", "data.bin", "copy.bin"}, {}));
        fs::remove(dir / "copy.bin");
        cpSync.push_back(freshRun({"sh", "-c", "cp data.bin copy.bin && sync copy.bin"}, {}));
        fs::remove(dir / "copy.bin");
        encrypt.push_back(freshRun({quarda, "encrypt", "--password-stdin", "--mode", "128", "data.bin"}, password));
        decryptKeep.push_back(freshRun({quarda, "decrypt", "--password-stdin", "data.bin.Quarda128"}, password));
        fs::remove(dir / "data.bin");
        decryptMove.push_back(
            freshRun({quarda, "decrypt", "--password-stdin", "--delete-encrypted", "data.bin.Quarda128"}, password));
    }
    fs::remove_all(dir);

    const double derivation = median(kdf);
    const double reference = median(cp);
    const double referenceSync = median(cpSync);
    std::printf("file size %llu MiB, medians of %d rounds\n", static_cast<unsigned long long>(mib), repeats);
    std::printf("password derivation (text, 1 B)   %8.3f s\n", derivation);
    std::printf("cp                                %8.3f s\n", reference);
    std::printf("cp + sync                         %8.3f s\n", referenceSync);
    const auto line = [&](const char* what, const std::vector<double>& times) {
        const double t = median(times);
        std::printf("%-33s %8.3f s   (%.2f x cp, %.2f x cp + sync after the derivation; rounds", what, t,
                    (t - derivation) / reference, (t - derivation) / referenceSync);
        for (const double each : times) std::printf(" %.3f", each);
        std::printf(")\n");
    };
    line("quarda encrypt", encrypt);
    line("quarda decrypt (keep encrypted)", decryptKeep);
    line("quarda decrypt --delete-encrypted", decryptMove);
    return 0;
}

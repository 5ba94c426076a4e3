// Times the engines on real files against cp, openssl enc and gpg --symmetric measured in the
// same run, and reports the fixed password-derivation cost, throughput, ratios and peak memory.
// Each operation runs in a child process of its own, so its peak memory is its own, and each
// timed run starts with the same amount of just-freed memory (EqualFooting.h).
// engine_benchmark [--dir FOLDER] [--sizes 16,256,1024] [--repeats 3] (sizes in MiB; each figure is
// the median of the repeats)
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "EqualFooting.h"
#include "interfaces/QuardaActiveDLL_TLB.h"
#include "engines/KeySchedule.h"
#include "platform/ComRuntime.h"
#include "platform/WideText.h"

extern char** environ;

using namespace quarda;
namespace fs = std::filesystem;

namespace {

struct Run {
    double seconds = 0;
    long peakKiB = 0;
    bool ok = false;
    double callSeconds = 0;  // engine runs: the call alone, without creating the object or exiting
};

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

Run finish(pid_t pid, double start)
{
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {now() - start, usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

Run inChild(const std::function<bool()>& work)
{
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) _exit(work() ? 0 : 1);
    return finish(pid, start);
}

Run program(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const double start = now();
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return {};
    return finish(pid, start);
}

// The run of median time out of several, so one disturbed run does not decide.
Run median(int repeats, const std::function<Run()>& once)
{
    std::vector<Run> runs;
    for (int i = 0; i < repeats; ++i) runs.push_back(once());
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    return runs[runs.size() / 2];
}

bool installed(const std::string& tool) { return program({"sh", "-c", "command -v " + tool}).ok; }

void makeFile(const std::string& path, std::size_t mib)
{
    std::vector<std::uint64_t> block(1 << 17);  // 1 MiB
    std::uint64_t x = 88172645463325252ull;
    FILE* f = std::fopen(path.c_str(), "wb");
    for (std::size_t m = 0; m < mib; ++m) {
        for (auto& w : block) {  // incompressible, and cheap to make
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            w = x;
        }
        std::fwrite(block.data(), 1, block.size() * 8, f);
    }
    std::fclose(f);
}

std::string figures(const Run& r, std::size_t mib, double reference)
{
    char text[160];
    if (!r.ok) return "failed";
    std::snprintf(text, sizeof text, "%7.3f s %8.0f MiB/s  x%5.2f cp  peak %5ld MiB", r.seconds,
                  static_cast<double>(mib) / r.seconds, r.seconds / reference, r.peakKiB / 1024);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string dir = fs::temp_directory_path().string();
    std::vector<std::size_t> sizes{16, 256, 1024};
    int repeats = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--dir") == 0) dir = argv[i + 1];
        if (std::strcmp(argv[i], "--repeats") == 0) repeats = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--sizes") == 0) {
            sizes.clear();
            std::stringstream list(argv[i + 1]);
            for (std::string s; std::getline(list, s, ',');) sizes.push_back(std::stoul(s));
        }
    }
    if (std::getenv("QUARDA_TEST_FAST_KDF"))
        std::printf("warning: QUARDA_TEST_FAST_KDF is set; unset it for real figures\n");
    std::string work = dir + "/quarda-bench-XXXXXX";
    if (!mkdtemp(work.data())) {
        std::perror("mkdtemp");
        return 1;
    }

    void* module = dlopen(QUARDA_BENCH_ENGINE, RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "cannot load %s\n", QUARDA_BENCH_ENGINE);
        return 1;
    }
    auto create = reinterpret_cast<com::CreateInstanceFunction>(dlsym(module, com::kCreateInstanceSymbol));
    // The child also tells how long the call itself took, without starting and ending a process.
    auto* callSeconds = static_cast<double*>(
        mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    auto engineOp = [&](bool encrypt, const std::string& path) {
        Run r = inChild([&] {
            com::ComPtr<engine128::IQuarda128DllVer> e;
            if (com::failed(create(&engine128::CLSID_CoQuarda128DllVer, &engine128::IID_IQuarda128DllVer, e.put())))
                return false;
            const auto p = toWide(path);
            const double start = now();
            const bool ok = com::succeeded(encrypt ? e->EncryptFile(p, u"benchmark") : e->DecryptFile(p, u"benchmark"));
            *callSeconds = now() - start;
            return ok;
        });
        r.callSeconds = *callSeconds;
        return r;
    };

    cipher::initialiseCrypto();
    const cipher::KdfParams kdf = cipher::writingKdfParams();
    const Run derivation = inChild([&] {
        cipher::FileKeys keys;
        const auto salt = cipher::randomSalt();
        cipher::deriveFileKeys(cipher::EngineKind::Bits128, cipher::KeyForm::Current, kdf, salt, "benchmark", keys);
        return true;
    });
    std::printf("folder %s\n", work.c_str());
    std::printf("password derivation (Argon2id, %u passes, %u MiB): %.3f s, peak %ld MiB\n\n", kdf.passes,
                kdf.memoryKiB / 1024, derivation.seconds, derivation.peakKiB / 1024);

    const bool haveOpenssl = installed("openssl");
    const bool haveGpg = installed("gpg");
    for (const std::size_t mib : sizes) {
        const std::string src = work + "/plain.bin";
        const std::string dst = work + "/copy.bin";
        makeFile(src, mib);
        program({"sync"});
        std::printf("%zu MiB\n", mib);
        const auto equalFooting = [&] { bench::freeMemoryForRun(work, mib << 20); };
        const Run cp = median(repeats, [&] {
            equalFooting();
            const Run r = program({"cp", src, dst});
            fs::remove(dst);
            return r;
        });
        const Run cpSync = median(repeats, [&] {
            equalFooting();
            const Run r = program({"sh", "-c", "cp '" + src + "' '" + dst + "' && sync '" + dst + "'"});
            fs::remove(dst);
            return r;
        });
        std::printf("  %-28s %s\n", "cp", figures(cp, mib, cp.seconds).c_str());
        std::printf("  %-28s %s\n", "cp + sync of the copy", figures(cpSync, mib, cp.seconds).c_str());

        Run enc, dec;
        std::vector<Run> encRuns, decRuns;
        for (int i = 0; i < repeats; ++i) {  // each encryption is decrypted again, so the file stays plain
            equalFooting();
            encRuns.push_back(engineOp(true, src));
            equalFooting();
            decRuns.push_back(engineOp(false, src));
        }
        const auto byTime = [](const Run& a, const Run& b) { return a.seconds < b.seconds; };
        std::sort(encRuns.begin(), encRuns.end(), byTime);
        std::sort(decRuns.begin(), decRuns.end(), byTime);
        enc = encRuns[encRuns.size() / 2];
        dec = decRuns[decRuns.size() / 2];
        std::printf("  %-28s %s\n", "engine 128 encrypt", figures(enc, mib, cp.seconds).c_str());
        std::printf("  %-28s %s\n", "engine 128 decrypt", figures(dec, mib, cp.seconds).c_str());
        std::printf("  %-28s x%5.2f cp (encrypt), x%5.2f cp (decrypt)\n", "  less the derivation",
                    (enc.seconds - derivation.seconds) / cp.seconds, (dec.seconds - derivation.seconds) / cp.seconds);
        std::printf("  %-28s %.3f s encrypt, %.3f s decrypt; less the derivation x%5.2f cp, x%5.2f cp\n",
                    "  the call alone", enc.callSeconds, dec.callSeconds,
                    (enc.callSeconds - derivation.seconds) / cp.seconds,
                    (dec.callSeconds - derivation.seconds) / cp.seconds);
        // The engines flush their result to disk, as a durable replacement must; cp does not.
        std::printf("  %-28s x%5.2f cp + sync (encrypt), x%5.2f cp + sync (decrypt)\n", "",
                    (enc.seconds - derivation.seconds) / cpSync.seconds,
                    (dec.seconds - derivation.seconds) / cpSync.seconds);

        if (haveOpenssl) {
            const Run r = median(repeats, [&] {
                equalFooting();
                const Run once = program(
                    {"openssl", "enc", "-aes-128-ctr", "-pbkdf2", "-pass", "pass:benchmark", "-in", src, "-out", dst});
                fs::remove(dst);
                return once;
            });
            std::printf("  %-28s %s  engine x%.2f\n", "openssl enc -aes-128-ctr", figures(r, mib, cp.seconds).c_str(),
                        enc.seconds / r.seconds);
        }
        if (haveGpg) {
            const std::string home = work + "/gnupg";
            fs::create_directories(home);
            fs::permissions(home, fs::perms::owner_all);
            const Run r = median(repeats, [&] {
                equalFooting();
                const Run once = program({"gpg", "--homedir", home, "--batch", "--yes", "--pinentry-mode", "loopback",
                                          "--passphrase", "benchmark", "--symmetric", "--compress-algo", "none", "-o",
                                          dst, src});
                fs::remove(dst);
                return once;
            });
            std::printf("  %-28s %s  engine x%.2f\n", "gpg --symmetric", figures(r, mib, cp.seconds).c_str(),
                        enc.seconds / r.seconds);
        }
        fs::remove(src);
        std::printf("\n");
    }
    if (haveGpg) program({"gpgconf", "--homedir", work + "/gnupg", "--kill", "gpg-agent"});
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return 0;
}

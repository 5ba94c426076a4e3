// The speed series: the password derivation alone (ours, and the reference argon2 tool with 1
// and 4 lanes), quarda encrypt and decrypt of one file of each size (decrypt keeping and
// removing the encrypted file), and 200 files of 4 KiB in one call, each against cp + sync and
// the peers that are installed (openssl enc, gpg, age, 7z) timed in the same run. Every figure
// is the median of the rounds; each run is a process of its own, whose peak memory and CPU time
// are its own. Every timed run starts from the same memory footing (EqualFooting.h). At the end,
// each target is stated with its figure.
//   bench_series [--sizes 1K,256M,1G,5G] [--rounds 3] [--files 200] [--slow-peers]
// --slow-peers adds the loops of age and 7z over the small files (a passphrase typed for each);
// --files 0 leaves the small files out.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "EqualFooting.h"
#include "ScratchHome.h"
#include "engines/KeySchedule.h"

namespace fs = std::filesystem;

namespace {

constexpr char kPassword[] = "benchmark password";

struct Run {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time of the process and its children
    long peakKiB = 0;
    bool ok = false;
};

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double cpuOf(const rusage& usage)
{
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Run finish(pid_t pid, double start)
{
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    return {now() - start, cpuOf(usage), usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

[[noreturn]] void execute(const std::vector<std::string>& args, const fs::path& dir)
{
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

// A program with input on its standard input and its output thrown away.
Run program(const std::vector<std::string>& args, const fs::path& dir, const std::string& input = {})
{
    int in[2];
    if (::pipe(in) != 0) std::exit(1);
    const double start = now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::close(in[0]);
        ::close(in[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        execute(args, dir);
    }
    ::close(in[0]);
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) std::perror("write");
    ::close(in[1]);
    return finish(pid, start);
}

// A program that asks for its passphrase on the terminal only (age -p): it runs on a pseudo
// terminal, and the passphrase is typed each time it asks.
Run onTerminal(const std::vector<std::string>& args, const fs::path& dir)
{
    int master = -1;
    const double start = now();
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) execute(args, dir);
    if (pid < 0) return {};
    std::string seen;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) {
            if (::waitpid(pid, nullptr, WNOHANG | WNOWAIT) != 0) break;
            continue;
        }
        char buffer[512];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(n));
        std::string lower = seen;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower.find("passphrase") != std::string::npos && lower.find(':') != std::string::npos) {
            const std::string line = std::string(kPassword) + "\r";
            if (::write(master, line.data(), line.size()) < 0) break;
            seen.clear();
        }
    }
    const Run run = finish(pid, start);
    ::close(master);
    return run;
}

// The run of median time among the rounds; the peak is the largest of them.
Run median(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seconds < b.seconds; });
    Run m = runs[runs.size() / 2];
    for (const Run& r : runs) {
        m.peakKiB = std::max(m.peakKiB, r.peakKiB);
        m.ok = m.ok && r.ok;
    }
    return m;
}

bool installed(const std::string& tool)
{
    return program({"sh", "-c", "command -v " + tool + " >/dev/null"}, fs::current_path()).ok;
}

void makeFile(const fs::path& path, std::uint64_t bytes, std::uint64_t seed)
{
    std::ofstream out(path, std::ios::binary);
    std::mt19937_64 random(seed);
    std::vector<std::uint64_t> block(1 << 17);  // 1 MiB, incompressible
    for (std::uint64_t done = 0; done < bytes; done += block.size() * 8) {
        for (auto& word : block) word = random();
        const std::uint64_t n = std::min<std::uint64_t>(bytes - done, block.size() * 8);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n));
    }
}

std::string sizeName(std::uint64_t bytes)
{
    if (bytes >= (1ull << 30) && bytes % (1ull << 30) == 0) return std::to_string(bytes >> 30) + " GiB";
    if (bytes >= (1ull << 20) && bytes % (1ull << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes >> 10) + " KiB";
}

std::uint64_t parseSize(const std::string& text)
{
    const std::uint64_t n = std::stoull(text);
    switch (text.empty() ? 'K' : std::toupper(static_cast<unsigned char>(text.back()))) {
    case 'G': return n << 30;
    case 'M': return n << 20;
    default: return n << 10;
    }
}

struct Line {
    std::string what;
    Run run;
};

void print(const Line& line, const Run& reference, const char* referenceName)
{
    if (!line.run.ok) {
        std::printf("  %-40s failed\n", line.what.c_str());
        return;
    }
    std::printf("  %-40s %8.3f s  x%6.2f %s  cpu %7.3f s  peak %5ld MiB\n", line.what.c_str(), line.run.seconds,
                line.run.seconds / reference.seconds, referenceName, line.run.cpuSeconds, line.run.peakKiB / 1024);
}

class Series {
public:
    Series(fs::path dir, int rounds) : dir_(std::move(dir)), rounds_(rounds) {}

    // The median of the rounds, each after the memory footing of bytes and, untimed, after
    // prepare; cleanup runs after each round, untimed.
    Run measure(std::uint64_t bytes, const std::function<Run()>& once, const std::function<void()>& prepare = {},
                const std::function<void()>& cleanup = {})
    {
        std::vector<Run> runs;
        for (int i = 0; i < rounds_; ++i) {
            if (prepare) prepare();
            quarda::bench::freeMemoryForRun(dir_, std::max<std::uint64_t>(bytes, 64 << 20));
            runs.push_back(once());
            if (cleanup) cleanup();
        }
        return median(runs);
    }

    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
    int rounds_;
};

std::string shellQuoted(const fs::path& p) { return "'" + p.string() + "'"; }

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::uint64_t> sizes{1ull << 10, 256ull << 20, 1ull << 30, 5ull << 30};
    int rounds = 3;
    int fileCount = 200;
    bool slowPeers = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--slow-peers") slowPeers = true;
        if (i + 1 >= argc) continue;
        if (arg == "--rounds") rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--files") fileCount = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--sizes") {
            sizes.clear();
            std::stringstream list(argv[++i]);
            for (std::string s; std::getline(list, s, ',');) sizes.push_back(parseSize(s));
        }
    }
    const auto home = quarda::bench::freshHomeIn(QUARDA_BENCH_SCRATCH, "bench-series");
    if (!home) return 1;
    const fs::path dir = *home;
    const fs::path gpgHome = dir / "gnupg";
    fs::create_directories(gpgHome);
    fs::permissions(gpgHome, fs::perms::owner_all);
    Series series(dir, rounds);
    const std::string quarda = QUARDA_CLI_PROGRAM;
    const std::string passwordLine = std::string(kPassword) + "\n";
    const bool haveOpenssl = installed("openssl"), haveGpg = installed("gpg"), haveAge = installed("age"),
               have7z = installed("7z"), haveArgon2 = installed("argon2");
    std::printf("medians of %d rounds; times include starting the program; x: ratio to the reference named\n", rounds);

    // The derivation alone: ours in a process of its own, the reference tool as a program.
    quarda::cipher::initialiseCrypto();
    const quarda::cipher::KdfParams kdf = quarda::cipher::writingKdfParams();
    const Run ours = series.measure(0, [&] {
        const double start = now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            quarda::cipher::FileKeys keys;
            quarda::cipher::deriveFileKeys(quarda::cipher::EngineKind::Bits128, quarda::cipher::KeyForm::Current, kdf,
                                           quarda::cipher::randomSalt(), kPassword, keys);
            ::_exit(0);
        }
        return finish(pid, start);
    });
    std::map<int, Run> tool;
    if (haveArgon2)
        for (const int lanes : {1, 4})
            tool[lanes] = series.measure(0, [&] {
                return program({"argon2", "saltsaltsaltsalt", "-id", "-t", "3", "-m", "18", "-p",
                                std::to_string(lanes)},
                               dir, kPassword);
            });
    const Run& argon2One = haveArgon2 ? tool[1] : ours;
    std::printf("\npassword derivation (Argon2id, %u passes over %u MiB)\n", kdf.passes, kdf.memoryKiB / 1024);
    print({"ours (the engines' derivation)", ours}, argon2One, "argon2 -p 1");
    if (haveArgon2) {
        print({"argon2 -id -t 3 -m 18 -p 1", tool[1]}, argon2One, "argon2 -p 1");
        print({"argon2 -id -t 3 -m 18 -p 4", tool[4]}, argon2One, "argon2 -p 1");
    }

    struct SizeFigures {
        Run cpSync, encrypt, decryptKeep, decryptDelete;
        std::map<std::string, Run> peersEncrypt, peersDecrypt;
    };
    std::map<std::uint64_t, SizeFigures> bySize;
    const fs::path plain = dir / "data.bin";
    const fs::path sealed = dir / "data.bin.Quarda128";
    const fs::path copy = dir / "copy.bin";
    const fs::path peerOut = dir / "peer.out";
    const fs::path peerBack = dir / "peer.back";
    for (const std::uint64_t bytes : sizes) {
        std::printf("\n%s\n", sizeName(bytes).c_str());
        makeFile(plain, bytes, bytes);
        ::sync();
        SizeFigures& f = bySize[bytes];
        const auto removeCopy = [&] { fs::remove(copy); };
        f.cpSync = series.measure(
            bytes,
            [&] {
                return program({"sh", "-c", "cp data.bin copy.bin && sync copy.bin"}, dir);
            },
            {}, removeCopy);
        print({"cp + sync", f.cpSync}, f.cpSync, "cp+sync");

        // Each round: encrypt, decrypt keeping the encrypted file, decrypt removing it; the
        // plain file is back at the end of each.
        std::vector<Run> enc, keep, del;
        for (int i = 0; i < rounds; ++i) {
            quarda::bench::freeMemoryForRun(dir, bytes);
            enc.push_back(
                program({quarda, "encrypt", "--password-stdin", "--mode", "128", "data.bin"}, dir, passwordLine));
            quarda::bench::freeMemoryForRun(dir, bytes);
            keep.push_back(program({quarda, "decrypt", "--password-stdin", "data.bin.Quarda128"}, dir, passwordLine));
            fs::remove(plain);
            quarda::bench::freeMemoryForRun(dir, bytes);
            del.push_back(program({quarda, "decrypt", "--password-stdin", "--delete-encrypted", "data.bin.Quarda128"},
                                  dir, passwordLine));
        }
        f.encrypt = median(enc);
        f.decryptKeep = median(keep);
        f.decryptDelete = median(del);
        print({"quarda encrypt", f.encrypt}, f.cpSync, "cp+sync");
        print({"quarda decrypt (keeps the encrypted file)", f.decryptKeep}, f.cpSync, "cp+sync");
        print({"quarda decrypt --delete-encrypted", f.decryptDelete}, f.cpSync, "cp+sync");

        // The peers write their result beside the plain file and keep it, as decrypt does here.
        const auto removePeerFiles = [&] {
            fs::remove(peerOut);
            fs::remove(peerBack);
        };
        const auto peer = [&](const std::string& name, const std::function<Run()>& encrypt,
                              const std::function<Run()>& decrypt) {
            f.peersEncrypt[name] = series.measure(bytes, encrypt, {}, removePeerFiles);
            encrypt();
            f.peersDecrypt[name] = series.measure(bytes, decrypt, {}, [&] { fs::remove(peerBack); });
            removePeerFiles();
            print({name + " encrypt", f.peersEncrypt[name]}, f.cpSync, "cp+sync");
            print({name + " decrypt", f.peersDecrypt[name]}, f.cpSync, "cp+sync");
        };
        if (haveOpenssl)
            peer(
                "openssl enc -aes-128-ctr -pbkdf2",
                [&] {
                    return program({"openssl", "enc", "-aes-128-ctr", "-pbkdf2", "-pass", "stdin", "-in", "data.bin",
                                    "-out", "peer.out"},
                                   dir, passwordLine);
                },
                [&] {
                    return program({"openssl", "enc", "-d", "-aes-128-ctr", "-pbkdf2", "-pass", "stdin", "-in",
                                    "peer.out", "-out", "peer.back"},
                                   dir, passwordLine);
                });
        const std::vector<std::string> gpg{"gpg",      "--homedir",       gpgHome.string(),
                                           "--batch",  "--yes",           "--pinentry-mode",
                                           "loopback", "--passphrase-fd", "0"};
        if (haveGpg) {
            auto encrypt = gpg, decrypt = gpg;
            for (const char* a : {"--symmetric", "--compress-algo", "none", "-o", "peer.out", "data.bin"})
                encrypt.push_back(a);
            for (const char* a : {"-o", "peer.back", "--decrypt", "peer.out"}) decrypt.push_back(a);
            peer(
                "gpg --symmetric", [&] { return program(encrypt, dir, passwordLine); },
                [&] { return program(decrypt, dir, passwordLine); });
        }
        if (haveAge)
            peer(
                "age -p",
                [&] {
                    return onTerminal({"age", "-p", "-o", "peer.out", "data.bin"}, dir);
                },
                [&] {
                    return onTerminal({"age", "-d", "-o", "peer.back", "peer.out"}, dir);
                });
        if (have7z)
            peer(
                "7z -p (stored, AES-256)",
                [&] {
                    return program({"7z", "a", "-mx=0", std::string("-p") + kPassword, "peer.out", "data.bin"}, dir);
                },
                [&] {
                    return program({"sh", "-c", std::string("7z e -so -p'") + kPassword + "' peer.out > peer.back"},
                                   dir);
                });
        fs::remove(plain);
    }

    // Many small files in one call.
    if (fileCount > 0) std::printf("\n%d files of 4 KiB\n", fileCount);
    const fs::path smallDir = dir / "small";
    std::vector<std::string> names;
    for (int i = 0; i < fileCount; ++i) names.push_back("f" + std::to_string(i));
    const auto makeSmall = [&] {
        fs::remove_all(smallDir);
        fs::create_directories(smallDir);
        for (std::size_t i = 0; i < names.size(); ++i) makeFile(smallDir / names[i], 4096, i + 1);
        ::sync();
    };
    const auto call = [&](const std::string& command, const std::string& extension) {
        std::vector<std::string> args{quarda, command, "--password-stdin"};
        if (command == "encrypt") {
            args.push_back("--mode");
            args.push_back("128");
        }
        for (const auto& n : names) args.push_back(n + extension);
        return program(args, smallDir, passwordLine);
    };
    if (fileCount > 0) makeSmall();
    std::vector<Run> batchEnc, batchDec;
    for (int i = 0; i < rounds && fileCount > 0; ++i) {
        quarda::bench::freeMemoryForRun(dir, 64 << 20);
        batchEnc.push_back(call("encrypt", ""));
        quarda::bench::freeMemoryForRun(dir, 64 << 20);
        batchDec.push_back(call("decrypt", ".Quarda128"));
        // decrypt keeps the encrypted files: the next encryption would ask about them
        for (const auto& n : names) fs::remove(smallDir / (n + ".Quarda128"));
    }
    const Run smallEncrypt = fileCount > 0 ? median(batchEnc) : Run{},
              smallDecrypt = fileCount > 0 ? median(batchDec) : Run{};
    const auto loop = [&](const std::string& body) {
        return series.measure(
            64 << 20,
            [&] {
                return program({"sh", "-c", "for f in f*[0-9]; do " + body + " || exit 1; done"}, smallDir, {});
            },
            {},
            [&] {
                program({"sh", "-c", "rm -f *.out"}, smallDir);
            });
    };
    std::optional<Run> opensslLoop, gpgLoop, ageLoop, sevenLoop;
    if (haveOpenssl && fileCount > 0)
        opensslLoop = loop(std::string("openssl enc -aes-128-ctr -pbkdf2 -pass pass:'") + kPassword +
                           "' -in \"$f\" -out \"$f.out\"");
    if (haveGpg && fileCount > 0)
        gpgLoop = loop("gpg --homedir " + shellQuoted(gpgHome) +
                       " --batch --yes --pinentry-mode loopback --passphrase '" + kPassword +
                       "' --symmetric -o \"$f.out\" \"$f\"");
    if (have7z && slowPeers && fileCount > 0)
        sevenLoop = loop(std::string("7z a -mx=0 -p'") + kPassword + "' \"$f.out\" \"$f\" >/dev/null");
    if (haveAge && slowPeers && fileCount > 0) {
        std::vector<Run> runs;
        const double start = now();
        for (const auto& n : names) runs.push_back(onTerminal({"age", "-p", "-o", n + ".out", n}, smallDir));
        Run total{now() - start, 0, 0, true};
        for (const Run& r : runs) {
            total.cpuSeconds += r.cpuSeconds;
            total.peakKiB = std::max(total.peakKiB, r.peakKiB);
            total.ok = total.ok && r.ok;
        }
        ageLoop = total;
    }
    const Run& smallReference = opensslLoop ? *opensslLoop : smallEncrypt;
    if (fileCount > 0) {
        print({"quarda encrypt, one call", smallEncrypt}, smallReference, "openssl loop");
        print({"quarda decrypt, one call", smallDecrypt}, smallReference, "openssl loop");
    }
    if (opensslLoop) print({"openssl enc loop", *opensslLoop}, smallReference, "openssl loop");
    if (gpgLoop) print({"gpg --symmetric loop", *gpgLoop}, smallReference, "openssl loop");
    if (sevenLoop) print({"7z -p loop", *sevenLoop}, smallReference, "openssl loop");
    if (ageLoop) print({"age -p loop (one round)", *ageLoop}, smallReference, "openssl loop");
    fs::remove_all(smallDir);

    // The targets, each with its figure.
    std::printf("\ntargets\n");
    const auto verdict = [](bool met) { return met ? "met" : "NOT MET"; };
    if (bySize.count(1ull << 10) && haveArgon2) {
        const double r = bySize[1ull << 10].encrypt.seconds / tool[1].seconds;
        std::printf("  1 KiB encrypt / argon2 -p 1: %.2f (at most 0.35), peak %ld MiB (at least 256): %s\n", r,
                    bySize[1ull << 10].encrypt.peakKiB / 1024,
                    verdict(r <= 0.35 && bySize[1ull << 10].encrypt.peakKiB >= 256 * 1024));
    }
    if (opensslLoop) {
        const double r = smallEncrypt.seconds / opensslLoop->seconds;
        std::printf("  %d files in one call / openssl loop: %.2f (at most 1): %s\n", fileCount, r, verdict(r <= 1));
    }
    if (bySize.count(256ull << 20)) {
        const SizeFigures& f = bySize[256ull << 20];
        for (const auto& [name, run] : f.peersEncrypt)
            std::printf("  256 MiB encrypt: ours %.3f s, %s %.3f s: %s\n", f.encrypt.seconds, name.c_str(), run.seconds,
                        verdict(f.encrypt.seconds < run.seconds));
        for (const auto& [name, run] : f.peersDecrypt)
            std::printf("  256 MiB decrypt: ours %.3f s, %s %.3f s: %s\n", f.decryptKeep.seconds, name.c_str(),
                        run.seconds, verdict(f.decryptKeep.seconds < run.seconds));
    }
    const long derivationKiB = static_cast<long>(kdf.memoryKiB);
    for (const auto& [bytes, f] : bySize) {
        const double gib = static_cast<double>(bytes) / (1ull << 30);
        const auto streaming = [&](const Run& r) { return r.seconds - ours.seconds; };
        if (bytes >= (256ull << 20))
            std::printf("  %s streaming (less the derivation) / cp + sync: encrypt %.2f, decrypt %.2f, "
                        "decrypt --delete-encrypted %.2f (at most 1): %s\n",
                        sizeName(bytes).c_str(), streaming(f.encrypt) / f.cpSync.seconds,
                        streaming(f.decryptKeep) / f.cpSync.seconds, streaming(f.decryptDelete) / f.cpSync.seconds,
                        verdict(streaming(f.encrypt) <= f.cpSync.seconds &&
                                streaming(f.decryptKeep) <= f.cpSync.seconds &&
                                streaming(f.decryptDelete) <= f.cpSync.seconds));
        if (bytes >= (256ull << 20))
            std::printf("  %s CPU per GiB (less the derivation's): encrypt %.3f s, decrypt %.3f s (below 0.5): %s\n",
                        sizeName(bytes).c_str(), (f.encrypt.cpuSeconds - ours.cpuSeconds) / gib,
                        (f.decryptKeep.cpuSeconds - ours.cpuSeconds) / gib,
                        verdict((f.encrypt.cpuSeconds - ours.cpuSeconds) / gib < 0.5 &&
                                (f.decryptKeep.cpuSeconds - ours.cpuSeconds) / gib < 0.5));
        const long peak = std::max({f.encrypt.peakKiB, f.decryptKeep.peakKiB, f.decryptDelete.peakKiB});
        std::printf("  %s peak memory %ld MiB (at most %ld): %s\n", sizeName(bytes).c_str(), peak / 1024,
                    (derivationKiB + 16 * 1024) / 1024, verdict(peak <= derivationKiB + 16 * 1024));
    }
    if (haveGpg) program({"gpgconf", "--homedir", gpgHome.string(), "--kill", "gpg-agent"}, dir);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}

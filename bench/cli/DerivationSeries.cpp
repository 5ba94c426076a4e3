// The password derivation alone: the engines' own in a process of its own, against the
// reference argon2 tool with one lane and with four, in the same rounds; and the program's
// encryption of a one-byte text, which is its start and the derivation, and which the larger
// figures are said less of.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "Series.h"
#include "engines/KeySchedule.h"

namespace fs = std::filesystem;

namespace quarda::bench {

namespace {

Run deriveInChild(const cipher::KdfParams& kdf)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        cipher::FileKeys keys;
        cipher::deriveFileKeys(cipher::EngineKind::Bits128, cipher::KeyForm::Current, kdf, cipher::randomSalt(),
                               kPassword, keys);
        ::_exit(0);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return {seconds, seconds, cpu, usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

}  // namespace

Derivation derivationSeries(const Setup& setup)
{
    cipher::initialiseCrypto();
    const cipher::KdfParams kdf = cipher::writingKdfParams();
    const std::string ours = "ours (the engines' derivation)";
    std::vector<Unit> units{{{ours, [] { settleAndWarm({}); }, [kdf] { return deriveInChild(kdf); }, {}}}};
    const fs::path oneByte = setup.dir / "one-byte.in";
    std::ofstream(oneByte) << kPassword << "\nx";
    units.push_back({{kOneByteText,
                      [] { settleAndWarm({}); },
                      [&setup, oneByte] {
                          return runCommand({{setup.quarda, "encrypt-text", "--password-stdin", "--mode", "128"},
                                             setup.dir,
                                             oneByte});
                      },
                      {}}});
    const bool tool = installed("argon2");
    const std::string passes = std::to_string(kdf.passes);
    std::string memoryLog = "0";
    for (unsigned kib = kdf.memoryKiB, log = 0; kib > 1; kib >>= 1) memoryLog = std::to_string(++log);
    const auto argon2 = [&](int lanes) {
        return "argon2 -id -t " + passes + " -m " + memoryLog + " -p " + std::to_string(lanes);
    };
    if (tool)
        for (const int lanes : {1, 4})
            units.push_back({{argon2(lanes),
                              [] { settleAndWarm({}); },
                              [&setup, passes, memoryLog, lanes] {
                                  return runCommand({{"argon2", "saltsaltsaltsalt", "-id", "-t", passes, "-m",
                                                      memoryLog, "-p", std::to_string(lanes)},
                                                     setup.dir,
                                                     setup.passwordFile});
                              },
                              {}}});
    const std::string reference = tool ? argon2(1) : ours;
    auto figures = setup.rounds.run(units, reference);
    printHeader("password derivation (Argon2id, " + passes + " passes over " + std::to_string(kdf.memoryKiB / 1024) +
                    " MiB)",
                tool ? "argon2 -p 1" : "ours");
    printRow(ours, figures[ours]);
    printRow(kOneByteText, figures[kOneByteText]);
    if (tool)
        for (const int lanes : {1, 4}) printRow(argon2(lanes), figures[argon2(lanes)]);
    else printMissing("argon2", "not installed");
    fs::remove(oneByte);
    Derivation d{figures[ours], figures[kOneByteText], std::nullopt};
    if (tool) d.argon2One = figures[argon2(1)];
    return d;
}

}  // namespace quarda::bench

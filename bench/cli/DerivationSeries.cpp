// The password derivation alone: the engines' own in a process of its own (on every core, and
// on 4), against the reference argon2 tool with one lane and with four at the writing cost and
// with one lane at version 1's cost, in the same rounds; the attacker's memory x time per guess
// against version 1's, from the tool's one-lane times; and the program's encryption of a
// one-byte text, which is its start and the derivation, and which the larger figures are said
// less of.
#include <sched.h>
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

// Version 1 files: 3 passes over 256 MiB in one lane.
const cipher::KdfParams kVersion1Cost{3, 256 * 1024, 1};

// The first four cores this process may run on, as a person's machine of 4 cores has.
void keepToFourCores()
{
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    cpu_set_t four;
    CPU_ZERO(&four);
    for (std::size_t cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 4; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &four);
            ++taken;
        }
    ::sched_setaffinity(0, sizeof four, &four);
}

Run deriveInChild(const cipher::KdfParams& kdf, bool fourCores)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (fourCores) keepToFourCores();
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
    const std::string oursOnFour = "ours on 4 cores";
    std::vector<Unit> units{{{ours, [] { settleAndWarm({}); }, [kdf] { return deriveInChild(kdf, false); }, {}}},
                            {{oursOnFour, [] { settleAndWarm({}); }, [kdf] { return deriveInChild(kdf, true); }, {}}}};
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
    // The reference tool at a cost, its memory in KiB (-k: the writing cost is no power of two).
    const auto argon2 = [](const cipher::KdfParams& cost, std::uint32_t lanes) {
        return std::vector<std::string>{"argon2",
                                        "saltsaltsaltsalt",
                                        "-id",
                                        "-t",
                                        std::to_string(cost.passes),
                                        "-k",
                                        std::to_string(cost.memoryKiB),
                                        "-p",
                                        std::to_string(lanes)};
    };
    const auto rowOf = [](const std::vector<std::string>& args) {
        std::string row;
        for (std::size_t i = 2; i < args.size(); ++i) row += (i > 2 ? " " : "argon2 ") + args[i];
        return row;
    };
    const auto newOne = argon2(kdf, 1), newFour = argon2(kdf, 4), oldOne = argon2(kVersion1Cost, 1);
    if (tool)
        for (const auto& args : {newOne, newFour, oldOne})
            units.push_back({{rowOf(args),
                              [] { settleAndWarm({}); },
                              [&setup, args] {
                                  return runCommand({args, setup.dir, setup.passwordFile});
                              },
                              {}}});
    const std::string reference = tool ? rowOf(newOne) : ours;
    auto figures = setup.rounds.run(units, reference);
    printHeader("password derivation (Argon2id, " + std::to_string(kdf.passes) + " passes over " +
                    std::to_string(kdf.memoryKiB / 1024) + " MiB in " + std::to_string(kdf.lanes) + " lanes)",
                tool ? rowOf(newOne) : "ours");
    printRow(ours, figures[ours]);
    printRow(oursOnFour, figures[oursOnFour]);
    printRow(kOneByteText, figures[kOneByteText]);
    Derivation d;
    d.ours = figures[ours];
    d.oneByteText = figures[kOneByteText];
    d.onFourCores = figures[oursOnFour];
    if (tool) {
        for (const auto& args : {newOne, newFour, oldOne}) printRow(rowOf(args), figures[rowOf(args)]);
        d.argon2One = figures[rowOf(newOne)];
        // An attacker runs the lanes at once on as many cores and holds the whole memory while
        // they run: memory x (one-lane time / lanes), against version 1's memory x one-lane time.
        const double time = figures[rowOf(newOne)].medianRatioTo(figures[rowOf(oldOne)]);
        d.guessCostRatio = time * kdf.memoryKiB / kVersion1Cost.memoryKiB / kdf.lanes;
        std::printf("  attacker's memory x time per guess against version 1's: %.2f (%u MiB x %.2f of version 1's "
                    "one-lane time / %u lanes, against 256 MiB)\n",
                    *d.guessCostRatio, kdf.memoryKiB / 1024, time, kdf.lanes);
    } else {
        printMissing("argon2", "not installed");
    }
    fs::remove(oneByte);
    return d;
}

}  // namespace quarda::bench

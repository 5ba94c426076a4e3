#pragma once
// How the speed series time a command: each run is a process of its own, started by a small
// helper that reports when the command returned and, for our runs, when everything it left
// behind (the detached freeing of a replaced file's blocks) has ended too. Every series runs its
// contenders in interleaved rounds: each round runs all of them once, in an order rotated from
// round to round, so a busy moment of the machine falls on all of them alike; a figure is the
// median of the rounds, and a ratio the median of the per-round ratios to the round's reference.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarda::bench {

inline constexpr char kPassword[] = "benchmark password";

struct Run {
    double seconds = 0;  // until the command returned
    double settledSeconds = 0;  // until all it left running had ended (the same when nothing)
    double cpuSeconds = 0;  // user and system time of the command and the children it waited for
    long peakKiB = 0;
    bool ok = false;
};

struct Command {
    Command(std::vector<std::string> arguments, std::filesystem::path folder, std::filesystem::path in = {},
            std::filesystem::path out = {})
            : args(std::move(arguments)), dir(std::move(folder)), input(std::move(in)), output(std::move(out))
    {}
    std::vector<std::string> args;
    std::filesystem::path dir;
    std::filesystem::path input;  // standard input from this file; nothing when empty
    std::filesystem::path output;  // standard output into this file; thrown away when empty
    std::vector<std::pair<std::string, std::string>> environment;
    bool settle = false;  // wait for what the command leaves running
};

Run runCommand(const Command& command);
// For a program that asks its passphrase only on a terminal (age -p): it runs on a pseudo
// terminal and the passphrase is typed whenever it asks.
Run runOnTerminal(const std::vector<std::string>& args, const std::filesystem::path& dir);
bool installed(const std::string& tool);

// One timed step: prepare and cleanup are untimed. Every prepare ends with what is waiting to be
// written flushed and the step's input read into the page cache, so no step pays for another.
struct Step {
    std::string name;
    std::function<void()> prepare;
    std::function<Run()> run;
    std::function<void()> cleanup;
};

// Steps that run one after another in every round (an encryption and the decryption of what it
// wrote); the units of a round are rotated, the steps of a unit never.
using Unit = std::vector<Step>;

struct Figure {
    std::vector<Run> runs;
    std::vector<double> ratios;  // to the reference of the same round
    Run median() const;  // the run of median time; its peak is the largest of the rounds
    double medianRatio() const;
    double medianAfterReturn() const;  // how long what it left running went on after it returned
    // The median of the per-round ratios to another figure of the same rounds.
    double medianRatioTo(const Figure& reference) const;
};

class Rounds {
public:
    explicit Rounds(int count) : count_(count) {}
    // Runs every unit once a round; the ratios are to the step named reference.
    std::map<std::string, Figure> run(const std::vector<Unit>& units, const std::string& reference) const;
    int count() const { return count_; }

private:
    int count_;
};

// Untimed: flushes what waits to be written and reads the files into the page cache.
void settleAndWarm(const std::vector<std::filesystem::path>& inputs);
// With --equal-footing, every prepare also writes and removes a scratch file of this size.
void setEqualFooting(const std::filesystem::path& scratchFolder, bool on);

void makeFile(const std::filesystem::path& path, std::uint64_t bytes, std::uint64_t seed);
std::string sizeName(std::uint64_t bytes);
std::uint64_t parseSize(const std::string& text);
std::string shellQuoted(const std::filesystem::path& path);

// A row of a table: the name, the whole command's median, its ratio, then labelled extras.
void printHeader(const std::string& title, const std::string& referenceName);
// ratio, when given, stands in place of the figure's ratio to its round's reference.
void printRow(const std::string& name, const Figure& figure, const std::string& extra = {},
              std::optional<double> ratio = std::nullopt);
void printMissing(const std::string& name, const std::string& why);

}  // namespace quarda::bench
